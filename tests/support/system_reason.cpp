/*
 * Produces the system's message texts for a failure that a test expects, and compares a message
 * with them. ReasonsFor uses the part of ExpectedFailure that fits the platform: the errno value
 * gives one text, the Windows codes give one apiece, turned into UTF-8 and trimmed at the end. The
 * comparison and the stream operator both take their texts from it, so a failed expectation prints
 * what was compared.
 */
#include "tests/support/system_reason.h"

#include <algorithm>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sortie::fixture {

namespace {

#ifdef _WIN32
// std::system_category reads the message table in the ANSI code page; the
// program gives UTF-8.
std::string FromAnsi(const std::string& text) {
    // The conversion calls below treat a length of zero as an error, so empty text returns early.
    if (text.empty()) {
        return text;
    }
    const int size = static_cast<int>(text.size());
    // Each conversion is called twice: without a buffer it returns the length needed, then it
    // fills a string of that length.
    const int n = ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), n);
    const int m = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(m), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), n, utf8.data(), m, nullptr, nullptr);
    return utf8;
}

std::string WindowsText(unsigned long code) {
    std::string text = FromAnsi(std::system_category().message(static_cast<int>(code)));
    // The table's sentences end in a full stop, which the program leaves off.
    while (!text.empty() && (text.back() == '.' || text.back() == ' ' || text.back() == '\r' ||
                             text.back() == '\n')) {
        text.pop_back();
    }
    return text;
}
#endif

}  // namespace

std::vector<std::string> ReasonsFor(const ExpectedFailure& failure) {
#ifdef _WIN32
    std::vector<std::string> reasons;
    // The order of the codes is kept; with no codes the list is empty and IsReasonFor accepts no
    // message.
    for (WinError code : failure.windows) {
        reasons.push_back(WindowsText(static_cast<unsigned long>(code)));
    }
    return reasons;
#else
    return {std::generic_category().message(failure.posix)};
#endif
}

std::string SuccessText() {
#ifdef _WIN32
    return WindowsText(0);
#else
    return std::generic_category().message(0);
#endif
}

bool IsReasonFor(const std::string& message, const ExpectedFailure& failure) {
    const std::vector<std::string> reasons = ReasonsFor(failure);
    // The whole text must equal one of the reasons; a message that merely contains one does not
    // count.
    return std::find(reasons.begin(), reasons.end(), message) != reasons.end();
}

std::ostream& operator<<(std::ostream& os, const ExpectedFailure& failure) {
    const std::vector<std::string> reasons = ReasonsFor(failure);
    for (std::size_t k = 0; k < reasons.size(); ++k) {
        // Two reasons a and b print as "a" or "b".
        os << (k == 0 ? "\"" : " or \"") << reasons[k] << '"';
    }
    return os;
}

}  // namespace sortie::fixture
