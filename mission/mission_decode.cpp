#include "mission/mission_decode.h"

#include <array>
#include <cstddef>

#include "gamedata/folders.h"
#include "gamedata/path_text.h"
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
    for (std::size_t f = 1; f < layout::kFlightByte.size(); ++f)
        mark(layout::kFlightByte[f], 4);
    for (const OptionGroup& group : kOptionGroups)
        mark(group.byte, 1);
    return written;
}

// "byte 9 holds" or "bytes 294–296 hold": the range and its verb.
std::string BytesHold(int first, int last) {
    return first == last
               ? "byte " + std::to_string(first) + " holds"
               : "bytes " + std::to_string(first) + "\u2013" + std::to_string(last) + " hold";
}

class Reader {
public:
    Reader(const MissionImage& image, std::vector<std::string>& notKept)
        : image_(image), notKept_(notKept) {}

    // Runs of non-zero bytes outside what the encoder writes, and inside the
    // title after its end.
    void strayBytes(const std::array<bool, kSize + 1>& written, int titleEnd) {
        int runStart = 0;
        for (int n = 1; n <= kSize + 1; ++n) {
            bool stray = n <= kSize && image_[n] != 0 &&
                         (!written[static_cast<std::size_t>(n)] ||
                          (n >= titleEnd && n <= layout::kTitleLastByte));
            if (stray && runStart == 0) {
                runStart = n;
            } else if (!stray && runStart != 0) {
                notKept_.push_back(BytesHold(runStart, n - 1) +
                                   " data that Sortie does not write; " +
                                   (runStart == n - 1 ? "it" : "they") + " will not be kept");
                runStart = 0;
            }
        }
    }

    // A value that no choice gives: the default stays.
    void refuse(int byte, int count, const std::string& what, long long value,
                const std::string& kept) {
        notKept_.push_back(BytesHold(byte, byte + count - 1) + " " + std::to_string(value) + " (" +
                           what + "), which Sortie cannot choose; " + kept + " is kept");
    }

private:
    const MissionImage& image_;
    std::vector<std::string>& notKept_;
};

}  // namespace

std::string WrongMissionSizeText(std::uint64_t size) {
    return "not a mission file: it holds " + std::to_string(size) + " bytes, a mission file 400";
}

Result<OpenedMission> OpenMission(std::span<const std::uint8_t> bytes,
                                  const std::vector<std::string>& aircraftList,
                                  const std::vector<std::string>& targetList,
                                  const std::string& fileLabel) {
    if (bytes.size() != static_cast<std::size_t>(kSize)) {
        return Error{fileLabel, {}, WrongMissionSizeText(bytes.size()), ErrorKind::Damaged};
    }
    MissionImage image;
    for (int n = 1; n <= kSize; ++n)
        image[n] = bytes[static_cast<std::size_t>(n - 1)];
    const auto stored = static_cast<std::uint32_t>(image.field(layout::kCrcByte));
    if (stored != MissionCrc(image)) {
        return Error{fileLabel, 0,
                     "damaged: its CRC (bytes 1\u20134) does not match bytes 5\u2013400",
                     ErrorKind::Damaged};
    }

    OpenedMission opened;
    opened.selections = StartUpSelections(aircraftList, targetList);
    MissionSelections& s = opened.selections;
    Reader read(image, opened.notKept);

    // The fixed bytes are the game's; the encoder writes them anew.
    for (std::size_t k = 0; k < layout::kFixedBytes.size(); ++k) {
        const int n = layout::kFixedByte + static_cast<int>(k);
        if (image[n] != layout::kFixedBytes[k]) {
            read.refuse(n, 1, "fixed byte", image[n], std::to_string(layout::kFixedBytes[k]));
        }
    }

    const std::uint8_t start = image[layout::kStartFlagByte];
    if (start == layout::kGroundStart || start == layout::kAirStart) {
        s.groundStart = start == layout::kGroundStart;
    } else {
        read.refuse(layout::kStartFlagByte, 1, "start", start, "air start");
    }

    // The title ends at its first 0 byte.
    int titleEnd = layout::kTitleByte;
    while (titleEnd <= layout::kTitleLastByte && image[titleEnd] != 0)
        ++titleEnd;
    s.title = gamedata::DecodeWindows1252(image.bytes().subspan(
        layout::kTitleByte - 1, static_cast<std::size_t>(titleEnd - layout::kTitleByte)));

    for (Group g : kSummaryOrder) {
        const OptionGroup& group = GroupInfo(g);
        const int index = image[group.byte];
        if (index < group.count) {
            s.option(g) = index;
        } else {
            read.refuse(group.byte, 1, std::string(group.frameCaption), index,
                        std::string(group.captions[static_cast<std::size_t>(group.defaultIndex)]));
        }
    }

    const int planes = image[layout::kPlanesByte];
    if (planes >= 1 && planes <= kMaxPlanes) {
        s.planes = planes;
    } else {
        read.refuse(layout::kPlanesByte, 1, "number of aircraft", planes, std::to_string(s.planes));
    }

    // Flight 0 is one byte and never "None" or "Random"; flights 1 to 3 store
    // those two as -2 and -1.
    std::array<int, kFlights> aircraft = s.aircraft;
    const int own = image[layout::kOwnAircraftByte];
    if (own < kNoneEntry) {
        aircraft[0] = own;
    } else {
        read.refuse(layout::kOwnAircraftByte, 1, "my aircraft", own,
                    EntryOrEmpty(aircraftList, aircraft[0]));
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
            read.refuse(layout::kFlightByte[f], 4, std::string(kFlightCaptions[f]), value,
                        EntryOrEmpty(aircraftList, aircraft[f]));
        }
    }
    for (int f = kFlights - 1; f >= 0; --f)
        PickAircraft(s, f, aircraft[f], aircraftList);
    s.flight = 0;

    for (int p = 0; p < 2; ++p) {
        const int byte = layout::kPlaceByte[p];
        const int record = image[byte] + 256 * image[byte + 1];
        PickPlace(s, p, record, EntryOrEmpty(targetList, record));
    }

    read.strayBytes(WrittenBytes(), titleEnd);
    return opened;
}

Result<OpenedMission> OpenMissionFile(const std::filesystem::path& file,
                                      const std::vector<std::string>& aircraftList,
                                      const std::vector<std::string>& targetList) {
    const std::string label = gamedata::PathToUtf8(file);
    if (!gamedata::FileExists(file)) {
        return Error{label, {}, "no such mission file", ErrorKind::Missing};
    }
    std::optional<std::uint64_t> size = gamedata::platform::FileSize(file);
    if (size && *size != static_cast<std::uint64_t>(kSize)) {
        return Error{label, {}, WrongMissionSizeText(*size), ErrorKind::Damaged};
    }
    std::optional<std::vector<std::uint8_t>> bytes;
    if (size) {
        bytes = gamedata::platform::ReadFileBytes(file, static_cast<std::size_t>(kSize) + 1);
    }
    if (!bytes) {
        return Error{label, {}, gamedata::platform::LastFailureText(), ErrorKind::Io};
    }
    return OpenMission(*bytes, aircraftList, targetList, label);
}

}  // namespace sortie::mission
