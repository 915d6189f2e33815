/*
 * Keeps undo and redo as a list of whole EditState snapshots, with current_ as the index of the
 * one on show. record cuts the list after that index and replaces or appends a state, while undo
 * and redo just move the index.
 */
#include "app/logic/history.h"

#include <algorithm>
#include <utility>

namespace sortie::app {

History::History(EditState start, std::size_t limit) : limit_(std::max<std::size_t>(limit, 1)) {
    states_.push_back(std::move(start));
}

void History::record(const EditState& now, StepKind kind) {
    if (now == states_[current_]) {
        return;
    }
    const std::string& before = states_[current_].selections.title;
    const bool wordEnded = !before.empty() && before.back() == ' ';
    const bool join = kind == StepKind::Typing && joinTyping_ && !wordEnded && current_ > 0;
    states_.resize(current_ + 1);  // what could be redone is gone
    if (join) {
        states_[current_] = now;
    } else {
        states_.push_back(now);
        ++current_;
        // The first state is no step, so limit_ steps take limit_ + 1 states; dropping the oldest
        // moves every index down by one.
        if (states_.size() > limit_ + 1) {
            states_.erase(states_.begin());
            --current_;
        }
    }
    joinTyping_ = kind == StepKind::Typing;
}

std::optional<EditState> History::undo() {
    if (!canUndo()) {
        return std::nullopt;
    }
    joinTyping_ = false;
    return states_[--current_];
}

std::optional<EditState> History::redo() {
    if (!canRedo()) {
        return std::nullopt;
    }
    joinTyping_ = false;
    return states_[++current_];
}

}  // namespace sortie::app
