#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mission/mission_layout.h"
#include "mission/mission_selections.h"

namespace sortie::mission {

// The 400 bytes of a mission file, numbered 1 to 400.
class MissionImage {
public:
    static constexpr int kSize = layout::kSize;

    std::uint8_t& operator[](int n) { return bytes_[n - 1]; }
    std::uint8_t operator[](int n) const { return bytes_[n - 1]; }

    std::span<const std::uint8_t, kSize> bytes() const { return bytes_; }
    std::span<std::uint8_t, kSize> bytes() { return bytes_; }

    // The signed 32-bit little-endian field whose first byte is n.
    std::int32_t field(int n) const;
    void setField(int n, std::int32_t value);

    friend bool operator==(const MissionImage&, const MissionImage&) = default;

private:
    std::array<std::uint8_t, kSize> bytes_{};
};

// One line of the summary in its parts, for a window that shows the summary
// in its own language: the English label, and the value, which is a name or
// a number, or an option's English caption when valueIsCaption.
struct SummaryLine {
    std::string_view label;  // "Weather: "; the start line is a label alone
    std::string value;       // "Overcast", "Spitfire Mk I", "4"
    bool valueIsCaption = false;
};
inline constexpr int kSummaryLines = 18;

// What the encoder shows beside the image.
struct ChoiceText {
    std::string summary;                                   // Label9: 18 lines, each ending in CR
    std::array<SummaryLine, kSummaryLines> summaryLines;   // the same lines in their parts
    std::array<std::string, kAircraftCells> cellCaptions;  // Label18: the aircraft cells
};

// All zero but the fixed bytes 5 to 8.
void InitMissionImage(MissionImage& image);

// Rebuilds the whole image, the summary and the 32 cell captions from the
// selections and the aircraft list (aircraftList). A list entry past its end is an
// empty caption; the title is cut at 260 bytes.
void ShowChoice(const MissionSelections& selections, const std::vector<std::string>& aircraftList,
                MissionImage& image, ChoiceText& text);

}  // namespace sortie::mission
