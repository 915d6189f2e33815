/*
 * Walks UTF-8 text one character at a time, either to check it or to make its control characters
 * visible. NextUtf8Character decodes at a byte position and keeps no state; both loops advance by
 * the length it returns, at least 1, so they end on malformed input too. IsValidUtf8 stops at the
 * first bad byte, while MakeControlsVisible escapes it and goes on with the next.
 */
#include "gamedata/visible_text.h"

#include <cstdio>

namespace sortie::gamedata {

Utf8Character NextUtf8Character(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[at + k]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    std::size_t length;
    char32_t codePoint;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, least = 0x10000;
    } else {
        return {lead, 1, false};
    }
    // Must come before the loop, which reads length - 1 more bytes; the subtraction cannot wrap
    // while at is below text.size().
    if (text.size() - at < length) {
        return {lead, 1, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(k) & 0xC0) != 0x80) {
            return {lead, 1, false};
        }
        codePoint = (codePoint << 6) | (byte(k) & 0x3F);
    }
    // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below least (0x800), and
    // F4 90 80 80 to 0x110000.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return {lead, 1, false};
    }
    return {codePoint, length, true};
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = NextUtf8Character(text, at);
        if (!c.valid) {
            return false;
        }
        at += c.length;
    }
    return true;
}

bool IsBidirectionalControl(char32_t codePoint) {
    return (codePoint >= 0x202A && codePoint <= 0x202E) ||
           (codePoint >= 0x2066 && codePoint <= 0x2069) || codePoint == 0x200E ||
           codePoint == 0x200F;
}

std::string MakeControlsVisible(std::string_view text, LineEnds lineEnds) {
    const bool keepEnds = lineEnds == LineEnds::Keep;
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = NextUtf8Character(text, at);
        char escape[16] = {};
        // Tested first because codePoint is then only the raw byte: a stray 0xE9 would otherwise
        // pass for U+00E9 and be copied as it is.
        if (!c.valid) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c.codePoint));
        } else if ((c.codePoint < 0x20 && c.codePoint != '\t' &&
                    !(keepEnds && (c.codePoint == '\n' || c.codePoint == '\r'))) ||
                   (c.codePoint >= 0x7F && c.codePoint <= 0x9F)) {
            std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned>(c.codePoint));
        } else if (IsBidirectionalControl(c.codePoint)) {
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c.codePoint));
        }
        // A buffer still empty means that no branch above wrote an escape, so the character's own
        // bytes are copied.
        if (escape[0] != '\0') {
            shown += escape;
        } else {
            shown.append(text.substr(at, c.length));
        }
        at += c.length;
    }
    return shown;
}

}  // namespace sortie::gamedata
