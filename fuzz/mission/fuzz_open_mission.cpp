#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mission/crc32.h"
#include "mission/mission_decode.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"

namespace {

using namespace sortie::mission;

std::vector<std::string> Names(const char* stem, int count) {
    std::vector<std::string> list;
    for (int i = 0; i < count; ++i)
        list.push_back(stem + std::to_string(i));
    return list;
}

}  // namespace

// A mission file opened from any bytes; one of 400 bytes gets its CRC made
// right, so that the fields are read too. What opens with nothing left out
// writes back to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<std::string> aircraft = Names("Plane ", 32);
    static const std::vector<std::string> targets = Names("Target ", 300);
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size == 400) {
        MissionImage image;
        for (int n = 1; n <= 400; ++n)
            image[n] = bytes[static_cast<std::size_t>(n - 1)];
        StoreCrc(image, MissionCrc(image));
        bytes.assign(image.bytes().begin(), image.bytes().end());
    }
    auto opened = OpenMission(bytes, aircraft, targets, "fuzz.msn");
    if (opened.ok() != (size == 400))
        __builtin_trap();
    if (opened && opened->notKept.empty()) {
        MissionImage image;
        ChoiceText text;
        ShowChoice(opened->selections, aircraft, image, text);
        StoreCrc(image, MissionCrc(image));
        if (!std::equal(bytes.begin(), bytes.end(), image.bytes().begin()))
            __builtin_trap();
    }
    return 0;
}
