/*
 * Turns the 400 bytes of a mission file into selections and lists in words whatever the file holds
 * that those selections cannot carry. OpenMissionFile checks the file on disk, reads it and hands
 * the bytes to OpenMission, which checks size and CRC before it decodes a field. A failure up to
 * that point is an Error. Decoding then starts from StartUpSelections and replaces it field by
 * field, so a refused value leaves the default in place and adds a phrase to notKept.
 */
#include "mission/mission_decode.h"

#include <array>
#include <cstddef>

#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/plain_file.h"
#include "gamedata/platform.h"
#include "gamedata/windows1252.h"
#include "mission/crc32.h"
#include "mission/mission_image.h"
#include "mission/mission_layout.h"
#include "mission/option_groups.h"

namespace sortie::mission {

namespace {

constexpr int kSize = layout::kSize;

// Which bytes the encoder writes (1-based; entry 0 unused). Everything else is
// always 0 in a file Sortie makes.
constexpr std::array<bool, kSize + 1> WrittenBytes() {
    std::array<bool, kSize + 1> written{};
    // first is a byte number counted from 1, and the run ends at first + count - 1: mark(5, 2)
    // sets entries 5 and 6.
    auto mark = [&written](int first, int count) {
        for (int n = first; n < first + count; ++n)
            written[static_cast<std::size_t>(n)] = true;
    };
    mark(layout::kCrcByte, layout::kCrcBytes);
    mark(layout::kFixedByte, static_cast<int>(layout::kFixedBytes.size()));
    mark(layout::kStartFlagByte, 1);
    mark(layout::kTitleByte, layout::kTitleBytes);
    for (int place : layout::kPlaceByte)
        mark(place, 2);
    mark(layout::kPlanesByte, 1);
    mark(layout::kOwnAircraftByte, 1);
    // Starts at 1 because flight 0 is stored in the single byte marked just above, not in four.
    for (std::size_t f = 1; f < layout::kFlightByte.size(); ++f)
        mark(layout::kFlightByte[f], 4);
    for (const OptionGroup& group : kOptionGroups)
        mark(group.byte, 1);
    return written;
}

// Puts its notes straight into the caller's list, in the order the calls are made. It borrows both
// the image and the list, so both must outlive it.
class Reader {
public:
    Reader(const MissionImage& image, std::vector<Phrase>& notKept)
        : image_(image), notKept_(notKept) {}

    // Runs of non-zero bytes outside what the encoder writes, and inside the
    // title after its end.
    void strayBytes(const std::array<bool, kSize + 1>& written, int titleEnd) {
        int runStart = 0;
        // Runs one past the last byte, where stray is false before image_ is touched; this closes
        // a run that reaches the end. With bytes 399 and 400 stray, runStart is 399 and the note
        // is added at n = 401.
        for (int n = 1; n <= kSize + 1; ++n) {
            // Title bytes count as written, so leftovers behind the terminator need the second
            // test. A title that fills its field puts titleEnd past kTitleLastByte, and that test
            // then never holds.
            bool stray = n <= kSize && image_[n] != 0 &&
                         (!written[static_cast<std::size_t>(n)] ||
                          (n >= titleEnd && n <= layout::kTitleLastByte));
            if (stray && runStart == 0) {
                runStart = n;
            } else if (!stray && runStart != 0) {
                const std::string first = std::to_string(runStart);
                notKept_.push_back(
                    runStart == n - 1
                        ? Say("byte %1 holds data that Sortie does not write; it will not be kept",
                              first)
                        : Say("bytes %1\u2013%2 hold data that Sortie does not write; they will "
                              "not be kept",
                              first, std::to_string(n - 1)));
                runStart = 0;
            }
        }
    }

