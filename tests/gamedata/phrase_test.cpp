/*
 * Checks how patterns and their parts turn into English text. FillPattern is tried alone first,
 * then phrases nested inside phrases, then errors, whose message and description are built from
 * the same kind of phrase. The paths are plain text here; no file is opened.
 */
#include "gamedata/phrase.h"

#include <gtest/gtest.h>

#include "gamedata/result.h"

namespace sortie {
namespace {

TEST(FillPatternTest, putsEachPartInItsPlaceInOnePass) {
    struct Case {
        std::string_view pattern;
        std::vector<std::string> parts;
        std::string filled;
    };
    const Case cases[] = {
        {"Written %1", {"/games/eaw/Savedata/A.msn"}, "Written /games/eaw/Savedata/A.msn"},
        {"%2 before %1", {"one", "two"}, "two before one"},
        // A part that holds a pattern's mark is put in as it is.
        {"Opened %1; not kept: %2", {"/tmp/%2 %1.msn", "x"}, "Opened /tmp/%2 %1.msn; not kept: x"},
        // A mark with no part, or no number, stays.
        {"%1 and %3", {"a"}, "a and %3"},
        {"100% of %1%", {"it"}, "100% of it%"},
        {"", {"a"}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillPattern(c.pattern, c.parts), c.filled) << c.pattern;
}

TEST(PhraseTest, aPhraseOfPhrasesReadsAsOneEnglishSentence) {
    const Phrase said = Say("Nothing written: %1",
                            Say("%1: %2", "/g/Savedata/A.msn",
                                Say("the folder %1 does not exist", std::string("/g/Savedata"))));
    EXPECT_EQ(said.english(),
              "Nothing written: /g/Savedata/A.msn: the folder /g/Savedata does not exist");
    // The outer phrase holds one part, the "%1: %2" phrase, and the path is the first part of that
    // one. A plain string becomes a part with text and no pattern.
    ASSERT_EQ(said.parts.size(), 1u);
    EXPECT_EQ(said.parts[0].parts[0].text, "/g/Savedata/A.msn");
    EXPECT_TRUE(said.parts[0].parts[0].pattern.empty()) << "a path is never translated";
    EXPECT_TRUE(Phrase{}.empty());
    EXPECT_EQ(Verbatim("Plane 9").english(), "Plane 9");
}

TEST(PhraseTest, anErrorSaysItsFileItsMessageAndItsOffset) {
    // 204800 is passed twice for two uses: as the offset it ends up in the brackets of describe(),
    // and as the part for %2 it ends up in the message.
    const Error made = MakeError("eaw.tm", 204800, ErrorKind::Damaged,
                                 Say("is %1 bytes long; it must be %2 bytes", "5", "204800"));
    EXPECT_EQ(made.message, "is 5 bytes long; it must be 204800 bytes");
    EXPECT_EQ(made.describe(), "eaw.tm: is 5 bytes long; it must be 204800 bytes (offset 204800)");
    EXPECT_EQ(made.said().pattern, "%1 (offset %2)");
    // The system's own reason has no pattern: it is said as it is.
    const Error system("a.msn", std::nullopt, "Permission denied");
    EXPECT_EQ(system.describe(), "a.msn: Permission denied");
    EXPECT_TRUE(system.what().pattern.empty());
    // With neither a file nor an offset, describe() adds no colon and no brackets.
    EXPECT_EQ(Error("", std::nullopt, "no file").describe(), "no file");
}

}  // namespace
}  // namespace sortie
