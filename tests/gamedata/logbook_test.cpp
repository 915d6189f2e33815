/*
 * Follows a mission's report from results.txt into the logbook and back. MakeFlight turns the
 * report's bytes, a local time and the mission into a Flight; FlightFields and CsvLine write it as
 * one row, and ParseLogbook reads it again. LogResults does this in a game folder, deciding first
 * whether the report is already logged and which logbook file can take it. The folder tests
 * control the report's bytes and its file time, since both decide whether a flight is new.
 * TotalsOf finally sums up a list of flights.
 */
#include "gamedata/logbook.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include "gamedata/csv.h"
#include "tests/support/temp_dir.h"

namespace sortie::gamedata {
namespace {

namespace fs = std::filesystem;
using fixture::ReadFile;
using fixture::TempDir;
using fixture::WriteFile;

// Eleven lines, one value each. The tests below rely on their order: score, destroyed, fate,
// rating and state come first, and promotion and medal are the last two.
constexpr std::string_view kExampleReport =
    "1250\r\n3\r\n1\r\n3\r\n1\r\n0\r\n12\r\n2\r\n4\r\n-1\r\n0\r\n";

// A view without a copy: the text must outlive the span.
std::span<const std::uint8_t> Bytes(std::string_view text) {
    return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// The last number is the offset from UTC in minutes, so 60 is written as +01:00.
const platform::LocalTime kEvening{2026, 12, 30, 21, 5, 9, 60};

// The title holds a comma, double quotes and a line feed, so each test that stores it also puts
// the CSV quoting to work.
LoggedMission DoverRaid() {
    return {"Dover.msn", "Dover, at \"dawn\"\nsecond line", "Spitfire I", 6, "Dover", "Manston"};
}

TEST(LogbookTest, aFlightHoldsTheDateTheMissionAndEveryLineOfTheReport) {
    const Flight flight = MakeFlight(Bytes(kExampleReport), kEvening, DoverRaid());
    EXPECT_EQ(flight.date, "2026-12-30T21:05:09+01:00");
    EXPECT_EQ(flight.mission, DoverRaid());
    EXPECT_EQ(flight.score, "1250");
    EXPECT_EQ(flight.destroyed, "3");
    EXPECT_EQ(flight.fate, (ReportCode{"1", "You landed your plane"}));
    EXPECT_EQ(flight.rating, (ReportCode{"3", "Mission rating: GOOD"}));
    EXPECT_EQ(flight.state, (ReportCode{"1", "The mission was accomplished"}));
    EXPECT_EQ(flight.squadronKills, "12");
    EXPECT_EQ(flight.squadronLosses, "2");
    EXPECT_EQ(flight.groundTargetsHit, "4");
    EXPECT_EQ(flight.promotion, "-1");
    EXPECT_EQ(flight.medal, "0");
    // The digest is taken over the raw bytes of the report, not over the values read from them.
    EXPECT_EQ(flight.report, ReportDigest(Bytes(kExampleReport)));
}

// A code no text has keeps the line as the report reads it; numbers are
// their values, not their text; a short report leaves the rest empty.
TEST(LogbookTest, unknownCodesKeepTheirLineAndMissingLinesStayEmpty) {
    // Five lines fill the fields up to the state, and everything after it stays empty. "0012"
    // becomes 12 and "-3.50" becomes -3.5, while "9 odd" gives the code 9 and keeps its whole line
    // as the text.
    const Flight odd = MakeFlight(Bytes("0012\n-3.50\n9 odd\n2.5\n7\n"), kEvening, {});
    EXPECT_EQ(odd.score, "12");
    EXPECT_EQ(odd.destroyed, "-3.5");
    EXPECT_EQ(odd.fate, (ReportCode{"9", "9 odd"}));
    EXPECT_EQ(odd.rating, (ReportCode{"2.5", "2.5"}));
    EXPECT_EQ(odd.state, (ReportCode{"7", "7"}));
    EXPECT_EQ(odd.squadronKills, "");
    EXPECT_EQ(odd.medal, "");
    EXPECT_EQ(odd.mission, LoggedMission{});

    // No bytes at all still make a flight, with empty fields and no error.
    const Flight empty = MakeFlight({}, kEvening, {});
    EXPECT_EQ(empty.score, "");
    EXPECT_EQ(empty.fate, ReportCode{});
}

TEST(LogbookTest, datesAreIsoLocalTimeWithTheOffsetAndReadBackAsTheirMoment) {
    EXPECT_EQ(FormatLocalTime({2026, 1, 2, 3, 4, 5, 0}), "2026-01-02T03:04:05+00:00");
    // The offset of -570 minutes is 9 hours and 30 minutes, and the sign applies to both parts.
    EXPECT_EQ(FormatLocalTime({1999, 7, 31, 23, 59, 59, -570}), "1999-07-31T23:59:59-09:30");
    // 2026-12-30 20:05:09 UTC.
    EXPECT_EQ(ParseLocalTime("2026-12-30T21:05:09+01:00"), 1798661109);
    // The three spellings name one moment: 21:05:09 less one hour, 20:05:09 as it stands, and
    // 10:35:09 plus nine and a half hours.
    EXPECT_EQ(ParseLocalTime("2026-12-30T20:05:09+00:00"), 1798661109);
    EXPECT_EQ(ParseLocalTime("2026-12-30T10:35:09-09:30"), 1798661109);
    EXPECT_EQ(ParseLocalTime("2024-02-29T00:00:00+00:00"), 1709164800);
    // The form is strict: a space for the T, a missing offset, a "Z" and a trailing blank are
    // refused, and so are days and hours that don't exist. 2026 is no leap year, so its 29
    // February fails where that of 2024 is read. The last entry has a letter O in the year.
    for (const char* notADate :
         {"", "2026-12-30 21:05:09+01:00", "2026-12-30T21:05:09", "2026-12-30T21:05:09Z",
          "2026-02-29T00:00:00+00:00", "2026-13-01T00:00:00+00:00", "2026-12-30T24:00:00+00:00",
          "2026-12-30T21:05:09+01:00 ", "2O26-12-30T21:05:09+01:00"}) {
        EXPECT_FALSE(ParseLocalTime(notADate)) << notADate;
    }
}

#ifndef _WIN32
// Left out on Windows, which has no setenv. The zone belongs to the whole process, so the test
// sets it, converts both moments and puts it back.
TEST(LogbookTest, theLocalTimeOfAMomentCarriesTheOffsetOfItsSeason) {
    const char* before = std::getenv("TZ");
    // Copied at once, because setenv may overwrite the text that getenv points to. After that, the
    // pointer only tells whether the variable was set.
    const std::string saved = before ? before : "";
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    using namespace std::chrono;
    const auto winter = system_clock::time_point(seconds(1798661109));  // 2026-12-30 20:05:09Z
    const auto summer = system_clock::time_point(seconds(1782849600));  // 2026-06-30 20:00:00Z
    // The 900 milliseconds must be dropped, not rounded up: the time expected below still ends in
    // 09.
    const std::optional<platform::LocalTime> w = platform::ToLocalTime(winter + milliseconds(900));
    const std::optional<platform::LocalTime> s = platform::ToLocalTime(summer);
    // Restored before the first assertion, as a failing ASSERT leaves the function and would leave
    // later tests in the Berlin zone. A variable that was not set is removed again.
    if (before)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
    ASSERT_TRUE(w && s);
    EXPECT_EQ(FormatLocalTime(*w), "2026-12-30T21:05:09+01:00");
    // Berlin is two hours ahead in summer, so 20:00 UTC is 22:00 there; in December it is one
    // hour.
    EXPECT_EQ(FormatLocalTime(*s), "2026-06-30T22:00:00+02:00");
}
#endif

TEST(LogbookTest, aFlightIsOneCsvRowThatReadsBackWhole) {
    Flight flight = MakeFlight(Bytes(kExampleReport), kEvening, DoverRaid());
    const std::string text = LogbookHeader() + CsvLine(FlightFields(flight));
    // The header opens with the UTF-8 byte order mark. The literal is split after it because the D
    // of "Date" is a hex digit and would join the escape.
    EXPECT_TRUE(
        text.starts_with("\xEF\xBB\xBF"
                         "Date,Mission file,Title,My aircraft,"));
    // The title's quotes are doubled and its line feed stays a bare one inside the quoted field,
    // so one flight can span two lines of text.
    EXPECT_NE(text.find(",\"Dover, at \"\"dawn\"\"\nsecond line\",Spitfire I,6,"),
              std::string::npos)
        << text;
    Result<std::vector<Flight>> read = ParseLogbook(Bytes(text), "log.csv");
    ASSERT_TRUE(read) << read.error().describe();
    ASSERT_EQ(read->size(), 1u);
    EXPECT_EQ(read->front(), flight);
}

// A file in the game folder: Savedata, results.txt written at a known time.
class LogbookFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directory(dir / "Savedata"); }

