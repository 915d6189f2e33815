/*
 * Keeps a log of flights as CSV text. LogResults reads the game's results file, has MakeFlight
 * turn its bytes into a Flight, finds the logbook with findLogbook, and saves that logbook with
 * one line added. FlightFields and FlightFromFields turn a Flight into a record and back, and
 * ParseLogbook uses the latter for each row. Dates are stored as local time with an offset and
 * compared as seconds since 1970 through ParseLocalTime. TotalsOf sums up flights already read.
 */
#include "gamedata/logbook.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "gamedata/csv.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/results_report.h"
#include "gamedata/save_file.h"

namespace sortie::gamedata {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSaveFolder = "Savedata";
// The form of a date: "2026-12-31T02:15:07+01:00".
constexpr std::size_t kDateLength = 25;

// Positions in the values and sentences of a ResultsReport, counted from 0; 5 is not used here.
enum Line : std::size_t {
    kScore = 0,
    kDestroyed = 1,
    kFate = 2,
    kRating = 3,
    kState = 4,
    kSquadronKills = 6,
    kSquadronLosses = 7,
    kGroundTargetsHit = 8,
    kPromotion = 9,
    kMedal = 10,
};

// Days from 1970-01-01 to the date, by the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
    // The year is taken to begin in March, so that a leap day falls at its end and January and
    // February belong to the year before. For 1970-01-01 that gives year 1969, era 4, year of era
    // 369 and day of year 306, hence day of era 135080; 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2;
    // Division rounds toward zero, so a negative year is shifted first: January of year 0 counts
    // as year -1 and must land in era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// The number of width digits at text[at], or -1.
int digitsAt(std::string_view text, std::size_t at, std::size_t width) {
    // text must reach to at + width; ParseLocalTime checks the length before its first call. A
    // sign or a blank is not a digit and gives -1.
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// A report too short to have the line gives an empty field, which is thus told apart from a value
// of 0.
std::string numberField(const ResultsReport& report, std::size_t line) {
    return line < report.values.size() ? ShortestDecimal(report.values[line]) : std::string();
}

ReportCode codeField(const ResultsReport& report, std::size_t line) {
    if (line >= report.values.size()) {
        return {};
    }
    return {ShortestDecimal(report.values[line]), report.sentences[line]};
}

std::string logbookName(int number) {
    if (number == 1) {
        return std::string(kLogbookFileName);
    }
    // "Sortie logbook (2).csv", as a file manager names a second copy.
    const std::string_view name = kLogbookFileName;
    const std::string_view stem = name.substr(0, name.rfind('.'));
    return std::string(stem) + " (" + std::to_string(number) + ")" +
           std::string(name.substr(stem.size()));
}

// A logbook read, with what appending needs.
struct Found {
    Logbook logbook;
    std::string bytes;  // the file's bytes as they are, empty for a new file
    bool hasHeader = false;
};

// Tries the numbered names in order and stops at the first that is free or parses. If the first is
// damaged and the second does not exist, the result has the second's path, no flights, and one
// text in setAside. A file whose size or bytes cannot be had ends the search with an Error, so no
// new logbook is begun in its place.
Result<Found> findLogbook(const fs::path& gameDir) {
    const fs::path folder = LocateFolder(gameDir, kSaveFolder);
    Found found;
    std::vector<Error> damaged;
    for (int number = 1; number <= kLogbookTries; ++number) {
        const fs::path path = LocateFile(folder, logbookName(number));
        if (!FileExists(path)) {
            found.logbook.path = path;
            break;
        }
        const std::string label = PathToUtf8(path);
        const std::optional<std::uint64_t> size = platform::FileSize(path);
        if (!size) {
            return Error{label, std::nullopt, platform::LastFailureText(), ErrorKind::Io};
        }
        if (*size > kLargestLogbook) {
            damaged.push_back(
                MakeError(label, std::nullopt, ErrorKind::Damaged,
                          Say("is %1 bytes long; a logbook is at most %2 bytes",
                              std::to_string(*size), std::to_string(kLargestLogbook))));
            continue;
        }
        std::optional<std::vector<std::uint8_t>> bytes = platform::ReadFileBytes(path);
        if (!bytes) {
            return Error{label, std::nullopt, platform::LastFailureText(), ErrorKind::Io};
        }
        Result<std::vector<Flight>> flights = ParseLogbook(*bytes, label);
        if (!flights) {
            damaged.push_back(flights.error());
            continue;
        }
        found.logbook.path = path;
        found.logbook.flights = std::move(flights).value();
        found.bytes.assign(bytes->begin(), bytes->end());
        // Any record at all starts with the header (ParseLogbook saw to it).
        found.hasHeader = found.bytes.find_first_not_of(std::string(kByteOrderMark) + "\r\n") !=
                          std::string::npos;
        break;
    }
    if (found.logbook.path.empty()) {
        return MakeError(PathToUtf8(folder), std::nullopt, ErrorKind::Damaged,
                         Say("holds %1 damaged logbooks; none of them is written",
                             std::to_string(kLogbookTries)));
    }
    const std::string into = PathToUtf8(found.logbook.path.filename());
    for (const Error& error : damaged) {
        found.logbook.setAside.push_back(
            Say("%1; it is kept as it is, and flights are logged to %2", error.said(), into));
    }
    return found;
}

}  // namespace

std::string FormatLocalTime(const platform::LocalTime& time) {
    const int offset = time.offsetMinutes;
    // Divided without its sign, so that -90 minutes becomes -01:30; with the sign, both parts
    // would come out negative.
    const int size = offset < 0 ? -offset : offset;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", time.year,
                  time.month, time.day, time.hour, time.minute, time.second, offset < 0 ? '-' : '+',
                  size / 60, size % 60);
    return text;
}

