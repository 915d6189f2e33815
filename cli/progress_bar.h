#pragma once

#include <chrono>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/cli.h"

namespace sortie::cli {

// The columns the progress bar may use: COLUMNS when it holds a width (the
// user's word wins), else what the terminal says, else kDefaultColumns.
int TerminalWidth(std::optional<std::string_view> columnsVariable,
                  std::optional<int> terminalColumns);

// The terrain build's progress on stderr. On a terminal a bar redrawn in place
// at most 30 times a second, the last tile always drawn; elsewhere (a log, a
// pipe) nothing until the one final line.
class ProgressBar {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration kRedrawInterval = std::chrono::milliseconds(1000 / 30);

    ProgressBar(std::ostream& err, bool terminal, int total, int columns = kDefaultColumns);

    // Tile n of total is done.
    void update(int n);
    // Ends the bar's line (or writes the final line) with the last text shown.
    void finish();

    // "[##########----------]  50% Reading the tilemap: ...", at most
    // columns - 1 characters wide: a line that reaches the last column makes
    // some terminals wrap, and then '\r' no longer redraws it. The bar gives
    // way first, down to a short one, then the text is cut.
    static std::string Bar(int n, int total, int columns = kDefaultColumns);

    int redraws() const { return redraws_; }

private:
    void draw(int n);

    std::ostream& err_;
    bool terminal_;
    int total_;
    int columns_;
    int last_ = 0;
    int redraws_ = 0;
    bool drawnAny_ = false;
    Clock::time_point lastDraw_{};
};

}  // namespace sortie::cli
