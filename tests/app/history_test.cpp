/*
 * Checks the undo history through states that differ only in a plane count, a title or a pick
 * mode. Each test seeds a history with a starting state, records later ones, then steps back and
 * forth, comparing whole states. The order of the records matters, since it decides which typed
 * changes merge into one step.
 */
#include "app/logic/history.h"

#include <gtest/gtest.h>

namespace sortie::app {
namespace {

EditState WithPlanes(int planes) {
    EditState state;
    state.selections.planes = planes;
    return state;
}

EditState WithTitle(const std::string& title) {
    EditState state;
    state.selections.title = title;
    return state;
}

TEST(HistoryTest, undoesAndRedoesASequenceOfChanges) {
    History history(WithPlanes(4));
    EXPECT_FALSE(history.canUndo());
    history.record(WithPlanes(5));
    history.record(WithPlanes(5));  // no change, no step
    EditState mode = WithPlanes(5);
    mode.pickMode = 1;
    history.record(mode);
    EXPECT_EQ(history.steps(), 2u);

    EXPECT_EQ(history.undo(), WithPlanes(5));
    EXPECT_EQ(history.undo(), WithPlanes(4));
    EXPECT_EQ(history.undo(), std::nullopt) << "past the start";
    EXPECT_EQ(history.current(), WithPlanes(4));
    EXPECT_EQ(history.redo(), WithPlanes(5));
    EXPECT_EQ(history.redo(), mode);
    EXPECT_EQ(history.redo(), std::nullopt);
}

TEST(HistoryTest, aNewChangeClearsWhatCouldBeRedone) {
    History history(WithPlanes(4));
    history.record(WithPlanes(5));
    history.record(WithPlanes(6));
    history.undo();
    history.record(WithPlanes(9));
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undo(), WithPlanes(5));
    EXPECT_EQ(history.redo(), WithPlanes(9));
}

TEST(HistoryTest, typingIsOneStepPerWordOrPause) {
    History history(WithTitle(""));
    // The space closes the first step: the six records up to "Night " merge into one, and "Night
    // r" opens the second, which "Night ra" extends. So one undo removes a word rather than a
    // letter.
    for (const char* typed : {"N", "Ni", "Nig", "Nigh", "Night", "Night ", "Night r", "Night ra"})
        history.record(WithTitle(typed), StepKind::Typing);
    EXPECT_EQ(history.steps(), 2u) << "'Night ' and then 'ra'";
    history.pause();
    history.record(WithTitle("Night raid"), StepKind::Typing);
    EXPECT_EQ(history.undo(), WithTitle("Night ra"));
    EXPECT_EQ(history.undo(), WithTitle("Night "));
    EXPECT_EQ(history.undo(), WithTitle(""));

    // A pick between keystrokes ends the typing step.
    History picks(WithTitle("A"));
    picks.record(WithTitle("AB"), StepKind::Typing);
    EditState picked = WithTitle("AB");
    picked.selections.planes = 7;
    picks.record(picked);
    EditState typed = picked;
    typed.selections.title = "ABC";
    picks.record(typed, StepKind::Typing);
    EXPECT_EQ(picks.steps(), 3u);
}

TEST(HistoryTest, keepsTheNewestStepsUpToItsLimit) {
    History history(WithPlanes(0), 100);
    for (int n = 1; n <= 150; ++n)
        history.record(WithPlanes(n));
    // With a limit of 100, the 150 records push out the oldest states, 0 to 49. Undoing from 150
    // goes back 100 steps and stops at 50, which is now the start.
    EXPECT_EQ(history.steps(), 100u);
    int undone = 0;
    while (history.undo())
        ++undone;
    EXPECT_EQ(undone, 100);
    EXPECT_EQ(history.current(), WithPlanes(50));
}

}  // namespace
}  // namespace sortie::app