std::optional<std::int64_t> ParseLocalTime(std::string_view text) {
    if (text.size() != kDateLength || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || (text[19] != '+' && text[19] != '-') ||
        text[22] != ':') {
        return std::nullopt;
    }
    const int year = digitsAt(text, 0, 4);
    const int month = digitsAt(text, 5, 2);
    const int day = digitsAt(text, 8, 2);
    const int hour = digitsAt(text, 11, 2);
    const int minute = digitsAt(text, 14, 2);
    const int second = digitsAt(text, 17, 2);
    const int offsetHours = digitsAt(text, 20, 2);
    const int offsetMinutes = digitsAt(text, 23, 2);
    // A -1 from digitsAt falls outside each range. daysInMonth indexes a table by month, so it is
    // called last, when || has already stopped at a month that is not 1 to 12.
    if (year < 0 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 59 || offsetHours < 0 || offsetHours > 23 ||
        offsetMinutes < 0 || offsetMinutes > 59 || day > daysInMonth(year, month)) {
        return std::nullopt;
    }
    const std::int64_t offset =
        (text[19] == '-' ? -1 : 1) * (std::int64_t{offsetHours} * 60 + offsetMinutes) * 60;
    const std::int64_t local =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second;
    // Two texts for one instant give the same number: 1970-01-01T01:00:00+01:00 is 3600 local
    // seconds less an offset of 3600, which is 0, as is 1970-01-01T00:00:00+00:00.
    return local - offset;
}

