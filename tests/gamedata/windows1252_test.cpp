#include <gtest/gtest.h>

#include "gamedata/windows1252.h"

namespace sortie::gamedata {
namespace {

TEST(Windows1252Test, decodesEveryByteAndEncodesItBack) {
    std::vector<std::uint8_t> all(256);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<std::uint8_t>(b);
    std::string text = DecodeWindows1252(all);
    EXPECT_EQ(Utf8Length(text), 256u);
    EXPECT_EQ(EncodeWindows1252(text, 1000), all);
}

TEST(Windows1252Test, knownCharacters) {
    const std::uint8_t bytes[] = {'M', 'e', 0x80, 0xE9, 0x9F};
    EXPECT_EQ(DecodeWindows1252(bytes), "Me\u20ac\u00e9\u0178");
}

TEST(Windows1252Test, outsideCharactersAndBadUtf8BecomeQuestionMarks) {
    EXPECT_EQ(EncodeWindows1252("\u65e5\u672c", 10), (std::vector<std::uint8_t>{'?', '?'}));
    EXPECT_EQ(EncodeWindows1252("a\xC3", 10), (std::vector<std::uint8_t>{'a', '?'}));
    EXPECT_EQ(EncodeWindows1252("\xFF"
                                "b",
                                10),
              (std::vector<std::uint8_t>{'?', 'b'}));
    EXPECT_EQ(EncodeWindows1252("\U0001F600", 10), (std::vector<std::uint8_t>{'?'}));
}

TEST(Windows1252Test, encodingStopsAtTheLimitAndPrefixCountsCharacters) {
    EXPECT_EQ(EncodeWindows1252("abcdef", 3).size(), 3u);
    EXPECT_EQ(Utf8Prefix("\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
    EXPECT_EQ(Utf8Length("\u00e9a"), 2u);
}

}  // namespace
}  // namespace sortie::gamedata
