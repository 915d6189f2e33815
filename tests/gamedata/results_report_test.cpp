/*
 * Checks the report made from the text of a results file, where the position of a line decides
 * what it means. Some lines show their number after a fixed phrase, others use it as a code that
 * picks a sentence, and a code without a sentence shows the line itself. The sentences, at most
 * eleven, are joined under a heading to form the caption. The last tests check how the number at
 * the start of a line is read and written back.
 */
#include "gamedata/results_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/mission/mission_fixture.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

using sortie::fixture::CaptionLines;

std::vector<std::string> Sentences(std::string_view text) {
    return MakeResultsReport(text).sentences;
}

TEST(ResultsReportTest, theElevenLineExampleReadsSentenceBySentence) {
    const ResultsReport report =
        MakeResultsReport("1250\r\n3\r\n1\r\n3\r\n1\r\n0\r\n12\r\n2\r\n4\r\n-1\r\n0\r\n");
    const std::vector<std::string> expected = {"Player's point score = 1250",
                                               "Number of aircraft/ground objects destroyed = 3",
                                               "You landed your plane",
                                               "Mission rating: GOOD",
                                               "The mission was accomplished",
                                               "",
                                               "Squadron kills: 12",
                                               "Squadron losses: 2",
                                               "Squadron ground targets hit: 4",
                                               "",
                                               "Congratulations! You have been awarded a medal"};
    EXPECT_EQ(report.sentences, expected);
    // The caption separates its lines with a bare "\r", whatever line ends the file had. The
    // second one after the heading makes an empty line.
    std::string caption = "THE RESULTS OF THE LAST MISSION\r\r";
    for (const std::string& s : expected)
        caption += s + "\r";
    EXPECT_EQ(report.caption, caption);
}

// Each sentence in its parts: the fixed phrase, and the value or the line
// as read when its code has no sentence.
TEST(ResultsReportTest, theSentencesInPartsAreThePhraseAndTheValue) {
    // The third line has the code 9, but the sentences for it end at 7, so the phrase stays empty
    // and the whole line, "9 odd", becomes the value.
    const ResultsReport report = MakeResultsReport("1250\n3\n9 odd\n3\n1\n0\n12\n2\n4\n-1\n0\n");
    ASSERT_EQ(report.parts.size(), report.sentences.size());
    for (std::size_t k = 0; k < report.parts.size(); ++k) {
        // The parts and the sentences are two forms of the same report. Joining phrase and value
        // has to give the sentence at each position, the empty ones included.
        EXPECT_EQ(std::string(report.parts[k].phrase) + report.parts[k].value, report.sentences[k])
            << k;
    }
    EXPECT_EQ(report.parts[0].phrase, "Player's point score = ");
    EXPECT_EQ(report.parts[0].value, "1250");
    EXPECT_TRUE(report.parts[2].phrase.empty());
    EXPECT_EQ(report.parts[2].value, "9 odd");
    EXPECT_EQ(report.parts[3].phrase, "Mission rating: GOOD");
    EXPECT_TRUE(report.parts[3].value.empty());
}

TEST(ResultsReportTest, everyCodeHasItsText) {
    const char* fates[] = {"You survived OK",          "You landed your plane",
                           "You suffered damage",      "You crashed your plane",
                           "You were rescued on land", "You were rescued at sea",
                           "You were killed",          "You were captured"};
    for (int code = 0; code < 8; ++code) {
        // Two zeros come first to bring the code into the third line, whose sentence is at index
        // 2.
        EXPECT_EQ(Sentences("0\n0\n" + std::to_string(code))[2], fates[code]);
    }
    EXPECT_EQ(Sentences("0\n0\n0\n0\n0")[3], "Mission rating: TERRIBLE!");
    // Codes are compared as numbers and not as text, so "4.0" picks the same rating as "4".
    EXPECT_EQ(Sentences("0\n0\n0\n4.0\n2")[3], "Mission rating: EXCEPTIONAL");
    EXPECT_EQ(Sentences("0\n0\n0\n4\n2")[4], "The mission failed");
    EXPECT_EQ(Sentences("0\n0\n0\n4\n0")[4], "The mission is still in progress");
}

TEST(ResultsReportTest, anUnknownCodeShowsTheLineAsRead) {
    // Each of the last three lines misses its table in its own way: 9 is past the end, 2.5 lies
    // between two codes and is not rounded, and 3 is one more than the highest mission code, 2.
    // The text after a number is kept.
    std::vector<std::string> s = Sentences("0\n0\n9\n2.5\n3 more\n");
    EXPECT_EQ(s[2], "9");
    EXPECT_EQ(s[3], "2.5");
    EXPECT_EQ(s[4], "3 more");
    // Text after the number is Windows-1252 like the rest of the file; a line
    // that is no number at all reads 0, which is a code of every table.
    EXPECT_EQ(Sentences("0\n0\n9 \xE9t\xE9")[2], "9 \xC3\xA9t\xC3\xA9");
    EXPECT_EQ(Sentences("0\n0\n\xE9t\xE9")[2], "You survived OK");
}

TEST(ResultsReportTest, onlyMinusOneMeansNoPromotionOrMedal) {
    // A zero in the tenth or eleventh line still announces the promotion or the medal. Only -1
    // leaves them out, and "-1.0" counts as the same number.
    std::vector<std::string> s = Sentences("0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n");
    EXPECT_EQ(s[9], "Congratulations! You are to be promoted");
    EXPECT_EQ(s[10], "Congratulations! You have been awarded a medal");
    s = Sentences("0\n0\n0\n0\n0\n0\n0\n0\n0\n-1\n-1.0\n");
    EXPECT_EQ(s[9], "");
    EXPECT_EQ(s[10], "");
}

