/*
 * Describes a mission file field by field and says whether its size and CRC are right.
 * InspectCommand::run reads the file and, when it can, a game folder for names; InspectMission
 * walks the bytes through a Describer, which adds text lines and stray byte numbers to one
 * MissionReport; run then prints the report and picks the exit status. Byte numbers count from 1
 * throughout, in the code as in the output. A short file is still described as far as it goes.
 */
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "cli/commands.h"
#include "cli/mission_report.h"
#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/platform.h"
#include "gamedata/visible_text.h"
#include "gamedata/windows1252.h"
#include "mission/crc32.h"
#include "mission/mission_image.h"
#include "mission/mission_layout.h"
#include "mission/mission_selections.h"

namespace sortie::cli {

namespace {

namespace layout = mission::layout;
constexpr int kSize = layout::kSize;

// Eight digits with leading zeros, so 43981 gives 0x0000ABCD; with the end mark that is 11
// characters, within the 16 of the buffer.
std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Turns single fields into report lines. It holds a view of the bytes, a pointer to the game data
// and a reference to the report, so all three must outlive it. The game pointer may be null; the
// numbers then stand without names.
class Describer {
public:
    Describer(std::span<const std::uint8_t> bytes, const gamedata::GameData* game,
              MissionReport& report)
        : bytes_(bytes), game_(game), report_(report) {}

    // True when bytes first to first + count - 1 lie inside the file; otherwise
    // the field's line says so.
    bool reaches(const std::string& label, int first, int count) {
        // In a file of 10 bytes a field of 4 from byte 7 ends at byte 10 and is read; one from
        // byte 8 would end at 11 and gets the line below instead.
        if (first + count - 1 <= static_cast<int>(bytes_.size()))
            return true;
        add(label, first, count, "past the end of the file");
        return false;
    }

    // Neither this nor field checks the range: call reaches first, or bound n by the file size as
    // stray does. The 1 taken off turns a byte number into an index, so byte(1) is bytes_[0].
    std::uint8_t byte(int n) const { return bytes_[n - 1]; }
    std::int32_t field(int n) const { return gamedata::LittleI32(bytes_.data() + n - 1); }

    // A single byte is written as "byte 9", more as a range with both ends included: first 5 and
    // count 4 give "bytes 5-8".
    void add(const std::string& label, int first, int count, const std::string& value) {
        std::string where =
            count == 1 ? "byte " + std::to_string(first)
                       : "bytes " + std::to_string(first) + "-" + std::to_string(first + count - 1);
        report_.lines.push_back(label + " (" + where + "): " + value);
    }

    // The name comes with a space in front, ready to follow the number, and is empty when there is
    // no game data.
    std::string aircraftName(long long index) const {
        if (!game_)
            return "";
        return " " + inQuotes(mission::EntryOrEmpty(game_->lists.aircraftList, index));
    }

    std::string targetName(std::int32_t record) const {
        if (!game_)
            return "";
        const auto& targets = game_->targets.targets;
        // The record number comes straight from the file and serves as the index into the target
        // list, so both ends are checked before it is used.
        if (record < 0 || record >= static_cast<std::int32_t>(targets.size())) {
            return " (no such target)";
        }
        return " " + inQuotes(std::string(targets[record].name));
    }

    void optionGroup(mission::Group g) {
        const mission::OptionGroup& group = mission::GroupInfo(g);
        std::string label(group.category);
        if (!reaches(label, group.byte, 4))
            return;
        std::int32_t value = field(group.byte);
        std::string text = std::to_string(value);
        // The stored number is an index into the group's captions, so it is checked against their
        // count first. One outside is still printed, with a note in place of the caption.
        if (value >= 0 && value < group.count) {
            text += " " + inQuotes(std::string(group.captions[value]));
        } else {
            text += " (not an option of this group)";
        }
        add(label, group.byte, 4, text);
    }

    // Serves the target and the home base, which are both records of the target list. The range of
    // the format is checked first, with or without game data; whether the loaded list has such a
    // record is left to targetName.
    void place(const std::string& label, int first) {
        if (!reaches(label, first, 4))
            return;
        std::int32_t record = field(first);
        std::string text = std::to_string(record);
        if (record < 0 || record > layout::kLargestRecord) {
            text += " (not a record number 0 to 65535)";
        } else {
            text += targetName(record);
        }
        add(label, first, 4, text);
    }

