#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/mission_report.h"
#include "gamedata/byte_reader.h"
#include "gamedata/windows1252.h"
#include "mission/mission_image.h"
#include "mission/mission_selections.h"
#include "mission/module1.h"

namespace sortie::cli {

namespace {

constexpr int kSize = mission::MissionImage::kSize;
constexpr int kTitleFirst = 13;
constexpr int kTitleLast = 272;

std::string hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(value));
    return text;
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

class Describer {
public:
    Describer(std::span<const std::uint8_t> bytes, const gamedata::GameData* game,
              MissionReport& report)
        : bytes_(bytes), game_(game), report_(report) {}

    // True when bytes first to first + count - 1 lie inside the file; otherwise
    // the field's line says so.
    bool reaches(const std::string& label, int first, int count) {
        if (first + count - 1 <= static_cast<int>(bytes_.size()))
            return true;
        add(label, first, count, "past the end of the file");
        return false;
    }

    std::uint8_t byte(int n) const { return bytes_[n - 1]; }
    std::int32_t field(int n) const { return gamedata::LittleI32(bytes_.data() + n - 1); }

    void add(const std::string& label, int first, int count, const std::string& value) {
        std::string where =
            count == 1 ? "byte " + std::to_string(first)
                       : "bytes " + std::to_string(first) + "-" + std::to_string(first + count - 1);
        report_.lines.push_back(label + " (" + where + "): " + value);
    }

    std::string aircraftName(long long index) const {
        if (!game_)
            return "";
        return " " + inQuotes(mission::EntryOrEmpty(game_->lists.PList, index));
    }

    std::string targetName(std::int32_t record) const {
        if (!game_)
            return "";
        const auto& targets = game_->targets.targets;
        if (record < 0 || record >= static_cast<std::int32_t>(targets.size())) {
            return " (no such target)";
        }
        return " " + inQuotes(targets[record].name);
    }

    void optionGroup(mission::Group g) {
        const mission::OptionGroup& group = mission::GroupInfo(g);
        std::string label(group.category);
        if (!reaches(label, group.byte, 4))
            return;
        std::int32_t value = field(group.byte);
        std::string text = std::to_string(value);
        if (value >= 0 && value < group.count) {
            text += " " + inQuotes(std::string(group.captions[value]));
        } else {
            text += " (not an option of this group)";
        }
        add(label, group.byte, 4, text);
    }

