#include "gamedata/name_folding.h"

#include <cstdint>

#include "gamedata/windows1252.h"

namespace sortie::gamedata {

namespace {

// The code point of the 2- or 3-byte UTF-8 sequence at text[at], with its
// length; nothing for ASCII, a longer or malformed sequence (whose bytes the
// fold keeps as they are).
struct CodePoint {
    char32_t value = 0;
    std::size_t length = 0;
};
CodePoint TwoOrThreeBytes(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 0;
    if (length == 0 || at + length > text.size())
        return {};
    char32_t c = length == 2 ? (lead & 0x1F) : (lead & 0x0F);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next >> 6) != 0x2)
            return {};
        c = (c << 6) | (next & 0x3F);
    }
    return {c, length};
}

// The base letters of U+00C0 to U+00FF, '\0' where there is none.
constexpr char kLatin1Base[] =
    "aaaaaaeceeeeiiii"    // À Á Â Ã Ä Å Æ Ç È É Ê Ë Ì Í Î Ï
    "dnooooo\0ouuuuyts"   // Ð Ñ Ò Ó Ô Õ Ö × Ø Ù Ú Û Ü Ý Þ ß
    "aaaaaaeceeeeiiii"    // à ... ï
    "dnooooo\0ouuuuyty";  // ð ñ ò ó ô õ ö ÷ ø ù ú û ü ý þ ÿ

// Letters that fold to more than one letter, or lie outside U+00C0 to U+00FF.
struct Folding {
    char32_t from;
    std::string_view to;
};
constexpr Folding kFoldings[] = {
    {0xC6, "ae"},  {0xE6, "ae"},   // Æ æ
    {0xDE, "th"},  {0xFE, "th"},   // Þ þ
    {0xDF, "ss"},                  // ß
    {0x152, "oe"}, {0x153, "oe"},  // Œ œ
    {0x160, "s"},  {0x161, "s"},   // Š š
    {0x17D, "z"},  {0x17E, "z"},   // Ž ž
    {0x178, "y"},                  // Ÿ
};

void AppendFolded(std::string& out, char32_t c) {
    if (c >= 'A' && c <= 'Z') {
        out += static_cast<char>(c - 'A' + 'a');
        return;
    }
    for (const Folding& f : kFoldings) {
        if (f.from == c) {
            out += f.to;
            return;
        }
    }
    static_assert(sizeof(kLatin1Base) == 64 + 1);
    if (c >= 0xC0 && c <= 0xFF && kLatin1Base[c - 0xC0] != '\0') {
        out += kLatin1Base[c - 0xC0];
        return;
    }
    AppendUtf8(out, c);
}

}  // namespace

std::string FoldForSearch(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[at]);
        const CodePoint c = byte < 0x80 ? CodePoint{byte, 1} : TwoOrThreeBytes(utf8, at);
        if (c.length == 0) {
            folded += utf8[at++];  // kept as it is
        } else {
            AppendFolded(folded, c.value);
            at += c.length;
        }
    }
    return folded;
}

bool NameMatches(std::string_view name, std::string_view search) {
    return FoldForSearch(name).find(FoldForSearch(search)) != std::string::npos;
}

}  // namespace sortie::gamedata
