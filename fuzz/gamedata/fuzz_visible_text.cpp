#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/visible_text.h"

// Whatever the bytes, what is shown of them is UTF-8 with no control a
// terminal obeys (tab and line ends aside) and no bidirectional control.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sortie::gamedata;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (LineEnds ends : {LineEnds::Keep, LineEnds::Show}) {
        const std::string shown = MakeControlsVisible(text, ends);
        if (!IsValidUtf8(shown)) {
            __builtin_trap();
        }
        for (std::size_t at = 0; at < shown.size();) {
            const Utf8Character c = NextUtf8Character(shown, at);
            const bool lineEnd = c.codePoint == '\n' || c.codePoint == '\r';
            if ((c.codePoint < 0x20 && c.codePoint != '\t' &&
                 !(lineEnd && ends == LineEnds::Keep)) ||
                (c.codePoint >= 0x7F && c.codePoint <= 0x9F) ||
                IsBidirectionalControl(c.codePoint)) {
                __builtin_trap();
            }
            at += c.length;
        }
        if (shown.size() < text.size()) {
            __builtin_trap();  // nothing is dropped
        }
    }
    return 0;
}
