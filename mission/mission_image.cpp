/*
 * Turns the selections into the 400-byte mission image and the text shown beside it. ShowChoice
 * rebuilds both from nothing on every call, so they always come from the same selections and keep
 * no trace of an earlier call. It stores the option groups through WriteGroupByte, which can also
 * change one group's byte alone, and the signed flight fields through setField. The fixed bytes
 * come from a helper that InitMissionImage shares. Bytes 1 to 4, the CRC, stay zero here.
 */
#include "mission/mission_image.h"

#include <string_view>

#include "gamedata/windows1252.h"

namespace sortie::mission {

namespace {

constexpr char kCr = '\r';

// The summary string and its parts are made together, so they always agree.
void appendLine(ChoiceText& text, int& line, std::string_view label, std::string_view value,
                bool valueIsCaption = false) {
    text.summary.append(label).append(value) += kCr;
    // ShowChoice has to make exactly kSummaryLines calls: 7 opening lines, 10 groups and the start
    // line are 18, at indices 0 to 17. Adding a line means raising that constant too.
    SummaryLine& parts = text.summaryLines[line++];
    parts.label = label;
    parts.value.assign(value);
    parts.valueIsCaption = valueIsCaption;
}

// Low byte first: record 300 is stored as 44 and 1, since 300 = 1 * 256 + 44. The two upper bytes
// of the field are not touched.
void writeRecordNumber(MissionImage& image, int byte, int record) {
    image[byte] = static_cast<std::uint8_t>(record % 256);
    image[byte + 1] = static_cast<std::uint8_t>((record / 256) % 256);
}

void writeFixedBytes(MissionImage& image) {
    for (std::size_t k = 0; k < layout::kFixedBytes.size(); ++k) {
        image[layout::kFixedByte + static_cast<int>(k)] = layout::kFixedBytes[k];
    }
}

static_assert(layout::kTitleBytes == static_cast<int>(kTitleBytes));

}  // namespace

std::int32_t MissionImage::field(int n) const {
    // Each byte is widened to unsigned before its shift, so a top byte of 128 or more cannot
    // overflow a signed int. The bytes 254 255 255 255 give -2.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>((*this)[n]) |
                                     (static_cast<std::uint32_t>((*this)[n + 1]) << 8) |
                                     (static_cast<std::uint32_t>((*this)[n + 2]) << 16) |
                                     (static_cast<std::uint32_t>((*this)[n + 3]) << 24));
}

void MissionImage::setField(int n, std::int32_t value) {
    auto u = static_cast<std::uint32_t>(value);
    for (int k = 0; k < 4; ++k) {
        (*this)[n + k] = static_cast<std::uint8_t>(u >> (8 * k));
    }
}

void InitMissionImage(MissionImage& image) {
    image = MissionImage{};
    writeFixedBytes(image);
}

void WriteGroupByte(MissionImage& image, Group g, int index) {
    image[GroupInfo(g).byte] = static_cast<std::uint8_t>(index);
}

void ShowChoice(const MissionSelections& s, const std::vector<std::string>& aircraftList,
                MissionImage& image, ChoiceText& text) {
    image = MissionImage{};

    text.summary.clear();
    int line = 0;
    appendLine(text, line, "My aircraft: ", s.aircraftNames[0]);
    appendLine(text, line, "Number of aircraft: ", std::to_string(s.planes));
    appendLine(text, line, "My support aircraft: ", s.aircraftNames[1]);
    appendLine(text, line, "Enemy aircraft: ", s.aircraftNames[2]);
    appendLine(text, line, "Enemy support aircraft: ", s.aircraftNames[3]);
    appendLine(text, line, "My current target: ", s.placeNames[kTargetPlace]);
    appendLine(text, line, "My home base: ", s.placeNames[kHomeBasePlace]);

    image[layout::kStartFlagByte] = s.groundStart ? layout::kGroundStart : layout::kAirStart;

    for (Group g : kSummaryOrder) {
        const OptionGroup& group = GroupInfo(g);
        int index = s.option(g);
        // Only the first byte of the group's field is written; the reset at the top supplies the
        // three zeros above it.
        WriteGroupByte(image, g, index);
        appendLine(text, line, group.summaryLabel, group.captions[index], true);
    }
    appendLine(text, line, s.groundStart ? "Ground start" : "Air start", {});

    for (int i = 0; i < kAircraftCells; ++i) {
        std::string& caption = text.cellCaptions[i];
        caption = EntryOrEmpty(aircraftList, i);
        for (int f = 0; f < kFlights; ++f) {
            if (s.aircraft[f] != i) {
                continue;
            }
            if (f == 0) {
                image[layout::kOwnAircraftByte] = static_cast<std::uint8_t>(i);
            } else {
                // Entry 30 becomes -2 and entry 31 becomes -1, which takes all four bytes. The own
                // aircraft has a single byte and stores its list index as it is.
                int value = i == kNoneEntry     ? layout::kNoneValue
                            : i == kRandomEntry ? layout::kRandomValue
                                                : i;
                image.setField(layout::kFlightByte[f], value);
            }
            (caption += kCr).append(kFlightRoles[f]);
        }
    }

    for (int p = 0; p < 2; ++p) {
        writeRecordNumber(image, layout::kPlaceByte[p], s.places[p]);
    }

    // A title shorter than the field needs no padding step, because the rest of the field is still
    // zero from the reset.
    std::vector<std::uint8_t> title = gamedata::EncodeWindows1252(s.title, kTitleBytes);
    for (std::size_t j = 0; j < title.size(); ++j) {
        image[layout::kTitleByte + static_cast<int>(j)] = title[j];
    }

    image[layout::kPlanesByte] = static_cast<std::uint8_t>(s.planes);
    writeFixedBytes(image);
}

}  // namespace sortie::mission