    // A value that no choice gives: the default stays. What the field is and
    // what is kept are phrases of their own (a caption, or a name said as it is).
    void refuse(int byte, int count, Phrase what, long long value, Phrase kept) {
        const std::string first = std::to_string(byte);
        const std::string number = std::to_string(value);
        notKept_.push_back(
            count == 1
                ? Say("byte %1 holds %2 (%3), which Sortie cannot choose; %4 is kept", first,
                      number, std::move(what), std::move(kept))
                : Say("bytes %1\u2013%2 hold %3 (%4), which Sortie cannot choose; %5 is kept",
                      first, std::to_string(byte + count - 1), number, std::move(what),
                      std::move(kept)));
    }

private:
    const MissionImage& image_;
    std::vector<Phrase>& notKept_;
};

Error wrongSize(const std::string& fileLabel, std::uint64_t size) {
    return MakeError(
        fileLabel, {}, ErrorKind::Damaged,
        Say("not a mission file: it holds %1 bytes, a mission file 400", std::to_string(size)));
}

}  // namespace

Result<OpenedMission> OpenMission(std::span<const std::uint8_t> bytes,
                                  const std::vector<std::string>& aircraftList,
                                  const std::vector<std::string>& targetList,
                                  const std::string& fileLabel) {
    if (bytes.size() != static_cast<std::size_t>(kSize)) {
        return wrongSize(fileLabel, bytes.size());
    }
    MissionImage image;
    for (int n = 1; n <= kSize; ++n)
        image[n] = bytes[static_cast<std::size_t>(n - 1)];
    // Compared before any field is decoded. A match shows only that the bytes agree with the
    // stored sum; a value can still be out of range, hence the tests further down.
    const auto stored = static_cast<std::uint32_t>(image.field(layout::kCrcByte));
    if (stored != MissionCrc(image)) {
        // Cut as the window's table has it, after each dash.
        return MakeError(fileLabel, 0, ErrorKind::Damaged,
                         Say("damaged: its CRC (bytes 1\u2013"
                             "4) does not match bytes 5\u2013"
                             "400"));
    }

    OpenedMission opened;
    opened.selections = StartUpSelections(aircraftList, targetList);
    MissionSelections& s = opened.selections;
    Reader read(image, opened.notKept);

    // The fixed bytes are the game's; the encoder writes them anew.
    for (std::size_t k = 0; k < layout::kFixedBytes.size(); ++k) {
        const int n = layout::kFixedByte + static_cast<int>(k);
        if (image[n] != layout::kFixedBytes[k]) {
            read.refuse(n, 1, Say("fixed byte"), image[n],
                        Verbatim(std::to_string(layout::kFixedBytes[k])));
        }
    }

    const std::uint8_t start = image[layout::kStartFlagByte];
    if (start == layout::kGroundStart || start == layout::kAirStart) {
        s.groundStart = start == layout::kGroundStart;
    } else {
        // The phrase spells out air start, so it is true only while StartUpSelections leaves
        // groundStart false.
        read.refuse(layout::kStartFlagByte, 1, Say("start"), start, Say("air start"));
    }

    // The title ends at its first 0 byte.
    int titleEnd = layout::kTitleByte;
    // The bound is tested first, so a title without a 0 byte stops one past its field and is taken
    // whole.
    while (titleEnd <= layout::kTitleLastByte && image[titleEnd] != 0)
        ++titleEnd;
    s.title = gamedata::DecodeWindows1252(image.bytes().subspan(
        layout::kTitleByte - 1, static_cast<std::size_t>(titleEnd - layout::kTitleByte)));

    for (Group g : kSummaryOrder) {
        const OptionGroup& group = GroupInfo(g);
        // A byte is never negative, so the upper bound is the only test needed: with a count of 3,
        // indices 0 to 2 are taken and 3 is refused.
        const int index = image[group.byte];
        if (index < group.count) {
            s.option(g) = index;
        } else {
            read.refuse(group.byte, 1, Say(group.frameCaption), index,
                        Say(group.captions[static_cast<std::size_t>(group.defaultIndex)]));
        }
    }

    const int planes = image[layout::kPlanesByte];
    if (planes >= 1 && planes <= kMaxPlanes) {
        s.planes = planes;
    } else {
        read.refuse(layout::kPlanesByte, 1, Say("number of aircraft"), planes,
                    Verbatim(std::to_string(s.planes)));
    }

    // Flight 0 is one byte and never "None" or "Random"; flights 1 to 3 store
    // those two as -2 and -1.
    std::array<int, kFlights> aircraft = s.aircraft;
    const int own = image[layout::kOwnAircraftByte];
    // The bound is kNoneEntry, not the length of aircraftList.
    if (own < kNoneEntry) {
        aircraft[0] = own;
    } else {
        read.refuse(layout::kOwnAircraftByte, 1, Say("my aircraft"), own,
                    Verbatim(EntryOrEmpty(aircraftList, aircraft[0])));
    }
    for (int f = 1; f < kFlights; ++f) {
        const std::int32_t value = image.field(layout::kFlightByte[f]);
        if (value == layout::kNoneValue) {
            aircraft[f] = kNoneEntry;
        } else if (value == layout::kRandomValue) {
            aircraft[f] = kRandomEntry;
        } else if (value >= 0 && value < kNoneEntry) {
            aircraft[f] = value;
        } else {
            read.refuse(layout::kFlightByte[f], 4, Say(kFlightCaptions[f]), value,
                        Verbatim(EntryOrEmpty(aircraftList, aircraft[f])));
        }
    }
    // Applied only once every flight is decoded, from the last down to flight 0. A refused flight
    // passes its start-up value through PickAircraft as well. s.flight is set after the loop, so
    // it ends at 0 whatever these calls do to it.
    for (int f = kFlights - 1; f >= 0; --f)
        PickAircraft(s, f, aircraft[f], aircraftList);
    s.flight = 0;

    for (int p = 0; p < 2; ++p) {
        const int byte = layout::kPlaceByte[p];
        // Low byte first: bytes 1 and 2 give 1 + 256 * 2 = 513. No record is refused here; the
        // number goes to PickPlace as it stands.
        const int record = image[byte] + 256 * image[byte + 1];
        PickPlace(s, p, record, EntryOrEmpty(targetList, record));
    }

    // Needs titleEnd from above, and as the last call it puts its notes after those on refused
    // values.
    read.strayBytes(WrittenBytes(), titleEnd);
    return opened;
}

Result<OpenedMission> OpenMissionFile(const std::filesystem::path& file,
                                      const std::vector<std::string>& aircraftList,
                                      const std::vector<std::string>& targetList) {
    const std::string label = gamedata::PathToUtf8(file);
    if (!gamedata::FileExists(file)) {
        if (std::optional<Phrase> kind = gamedata::NotAPlainFile(file)) {
            return MakeError("", {}, ErrorKind::Missing, std::move(*kind));
        }
        return MakeError(label, {}, ErrorKind::Missing, Say("no such mission file"));
    }
    std::optional<std::uint64_t> size = gamedata::platform::FileSize(file);
    // Refuses a file of the wrong length before its contents are read.
    if (size && *size != static_cast<std::uint64_t>(kSize)) {
        return wrongSize(label, *size);
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (size) {
        // The limit is one byte over a mission file, so a file that has grown since its size was
        // taken comes back too long and OpenMission refuses it.
        bytes = gamedata::platform::ReadFileBytes(file, static_cast<std::size_t>(kSize) + 1);
    }
    // Reached both when the size could not be had, which skips the read, and when the read itself
    // failed.
    if (!bytes) {
        return gamedata::ReadFailure(file);
    }
    return OpenMission(*bytes, aircraftList, targetList, label);
}

}  // namespace sortie::mission
