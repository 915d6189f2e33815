#include "mission/mission_image.h"

#include <string_view>

#include "gamedata/windows1252.h"

namespace sortie::mission {

namespace {

constexpr char kCr = '\r';
constexpr int kTitleByte = 13;
constexpr int kStartFlagByte = 10;
constexpr int kTargetByte = 289;
constexpr int kHomeBaseByte = 301;
constexpr int kPlanesByte = 293;
constexpr int kOwnAircraftByte = 357;
// The 4-byte aircraft fields of flights 1 to 3.
constexpr std::array<int, 4> kFlightFieldByte = {0, 305, 321, 325};
constexpr std::array<std::string_view, 4> kRoleText = {"My plane", "My support planes",
                                                       "Enemy #1 plane", "Enemy #2  plane"};

void appendLine(std::string& out, std::string_view label, std::string_view value) {
    out.append(label).append(value) += kCr;
}

void writeRecordNumber(MissionImage& image, int byte, int record) {
    image[byte] = static_cast<std::uint8_t>(record % 256);
    image[byte + 1] = static_cast<std::uint8_t>((record / 256) % 256);
}

}  // namespace

std::int32_t MissionImage::field(int n) const {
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

const std::string& EntryOrEmpty(const std::vector<std::string>& list, long long position) {
    static const std::string empty;
    return position >= 0 && position < static_cast<long long>(list.size()) ? list[position] : empty;
}

void InitMissionImage(MissionImage& image) {
    image = MissionImage{};
    image[5] = 101;
    image[6] = 2;
    image[7] = 0;
    image[8] = 170;
}

void WriteGroupByte(MissionImage& image, Group g, int index) {
    image[GroupInfo(g).byte] = static_cast<std::uint8_t>(index);
}

void ShowChoice(const MissionSelections& s, const std::vector<std::string>& PList,
                MissionImage& image, ChoiceText& text) {
    image = MissionImage{};

    std::string& summary = text.Label9;
    summary.clear();
    appendLine(summary, "My aircraft: ", s.Label1[0]);
    appendLine(summary, "Number of aircraft: ", std::to_string(s.Text5));
    appendLine(summary, "My support aircraft: ", s.Label1[1]);
    appendLine(summary, "Enemy aircraft: ", s.Label1[2]);
    appendLine(summary, "Enemy support aircraft: ", s.Label1[3]);
    appendLine(summary, "My current target: ", s.Label2[0]);
    appendLine(summary, "My home base: ", s.Label2[1]);

    image[kStartFlagByte] = s.Check1 ? 0 : 128;

    for (Group g : kSummaryOrder) {
        const OptionGroup& group = GroupInfo(g);
        int index = s.option(g);
        WriteGroupByte(image, g, index);
        appendLine(summary, group.summaryLabel, group.captions[index]);
    }
    summary.append(s.Check1 ? "Ground start" : "Air start") += kCr;

    for (int i = 0; i < kAircraftCells; ++i) {
        std::string& caption = text.Label18[i];
        caption = EntryOrEmpty(PList, i);
        for (int f = 0; f < 4; ++f) {
            if (s.Text1[f] != i) {
                continue;
            }
            if (f == 0) {
                image[kOwnAircraftByte] = static_cast<std::uint8_t>(i);
            } else {
                // "None" is stored as -2 and "Random" as -1.
                int value = i == kNoneEntry ? -2 : i == kRandomEntry ? -1 : i;
                image.setField(kFlightFieldByte[f], value);
            }
            (caption += kCr).append(kRoleText[f]);
        }
    }

    writeRecordNumber(image, kTargetByte, s.Text6[0]);
    writeRecordNumber(image, kHomeBaseByte, s.Text6[1]);

    std::vector<std::uint8_t> title = gamedata::EncodeWindows1252(s.Text2, kTitleBytes);
    for (std::size_t j = 0; j < title.size(); ++j) {
        image[kTitleByte + static_cast<int>(j)] = title[j];
    }

    image[kPlanesByte] = static_cast<std::uint8_t>(s.Text5);
    image[5] = 101;
    image[6] = 2;
    image[7] = 0;
    image[8] = 170;
}

}  // namespace sortie::mission
