#include "gamedata/results_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "gamedata/byte_reader.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/platform.h"
#include "gamedata/text_lines.h"
#include "gamedata/windows1252.h"

namespace sortie::gamedata {

namespace {

constexpr std::size_t kReportLines = 11;

constexpr std::array<std::string_view, 8> kPlayerFate = {
    "You survived OK",        "You landed your plane",    "You suffered damage",
    "You crashed your plane", "You were rescued on land", "You were rescued at sea",
    "You were killed",        "You were captured"};
constexpr std::array<std::string_view, 5> kRating = {
    "Mission rating: TERRIBLE!", "Mission rating: POOR", "Mission rating: AVERAGE",
    "Mission rating: GOOD", "Mission rating: EXCEPTIONAL"};
constexpr std::array<std::string_view, 3> kMissionState = {
    "The mission is still in progress", "The mission was accomplished", "The mission failed"};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text of the code that value equals exactly, else the line as read.
template <std::size_t N>
ReportSentence codeText(const std::array<std::string_view, N>& codes, double value,
                        std::string_view line) {
    for (std::size_t code = 0; code < N; ++code) {
        if (value == static_cast<double>(code)) {
            return {codes[code], {}};
        }
    }
    return {{}, std::string(line)};
}

ReportSentence sentenceFor(std::size_t n, std::string_view line) {
    const double value = ReadLeadingNumber(line);
    switch (n) {
        case 0:
            return {"Player's point score = ", ShortestDecimal(value)};
        case 1:
            return {"Number of aircraft/ground objects destroyed = ", ShortestDecimal(value)};
        case 2:
            return codeText(kPlayerFate, value, line);
        case 3:
            return codeText(kRating, value, line);
        case 4:
            return codeText(kMissionState, value, line);
        case 6:
            return {"Squadron kills: ", ShortestDecimal(value)};
        case 7:
            return {"Squadron losses: ", ShortestDecimal(value)};
        case 8:
            return {"Squadron ground targets hit: ", ShortestDecimal(value)};
        case 9:
            return {value == -1 ? std::string_view() : "Congratulations! You are to be promoted",
                    {}};
        case 10:
            return {
                value == -1 ? std::string_view() : "Congratulations! You have been awarded a medal",
                {}};
        default:  // line 5 is not used
            return {};
    }
}

}  // namespace

double ReadLeadingNumber(std::string_view line) {
    std::size_t p = 0;
    while (p < line.size() && (line[p] == ' ' || line[p] == '\t')) {
        ++p;
    }
    bool negative = false;
    if (p < line.size() && (line[p] == '+' || line[p] == '-')) {
        negative = line[p] == '-';
        ++p;
    }
    const std::size_t start = p;  // from_chars takes no sign
    std::size_t digits = 0;
    // The decimal exponent of the first significant digit, to tell an
    // overflow from an underflow when the value does not fit.
    long long magnitude = 0;
    bool significant = false;
    while (p < line.size() && isDigit(line[p])) {
        if (significant || line[p] != '0') {
            significant = true;
            ++magnitude;
        }
        ++digits;
        ++p;
    }
    if (p < line.size() && line[p] == '.') {
        ++p;
        while (p < line.size() && isDigit(line[p])) {
            if (!significant) {
                if (line[p] != '0') {
                    significant = true;
                } else {
                    --magnitude;
                }
            }
            ++digits;
            ++p;
        }
    }
    if (digits == 0) {
        return 0.0;
    }
    if (p < line.size() && (line[p] == 'e' || line[p] == 'E')) {
        std::size_t q = p + 1;
        bool expNegative = false;
        if (q < line.size() && (line[q] == '+' || line[q] == '-')) {
            expNegative = line[q] == '-';
            ++q;
        }
        if (q < line.size() && isDigit(line[q])) {
            long long exponent = 0;
            while (q < line.size() && isDigit(line[q])) {
                exponent = std::min(exponent * 10 + (line[q] - '0'), 1'000'000'000LL);
                ++q;
            }
            magnitude += expNegative ? -exponent : exponent;
            p = q;
        }
    }
    if (!significant) {
        return 0.0;
    }
    double value = 0.0;
    auto [end, ec] = std::from_chars(line.data() + start, line.data() + p, value);
    if (ec == std::errc::result_out_of_range) {
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (ec != std::errc()) {
        value = 0.0;
    }
    return negative ? -value : value;
}

std::string ShortestDecimal(double value) {
    if (value == 0.0) {
        return "0";  // also for -0
    }
    char buffer[64];
    const double size = std::fabs(value);
    // Whole numbers are written out in full as long as a double holds them
    // exactly; fixed form for the rest of the ordinary range.
    const bool whole = size < 9007199254740992.0 && std::floor(size) == size;
    const bool ordinary = whole || (size >= 1e-5 && size < 1e15);
    auto result =
        ordinary ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                 : std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

ResultsReport MakeResultsReport(std::span<const std::uint8_t> bytes) {
    bytes = bytes.first(std::min(bytes.size(), kResultsBytesRead));
    ResultsReport report;
    report.caption.append(kResultsTitle).append("\r\r");
    // Lines from the twelfth on add nothing, so reading stops there: a file
    // of any length gives the same report as its first eleven lines. The
    // line ends are the same bytes in Windows-1252 as in ASCII, so the lines
    // are found before the text is decoded, and a line no game writes costs
    // no more than 64 KiB of text.
    LineReader lines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    std::string_view line;
    while (report.sentences.size() < kReportLines && lines.next(line)) {
        const std::string text =
            DecodeWindows1252(std::span(reinterpret_cast<const std::uint8_t*>(line.data()),
                                        std::min(line.size(), kLongestResultsLine)));
        report.values.push_back(ReadLeadingNumber(text));
        ReportSentence& parts =
            report.parts.emplace_back(sentenceFor(report.sentences.size(), text));
        report.sentences.push_back(std::string(parts.phrase) + parts.value);
        report.caption.append(report.sentences.back()) += '\r';
    }
    return report;
}

Result<std::optional<ResultsReport>> LoadResultsReport(const std::filesystem::path& gameDir) {
    const std::filesystem::path path = LocateFile(gameDir, kResultsFileName);
    if (!FileExists(path)) {
        // A folder is no file, as for the game; a pipe or a device in its
        // place is said as what it is, never opened.
        const platform::FileKind there = platform::KindOfFile(path);
        std::optional<Phrase> kind;
        if (there != platform::FileKind::Folder && (kind = NotAPlainFile(path))) {
            return MakeError("", std::nullopt, ErrorKind::Missing, std::move(*kind));
        }
        return std::optional<ResultsReport>();
    }
    std::optional<std::vector<std::uint8_t>> bytes =
        platform::ReadFileBytes(path, kResultsBytesRead);
    if (!bytes) {
        return ReadFailure(path);
    }
    return std::optional<ResultsReport>(MakeResultsReport(*bytes));
}

}  // namespace sortie::gamedata
