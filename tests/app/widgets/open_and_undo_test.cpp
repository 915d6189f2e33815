/*
 * Drives the program's window with keys, clicks, drop events and files on disk, then reads the
 * outcome back from the widgets, the session, the clipboard and the saved bytes. The fixture can
 * write a mission and keep its selections, image, texts and bytes, so that a test can compare them
 * with what the window shows or saves. Each test but the start-up one calls start() before it
 * touches the window; that one builds the window itself, because its mission file has to exist
 * first. Changes made on one page are often checked on another, since both show the same session.
 */
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/widgets/command_line.h"
#include "gamedata/game_data.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tests/support/everything_changed.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

QString Text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

class OpenAndUndoTest : public WidgetTest {
protected:
    // A mission unlike the start-up one in every group, written as Sortie
    // writes it into Savedata; its selections and bytes.
    void writeEverythingChanged(const std::string& name) {
        // The lists are loaded from the folders and not taken from the window, so this also works
        // before there is a window.
        auto data = gamedata::LoadGameData(folders);
        // A failed ASSERT returns from this helper only; the calling test runs on, with bytes
        // still empty.
        ASSERT_TRUE(data) << data.error().describe();
        const auto& lists = data->lists;
        wanted = fixture::EverythingChanged(lists, "Dawn raid");
        wanted.fileName = name;
        // The order matters: the image is initialised, ShowChoice then fills image and text from
        // wanted, and only the filled image is written.
        mission::InitMissionImage(image);
        mission::ShowChoice(wanted, lists.aircraftList, image, text);
        ASSERT_TRUE(mission::WriteMissionFile(image, folders, name));
        // Read back from disk, so later comparisons are with the file as written and not with the
        // image in memory.
        bytes = ReadFile(dir / "Savedata" / name);
    }

    // Needed before a test relies on setFocus: a widget gets the keyboard focus only while its
    // window is active.
    void activate() {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    app::AircraftPageWidget* page() { return window->aircraftPage; }
    // Gives a reference into the live session, so a value to be compared after a change has to be
    // copied first.
    const mission::MissionSelections& selections() {
        return window->session().mission().selections;
    }

    mission::MissionSelections wanted;
    mission::MissionImage image;
    mission::ChoiceText text;
    std::vector<std::uint8_t> bytes;
};

TEST_F(OpenAndUndoTest, aMissionOpenedAtStartUpShowsEveryChoiceAndIsWrittenBackTheSame) {
    // Only the parsing is checked here: the path stays relative, as typed. StartProgram below is
    // given the path under the test's own folder.
    const app::CommandLine line = app::ParseCommandLine({"--open", "Savedata/Everything.msn"});
    ASSERT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    ASSERT_EQ(line.mission, fs::path("Savedata/Everything.msn"));
    writeEverythingChanged("Everything.msn");
    const fs::path file = dir / "Savedata" / "Everything.msn";

    splash = std::make_unique<app::SplashWindow>();
    window = app::StartProgram(
        folders, *splash, [this](const QString& m) { failure = m; }, file);
    ASSERT_TRUE(window) << failure.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    app::AircraftPageWidget* p = page();
    // The mission's text ends its lines with '\r', the widget with '\n'.
    EXPECT_EQ(p->summary->text(), Text(text.summary).replace('\r', '\n'));
    EXPECT_EQ(p->title->text(), "Dawn raid");
    EXPECT_EQ(p->fileName->text(), "Everything.msn");
    EXPECT_TRUE(p->groundStart->isChecked());
    EXPECT_TRUE(p->nations[wanted.nation]->isChecked());
    EXPECT_EQ(window->mapPage->placeNames[0]->text(), Text(wanted.placeNames[0]));
    EXPECT_EQ(window->mapPage->placeNames[1]->text(), Text(wanted.placeNames[1]));
    EXPECT_FALSE(p->statusFailed());
    EXPECT_TRUE(p->statusLine->toolTip().startsWith("Opened "))
        << p->statusLine->toolTip().toStdString();

    // Ctrl+S writes it back under its own name, byte for byte.
    fs::remove(file);
    // The file was removed just before, so its bytes can be there again only if this key press
    // wrote them.
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(ReadFile(file), bytes);
}

TEST_F(OpenAndUndoTest, aDroppedMissionFileIsOpenedAndOtherFilesAreNotTaken) {
    ASSERT_TRUE(start());
    writeEverythingChanged("Dropped.msn");
    WriteFile(dir / "notes.txt", std::string("x"));
    // Returns whether the drag was accepted on entering, not whether the file could be opened. The
    // drop is sent only after an accepted enter, and sendEvent returns when the event is handled,
    // so the local data lives long enough.
    auto drag = [this](const fs::path& path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path.string()))});
        const QPoint at = window->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        return true;
    };
    EXPECT_FALSE(drag(dir / "notes.txt"));
    EXPECT_EQ(page()->fileName->text(), "MyNewMission.msn");
    EXPECT_TRUE(drag(dir / "Savedata" / "Dropped.msn"));
    EXPECT_EQ(page()->fileName->text(), "Dropped.msn");
    EXPECT_EQ(page()->title->text(), "Dawn raid");

    // A file that is no mission is said in dark red and changes nothing.
    WriteFile(dir / "Savedata" / "Short.msn", std::string(12, 'x'));
    // True although the file is refused: it passes the enter step, and its 12 bytes are turned
    // down only at the drop.
    EXPECT_TRUE(drag(dir / "Savedata" / "Short.msn"));
    EXPECT_TRUE(page()->statusFailed());
    EXPECT_TRUE(page()->statusLine->toolTip().contains("12 bytes"))
        << page()->statusLine->toolTip().toStdString();
    EXPECT_EQ(page()->fileName->text(), "Dropped.msn");

    // Undone as one step, boxes and all.
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    // One undo leads from Dropped.msn straight to the start-up mission, so the failed opening of
    // Short.msn left no step of its own.
    EXPECT_EQ(page()->fileName->text(), "MyNewMission.msn");
    EXPECT_EQ(page()->title->text(), "New Mission");
    EXPECT_FALSE(page()->groundStart->isChecked());
}

