#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sortie::gamedata {

// One character of a UTF-8 text: its code point and how many bytes it takes.
// A byte that starts no well-formed sequence (a stray continuation, an
// overlong form, a surrogate, past U+10FFFF, cut short) is one byte that is
// not valid.
struct Utf8Character {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool valid = false;
};

// The character of text that starts at byte at (at < text.size()).
Utf8Character NextUtf8Character(std::string_view text, std::size_t at);

// Whether the whole of text is well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

// The characters that turn the order in which text is shown around:
// U+202A to U+202E, U+2066 to U+2069, U+200E and U+200F.
bool IsBidirectionalControl(char32_t codePoint);

// Text from a file as it may be shown on a terminal or in a label: every C0
// control but tab, line feed and carriage return, DEL and every C1 control
// becomes "\x" and two hexadecimal digits ("\x1b"), a bidirectional control
// "\u" and four ("\u202e"), and a byte that is no UTF-8 "\x" and its value,
// so that nothing in it can move the cursor, change the screen or the
// clipboard, or hide what follows. A backslash stays: what is shown is
// read, never parsed back. Tab stays; so do the line ends (CR, LF) for a
// caller that splits lines, unless asked to show them too ("\x0d", "\x0a"),
// for a text that must stay one line.
enum class LineEnds { Keep, Show };
std::string MakeControlsVisible(std::string_view text, LineEnds lineEnds = LineEnds::Keep);

}  // namespace sortie::gamedata
