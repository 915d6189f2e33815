/*
 * Checks the CSV writer and the reader against each other and against fixed texts. CsvField quotes
 * one field, CsvLine joins fields into a record, and ParseCsv turns bytes back into records or
 * into a Damaged error with a byte offset. The tests share only the small Parse helper and keep no
 * state between them.
 */
#include "gamedata/csv.h"

#include <gtest/gtest.h>

#include <string>

namespace sortie::gamedata {
namespace {

// Views the characters as bytes without copying them. The name given here is the one the errors
// must carry.
Result<std::vector<CsvRecord>> Parse(std::string_view text) {
    return ParseCsv(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                    "log.csv");
}

TEST(CsvTest, aFieldIsQuotedOnlyWhenItHoldsACommaAQuoteOrALineEnd) {
    struct Case {
        const char* text;
        const char* written;
    };
    const Case cases[] = {
        {"Ruhr raid", "Ruhr raid"},
        {"", ""},
        {"Dover, at dawn", "\"Dover, at dawn\""},
        {"The \"Big\" Week", "\"The \"\"Big\"\" Week\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"line\nfeed", "\"line\nfeed\""},
        {"Grünberg", "Grünberg"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.text), c.written) << c.text;
    }
    EXPECT_EQ(CsvLine({"a", "b,c", ""}), "a,\"b,c\",\r\n");
}

TEST(CsvTest, whatIsWrittenReadsBackFieldForField) {
    const std::vector<CsvRecord> records = {
        {"Date", "Title"},
        {"1", "Dover, at dawn"},
        {"2", "The \"Big\" Week"},
        {"3", "two\r\nlines\nand \"more\", too"},
        {"", ""},
    };
    std::string text;
    for (const CsvRecord& r : records)
        text += CsvLine(r);
    Result<std::vector<CsvRecord>> read = Parse(text);
    ASSERT_TRUE(read) << read.error().describe();
    EXPECT_EQ(*read, records);
}

TEST(CsvTest, aByteOrderMarkLfLineEndsAndAMissingLastLineEndAreRead) {
    // The literal is split after BF because a hex escape takes as many hex digits as follow, and
    // the "a" would be read as one. The last record has no line end, yet its trailing comma still
    // yields a second, empty field.
    Result<std::vector<CsvRecord>> read = Parse(
        "\xEF\xBB\xBF"
        "a,b\nc,\"d\"\r\ne,");
    ASSERT_TRUE(read) << read.error().describe();
    const std::vector<CsvRecord> expected = {{"a", "b"}, {"c", "d"}, {"e", ""}};
    EXPECT_EQ(*read, expected);
    EXPECT_TRUE(Parse("")->empty());
}

// The offset counts bytes from zero. An unclosed field is reported at its opening quote, byte 2 in
// the first case, and bad UTF-8 at the first byte of the broken sequence.
TEST(CsvTest, malformedTextIsDamagedAtTheByteWhereItWentWrong) {
    struct Case {
        std::string text;
        std::uint64_t offset;
        const char* why;
    };
    const Case cases[] = {
        {"a,\"b\r\nc,d\r\n", 2, "a quoted field is never closed"},
        {"a,\"b\"x,c\r\n", 5, "a quoted field goes on after its closing quote"},
        {"a,b\"c\r\n", 3, "a double quote inside a field that is not quoted"},
        {"a,\xC3(\r\n", 2, "is not UTF-8 text"},
        {"a,\xED\xA0\x80\r\n", 2, "is not UTF-8 text"},  // a surrogate
        {"a,\xE0\x80\x80\r\n", 2, "is not UTF-8 text"},  // overlong
        {"a,b\xF0\x9F\x98", 3, "is not UTF-8 text"},     // cut short
    };
    for (const Case& c : cases) {
        Result<std::vector<CsvRecord>> read = Parse(c.text);
        ASSERT_FALSE(read) << c.text;
        EXPECT_EQ(read.error().kind, ErrorKind::Damaged);
        EXPECT_EQ(read.error().file, "log.csv");
        EXPECT_EQ(read.error().offset, c.offset) << c.text;
        EXPECT_EQ(read.error().message, c.why) << c.text;
    }
}

}  // namespace
}  // namespace sortie::gamedata
