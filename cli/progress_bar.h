#pragma once

#include <chrono>
#include <ostream>
#include <string>

namespace sortie::cli {

// The terrain build's progress on stderr. On a terminal a bar redrawn in place
// at most 30 times a second, the last tile always drawn; elsewhere (a log, a
// pipe) nothing until the one final line.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(1000 / 30);

    ProgressBar(std::ostream& err, bool terminal, int total);

    // Tile n of total is done.
    void update(int n);
    // Ends the bar's line (or writes the final line) with the last text shown.
    void finish();

    // "[##########----------]  50% Reading the tilemap: ..."
    static std::string Bar(int n, int total);

    int redraws() const { return redraws_; }

private:
    void draw(int n);

    std::ostream& err_;
    bool terminal_;
    int total_;
    int last_ = 0;
    int redraws_ = 0;
    bool drawnAny_ = false;
    Clock::time_point lastDraw_{};
};

}  // namespace sortie::cli
