#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/result.h"

namespace sortie::gamedata {

inline constexpr std::string_view kResultsFileName = "results.txt";
inline constexpr std::string_view kResultsTitle = "THE RESULTS OF THE LAST MISSION";

// The value a report line starts with: leading blanks (spaces, tabs)
// skipped, an optional sign, digits, an optional "." and digits, and an
// exponent (e or E, optional sign, digits) only when digits follow it.
// Whatever follows is ignored; a line that starts with no number is 0. A
// number too large for a double is an infinity, one too small 0.
double ReadLeadingNumber(std::string_view line);

// The shortest decimal form of a value: whole numbers without a decimal point
// (1250, -3), others with their significant digits (12.5), "." as separator;
// scientific notation only below 1e-5 or from 1e15 on.
std::string ShortestDecimal(double value);

// A sentence of the report in its parts: a fixed English phrase and the
// value read after it ("Squadron kills: " and "3"). A line whose code has no
// sentence is the line as read, with no phrase.
struct ReportSentence {
    std::string_view phrase;
    std::string value;
};

// The report of the last mission.
struct ResultsReport {
    // One sentence for each of the lines 0 to 10 that the file has, in UTF-8;
    // empty for the unused line 5 and for "no promotion" / "no medal".
    std::vector<std::string> sentences;
    std::vector<ReportSentence> parts;  // the same sentences: phrase + value
    std::vector<double> values;         // the value of each of those lines
    // Label22's caption: the title, two carriage returns, then each sentence
    // followed by one carriage return.
    std::string caption;
};

// The most of a line that is read: a longer line is cut there, the rest of it
// passed over.
inline constexpr std::size_t kLongestResultsLine = 65536;
// The most of results.txt that is read: room for the eleven lines used at
// their longest, each with a two-byte line end. Nothing after it is looked at.
inline constexpr std::size_t kResultsBytesRead = 11 * (kLongestResultsLine + 2);

// The report from the bytes of results.txt (Windows-1252 text, one number a
// line; lines end at CR, CRLF or LF). Only lines 0 to 10 and only the first
// kResultsBytesRead bytes are used, however many there are; a line is cut
// at kLongestResultsLine bytes. Never fails.
ResultsReport MakeResultsReport(std::span<const std::uint8_t> bytes);
inline ResultsReport MakeResultsReport(std::string_view bytes) {
    return MakeResultsReport(std::span<const std::uint8_t>(
        reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

// GameDir/results.txt as a report. No such file (a folder does not count) is
// no report: the click then does nothing at all. A named pipe or a device in
// its place is an Error naming its kind (NotAPlainFile), never opened; a
// file that exists but cannot be read is an Error naming it. Only the part of the file that the
// report uses is read, so a file of any size costs no more time or memory.
Result<std::optional<ResultsReport>> LoadResultsReport(const std::filesystem::path& gameDir);

}  // namespace sortie::gamedata
