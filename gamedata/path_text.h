#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths as text and back, in one place. The program's text is UTF-8
// everywhere: a game folder's name reaches it as UTF-8 and goes into messages
// and output as UTF-8. std::filesystem::path(std::string) and path.string()
// use the ANSI code page on Windows instead, which cannot hold a name like
// "Jeux-é" or "Игры" in every locale; these two never do.
namespace sortie::gamedata {

#ifdef _WIN32
// The same two on Windows, in its platform file: a malformed UTF-8 text, or a
// file name holding half a UTF-16 pair (which Windows allows), gives U+FFFD
// where the library's own conversion would throw.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);
#else
// The path that the UTF-8 text names.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The path as UTF-8 text, for a message, an Error's file or the output.
inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
#endif

}  // namespace sortie::gamedata
