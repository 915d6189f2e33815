/*
 * Checksums the image from byte 5 on, leaving out the stored CRC itself.
 */
#include "mission/crc32.h"

#include "mission/mission_image.h"
#include "mission/mission_layout.h"

namespace sortie::mission {

std::uint32_t MissionCrc(const MissionImage& image) {
    return Crc32(image.bytes().subspan(layout::kCrcFrom - 1));
}

}  // namespace sortie::mission
