/*
 * Pins down how Windows-1252 bytes and UTF-8 text turn into each other, and how text is measured
 * and cut in characters. DecodeWindows1252 and EncodeWindows1252 are run as a pair over the 256
 * byte values, then EncodeWindows1252, Utf8Length and Utf8Prefix are held to one shared idea of
 * where a character ends. The plain tests cover well-formed text, limits and a few bad bytes, and
 * the parameterised one feeds broken UTF-8 through these three functions and compares their
 * answers.
 */
#include <gtest/gtest.h>

#include "gamedata/windows1252.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace sortie::gamedata {
namespace {

// A length of 256 means that even a byte to which Windows-1252 assigns no character, such as 0x81,
// has to decode to one character. The limit of 1000 is above 256, so it cuts nothing off.
TEST(Windows1252Test, decodesEveryByteAndEncodesItBack) {
    std::vector<std::uint8_t> all(256);
    for (int b = 0; b < 256; ++b)
        all[b] = static_cast<std::uint8_t>(b);
    std::string text = DecodeWindows1252(all);
    EXPECT_EQ(Utf8Length(text), 256u);
    EXPECT_EQ(EncodeWindows1252(text, 1000), all);
}

TEST(Windows1252Test, knownCharacters) {
    // 0xE9 has the same number in Unicode, while 0x80 and 0x9F do not: they become U+20AC and
    // U+0178.
    const std::uint8_t bytes[] = {'M', 'e', 0x80, 0xE9, 0x9F};
    EXPECT_EQ(DecodeWindows1252(bytes), "Me\u20ac\u00e9\u0178");
}

TEST(Windows1252Test, outsideCharactersAndBadUtf8BecomeQuestionMarks) {
    EXPECT_EQ(EncodeWindows1252("\u65e5\u672c", 10), (std::vector<std::uint8_t>{'?', '?'}));
    EXPECT_EQ(EncodeWindows1252("a\xC3", 10), (std::vector<std::uint8_t>{'a', '?'}));
    // The literal is split because b is a hex digit: \xFFb would be read as a single escape.
    EXPECT_EQ(EncodeWindows1252("\xFF"
                                "b",
                                10),
              (std::vector<std::uint8_t>{'?', 'b'}));
    EXPECT_EQ(EncodeWindows1252("\U0001F600", 10), (std::vector<std::uint8_t>{'?'}));
}

TEST(Windows1252Test, encodingStopsAtTheLimitAndPrefixCountsCharacters) {
    EXPECT_EQ(EncodeWindows1252("abcdef", 3).size(), 3u);
    // The 2 counts characters and not bytes, so four bytes are kept here.
    EXPECT_EQ(Utf8Prefix("\u00e9\u00e9\u00e9", 2), "\u00e9\u00e9");
    EXPECT_EQ(Utf8Length("\u00e9a"), 2u);
}

// Malformed UTF-8: each longest start of a sequence that cannot be finished
// stands for one character, and that character is '?'.
struct MalformedCase {
    const char* name;
    std::string utf8;
    std::string encoded;  // what the title gets, byte for byte
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

class MalformedUtf8Test : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedUtf8Test, becomesQuestionMarksCountedAlike) {
    const MalformedCase& c = GetParam();
    const std::vector<std::uint8_t> encoded = EncodeWindows1252(c.utf8, 1000);
    EXPECT_EQ(std::string(encoded.begin(), encoded.end()), c.encoded);
    // Length, prefix and encoder agree on where every character ends: a
    // prefix of n characters encodes to the first n bytes.
    EXPECT_EQ(Utf8Length(c.utf8), c.encoded.size());
    // n runs one past the length, so a limit larger than the text is covered too.
    for (std::size_t n = 0; n <= c.encoded.size() + 1; ++n) {
        const std::string prefix = Utf8Prefix(c.utf8, n);
        EXPECT_EQ(c.utf8.compare(0, prefix.size(), prefix), 0);
        const std::vector<std::uint8_t> head = EncodeWindows1252(prefix, 1000);
        EXPECT_EQ(std::string(head.begin(), head.end()),
                  c.encoded.substr(0, std::min(n, c.encoded.size())))
            << "prefix of " << n;
        // Cutting by the encoder's own limit and cutting the text first must come to the same
        // bytes.
        EXPECT_EQ(EncodeWindows1252(c.utf8, n), head) << "limit " << n;
    }
}

// E2 82 is a good start of a three-byte sequence, so it counts as one '?', and the E2 82 AC after
// it still becomes 0x80. In ED A0 80 the A0 may not follow ED, so the three bytes give three
// question marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedUtf8Test,
    ::testing::Values(MalformedCase{"overlongZero",
                                    "A\xC0\x80"
                                    "B",
                                    "A??B"},
                      MalformedCase{"overlongSlash", "\xC1\xAF", "??"},
                      MalformedCase{"overlongThreeBytes",
                                    "\xE0\x80\xAF"
                                    "x",
                                    "???x"},
                      MalformedCase{"overlongFourBytes", "\xF0\x8F\xBF\xBF", "????"},
                      MalformedCase{"highSurrogate", "a\xED\xA0\x80z", "a???z"},
                      MalformedCase{"lowSurrogate", "\xED\xBF\xBF", "???"},
                      MalformedCase{"lastBeforeSurrogates", "\xED\x9F\xBF", "?"},
                      MalformedCase{"aboveTheLastCodePoint", "\xF4\x90\x80\x80", "????"},
                      MalformedCase{"lastCodePoint", "\xF4\x8F\xBF\xBF", "?"},
                      MalformedCase{"noSuchLeadByte",
                                    "\xF5\x80\x80\x80"
                                    "\xFE\xFF",
                                    "??????"},
                      MalformedCase{"cutShortAtTheEnd", "ab\xE2\x82", "ab?"},
                      MalformedCase{"cutShortBeforeAnother", "\xE2\x82\xE2\x82\xAC", "?\x80"},
                      MalformedCase{"cutShortBeforeAscii",
                                    "\xF0\x9F\x98"
                                    "x",
                                    "?x"},
                      MalformedCase{"loneContinuation",
                                    "\x80\xBF"
                                    "e",
                                    "??e"},
                      MalformedCase{"wellFormedAround", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
                                    "\xE9\x80?"}));

}  // namespace
}  // namespace sortie::gamedata
