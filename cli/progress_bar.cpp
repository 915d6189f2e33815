#include "cli/progress_bar.h"

#include <algorithm>

#include "cli/name_lookup.h"
#include "map/terrain_map.h"

namespace sortie::cli {

namespace {
constexpr int kBarWidth = 30;
// The bar gives way to the text down to this many cells.
constexpr int kShortestBar = 10;
// "[", "] ", "100%" and the space before the text.
constexpr int kFrame = 1 + 2 + 4 + 1;
constexpr std::string_view kCut = "...";
// The clock is asked once every this many tiles, so a report costs next to nothing.
constexpr int kClockStride = 256;
}  // namespace

int TerminalWidth(std::optional<std::string_view> columnsVariable,
                  std::optional<int> terminalColumns) {
    if (columnsVariable) {
        const long long columns = ParseIndex(*columnsVariable);
        if (columns > 0)
            return static_cast<int>(columns);
    }
    if (terminalColumns && *terminalColumns > 0)
        return *terminalColumns;
    return kDefaultColumns;
}

ProgressBar::ProgressBar(std::ostream& err, bool terminal, int total, int columns)
    : err_(err), terminal_(terminal), total_(total), columns_(columns) {}

std::string ProgressBar::Bar(int n, int total, int columns) {
    const int room = std::max(0, columns - 1);
    // The layout is that of the longest text, the last tile's, so that the bar
    // keeps its length while the numbers grow.
    const int longest = static_cast<int>(map::ProgressText(total).size());
    std::string text = map::ProgressText(n);
    int cells = 0;
    if (room >= kFrame + kShortestBar + longest) {
        cells = std::min(kBarWidth, room - kFrame - longest);
    } else if (room >= kFrame + kShortestBar + static_cast<int>(kCut.size()) + 1) {
        cells = kShortestBar;
        std::size_t keep = static_cast<std::size_t>(room - kFrame - kShortestBar);
        if (text.size() > keep)
            text = text.substr(0, keep - kCut.size()) + std::string(kCut);
    } else {
        // Too narrow for any text: the bar and the percentage, or less.
        text.clear();
        cells = std::clamp(room - (kFrame - 1), 0, kBarWidth);
    }

    int filled = total > 0 ? static_cast<int>(static_cast<long long>(n) * cells / total) : 0;
    int percent = total > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / total) : 0;
    std::string number = std::to_string(percent);
    std::string line = std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "%";
    if (cells > 0)
        line = "[" + std::string(filled, '#') + std::string(cells - filled, '-') + "] " + line;
    if (!text.empty())
        line += " " + text;
    if (static_cast<int>(line.size()) > room)
        line.resize(static_cast<std::size_t>(room));
    return line;
}

void ProgressBar::update(int n) {
    last_ = n;
    if (!terminal_)
        return;
    if (n != total_ && drawnAny_ && n % kClockStride != 0)
        return;
    Clock::time_point now = Clock::now();
    if (n == total_ || !drawnAny_ || now - lastDraw_ >= kRedrawInterval) {
        lastDraw_ = now;
        draw(n);
    }
}

void ProgressBar::draw(int n) {
    err_ << '\r' << Bar(n, total_, columns_) << std::flush;
    drawnAny_ = true;
    ++redraws_;
}

void ProgressBar::finish() {
    if (terminal_) {
        if (drawnAny_)
            err_ << '\n' << std::flush;
        return;
    }
    if (last_ > 0)
        err_ << map::ProgressText(last_) << '\n' << std::flush;
}

}  // namespace sortie::cli
