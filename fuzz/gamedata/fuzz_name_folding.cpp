#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "gamedata/name_folding.h"
#include "gamedata/visible_text.h"

// Names from the game's files, folded for the search: any bytes are folded
// without reading past them; UTF-8 stays UTF-8, a folded name folds to
// itself, and both halves of a name, cut between two characters, match it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace sortie::gamedata;
    const std::string_view name(reinterpret_cast<const char*>(data), size);
    const std::string folded = FoldForSearch(name);
    if (!IsValidUtf8(name)) {
        return 0;
    }
    if (!IsValidUtf8(folded) || FoldForSearch(folded) != folded) {
        __builtin_trap();
    }
    std::size_t cut = 0;
    while (cut < size / 2) {
        cut += NextUtf8Character(name, cut).length;
    }
    if (!NameMatches(name, name.substr(0, cut)) || !NameMatches(name, name.substr(cut))) {
        __builtin_trap();
    }
    return 0;
}