    // The time is set after the write, because writing stamps the file with the present time.
    void writeReport(std::string_view text, fs::file_time_type when) {
        WriteFile(dir / "results.txt", text);
        fs::last_write_time(dir / "results.txt", when);
    }

    // Runs LogResults as the program does when the report changes, unless told otherwise. A
    // failure is recorded and an empty outcome returned, so that the test goes on without reading
    // a value that isn't there.
    LogOutcome log(LogWhen when = LogWhen::Changed, const LoggedMission& mission = DoverRaid()) {
        Result<LogOutcome> outcome = LogResults(dir.path(), mission, when);
        EXPECT_TRUE(outcome) << outcome.error().describe();
        return outcome ? *outcome : LogOutcome{};
    }

    // Reads the logbook from disk on each call, so it shows what was stored and not what
    // LogResults returned.
    std::vector<Flight> flights() {
        Result<Logbook> book = ReadLogbook(dir.path());
        EXPECT_TRUE(book) << book.error().describe();
        return book ? book->flights : std::vector<Flight>{};
    }

    fs::path logbook(std::string_view name = kLogbookFileName) const {
        return dir / "Savedata" / name;
    }

    TempDir dir;
    // A moment 30 hours back, whatever the time of day. It is fixed once for each test, and the
    // hours that the tests add to it still leave the report's time in the past.
    const fs::file_time_type noon = fs::file_time_type::clock::now() - std::chrono::hours(30);
};

// A report counts as logged when both its bytes and its time are known. The steps change one of
// them at a time: first neither, then only the time, then only the bytes.
TEST_F(LogbookFolderTest, aReportIsLoggedOnceHoweverOftenAndAcrossStarts) {
    writeReport(kExampleReport, noon);
    EXPECT_EQ(log().what, LogOutcome::What::Logged);
    const std::vector<std::uint8_t> once = ReadFile(logbook());
    // The watcher told again, then the next start-up's catch.
    EXPECT_EQ(log().what, LogOutcome::What::AlreadyLogged);
    EXPECT_EQ(log(LogWhen::NewerThanLastFlight).what, LogOutcome::What::AlreadyLogged);
    EXPECT_EQ(ReadFile(logbook()), once);
    ASSERT_EQ(flights().size(), 1u);
    EXPECT_EQ(flights()[0].mission, DoverRaid());

    // The same outcome flown again is a new flight: a new time.
    writeReport(kExampleReport, noon + std::chrono::minutes(50));
    EXPECT_EQ(log().what, LogOutcome::What::Logged);
    // A new report written within the same second: new bytes.
    writeReport("900\r\n1\r\n6\r\n0\r\n2\r\n", noon + std::chrono::minutes(50));
    const LogOutcome third = log();
    EXPECT_EQ(third.what, LogOutcome::What::Logged);
    EXPECT_EQ(third.flight.fate.text, "You were killed");
    ASSERT_EQ(flights().size(), 3u);
    // Appended: the earlier rows are the bytes they were.
    const std::vector<std::uint8_t> now = ReadFile(logbook());
    EXPECT_TRUE(std::equal(once.begin(), once.end(), now.begin()));
}

// The three reports differ in bytes, so only their times decide. A logbook without flights takes
// any report; after that, one from two hours before the last flight is turned away and one from
// two hours after it is logged, which leaves two flights.
TEST_F(LogbookFolderTest, atStartUpOnlyAReportNewerThanTheLastFlightIsCaught) {
    writeReport(kExampleReport, noon);
    EXPECT_EQ(log(LogWhen::NewerThanLastFlight).what, LogOutcome::What::Logged);  // a new logbook
    writeReport("1\r\n", noon - std::chrono::hours(2));
    EXPECT_EQ(log(LogWhen::NewerThanLastFlight).what, LogOutcome::What::NotNewer);
    writeReport("2\r\n", noon + std::chrono::hours(2));
    EXPECT_EQ(log(LogWhen::NewerThanLastFlight).what, LogOutcome::What::Logged);
    EXPECT_EQ(flights().size(), 2u);
}

// Without results.txt this is an ordinary outcome and no error, and no logbook is created for it.
TEST_F(LogbookFolderTest, noReportLogsNothing) {
    const LogOutcome outcome = log();
    EXPECT_EQ(outcome.what, LogOutcome::What::NoReport);
    EXPECT_FALSE(fs::exists(logbook()));
}

// A logbook that is not one of Sortie's, or not whole, is never written:
// the flights go to a new file beside it, and it is named with the reason.
TEST_F(LogbookFolderTest, aDamagedOrForeignLogbookIsKeptAndLoggingGoesBesideIt) {
    const std::string header = LogbookHeader();
    struct Case {
        std::string bytes;
        const char* why;
    };
    const Case cases[] = {
        {"Name,Score\r\nMe,3\r\n", "is not a logbook of Sortie"},
        {header + "2026-12-30T21:05:09+01:00,Dover.msn\r\n",
         "line 2 has 2 fields; a flight has 21"},
        {header + std::string(20, ',') + "\r\n", "line 2: \"\" is not the date of a flight"},
        {header + "2026-12-30T21:05:09+01:00,\"Dover", "a quoted field is never closed"},
        {"\xFF\xFE"
         "D\0a\0t\0e\0",
         "is not UTF-8 text"},
    };
    writeReport(kExampleReport, noon);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Clears away the second logbook of the case before, which would already hold this flight.
        // The report lies outside Savedata and stays.
        fs::remove_all(dir / "Savedata");
        fs::create_directory(dir / "Savedata");
        WriteFile(logbook(), c.bytes);
        const LogOutcome outcome = log();
        EXPECT_EQ(outcome.what, LogOutcome::What::Logged);
        // The new file takes the next free number in its name, and the foreign one keeps its name
        // and its bytes.
        EXPECT_EQ(outcome.path, logbook("Sortie logbook (2).csv"));
        ASSERT_EQ(outcome.setAside.size(), 1u);
        const std::string said = outcome.setAside[0].english();
        EXPECT_NE(said.find(fs::path(logbook()).string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.why), std::string::npos) << said;
        EXPECT_NE(said.find("flights are logged to Sortie logbook (2).csv"), std::string::npos)
            << said;
        const std::vector<std::uint8_t> kept = ReadFile(logbook());
        EXPECT_EQ(std::string(kept.begin(), kept.end()), c.bytes);
        // The next start finds the same two files and logs nothing twice.
        EXPECT_EQ(log().what, LogOutcome::What::AlreadyLogged);
        // Reading picks the file that logging wrote to, not the damaged one that has the plain
        // name.
        Result<Logbook> book = ReadLogbook(dir.path());
        ASSERT_TRUE(book);
        EXPECT_EQ(book->path, logbook("Sortie logbook (2).csv"));
        EXPECT_EQ(book->flights.size(), 1u);
    }
}

