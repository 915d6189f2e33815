#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "mission/mission_image.h"
#include "mission/module1.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

std::uint32_t zlibCrc(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(
        crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

std::uint32_t missionCrc(Module1& m, std::span<const std::uint8_t> bytes) {
    m.heldText.assign(bytes.begin(), bytes.end());
    return m.ComputeMissionCrc();
}

TEST(CrcTest, agreesWithZlibOnTheDefaultImageAndRandomImages) {
    auto PList = testing::SampleAircraftList();
    MissionImage image;
    ChoiceText text;
    ShowChoice(testing::StartUpSelections(PList), PList, image, text);
    Module1 m;
    auto tail = image.bytes().subspan(4);
    EXPECT_EQ(missionCrc(m, tail), zlibCrc(tail));

    std::mt19937 random(1234);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::uint8_t> bytes(396);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        EXPECT_EQ(missionCrc(m, bytes), zlibCrc(bytes)) << "round " << round;
    }
}

TEST(CrcTest, routinesComposeAsDocumented) {
    Module1 m;
    EXPECT_EQ(m.BuildCrcTable(Module1::kPolynomial, 0xFFFFFFFFu), 0xFFFFFFFFu);
    const std::uint8_t text[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    EXPECT_EQ(Module1::FinishCrc(m.UpdateCrc(text, 0xFFFFFFFFu)), 0xCBF43926u);
    EXPECT_EQ(Module1::FinishCrc(0), 0xFFFFFFFFu);
}

TEST(CrcTest, readOutsAreSignedDecimalAndUnpaddedHex) {
    EXPECT_EQ(Module1::SignedDecimal(0x0ABCDEF1u), "180150001");
    EXPECT_EQ(Module1::UpperHex(0x0ABCDEF1u), "ABCDEF1");
    EXPECT_EQ(Module1::SignedDecimal(0xFFFFFFFEu), "-2");
    EXPECT_EQ(Module1::UpperHex(0xFFFFFFFEu), "FFFFFFFE");
    EXPECT_EQ(Module1::UpperHex(0), "0");
}

}  // namespace
}  // namespace sortie::mission
