/*
 * Compares the project's CRC-32 with zlib's over a filled-in mission image and over pseudo-random
 * buffers, then pins it to a known check value both in constant evaluation and in an ordinary
 * call.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "mission/crc32.h"
#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

std::uint32_t zlibCrc(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

TEST(CrcTest, agreesWithZlibOnTheDefaultImageAndRandomImages) {
    auto aircraftList = fixture::SampleAircraftList();
    MissionImage image;
    ChoiceText text;
    ShowChoice(fixture::StartUpSelections(aircraftList), aircraftList, image, text);
    // MissionCrc must leave out the first four bytes of the image, so the reference is taken over
    // the rest.
    auto tail = image.bytes().subspan(4);
    EXPECT_EQ(MissionCrc(image), zlibCrc(tail));
    EXPECT_EQ(Crc32(tail), zlibCrc(tail));

    // The fixed seed gives the same buffers on each run, so a failing round can be repeated.
    std::mt19937 random(1234);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> bytes(396);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(Crc32(bytes), zlibCrc(bytes)) << "round " << round;
    }
}

TEST(CrcTest, isTheStandardCrc32AndWorksAtCompileTime) {
    // Spelled out as nine elements because a string literal would add a terminating zero and
    // change the CRC.
    constexpr std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    static_assert(Crc32(text) == 0xCBF43926u);
    static_assert(Crc32(std::span<const std::uint8_t>()) == 0u);
    EXPECT_EQ(Crc32(text), 0xCBF43926u);
}

}  // namespace
}  // namespace sortie::mission
