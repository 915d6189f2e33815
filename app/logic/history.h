#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "mission/mission_selections.h"

namespace sortie::app {

// What one step of the history takes back: the mission's selections and the
// map page's pick mode.
struct EditState {
    mission::MissionSelections selections;
    int pickMode = 0;

    friend bool operator==(const EditState&, const EditState&) = default;
};

// How a change joins the history.
enum class StepKind {
    Change,  // a step of its own: a pick, a click, an opened file
    Typing,  // the title being typed: joined to the typing step before it
             // until a pause or the end of a word
};

// Undo and redo over snapshots. The history starts from one state; every
// recorded state that differs from the current one is a step, and a new step
// drops what could have been redone. The oldest steps go beyond the limit.
class History {
public:
    static constexpr std::size_t kDefaultLimit = 200;

    explicit History(EditState start, std::size_t limit = kDefaultLimit);

    // The state after a change. Typing joins the step before it when that
    // was typing too, no pause came between, and the title before did not
    // end a word (its last character was not a blank).
    void record(const EditState& now, StepKind kind = StepKind::Change);

    // A pause in typing: the next keystroke starts a step of its own.
    void pause() { joinTyping_ = false; }

    // The state to show after undo or redo, or nothing at either end.
    std::optional<EditState> undo();
    std::optional<EditState> redo();

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < states_.size(); }
    const EditState& current() const { return states_[current_]; }
    std::size_t steps() const { return current_; }

private:
    std::vector<EditState> states_;
    std::size_t current_ = 0;
    std::size_t limit_;
    bool joinTyping_ = false;
};

}  // namespace sortie::app