TEST_F(OpenAndUndoTest, theUndoKeysWalkTheHistoryEvenFromTheTitleBox) {
    ASSERT_TRUE(start());
    activate();
    app::AircraftPageWidget* p = page();
    p->title->setFocus();
    p->title->selectAll();
    // With all text selected, the first key replaces "New Mission" and the second adds to it,
    // giving "Op".
    QTest::keyClicks(p->title, "Op");
    // Near the left edge and half way down lies the tick box itself; the centre of a wide check
    // box can fall beyond its label, where a click does nothing.
    Click(p->groundStart, Qt::LeftButton, QPoint(8, p->groundStart->height() / 2));
    ASSERT_TRUE(selections().groundStart);

    // In the title box, Ctrl+Z undoes the last change of the mission, which
    // is the tick, not the box's own typing.
    p->title->setFocus();
    QTest::keyClick(p->title, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(p->groundStart->isChecked());
    EXPECT_FALSE(selections().groundStart);
    EXPECT_EQ(p->title->text(), "Op");
    QTest::keyClick(p->title, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(p->title->text(), "New Mission");
    // The undo has to reach the mission image too, not just the box: 'N' begins "New Mission".
    EXPECT_EQ(window->session().mission().image[13], 'N');
    // Two undos have taken back the tick and the title, so nothing is left. Had "O" and "p" been
    // separate steps, this call would return true.
    EXPECT_FALSE(window->session().undo()) << "the typing was one step";

    // Redo runs the other way, title first and then tick, and answers to both Ctrl+Y and
    // Ctrl+Shift+Z.
    QTest::keyClick(p->title, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(p->title->text(), "Op");
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(p->groundStart->isChecked());
    EXPECT_TRUE(p->summary->text().endsWith("Ground start\n"));
}

TEST_F(OpenAndUndoTest, aTargetPickedOnTheMapIsUndoneOnBothPages) {
    ASSERT_TRUE(start());
    activate();
    app::MapPageWidget* map = window->mapPage;
    window->showMapPage();
    // A copy, because the click below changes the string in the session.
    const std::string before = selections().placeNames[1];
    window->session().mapPage().setCurrentRow(41);
    Click(map->mapPicture, Qt::LeftButton, QPoint(5, 5));
    // The click over no target still picks the current row.
    ASSERT_NE(selections().placeNames[1], before);
    // The pick also moved the pick mode to the other button, so the undo has to restore the mode
    // along with the name.
    ASSERT_TRUE(map->pickModes[0]->isChecked());
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(selections().placeNames[1], before);
    EXPECT_EQ(map->placeNames[1]->text(), Text(before));
    EXPECT_TRUE(map->pickModes[1]->isChecked());
    EXPECT_TRUE(page()->summary->text().contains("My home base: " + Text(before) + "\n"))
        << page()->summary->text().toStdString();
}

TEST_F(OpenAndUndoTest, copyAsCommandPutsTheCommandLineOnTheClipboard) {
    ASSERT_TRUE(start());
    activate();
    QGuiApplication::clipboard()->clear();
    Click(page()->groundStart, Qt::LeftButton, QPoint(8, page()->groundStart->height() / 2));
    QTest::keyClick(window.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_EQ(copied, Text(window->session().missionCommandLine()));
    EXPECT_TRUE(copied.contains("--ground-start")) << copied.toStdString();
    // Shortened into the lines of the status line.
    EXPECT_TRUE(QString(page()->statusLine->text())
                    .replace('\n', ' ')
                    .startsWith("Copied: sortie-cli mission"))
        << page()->statusLine->text().toStdString();
    EXPECT_EQ(page()->statusLine->toolTip(), "Copied: " + copied);

    // Emptied again, so that the button has to do the copying itself and the text from the keys
    // cannot pass for it.
    QGuiApplication::clipboard()->clear();
    Click(page()->copyButton, Qt::LeftButton, Centre(page()->copyButton));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), copied);
}

// results.txt written anew, as the game does after a flight.
void WriteResults(const fs::path& gameDir, const std::string& numbers) {
    // Removing the file first makes it vanish and come back, not merely change its content; a file
    // that is not there is no error.
    fs::remove(gameDir / "results.txt");
    WriteFile(gameDir / "results.txt", numbers);
}

TEST_F(OpenAndUndoTest, newResultsRefreshAShownReport) {
    ASSERT_TRUE(start());
    app::AircraftPageWidget* p = page();
    Click(p->reportButton, Qt::LeftButton, Centre(p->reportButton));
    const QString first = p->report->text();
    ASSERT_TRUE(first.startsWith("THE RESULTS OF THE LAST MISSION"));
    WriteResults(dir.path(), "1\r\n0\r\n0\r\n");
    // The window notices the file in its own time, so the test keeps the event loop running until
    // the text differs from the first report.
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->report->text() != first; }));
    EXPECT_TRUE(p->report->text().startsWith("THE RESULTS OF THE LAST MISSION"));
    EXPECT_FALSE(p->newResultsMarked());
}

TEST_F(OpenAndUndoTest, newResultsMarkMissionDescriptionUntilItIsClicked) {
    ASSERT_TRUE(start());
    app::AircraftPageWidget* p = page();
    // Kept to check that the click brings back the usual tip along with the normal font.
    const QString tip = p->reportButton->toolTip();
    WriteResults(dir.path(), "2\r\n0\r\n0\r\n");
    EXPECT_TRUE(QTest::qWaitFor([&] { return p->reportButton->font().bold(); }));
    EXPECT_TRUE(p->reportButton->toolTip().startsWith("New results since "))
        << p->reportButton->toolTip().toStdString();
    // The new results are only announced: with no report on show, the text stays as it was until
    // the button is clicked.
    EXPECT_EQ(p->report->text(), "MSN file filename");
    Click(p->reportButton, Qt::LeftButton, Centre(p->reportButton));
    EXPECT_FALSE(p->reportButton->font().bold());
    EXPECT_EQ(p->reportButton->toolTip(), tip);
    EXPECT_TRUE(p->report->text().startsWith("THE RESULTS OF THE LAST MISSION"));
}

}  // namespace
}  // namespace sortie::fixture
