/*
 * Checks the filter between names read from files and a terminal: control characters,
 * bidirectional controls and bytes that form no valid UTF-8 come out as written escapes, while
 * ordinary text passes unchanged. One parameterised test runs a table of inputs and expected
 * outputs; plain tests cover the line-end option and the UTF-8 check.
 */
#include "gamedata/visible_text.h"

#include <gtest/gtest.h>

#include <string>

namespace sortie::gamedata {
namespace {

// The texts are std::string because one of them contains a NUL, at which a plain C string would
// end; the name becomes the test's suffix.
struct Shown {
    const char* name;
    std::string text;
    std::string shown;
};

// gtest finds this by argument-dependent lookup and prints a case by its name instead of dumping
// the struct's bytes.
void PrintTo(const Shown& c, std::ostream* os) {
    *os << c.name;
}

class MakeControlsVisibleTest : public ::testing::TestWithParam<Shown> {};

TEST_P(MakeControlsVisibleTest, showsWhatATerminalWouldObey) {
    EXPECT_EQ(MakeControlsVisible(GetParam().text), GetParam().shown);
}

// Titles and names as a hostile file holds them, and what is shown of them.
INSTANTIATE_TEST_SUITE_P(
    Hostile, MakeControlsVisibleTest,
    ::testing::Values(
        Shown{"clipboardWrite", "\x1b]52;c;ZWNobyBvd25lZA==\x07Title",
              "\\x1b]52;c;ZWNobyBvd25lZA==\\x07Title"},
        Shown{"screenClear", "\x1b[2J\x1b[HSpitfire", "\\x1b[2J\\x1b[HSpitfire"},
        Shown{"forgedLine", "x\x1b[1A\x1b[2KSound mission file",
              "x\\x1b[1A\\x1b[2KSound mission file"},
        Shown{"backspaceAndBell", "abc\b\b\bxyz\a", "abc\\x08\\x08\\x08xyz\\x07"},
        Shown{"nulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        // C1 controls as Windows-1252 decodes its five unused bytes, and CSI.
        Shown{"c1Controls",
              "\xc2\x81\xc2\x9b"
              "31m\xc2\x9d",
              "\\x81\\x9b"
              "31m\\x9d"},
        Shown{"rightToLeftOverride", "x\xe2\x80\xaenim.exe", "x\\u202enim.exe"},
        Shown{"everyBidirectionalControl",
              "\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad\xe2\x81\xa6\xe2\x81\xa7\xe2\x81\xa8"
              "\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f",
              "\\u202a\\u202b\\u202c\\u202d\\u2066\\u2067\\u2068\\u2069\\u200e\\u200f"},
        Shown{"bytesThatAreNoUtf8", "a\xff\xc0\xafz\xe2\x82", "a\\xff\\xc0\\xafz\\xe2\\x82"},
        // What a terminal shows as it is: kept as it is.
        Shown{"tabsAndLineEnds", "a\tb\r\nc\n", "a\tb\r\nc\n"},
        Shown{"lettersOutsideAscii",
              "\xc3\x9c"
              "ber Calais \xe2\x82\xac \xd0\x98\xf0\x9f\x9b\xa9",
              "\xc3\x9c"
              "ber Calais \xe2\x82\xac \xd0\x98\xf0\x9f\x9b\xa9"},
        Shown{"nearTheControls", "\xc2\xa0\xe2\x80\x8d\xe2\x80\xaf",
              "\xc2\xa0\xe2\x80\x8d\xe2\x80\xaf"},
        Shown{"backslash", "C:\\x1b", "C:\\x1b"}),
    [](const auto& info) { return std::string(info.param.name); });

// By default CR and LF are kept, as the table shows; LineEnds::Show escapes them too, while the
// tab still stays.
TEST(MakeControlsVisibleTest, showsLineEndsWhenAskedToKeepOneLine) {
    EXPECT_EQ(MakeControlsVisible("a\rb\nc\td", LineEnds::Show), "a\\x0db\\x0ac\td");
}

TEST(IsValidUtf8Test, refusesEveryMalformedForm) {
    // Among these are a stray continuation byte, a sequence cut short, overlong forms, a surrogate
    // and a value past U+10FFFF.
    for (const char* bad : {"\x80", "\xc3", "\xc0\x80", "\xe0\x80\x80", "\xed\xa0\x80",
                            "\xf4\x90\x80\x80", "\xf8\x88\x80\x80\x80", "\xc3\x28"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << bad;
    }
    // The last two sit right at the limits: U+10FFFF is the highest code point, U+D7FF the last
    // before the surrogates.
    for (const char* good : {"", "abc", "\xc3\xa9", "\xe2\x82\xac", "\xf0\x9f\x9b\xa9",
                             "\xf4\x8f\xbf\xbf", "\xed\x9f\xbf"}) {
        EXPECT_TRUE(IsValidUtf8(good)) << good;
    }
}

}  // namespace
}  // namespace sortie::gamedata