    void place(const std::string& label, int first) {
        if (!reaches(label, first, 4))
            return;
        std::int32_t record = field(first);
        std::string text = std::to_string(record);
        if (record < 0 || record > 65535) {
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
        if (value == -2) {
            text += " \"None\"";
        } else if (value == -1) {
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

MissionReport InspectMission(std::span<const std::uint8_t> bytes, const gamedata::GameData* game) {
    MissionReport report;
    Describer d(bytes, game, report);
    report.sizeOk = bytes.size() == static_cast<std::size_t>(kSize);
    report.lines.push_back("Size: " + std::to_string(bytes.size()) + " bytes" +
                           (report.sizeOk ? "" : " (a mission file has 400)"));

    if (d.reaches("CRC", 1, 4)) {
        std::uint32_t stored = static_cast<std::uint32_t>(d.field(1));
        if (bytes.size() >= static_cast<std::size_t>(kSize)) {
            mission::Module1 crc;
            std::uint32_t start =
                crc.BuildCrcTable(mission::Module1::kPolynomial, mission::Module1::kStart);
            std::uint32_t computed =
                mission::Module1::FinishCrc(crc.UpdateCrc(bytes.subspan(4, kSize - 4), start));
            report.crcChecked = true;
            report.crcOk = stored == computed;
            d.add("CRC", 1, 4,
                  hex(stored) + (report.crcOk ? ", matches bytes 5-400"
                                              : ", wrong: bytes 5-400 give " + hex(computed)));
        } else {
            d.add("CRC", 1, 4, hex(stored) + ", not checked: the file ends before byte 400");
        }
    }

    if (d.reaches("Fixed bytes", 5, 4)) {
        std::string text;
        for (int n = 5; n <= 8; ++n)
            text += (n > 5 ? " " : "") + std::to_string(d.byte(n));
        bool expected = d.byte(5) == 101 && d.byte(6) == 2 && d.byte(7) == 0 && d.byte(8) == 170;
        d.add("Fixed bytes", 5, 4, text + (expected ? "" : " (expected 101 2 0 170)"));
    }
    d.stray(9, 9);

    if (d.reaches("Start", 10, 1)) {
        std::uint8_t flag = d.byte(10);
        std::string text = flag == 128 ? "air (128)"
                           : flag == 0 ? "ground (0)"
                                       : std::to_string(flag) + " (neither air 128 nor ground 0)";
        d.add("Start", 10, 1, text);
    }
    d.stray(11, 12);

    // The title runs to its first 0 byte; what follows it in the title area is
    // outside every field.
    if (bytes.size() >= static_cast<std::size_t>(kTitleFirst)) {
        int end = kTitleFirst;
        int last = std::min<int>(kTitleLast, static_cast<int>(bytes.size()));
        while (end <= last && d.byte(end) != 0)
            ++end;
        std::string title = gamedata::DecodeWindows1252(
            bytes.subspan(kTitleFirst - 1, static_cast<std::size_t>(end - kTitleFirst)));
        d.add("Title", kTitleFirst, kTitleLast - kTitleFirst + 1,
              inQuotes(title) + (last < kTitleLast ? " (the file ends inside the title)" : ""));
        d.stray(end + 1, kTitleLast);
    } else {
        d.add("Title", kTitleFirst, kTitleLast - kTitleFirst + 1, "past the end of the file");
    }

    using mission::Group;
    d.optionGroup(Group::YR);
    d.optionGroup(Group::TOD);
    d.optionGroup(Group::W);
    d.optionGroup(Group::MT);
    d.place("Target", 289);
    if (d.reaches("Number of aircraft", 293, 4)) {
        std::int32_t planes = d.field(293);
        d.add("Number of aircraft", 293, 4,
              std::to_string(planes) +
                  (planes >= 1 && planes <= mission::kMaxPlanes ? "" : " (not 1 to 12)"));
    }
    d.optionGroup(Group::HT);
    d.place("Home base", 301);
    d.flight("My support aircraft", 305);
    d.optionGroup(Group::FS);
    d.optionGroup(Group::SPS);
    d.optionGroup(Group::EAL);
    d.flight("Enemy aircraft", 321);
    d.flight("Enemy support aircraft", 325);
    d.optionGroup(Group::EPS);
    d.optionGroup(Group::AA);
    d.stray(337, 356);
    if (d.reaches("My aircraft", 357, 1)) {
        std::uint8_t own = d.byte(357);
        d.add("My aircraft", 357, 1,
              std::to_string(own) +
                  (own < mission::kNoneEntry ? d.aircraftName(own) : " (not an aircraft 0 to 29)"));
    }
    d.stray(358, kSize);

    std::string stray;
    for (int n : report.strayBytes) {
        stray += (stray.empty() ? "byte " : ", byte ") + std::to_string(n) + " = " +
                 std::to_string(d.byte(n));
    }
    report.lines.push_back("Non-zero bytes outside the fields: " +
                           (stray.empty() ? std::string("none") : stray));
    return report;
}

InspectCommand::InspectCommand(CLI::App& parent) {
    command_ = parent.add_subcommand(
        "inspect",
        "Checks a mission file (400 bytes, CRC-32 of bytes 5-400 in bytes 1-4) and prints every "
        "field; exit status 1 for a wrong size or CRC.");
    command_->add_option("FILE", file_, "The mission file")->required();
    gameDirOption_ = command_->add_option(
        "--game-dir", gameDir_,
        "A game folder whose target and aircraft names are shown beside the numbers");
    gameDirOption_->type_name("DIR");
}

int InspectCommand::run(const Io& io) const {
    std::filesystem::path path = io.resolve(file_);
    if (!gamedata::FileExists(path)) {
        return io.fail("no mission file " + path.string());
    }
    Result<std::vector<std::uint8_t>> bytes = gamedata::ReadWholeFile(path);
    if (!bytes) {
        return io.fail(bytes.error().describe());
    }
    std::optional<gamedata::GameData> game;
    if (gameDirOption_->count() > 0) {
        Result<gamedata::GameData> loaded = io.game(gameDir_);
        if (!loaded) {
            return io.fail(loaded.error().describe());
        }
        game = std::move(loaded.value());
    }

    MissionReport report = InspectMission(*bytes, game ? &*game : nullptr);
    io.out << "File: " << path.string() << '\n';
    for (const std::string& line : report.lines)
        io.out << line << '\n';
    if (report.sound()) {
        io.out << "Sound mission file\n";
        return kExitOk;
    }
    std::string why = report.sizeOk                        ? "wrong CRC"
                      : report.crcChecked && !report.crcOk ? "wrong size and CRC"
                                                           : "wrong size";
    io.out << "Damaged mission file: " << why << '\n';
    io.fail(path.string() + " is damaged: " + why);
    return kExitDamaged;
}

}  // namespace sortie::cli
