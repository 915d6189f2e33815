#include "app/logic/status_line.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace sortie::app {

namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";  // U+2026 in UTF-8

// Where each character of a UTF-8 text starts, and its end.
std::vector<std::size_t> CharacterStarts(const std::string& s) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            starts.push_back(i);
    }
    starts.push_back(s.size());
    return starts;
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    out.append(text, start);
    return out;
}

}  // namespace

std::string ShortenPathInStatus(const std::string& text, const std::string& path,
                                const std::function<bool(const std::string&)>& fits) {
    std::size_t slash = path.find_last_of("/\\");
    if (slash == std::string::npos || slash == 0 || text.find(path) == std::string::npos ||
        fits(text)) {
        return text;
    }
    // The folder without its last separator; the reason may name it alone.
    const std::string folder = path.substr(0, slash);
    std::string shortest = text;
    // Keep fewer and fewer of the folder's characters, a third from its start
    // and the rest from its end, where the folder's own name is.
    const std::vector<std::size_t> starts = CharacterStarts(folder);
    const std::size_t characters = starts.size() - 1;
    for (std::size_t kept = characters; kept-- > 0;) {
        std::size_t head = kept / 3;
        std::size_t tail = kept - head;
        std::string cut = folder.substr(0, starts[head]);
        cut += kEllipsis;
        cut.append(folder, starts[characters - tail]);
        shortest = ReplaceAll(text, folder, cut);
        if (fits(shortest))
            return shortest;
    }
    return shortest;
}

}  // namespace sortie::app