    void flight(const std::string& label, int first) {
        if (!reaches(label, first, 4))
            return;
        std::int32_t value = field(first);
        std::string text = std::to_string(value);
        // None and Random are tested before the index range, because they are negative numbers and
        // would otherwise end up as "not an aircraft".
        if (value == layout::kNoneValue) {
            text += " \"None\"";
        } else if (value == layout::kRandomValue) {
            text += " \"Random\"";
        } else if (value >= 0 && value < mission::kNoneEntry) {
            text += aircraftName(value);
        } else {
            text += " (not an aircraft: 0 to 29, -2 or -1)";
        }
        add(label, first, 4, text);
    }

    // Non-zero bytes first to last that lie inside the file.
    void stray(int first, int last) {
        // Both ends are included, and a range whose first lies after its last adds nothing. The
        // second test stops at the end of a short file, so callers need no check of their own.
        for (int n = first; n <= last && n <= static_cast<int>(bytes_.size()); ++n) {
            if (byte(n) != 0)
                report_.strayBytes.push_back(n);
        }
    }

private:
    std::span<const std::uint8_t> bytes_;
    const gamedata::GameData* game_;
    MissionReport& report_;
};

}  // namespace

// Lines appear in the order of the calls below. A field that does not fit in the file gets a line
// saying so and the walk goes on, so damage in one place does not hide the rest. The stray calls
// cover the gaps between fields; a change of layout has to move them too.
MissionReport InspectMission(std::span<const std::uint8_t> bytes, const gamedata::GameData* game) {
    MissionReport report;
    Describer d(bytes, game, report);
    report.sizeOk = bytes.size() == static_cast<std::size_t>(kSize);
    report.lines.push_back("Size: " + std::to_string(bytes.size()) + " bytes" +
                           (report.sizeOk ? "" : " (a mission file has 400)"));

    if (d.reaches("CRC", layout::kCrcByte, layout::kCrcBytes)) {
        std::uint32_t stored = static_cast<std::uint32_t>(d.field(layout::kCrcByte));
        if (bytes.size() >= static_cast<std::size_t>(kSize)) {
            // The sum runs from byte 5 to byte 400: index 4, 396 bytes. It leaves out the four
            // bytes that hold the CRC itself, and anything after byte 400. For a shorter file
            // crcChecked is not set, which run uses to word its verdict.
            std::uint32_t computed =
                mission::Crc32(bytes.subspan(layout::kCrcFrom - 1, kSize - layout::kCrcFrom + 1));
            report.crcChecked = true;
            report.crcOk = stored == computed;
            d.add("CRC", layout::kCrcByte, layout::kCrcBytes,
                  hex(stored) + (report.crcOk ? ", matches bytes 5-400"
                                              : ", wrong: bytes 5-400 give " + hex(computed)));
        } else {
            d.add("CRC", layout::kCrcByte, layout::kCrcBytes,
                  hex(stored) + ", not checked: the file ends before byte 400");
        }
    }

    constexpr int kFixedCount = static_cast<int>(layout::kFixedBytes.size());
    if (d.reaches("Fixed bytes", layout::kFixedByte, kFixedCount)) {
        std::string text;
        bool expected = true;
        for (int k = 0; k < kFixedCount; ++k) {
            std::uint8_t b = d.byte(layout::kFixedByte + k);
            text += (k > 0 ? " " : "") + std::to_string(b);
            // One wrong byte settles the verdict, but the loop goes on so that the line shows all
            // the bytes.
            expected = expected && b == layout::kFixedBytes[k];
        }
        d.add("Fixed bytes", layout::kFixedByte, kFixedCount,
              text + (expected ? "" : " (expected 101 2 0 170)"));
    }
    d.stray(layout::kFixedByte + kFixedCount, layout::kStartFlagByte - 1);

    if (d.reaches("Start", layout::kStartFlagByte, 1)) {
        std::uint8_t flag = d.byte(layout::kStartFlagByte);
        std::string text = flag == layout::kAirStart ? "air (128)"
                           : flag == layout::kGroundStart
                               ? "ground (0)"
                               : std::to_string(flag) + " (neither air 128 nor ground 0)";
        d.add("Start", layout::kStartFlagByte, 1, text);
    }
    d.stray(layout::kStartFlagByte + 1, layout::kTitleByte - 1);

    // The title runs to its first 0 byte; what follows it in the title area is
    // outside every field.
    constexpr int kTitleFirst = layout::kTitleByte;
    constexpr int kTitleLast = layout::kTitleLastByte;
    // Only the first byte of the title has to be there: a file that ends inside the title still
    // shows what it has, unlike the number fields, which need all their bytes.
    if (bytes.size() >= static_cast<std::size_t>(kTitleFirst)) {
        int end = kTitleFirst;
        int last = std::min<int>(kTitleLast, static_cast<int>(bytes.size()));
        // The bound is tested before the byte is read. Afterwards end is one past the text: for a
        // title of three characters it is kTitleFirst + 3, and the span below is 3 bytes long.
        while (end <= last && d.byte(end) != 0)
            ++end;
        std::string title = gamedata::DecodeWindows1252(
            bytes.subspan(kTitleFirst - 1, static_cast<std::size_t>(end - kTitleFirst)));
        d.add("Title", kTitleFirst, layout::kTitleBytes,
              inQuotes(title) + (last < kTitleLast ? " (the file ends inside the title)" : ""));
        // Starts after the 0 byte that ends the title. When no 0 was found, end is already past
        // the last byte looked at and nothing is added.
        d.stray(end + 1, kTitleLast);
    } else {
        d.add("Title", kTitleFirst, layout::kTitleBytes, "past the end of the file");
    }

    using mission::Group;
    d.optionGroup(Group::Year);
    d.optionGroup(Group::TimeOfDay);
    d.optionGroup(Group::Weather);
    d.optionGroup(Group::MissionType);
    d.place("Target", layout::kTargetByte);
    if (d.reaches("Number of aircraft", layout::kPlanesByte, 4)) {
        std::int32_t planes = d.field(layout::kPlanesByte);
        d.add("Number of aircraft", layout::kPlanesByte, 4,
              std::to_string(planes) +
                  (planes >= 1 && planes <= mission::kMaxPlanes ? "" : " (not 1 to 12)"));
    }
    d.optionGroup(Group::Altitude);
    d.place("Home base", layout::kHomeBaseByte);
    // The other three flights are four-byte numbers; the player's own aircraft is a single byte
    // near the end and is read separately below.
    d.flight("My support aircraft", layout::kFlightByte[1]);
    d.optionGroup(Group::FormationSize);
    d.optionGroup(Group::FriendlySkill);
    d.optionGroup(Group::EnemyActivity);
    d.flight("Enemy aircraft", layout::kFlightByte[2]);
    d.flight("Enemy support aircraft", layout::kFlightByte[3]);
    d.optionGroup(Group::EnemySkill);
    d.optionGroup(Group::Aaa);
    // The gap starts after the four bytes of this group, which relies on no other field lying
    // between it and the own aircraft byte; such a field would be listed as stray.
    const int afterGroups = mission::GroupInfo(Group::Aaa).byte + 4;
    d.stray(afterGroups, layout::kOwnAircraftByte - 1);
    if (d.reaches("My aircraft", layout::kOwnAircraftByte, 1)) {
        // An unsigned byte cannot hold the negative None and Random, so only the index range is
        // tested.
        std::uint8_t own = d.byte(layout::kOwnAircraftByte);
        d.add("My aircraft", layout::kOwnAircraftByte, 1,
              std::to_string(own) +
                  (own < mission::kNoneEntry ? d.aircraftName(own) : " (not an aircraft 0 to 29)"));
    }
    d.stray(layout::kOwnAircraftByte + 1, kSize);

    std::string stray;
    // Gives text such as "byte 9 = 3, byte 12 = 1". Reading the bytes again needs no check, as
    // stray records only numbers inside the file.
    for (int n : report.strayBytes) {
        stray += (stray.empty() ? "byte " : ", byte ") + std::to_string(n) + " = " +
                 std::to_string(d.byte(n));
    }
    report.lines.push_back("Non-zero bytes outside the fields: " +
                           (stray.empty() ? std::string("none") : stray));
    return report;
}

// values.set tells the completion script what to offer: files for FILE, folders for --game-dir.
// The option itself is kept so that run can tell whether it was given.
InspectCommand::InspectCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand(
        "inspect",
        "Checks a mission file (400 bytes, CRC-32 of bytes 5-400 in bytes 1-4) and prints every "
        "field; exit status 1 for a wrong size or CRC.");
    values.set(command_->add_option("FILE", file_, "The mission file")->required(),
               {ValueKind::File, {}});
    gameDirOption_ = command_->add_option(
        "--game-dir", gameDir_,
        "The game folder whose target and aircraft names are shown beside the numbers "
        "(default: the current folder, when it is one)");
    gameDirOption_->type_name("DIR");
    values.set(gameDirOption_, {ValueKind::Folder, {}});
}

