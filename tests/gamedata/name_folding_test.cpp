/*
 * Checks the search for names that pays no heed to letter case or accents. NameMatches is asked
 * whether a target holds a search text, one run of the test for each SearchCase, and FoldForSearch
 * is checked for the folded text itself. The name of a case is both the suffix of its test and
 * what a failure prints.
 */
#include "gamedata/name_folding.h"

#include <gtest/gtest.h>

namespace sortie::gamedata {
namespace {

struct SearchCase {
    const char* name;
    const char* target;
    const char* search;
    bool matches;
};
std::ostream& operator<<(std::ostream& out, const SearchCase& c) {
    return out << c.name;
}

class NameMatchesTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(NameMatchesTest, ignoresLetterCaseAndAccents) {
    const SearchCase& c = GetParam();
    EXPECT_EQ(NameMatches(c.target, c.search), c.matches);
}

// The ß literal is split before its "e" because a hex escape takes in the hex digits after it:
// "\x9Fe" would be one number too large for a char. A lone 0xFF is ÿ in Windows-1252, which would
// fold to y; malformedIsNoLetter checks that it does not.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatchesTest,
    ::testing::Values(SearchCase{"accentsInTheName", "Hafen Gr\xC3\xBCnberg", "grunberg", true},
                      SearchCase{"accentsInTheSearch", "Hafen Grunberg", "GR\xC3\x9CN", true},
                      SearchCase{"upperCase", "RAF Wexcombe", "WEX", true},
                      SearchCase{"ligatures",
                                 "\xC5\x92uvre Stra\xC3\x9F"
                                 "e",
                                 "oeuvre strasse", true},
                      SearchCase{"caronsOfWindows1252",
                                 "\xC5\xA0"
                                 "ibenik \xC5\xBD"
                                 "ilina",
                                 "sibenik zilina", true},
                      SearchCase{"notContained", "Sainois Oil Refinery", "refineries", false},
                      SearchCase{"empty", "Anything", "", true},
                      SearchCase{"emptyName", "", "a", false},
                      SearchCase{"otherScriptsStay", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
                                 "\xD0\xB3\xD1\x80", true},
                      SearchCase{"malformedBytesStay", "Bad\xFF name", "\xFF", true},
                      SearchCase{"malformedIsNoLetter", "Bad\xFF name", "y", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FoldForSearchTest, foldsToLowerCaseBaseLetters) {
    // The letters are À é î õ ü Ç ñ ÿ, two bytes each, so 16 bytes fold to 8.
    EXPECT_EQ(FoldForSearch("\xC3\x80\xC3\xA9\xC3\xAE\xC3\xB5\xC3\xBC\xC3\x87\xC3\xB1\xC3\xBF"),
              "aeioucny");
    EXPECT_EQ(FoldForSearch("\xC3\x97\xC3\xB7"), "\xC3\x97\xC3\xB7");  // × and ÷ are no letters
}

}  // namespace
}  // namespace sortie::gamedata