TEST_F(LogbookFolderTest, anEmptyFileOrBlankLinesAreNoDamage) {
    // An empty file is taken as a new logbook: it gets the header and the flight in place, without
    // a second file beside it.
    WriteFile(logbook(), "");
    writeReport(kExampleReport, noon);
    EXPECT_EQ(log().path, logbook());
    std::vector<std::uint8_t> bytes = ReadFile(logbook());
    std::string text(bytes.begin(), bytes.end());
    EXPECT_TRUE(text.starts_with(LogbookHeader()));
    // Blank lines at the end, as an editor may leave them, are not rows with too few fields. The
    // next flight is added to the same file.
    WriteFile(logbook(), text + "\r\n\r\n");
    writeReport("5\r\n", noon + std::chrono::hours(1));
    const LogOutcome outcome = log();
    EXPECT_EQ(outcome.path, logbook());
    EXPECT_TRUE(outcome.setAside.empty());
    EXPECT_EQ(flights().size(), 2u);
}

TEST(LogbookTest, theTotalsAddUpTheCareer) {
    // Fills in only the fields that the totals depend on; codes are given without their texts.
    auto flight = [](std::string score, std::string destroyed, std::string fate, std::string state,
                     std::string promotion, std::string medal) {
        Flight f;
        f.score = std::move(score);
        f.destroyed = std::move(destroyed);
        f.fate.code = std::move(fate);
        f.state.code = std::move(state);
        f.promotion = std::move(promotion);
        f.medal = std::move(medal);
        return f;
    };
    // The flights differ in their codes so that each total has entries to count and entries to
    // pass over. A medal of "0" counts as one, while "-1" and an empty field do not, and the same
    // holds for promotions.
    const std::vector<Flight> flights = {
        flight("1250", "3", "1", "1", "-1", "0"),   // landed, accomplished, a medal
        flight("-50", "0", "6", "2", "-1", "-1"),   // killed, failed
        flight("300.5", "2", "7", "1", "1", "-1"),  // captured (alive), promoted
        flight("10", "1", "9", "0", "", ""),        // fate unknown: not counted either way
        flight("", "", "", "", "", ""),             // a report of no lines
    };
    const CareerTotals totals = TotalsOf(flights);
    EXPECT_EQ(totals.flights, 5);
    // 1250 - 50 + 300.5 + 10 makes 1510.5: a negative score is subtracted and an empty one adds
    // nothing.
    EXPECT_DOUBLE_EQ(totals.score, 1510.5);
    EXPECT_DOUBLE_EQ(totals.destroyed, 6);
    ASSERT_TRUE(totals.survivalRate);
    // Three fates are known, 1, 6 and 7, and two of these were survived. The unknown 9 and the
    // empty one are left out of the division.
    EXPECT_DOUBLE_EQ(*totals.survivalRate, 2.0 / 3.0);
    EXPECT_EQ(totals.accomplished, 2);
    EXPECT_EQ(totals.promotions, 1);
    EXPECT_EQ(totals.medals, 1);

    // With no known fate there is nothing to divide by, so the rate is absent and not zero.
    const CareerTotals none = TotalsOf({});
    EXPECT_EQ(none.flights, 0);
    EXPECT_FALSE(none.survivalRate);
}

}  // namespace
}  // namespace sortie::gamedata
