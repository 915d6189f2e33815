#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sortie::gamedata {

// Game text is single-byte Windows-1252; the program holds text as UTF-8.

// Every byte becomes one character (the five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same number, so nothing is lost).
std::string DecodeWindows1252(std::span<const std::uint8_t> bytes);

// One byte a character; a character outside Windows-1252, or a malformed
// UTF-8 sequence, becomes '?'. At most maxChars bytes are produced.
std::vector<std::uint8_t> EncodeWindows1252(std::string_view utf8, std::size_t maxChars);

// Appends the code point cp (below U+10000) to out as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// The number of characters (code points) of a UTF-8 text.
std::size_t Utf8Length(std::string_view utf8);

// The first maxChars characters of a UTF-8 text.
std::string Utf8Prefix(std::string_view utf8, std::size_t maxChars);

}  // namespace sortie::gamedata
