#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/platform.h"
#include "gamedata/result.h"

// The pilot's logbook: one row a flight, kept as Savedata/Sortie logbook.csv
// in the game folder so that it travels with the game. Each row holds when
// the game wrote results.txt, the mission last made or opened before the
// flight, and the eleven lines of the report.
//
// A report is known by its modification time (to the second) and a digest of
// its bytes, both kept in the row: the same report is never logged twice,
// whatever ran in between, while a second flight with the same outcome (a
// new time) is a flight of its own.
namespace sortie::gamedata {

inline constexpr std::string_view kLogbookFileName = "Sortie logbook.csv";

// A mission as the logbook and the mission library name it.
struct LoggedMission {
    std::string file;      // the name inside Savedata, or the whole path of a file elsewhere
    std::string title;     // Text2
    std::string aircraft;  // Label1(0): my aircraft
    int planes = 0;        // Text5: number of aircraft; 0 when unknown
    std::string target;    // the target's name, as targets.dat names it
    std::string homeBase;  // the home base's name, without " (Airfield)"

    friend bool operator==(const LoggedMission&, const LoggedMission&) = default;
};

// A line of the report that is a code: the number read, and its text (the
// line as read when no text has that code).
struct ReportCode {
    std::string code;
    std::string text;

    friend bool operator==(const ReportCode&, const ReportCode&) = default;
};

// One flight, each field as the logbook's file holds it: numbers in their
// shortest decimal form, empty where the report or the mission said nothing.
struct Flight {
    std::string date;  // the report's modification time, ISO 8601 local time with offset
    LoggedMission mission;
    std::string score;             // line 0
    std::string destroyed;         // line 1
    ReportCode fate;               // line 2: what became of the pilot
    ReportCode rating;             // line 3
    ReportCode state;              // line 4: the mission's outcome
    std::string squadronKills;     // line 6
    std::string squadronLosses;    // line 7
    std::string groundTargetsHit;  // line 8
    std::string promotion;         // line 9: -1 for none
    std::string medal;             // line 10: -1 for none
    std::string report;            // the digest of the report's bytes

    friend bool operator==(const Flight&, const Flight&) = default;
};

// The header of the logbook's file, one name a column, in the order of a row.
inline constexpr std::array<std::string_view, 21> kLogbookColumns = {
    "Date",           "Mission file",    "Title",
    "My aircraft",    "Aircraft",        "Target",
    "Home base",      "Score",           "Destroyed",
    "Pilot code",     "Pilot",           "Rating code",
    "Rating",         "State code",      "State",
    "Squadron kills", "Squadron losses", "Ground targets hit",
    "Promotion",      "Medal",           "Report"};

// The codes of the report that the totals count.
inline constexpr std::string_view kKilledCode = "6";
inline constexpr std::string_view kAccomplishedCode = "1";
inline constexpr std::string_view kNoneCode = "-1";

// "2026-12-31T02:15:07+01:00"; an offset of 0 is "+00:00".
std::string FormatLocalTime(const platform::LocalTime& time);

// The moment a date of FormatLocalTime's form stands for, in seconds since
// 1970 UTC; nothing for any other text.
std::optional<std::int64_t> ParseLocalTime(std::string_view text);

// The digest that tells one report's bytes from another's (64-bit FNV-1a, in
// hexadecimal): no secret, only a name for the content.
std::string ReportDigest(std::span<const std::uint8_t> bytes);

// The flight of a report: results.txt's bytes as MakeResultsReport reads
// them, the time it was written and the mission last made or opened.
Flight MakeFlight(std::span<const std::uint8_t> reportBytes, const platform::LocalTime& written,
                  const LoggedMission& mission);

// The fields of a flight in the order of kLogbookColumns, and back.
std::vector<std::string> FlightFields(const Flight& flight);
Flight FlightFromFields(const std::vector<std::string>& fields);

// A new logbook's bytes: a UTF-8 byte order mark (so that a spreadsheet on
// Windows reads the file as UTF-8) and the header line.
std::string LogbookHeader();

// The flights of a logbook's bytes, in file order. Bytes that are not this
// program's logbook (another header, a row without every column, a date
// that is no date of a flight) are an Error (kind Damaged) naming fileLabel
// and the offset where it went wrong. An empty file is an empty logbook;
// blank lines are passed over.
Result<std::vector<Flight>> ParseLogbook(std::span<const std::uint8_t> bytes,
                                         const std::string& fileLabel);

// The most a logbook may be: about 200,000 flights. A larger file is no
// logbook of this program's and is set aside unread.
inline constexpr std::uint64_t kLargestLogbook = 64ull << 20;

// The logbook of a game folder as found.
struct Logbook {
    // The file flights are logged to: Savedata/Sortie logbook.csv, or beside
    // it the first of "Sortie logbook (2).csv", "Sortie logbook (3).csv", ...
    // that is missing or sound, when the ones before it are damaged.
    std::filesystem::path path;
    std::vector<Flight> flights;  // in the file's order, oldest first
    // One sentence for each logbook passed over: its name, why, and where
    // the flights go instead. Such a file is never written.
    std::vector<Phrase> setAside;
};

// How many files beside the logbook are tried before giving up.
inline constexpr int kLogbookTries = 100;

// Reads the logbook of gameDir. A file that exists but cannot be read is an
// Error (kind Io), as is a run of kLogbookTries damaged files.
Result<Logbook> ReadLogbook(const std::filesystem::path& gameDir);

// What logging the current results.txt did.
struct LogOutcome {
    enum class What {
        Logged,         // a flight was added
        AlreadyLogged,  // the logbook holds this report
        NotNewer,       // start-up: not written after the last flight logged
        NoReport,       // there is no results.txt
    };
    What what = What::NoReport;
    Flight flight;                 // the flight of the report, when there is one
    std::filesystem::path path;    // the logbook file
    std::vector<Phrase> setAside;  // as Logbook::setAside
    // "Flight logged in <file>", "The report of <time> is in the logbook
    // already", ...: what happened, in its parts.
    Phrase said;
};

// When GameDir/results.txt was last written; nothing when there is none.
std::optional<std::chrono::system_clock::time_point> ResultsWritten(
    const std::filesystem::path& gameDir);

// When a report is logged.
enum class LogWhen {
    Changed,             // results.txt changed: any report the logbook lacks
    NewerThanLastFlight  // at start-up: only one written after the last flight logged
};

// Logs GameDir/results.txt into the logbook with mission, unless the logbook
// holds it already (or, at start-up, it is not newer than the last flight).
// The file is replaced whole through SaveFile, its earlier bytes kept as they
// are. A report or logbook that cannot be read or written is an Error, and
// the logbook is then as it was.
Result<LogOutcome> LogResults(const std::filesystem::path& gameDir, const LoggedMission& mission,
                              LogWhen when);

// The career as the flights add up.
struct CareerTotals {
    int flights = 0;
    double score = 0;      // all scores added
    double destroyed = 0;  // all aircraft and ground objects destroyed
    // Of the flights whose pilot's fate is known (a code 0 to 7), the share
    // whose pilot was not killed, 0 to 1; none when no fate is known.
    std::optional<double> survivalRate;
    int accomplished = 0;  // state code 1
    int promotions = 0;    // a promotion line other than -1
    int medals = 0;        // a medal line other than -1
};
CareerTotals TotalsOf(std::span<const Flight> flights);

// The value of a field that holds a number, none for an empty field.
std::optional<double> FieldNumber(std::string_view field);

}  // namespace sortie::gamedata