// The 64-bit FNV-1a hash of the bytes as 16 hexadecimal digits; the multiplication wraps, as
// unsigned arithmetic does. LogResults compares it with digests stored in the logbook, so a change
// here would make reports logged before look new.
std::string ReportDigest(std::span<const std::uint8_t> bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::uint8_t b : bytes) {
        hash = (hash ^ b) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

Flight MakeFlight(std::span<const std::uint8_t> reportBytes, const platform::LocalTime& written,
                  const LoggedMission& mission) {
    // Cut before both uses, so that the digest covers the same bytes whether the caller read the
    // whole report or only its start.
    reportBytes = reportBytes.first(std::min(reportBytes.size(), kResultsBytesRead));
    const ResultsReport report = MakeResultsReport(reportBytes);
    Flight flight;
    flight.date = FormatLocalTime(written);
    flight.mission = mission;
    flight.score = numberField(report, kScore);
    flight.destroyed = numberField(report, kDestroyed);
    flight.fate = codeField(report, kFate);
    flight.rating = codeField(report, kRating);
    flight.state = codeField(report, kState);
    flight.squadronKills = numberField(report, kSquadronKills);
    flight.squadronLosses = numberField(report, kSquadronLosses);
    flight.groundTargetsHit = numberField(report, kGroundTargetsHit);
    flight.promotion = numberField(report, kPromotion);
    flight.medal = numberField(report, kMedal);
    flight.report = ReportDigest(reportBytes);
    return flight;
}

// The order must follow kLogbookColumns and the indices in FlightFromFields, and the number of
// fields must equal the number of columns, or ParseLogbook refuses the line. A new column has to
// be added in all three places.
std::vector<std::string> FlightFields(const Flight& f) {
    const LoggedMission& m = f.mission;
    return {f.date,
            m.file,
            m.title,
            m.aircraft,
            m.planes > 0 ? std::to_string(m.planes) : std::string(),
            m.target,
            m.homeBase,
            f.score,
            f.destroyed,
            f.fate.code,
            f.fate.text,
            f.rating.code,
            f.rating.text,
            f.state.code,
            f.state.text,
            f.squadronKills,
            f.squadronLosses,
            f.groundTargetsHit,
            f.promotion,
            f.medal,
            f.report};
}

Flight FlightFromFields(const std::vector<std::string>& fields) {
    auto at = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
    Flight f;
    f.date = at(0);
    f.mission.file = at(1);
    f.mission.title = at(2);
    f.mission.aircraft = at(3);
    const std::string planes = at(4);
    int count = 0;
    auto [end, ec] = std::from_chars(planes.data(), planes.data() + planes.size(), count);
    // The whole field must be a number above 0; an empty field, "4x" and "-2" each give 0, the
    // value FlightFields writes as an empty field.
    f.mission.planes =
        ec == std::errc() && end == planes.data() + planes.size() && count > 0 ? count : 0;
    f.mission.target = at(5);
    f.mission.homeBase = at(6);
    f.score = at(7);
    f.destroyed = at(8);
    f.fate = {at(9), at(10)};
    f.rating = {at(11), at(12)};
    f.state = {at(13), at(14)};
    f.squadronKills = at(15);
    f.squadronLosses = at(16);
    f.groundTargetsHit = at(17);
    f.promotion = at(18);
    f.medal = at(19);
    f.report = at(20);
    return f;
}

std::string LogbookHeader() {
    return std::string(kByteOrderMark) +
           CsvLine(CsvRecord(kLogbookColumns.begin(), kLogbookColumns.end()));
}

// One bad row makes the whole logbook an Error, which findLogbook takes as damaged and passes
// over. Bytes that hold no record, or blank lines only, give an empty list. Each flight returned
// has a date that ParseLocalTime accepts, and LogResults relies on that.
Result<std::vector<Flight>> ParseLogbook(std::span<const std::uint8_t> bytes,
                                         const std::string& fileLabel) {
    Result<std::vector<CsvRecord>> records = ParseCsv(bytes, fileLabel);
    if (!records) {
        return records.error();
    }
    std::vector<Flight> flights;
    bool headerSeen = false;
    std::size_t row = 0;
    for (const CsvRecord& record : *records) {
        ++row;
        // ParseCsv gives a blank line as a record of one empty field. It still counts in row.
        if (record.size() == 1 && record[0].empty()) {
            continue;  // a blank line
        }
        if (!headerSeen) {
            if (!std::equal(record.begin(), record.end(), kLogbookColumns.begin(),
                            kLogbookColumns.end())) {
                return MakeError(fileLabel, std::nullopt, ErrorKind::Damaged,
                                 Say("is not a logbook of Sortie: its first line is not the "
                                     "logbook's header"));
            }
            headerSeen = true;
            continue;
        }
        if (record.size() != kLogbookColumns.size()) {
            return MakeError(
                fileLabel, std::nullopt, ErrorKind::Damaged,
                Say("line %1 has %2 fields; a flight has %3", std::to_string(row),
                    std::to_string(record.size()), std::to_string(kLogbookColumns.size())));
        }
        if (!ParseLocalTime(record[0])) {
            return MakeError(
                fileLabel, std::nullopt, ErrorKind::Damaged,
                Say("line %1: \"%2\" is not the date of a flight", std::to_string(row), record[0]));
        }
        flights.push_back(FlightFromFields(record));
    }
    return flights;
}

// When there is no logbook yet, the result has no flights and the path where one would be written;
// nothing is created.
Result<Logbook> ReadLogbook(const fs::path& gameDir) {
    Result<Found> found = findLogbook(gameDir);
    if (!found) {
        return found.error();
    }
    return std::move(found->logbook);
}

std::optional<std::chrono::system_clock::time_point> ResultsWritten(const fs::path& gameDir) {
    return platform::FileModified(LocateFile(gameDir, kResultsFileName));
}

Result<LogOutcome> LogResults(const fs::path& gameDir, const LoggedMission& mission, LogWhen when) {
    LogOutcome outcome;
    const fs::path reportPath = LocateFile(gameDir, kResultsFileName);
    if (!FileExists(reportPath)) {
        outcome.said =
            Say("There is no %1 in %2", std::string(kResultsFileName), PathToUtf8(gameDir));
        return outcome;
    }
    const std::string reportLabel = PathToUtf8(reportPath);
    // The time is taken before and after the read: a report the game writes
    // meanwhile is read again, so that time and bytes are of one report.
    std::optional<std::vector<std::uint8_t>> bytes;
    std::optional<std::chrono::system_clock::time_point> modified;
    for (int tries = 0; tries < 3; ++tries) {
        modified = platform::FileModified(reportPath);
        bytes = modified ? platform::ReadFileBytes(reportPath, kResultsBytesRead) : std::nullopt;
        if (!bytes) {
            return Error{reportLabel, std::nullopt, platform::LastFailureText(), ErrorKind::Io};
        }
        if (platform::FileModified(reportPath) == modified) {
            break;
        }
    }
    const std::optional<platform::LocalTime> local = platform::ToLocalTime(*modified);
    if (!local) {
        return MakeError(reportLabel, std::nullopt, ErrorKind::Damaged,
                         Say("its time of writing is out of the calendar's range"));
    }
    outcome.flight = MakeFlight(*bytes, *local, mission);
    // Read back from the text, so that it is in whole seconds like the dates in the logbook,
    // without any finer part of modified.
    const std::optional<std::int64_t> written = ParseLocalTime(outcome.flight.date);

    Result<Found> found = findLogbook(gameDir);
    if (!found) {
        return found.error();
    }
    outcome.path = found->logbook.path;
    outcome.setAside = found->logbook.setAside;
    const std::string logbookLabel = PathToUtf8(outcome.path);
    std::optional<std::int64_t> lastFlight;
    for (const Flight& flight : found->logbook.flights) {
        const std::optional<std::int64_t> date = ParseLocalTime(flight.date);
        // Both must agree, as the same bytes may be written again at a later time. The mission is
        // not compared, so logging a report again with other mission details changes nothing.
        if (date == written && flight.report == outcome.flight.report) {
            outcome.what = LogOutcome::What::AlreadyLogged;
            outcome.said =
                Say("The report of %1 is in %2 already", outcome.flight.date, logbookLabel);
            return outcome;
        }
        lastFlight = std::max(lastFlight.value_or(*date), *date);
    }
    // With a last flight at 02:15:07, a report of 02:15:07 is held back and one of 02:15:08 goes
    // through; a logbook without flights holds nothing back.
    if (when == LogWhen::NewerThanLastFlight && lastFlight && written <= lastFlight) {
        outcome.what = LogOutcome::What::NotNewer;
        outcome.said = Say("The report of %1 is older than the last flight of %2",
                           outcome.flight.date, logbookLabel);
        return outcome;
    }

    std::string text = found->hasHeader ? std::move(found->bytes) : LogbookHeader();
    // The last line may lack its end. ParseLogbook accepted the bytes, so no quoted field is open
    // there; without the added CR LF the new flight would run on in the same line.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        text += "\r\n";
    }
    text += CsvLine(FlightFields(outcome.flight));
    // SaveFile gets the whole logbook, the old bytes first and unchanged. Logged is set only once
    // that has succeeded.
    Status saved = SaveFile(
        outcome.path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!saved) {
        return saved.error();
    }
    outcome.what = LogOutcome::What::Logged;
    outcome.said = Say("Flight of %1 logged in %2", outcome.flight.date, logbookLabel);
    return outcome;
}

