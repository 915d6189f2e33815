#include "cli/progress_bar.h"

#include "map/terrain_map.h"

namespace sortie::cli {

namespace {
constexpr int kBarWidth = 30;
// The clock is asked once every this many tiles, so a report costs next to nothing.
constexpr int kClockStride = 256;
}  // namespace

ProgressBar::ProgressBar(std::ostream& err, bool terminal, int total)
    : err_(err), terminal_(terminal), total_(total) {}

std::string ProgressBar::Bar(int n, int total) {
    int filled = total > 0 ? static_cast<int>(static_cast<long long>(n) * kBarWidth / total) : 0;
    int percent = total > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / total) : 0;
    std::string bar = "[" + std::string(filled, '#') + std::string(kBarWidth - filled, '-') + "] ";
    std::string number = std::to_string(percent);
    bar += std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number + "% ";
    return bar + map::ProgressText(n);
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
    err_ << '\r' << Bar(n, total_) << std::flush;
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