// A file that cannot be read is an error; one that is read and found wrong is damaged, with a
// status of its own. The verdict goes to the output, and the damage is also reported through
// io.fail.
int InspectCommand::run(const Io& io) const {
    std::filesystem::path path = io.resolve(file_);
    if (!gamedata::FileExists(path)) {
        if (std::optional<Phrase> kind = gamedata::NotAPlainFile(path)) {
            return io.fail(kind->english());
        }
        return io.fail("no mission file " + gamedata::PathToUtf8(path));
    }
    // A file longer than a mission file is not read at all: nothing in it
    // could be described, and it may be of any size.
    std::optional<std::uint64_t> size = gamedata::platform::FileSize(path);
    if (!size) {
        return io.fail(gamedata::PathToUtf8(path) + ": " + gamedata::platform::LastFailureText());
    }
    if (*size > static_cast<std::uint64_t>(kSize)) {
        io.out << "File: " << gamedata::PathToUtf8(path) << '\n'
               << "Size: " << *size << " bytes (a mission file has 400)\n"
               << "Damaged mission file: wrong size\n";
        // What fail returns is not used here, so that the status stays kExitDamaged.
        io.fail(gamedata::PathToUtf8(path) + " is damaged: wrong size (" + std::to_string(*size) +
                " bytes, not read)");
        return kExitDamaged;
    }
    // The limit is 401 bytes, one more than a mission file, so that a file which grew after its
    // size was taken cannot pass for one of exactly 400.
    std::optional<std::vector<std::uint8_t>> bytes =
        gamedata::platform::ReadFileBytes(path, static_cast<std::size_t>(kSize) + 1);
    if (!bytes) {
        return io.fail(gamedata::ReadFailure(path).describe());
    }
    std::optional<gamedata::GameData> game;
    // A folder that was asked for must load, or the command ends here. The current folder is only
    // tried, and its failure is passed over in silence.
    if (gameDirOption_->count() > 0) {
        Result<gamedata::GameData> loaded = io.game(gameDir_);
        if (!loaded) {
            return io.fail(loaded.error().describe());
        }
        game = std::move(loaded.value());
    } else if (Result<gamedata::GameData> here = io.game("")) {
        // The current folder names them when it is a game folder; without
        // one the numbers stand alone.
        game = std::move(here.value());
    }

    MissionReport report = InspectMission(*bytes, game ? &*game : nullptr);
    io.out << "File: " << gamedata::PathToUtf8(path) << '\n';
    // Titles and names come out of files and may hold control characters; these are made visible
    // only now, in one place for all lines.
    for (const std::string& line : report.lines)
        io.out << gamedata::MakeControlsVisible(line, gamedata::LineEnds::Show) << '\n';
    if (report.sound()) {
        io.out << "Sound mission file\n";
        return kExitOk;
    }
    // With the size right, only the CRC can be wrong. A file of 401 bytes has its first 400 summed
    // and may be wrong in both; one of 399 has no CRC check, so only its size is blamed.
    std::string why = report.sizeOk                        ? "wrong CRC"
                      : report.crcChecked && !report.crcOk ? "wrong size and CRC"
                                                           : "wrong size";
    io.out << "Damaged mission file: " << why << '\n';
    io.fail(gamedata::PathToUtf8(path) + " is damaged: " + why);
    return kExitDamaged;
}

}  // namespace sortie::cli