std::optional<double> FieldNumber(std::string_view field) {
    if (field.empty()) {
        return std::nullopt;
    }
    double value = 0;
    // from_chars takes no '+'; the logbook writes none.
    auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The number must fill the field: "12 km" gives nothing rather than 12.
    if (ec != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

CareerTotals TotalsOf(std::span<const Flight> flights) {
    CareerTotals totals;
    int fatesKnown = 0;
    int survived = 0;
    for (const Flight& f : flights) {
        ++totals.flights;
        totals.score += FieldNumber(f.score).value_or(0);
        totals.destroyed += FieldNumber(f.destroyed).value_or(0);
        const std::optional<double> fate = FieldNumber(f.fate.code);
        // The range is tested before the cast, because casting a double that int cannot hold is
        // undefined. Codes such as 2.5 or 9 are left out of the survival rate altogether.
        if (fate && *fate >= 0 && *fate <= 7 && *fate == static_cast<int>(*fate)) {
            ++fatesKnown;
            survived += f.fate.code != kKilledCode;
        }
        totals.accomplished += f.state.code == kAccomplishedCode;
        // A comparison adds 1 or 0. An empty field, as from a report too short to have the line,
        // counts as no promotion, and likewise for medals.
        totals.promotions += !f.promotion.empty() && f.promotion != kNoneCode;
        totals.medals += !f.medal.empty() && f.medal != kNoneCode;
    }
    // With three known fates, one of them kKilledCode, the rate is 2/3. With none known the rate
    // keeps its initial value, and there is no division by 0.
    if (fatesKnown > 0) {
        totals.survivalRate = static_cast<double>(survived) / fatesKnown;
    }
    return totals;
}

}  // namespace sortie::gamedata