TEST(ResultsReportTest, showsOnlyTheLinesTheFileHas) {
    EXPECT_EQ(MakeResultsReport("").caption, "THE RESULTS OF THE LAST MISSION\r\r");
    EXPECT_TRUE(MakeResultsReport("").sentences.empty());

    ResultsReport five = MakeResultsReport("10\r20\r1\r2\r1");
    EXPECT_EQ(five.sentences.size(), 5u);
    // The 2 stands for the heading and the empty line below it.
    EXPECT_EQ(CaptionLines(five.caption).size(), 2u + 5u);
    EXPECT_EQ(five.sentences[4], "The mission was accomplished");

    // One empty line is a line of value 0.
    EXPECT_EQ(Sentences("\r\n"), std::vector<std::string>{"Player's point score = 0"});
}

TEST(ResultsReportTest, aLongFileGivesTheSameReportAsItsFirstElevenLines) {
    std::string eleven = "1\n2\n3\n4\n2\n0\n5\n6\n7\n8\n9\n";
    std::string text = eleven;
    // Adds 240,000 characters that may not change the report, nor add a twelfth sentence.
    for (int k = 0; k < 40000; ++k)
        text += "12345\n";
    ResultsReport report = MakeResultsReport(text);
    EXPECT_EQ(report.caption, MakeResultsReport(eleven).caption);
    EXPECT_EQ(report.sentences.size(), 11u);
}

TEST(ResultsReportTest, twoLoadsGiveTheSameCaption) {
    sortie::fixture::TempDir dir;
    // A missing file is a success without a report, and so is a folder of that name. A caller has
    // to check both layers: first for an error, then whether there is a report at all.
    EXPECT_FALSE(LoadResultsReport(dir.path()).value().has_value());
    std::filesystem::create_directory(dir / "results.txt");
    EXPECT_FALSE(LoadResultsReport(dir.path()).value().has_value());
    std::filesystem::remove(dir / "results.txt");

    sortie::fixture::WriteFile(dir / "results.txt", "1250\r\n3\r\n1\r\n");
    auto first = LoadResultsReport(dir.path());
    auto second = LoadResultsReport(dir.path());
    ASSERT_TRUE(first.ok() && first->has_value());
    ASSERT_TRUE(second.ok() && second->has_value());
    EXPECT_EQ((*first)->caption, (*second)->caption);
    EXPECT_EQ(CaptionLines((*first)->caption).size(), 2u + 3u);
}

// A line, the number it starts with and that number written out again. The last need not match the
// line: "25E-1" is shown as "2.5".
struct NumberCase {
    const char* text;
    double value;
    const char* shown;
};
std::ostream& operator<<(std::ostream& out, const NumberCase& c) {
    // The quotation marks make an empty line and leading blanks visible in the test output.
    return out << "\"" << c.text << "\"";
}
class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, readsTheNumberTheLineStartsWith) {
    const double value = ReadLeadingNumber(GetParam().text);
    // The comparison is exact, so the number must be rounded to the same double as the literal. It
    // cannot tell -0 from 0, because the two are equal; the shown text "0" checks that the sign is
    // gone.
    EXPECT_EQ(value, GetParam().value);
    EXPECT_EQ(ShortestDecimal(value), GetParam().shown);
}
// Reading stops where the number stops making sense: in "2e+" the exponent has no digits, so only
// the 2 counts. Lines without a leading number read 0, and so does 1e-400, which is too small for
// a double. 5e15 is written in full, 2e20 with an exponent.
INSTANTIATE_TEST_SUITE_P(
    Lines, LeadingNumberTest,
    ::testing::Values(
        NumberCase{"1250", 1250, "1250"}, NumberCase{"0012", 12, "12"}, NumberCase{"-3", -3, "-3"},
        NumberCase{"+7", 7, "7"}, NumberCase{"12.5", 12.5, "12.5"}, NumberCase{"  \t42", 42, "42"},
        NumberCase{"42 points", 42, "42"}, NumberCase{"4x2", 4, "4"},
        NumberCase{"1.5e3", 1500, "1500"}, NumberCase{"25E-1", 2.5, "2.5"},
        NumberCase{"2e", 2, "2"}, NumberCase{"2e+", 2, "2"}, NumberCase{"2.", 2, "2"},
        NumberCase{".5", 0.5, "0.5"}, NumberCase{"100000", 100000, "100000"},
        NumberCase{"123456789012", 123456789012.0, "123456789012"}, NumberCase{"0.1", 0.1, "0.1"},
        NumberCase{"-0", 0, "0"}, NumberCase{"", 0, "0"}, NumberCase{"abc", 0, "0"},
        NumberCase{"-", 0, "0"}, NumberCase{".", 0, "0"}, NumberCase{"&H10", 0, "0"},
        NumberCase{"1 2", 1, "1"}, NumberCase{"1e-400", 0, "0"},
        NumberCase{"5e15", 5e15, "5000000000000000"}, NumberCase{"2e20", 2e20, "2e+20"}));

TEST(LeadingNumberTest, aNumberTooLargeForADoubleIsInfinite) {
    // Too large a number is not treated like a missing one: it becomes infinite and keeps its
    // sign, where "abc" would read 0.
    EXPECT_TRUE(std::isinf(ReadLeadingNumber("1e400")));
    EXPECT_LT(ReadLeadingNumber("-1e400"), 0);
}

}  // namespace
}  // namespace sortie::gamedata
