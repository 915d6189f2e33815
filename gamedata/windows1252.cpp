#include "gamedata/windows1252.h"

#include <array>

namespace sortie::gamedata {

namespace {

// Code points of bytes 0x80 to 0x9F; the others equal their byte.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Decodes one UTF-8 character at text[i], advancing i. A sequence that
// cannot be finished (a byte that starts none, an overlong form, a surrogate,
// a number above U+10FFFF, or one cut short) gives U+FFFD for its longest
// start that is still right, at least one byte: every count of characters
// agrees with the encoder's.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    // The continuation bytes a lead byte takes, and the range of the first
    // one, which rules out overlong forms, surrogates and numbers past
    // U+10FFFF; the others are 0x80 to 0xBF.
    std::size_t extra = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0xFFFD;
    }
    char32_t cp = lead & (0x3F >> extra);
    for (std::size_t k = 0; k < extra; ++k, low = 0x80, high = 0xBF) {
        if (i >= text.size()) {
            return 0xFFFD;
        }
        const auto next = static_cast<unsigned char>(text[i]);
        if (next < low || next > high) {
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
        ++i;
    }
    return cp;
}

int encodeOne(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<int>(cp);
    }
    for (std::size_t k = 0; k < kHigh.size(); ++k) {
        if (kHigh[k] == cp) {
            return static_cast<int>(0x80 + k);
        }
    }
    return '?';
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string DecodeWindows1252(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes) {
        AppendUtf8(out, b < 0x80 ? b : b < 0xA0 ? kHigh[b - 0x80] : b);
    }
    return out;
}

std::vector<std::uint8_t> EncodeWindows1252(std::string_view utf8, std::size_t maxChars) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < utf8.size() && out.size() < maxChars;) {
        out.push_back(static_cast<std::uint8_t>(encodeOne(nextCodePoint(utf8, i))));
    }
    return out;
}

std::size_t Utf8Length(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size(); ++count) {
        nextCodePoint(utf8, i);
    }
    return count;
}

std::string Utf8Prefix(std::string_view utf8, std::size_t maxChars) {
    std::size_t i = 0;
    for (std::size_t count = 0; i < utf8.size() && count < maxChars; ++count) {
        nextCodePoint(utf8, i);
    }
    return std::string(utf8.substr(0, i));
}

}  // namespace sortie::gamedata
