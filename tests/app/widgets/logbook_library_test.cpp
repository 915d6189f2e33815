/*
 * Drives the logbook window, the mission library, the quick mission and the chart widget through
 * real widgets and real files in a game folder of the test's own. A test calls start() to bring up
 * the main window, then writes reports or missions into the folder, or presses keys and buttons,
 * and checks both what the windows show and what is on disk. The folder is noticed through the
 * event loop, so checks on new flights poll with a time limit instead of looking at once. The
 * fixture points the trash into the same folder by an environment variable, which it sets before
 * the test and puts back after it. The chart test at the end needs no main window and stands
 * outside the fixture.
 */
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <set>
#include <sstream>

#include "app/widgets/accessible_names.h"
#include "app/widgets/chart_widget.h"
#include "cli/cli.h"
#include "gamedata/logbook.h"
#include "gamedata/path_text.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// The logbook's window, the mission library and the quick mission, driven as
// a player does: the page's buttons and keys, the windows' own controls.
class LogbookLibraryTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // The trash of this test's own, beside the game folder.
        oldDataHome_ = qgetenv("XDG_DATA_HOME");
        fs::create_directories(dir / "xdg");
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((dir / "xdg").string()));
    }
    // The base goes first, so that whatever it tears down still sees this test's trash folder;
    // only then does the process get its old value back.
    void TearDown() override {
        WidgetTest::TearDown();
        qputenv("XDG_DATA_HOME", oldDataHome_);
    }

    // This and session() reach through the window, so the tests call them only after start().
    app::AircraftPageWidget* page() { return window->aircraftPage; }
    app::Session& session() { return window->session(); }

    // Reads the logbook from disk and not from the window. A read that fails is recorded as a test
    // failure but gives an empty list, so a caller that polls the size can go on.
    std::vector<gamedata::Flight> logged() {
        Result<gamedata::Logbook> book = gamedata::ReadLogbook(dir.path());
        EXPECT_TRUE(book) << book.error().describe();
        return book ? book->flights : std::vector<gamedata::Flight>{};
    }

    // The game writes a report, some minutes after the last.
    void fly(const std::string& report) {
        // Static, so the count runs on over all calls in the process and each report is stamped a
        // minute further ahead of the clock than the one before. Two reports written within one
        // tick of the file clock still differ in age.
        static int minutes = 0;
        // The time is set after the write, since writing would stamp the file with the present
        // again.
        WriteFile(dir / "results.txt", report);
        fs::last_write_time(dir / "results.txt",
                            fs::file_time_type::clock::now() + std::chrono::minutes(++minutes));
    }

    // A mission written as "Make *.msn mission" writes it.
    void make(const std::string& name, const std::string& title) {
        // Both boxes are filled before the make, which takes the title and the file name from the
        // page.
        page()->title->setText(QString::fromStdString(title));
        page()->fileName->setText(QString::fromStdString(name));
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(session().makeMission().written);
    }

    // The box shown without blocking, answered with the button of that text.
    static bool Answer(const QString& button) {
        // Lets a box that was just asked for come up before the top-level windows are searched.
        QApplication::processEvents();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    // The click is followed by another turn of the event loop, so that what the
                    // answer sets off has run before the caller looks at files or rows. Where no
                    // visible box has such a button the result is false.
                    b->click();
                    QApplication::processEvents();
                    return true;
                }
            }
        }
        return false;
    }

    // The environment belongs to the whole process, so the value found in SetUp is held here for
    // TearDown; otherwise later tests would inherit this test's folder.
    QByteArray oldDataHome_;
};

TEST_F(LogbookLibraryTest, aNewReportIsLoggedOnceAndTheLogbookShowsItNewestFirst) {
    ASSERT_TRUE(start()) << failure.toStdString();
    // The demo's report, caught at start-up without a word.
    ASSERT_EQ(logged().size(), 1u);
    EXPECT_FALSE(page()->statusFailed());

    // The comma and the quotes are there to try the CSV quoting: the title must come back from the
    // logbook unchanged. The mission is made before the report is written, because the flight is
    // logged with the mission made before it.
    make("Dawn.msn", "Dawn, over \"Dover\"");
    fly("10000\r\n4\r\n0\r\n4\r\n1\r\n");
    ASSERT_TRUE(QTest::qWaitFor([this] { return logged().size() == 2; }, 5000));
    EXPECT_TRUE(page()->statusLine->toolTip().contains("logged in"))
        << page()->statusLine->toolTip().toStdString();
    // The game folder changes again, the report does not: no second row.
    WriteFile(dir / "other.txt", "x");
    // That nothing happens cannot be polled for, so a wrong second row is given a fixed time to
    // appear.
    QTest::qWait(400);
    EXPECT_EQ(logged().size(), 2u);
    fly("900\r\n1\r\n6\r\n1\r\n2\r\n");
    ASSERT_TRUE(QTest::qWaitFor([this] { return logged().size() == 3; }, 5000));

    window->commands().logbook->trigger();
    app::LogbookWindow* book = window->logbookWindow();
    ASSERT_TRUE(book);
    ASSERT_TRUE(book->isVisible());
    ASSERT_EQ(book->table->model()->rowCount(), 3);
    // The order now is 900, 10000, 1250: the last report written stands first and the demo's last.
    EXPECT_EQ(book->flightOfRow(0)->score, "900") << "newest first";
    EXPECT_EQ(book->flightOfRow(1)->mission.title, "Dawn, over \"Dover\"");
    EXPECT_TRUE(book->totals->text().contains("Flights: 3")) << book->totals->text().toStdString();
    // Two flights survived out of three are 66.7 percent, shown rounded to 67.
    EXPECT_TRUE(book->totals->text().contains("Survival rate: 67 %"))
        << book->totals->text().toStdString();
    EXPECT_EQ(book->scores->values().size(), 3u);
    ASSERT_EQ(book->destroyed->values().size(), 3u);

    // Sorted by score as numbers, not as text ("10000" before "900").
    const int scoreColumn = 7;
    ASSERT_EQ(book->table->model()->headerData(scoreColumn, Qt::Horizontal).toString(), "Score");
    // Moving the header's sort indicator re-sorts the view. Compared as text the ascending order
    // would be 10000, 1250, 900; as numbers it is 900, 1250, 10000.
    book->table->horizontalHeader()->setSortIndicator(scoreColumn, Qt::AscendingOrder);
    std::vector<std::string> scores;
    for (int row = 0; row < 3; ++row)
        scores.push_back(book->flightOfRow(row)->score);
    EXPECT_EQ(scores, (std::vector<std::string>{"900", "1250", "10000"})) << "1250: the demo's";

    // A flight's mission opens while its file is there; then it is gone.
    int dawn = -1;
    // Rows have moved with the sort, so the flight is looked up by its mission's file. The last
    // match wins, which is row 2 here, where the score of 10000 now stands.
    for (int row = 0; row < 3; ++row)
        if (book->flightOfRow(row)->mission.file == "Dawn.msn")
            dawn = row;
    ASSERT_GE(dawn, 0);
    // Overwrites the title that make() left on the page; without this the check after Return would
    // pass even if nothing had been opened.
    page()->title->setText("Something else");
    book->table->setCurrentIndex(book->table->model()->index(dawn, 0));
    QTest::keyClick(book->table, Qt::Key_Return);
    EXPECT_EQ(page()->title->text(), "Dawn, over \"Dover\"");
    EXPECT_FALSE(book->isVisible());
    window->commands().logbook->trigger();
    // The window is asked for again after it was closed, and the row is searched again below, so
    // the test relies on neither the old pointer nor the old sort order.
    book = window->logbookWindow();
    fs::remove(dir / "Savedata" / "Dawn.msn");
    int row = -1;
    for (int r = 0; r < 3; ++r)
        if (book->flightOfRow(r)->mission.file == "Dawn.msn")
            row = r;
    ASSERT_GE(row, 0);
    // visualRect gives viewport coordinates, so the double click has to go to the viewport and not
    // to the table itself.
    const QRect cell = book->table->visualRect(book->table->model()->index(row, 2));
    DoubleClick(book->table->viewport(), Qt::LeftButton, cell.center());
    EXPECT_TRUE(book->note->text().contains("no longer there")) << book->note->text().toStdString();
    EXPECT_TRUE(book->isVisible());

    // A flight logged while the window is open shows at once, newest first.
    fly("5\r\n0\r\n0\r\n2\r\n2\r\n");
    // Polls the open window's own model, not the file, since the point is that the view follows
    // without being opened again.
    ASSERT_TRUE(QTest::qWaitFor([book] { return book->table->model()->rowCount() == 4; }, 5000));
    EXPECT_TRUE(book->totals->text().contains("Flights: 4"));
}

// An old report that start-up passed over stays passed over when something
// else in the game folder changes: only a report written anew is a flight.
TEST_F(LogbookLibraryTest, aReportOlderThanTheLastFlightIsNotLoggedByAnotherChange) {
    // Logs the report already in the folder before any window exists, so that the logbook has a
    // last flight for the next report to be older than.
    ASSERT_TRUE(gamedata::LogResults(dir.path(), {}, gamedata::LogWhen::Changed));
    WriteFile(dir / "results.txt", "77\r\n0\r\n0\r\n2\r\n2\r\n");
    // Set after the write, as the write itself would make the report new. Two hours back puts it
    // well before the flight just logged.
    fs::last_write_time(dir / "results.txt",
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(start()) << failure.toStdString();
    ASSERT_EQ(logged().size(), 1u);
    WriteFile(dir / "other.txt", "x");
    // Time for the change of the other file to be noticed and, if the rule were broken, for the
    // old report to be logged as a second flight.
    QTest::qWait(600);
    EXPECT_EQ(logged().size(), 1u);
    // Written anew, it is.
    fly("77\r\n0\r\n0\r\n2\r\n2\r\n");
    // The figures are the same as in the report passed over, so it is the time of writing and not
    // the content that makes this one a flight.
    EXPECT_TRUE(QTest::qWaitFor([this] { return logged().size() == 2; }, 5000));
}

TEST_F(LogbookLibraryTest, aDamagedLogbookIsNamedKeptAndLoggingGoesOnBesideIt) {
    // The foreign file has to be in place before start(), because the demo's report is logged at
    // start-up and meets it there.
    fs::create_directories(dir / "Savedata");
    const std::string foreign = "Name,Kills\r\nBader,22\r\n";
    WriteFile(dir / "Savedata" / "Sortie logbook.csv", foreign);
    ASSERT_TRUE(start()) << failure.toStdString();
    EXPECT_TRUE(page()->statusFailed());
    const QString said = page()->statusLine->toolTip();
    // The message has to name both files: the one that could not be used and the one that flights
    // now go to.
    EXPECT_TRUE(said.contains("Sortie logbook.csv")) << said.toStdString();
    EXPECT_TRUE(said.contains("Sortie logbook (2).csv")) << said.toStdString();
    const std::vector<std::uint8_t> kept = ReadFile(dir / "Savedata" / "Sortie logbook.csv");
    // Compared byte for byte: the file that is not a logbook is neither rewritten nor added to.
    EXPECT_EQ(std::string(kept.begin(), kept.end()), foreign);
    ASSERT_TRUE(fs::exists(dir / "Savedata" / "Sortie logbook (2).csv"));
    // ReadLogbook is given only the folder, so this also shows that reading finds the numbered
    // logbook beside the damaged one.
    EXPECT_EQ(logged().size(), 1u);

    window->commands().logbook->trigger();
    ASSERT_TRUE(window->logbookWindow());
    EXPECT_TRUE(window->logbookWindow()->note->text().contains("Sortie logbook.csv"));
    EXPECT_EQ(window->logbookWindow()->table->model()->rowCount(), 1);
}

TEST_F(LogbookLibraryTest, theLibraryListsFiltersAndOpensSavedata) {
    ASSERT_TRUE(start()) << failure.toStdString();
    make("Alpha.msn", "Dawn raid");
    // The bytes are UTF-8 for an accented capital E, which the filter further down has to match
    // with a plain one.
    make("Beta.msn", "\xC3\x89glise de Caen");
    // Listed like the others although it does not decode, which makes three rows; its second
    // column holds the reason in place of a title.
    WriteFile(dir / "Savedata" / "Broken.msn", "not a mission");

    page()->openButton->click();
    app::MissionLibraryWindow* library = window->missionLibrary();
    ASSERT_TRUE(library);
    ASSERT_TRUE(library->isVisible());
    ASSERT_EQ(library->table->rowCount(), 3);
    // In the order of their names; the damaged one with its reason.
    EXPECT_EQ(library->table->item(0, 0)->text(), "Alpha.msn");
    EXPECT_EQ(library->table->item(1, 0)->text(), "Beta.msn");
    EXPECT_EQ(library->table->item(2, 0)->text(), "Broken.msn");
    EXPECT_EQ(library->table->item(0, 1)->text(), "Dawn raid");
    EXPECT_FALSE(library->table->item(2, 1)->text().isEmpty());

    // The arrows walk the rows from the filter, where Delete is a letter's.
    ASSERT_EQ(library->table->currentRow(), 0);
    QTest::keyClick(library->filter, Qt::Key_Down);
    EXPECT_EQ(library->table->currentRow(), 1);
    // With the focus in the filter the key edits text, so no question about the trash may come up,
    // even though a row is current.
    QTest::keyClick(library->filter, Qt::Key_Delete);
    EXPECT_FALSE(library->findChild<QMessageBox*>("trashQuestion"));

    // Matches the title, as the file name Beta.msn holds no such letters, and it does so
    // regardless of case and accent. One row is left, and Return in the filter opens it.
    QTest::keyClicks(library->filter, "EGLISE");
    ASSERT_EQ(library->table->rowCount(), 1);
    EXPECT_EQ(library->table->item(0, 0)->text(), "Beta.msn");
    QTest::keyClick(library->filter, Qt::Key_Return);
    EXPECT_FALSE(library->isVisible());
    EXPECT_EQ(page()->title->text(), QString::fromUtf8("\xC3\x89glise de Caen"));
    EXPECT_TRUE(page()->statusLine->toolTip().contains("Beta.msn"));

    // A file that does not decode is not opened, and the window says why.
    page()->openButton->click();
    library = window->missionLibrary();
    // Cleared before the row is chosen: row 2 is Broken.msn only when all three missions are
    // listed.
    library->filter->clear();
    library->table->setCurrentCell(2, 0);
    library->openCurrent();
    EXPECT_TRUE(library->isVisible());
    EXPECT_TRUE(library->note->text().startsWith("Broken.msn: "))
        << library->note->text().toStdString();
}

// The mission the window has open, renamed in the library: the file-name box
// names it anew, so that the next make writes it and not a file of the old
// name; another file's rename leaves the box as it is.
TEST_F(LogbookLibraryTest, renamingTheOpenMissionRenamesItInTheFileNameBox) {
    ASSERT_TRUE(start()) << failure.toStdString();
    make("Other.msn", "Dusk raid");
    // Made last, so Alpha.msn is the mission the page has open and Other.msn is just another file
    // in the library.
    make("Alpha.msn", "Dawn raid");
    page()->openButton->click();
    app::MissionLibraryWindow* library = window->missionLibrary();
    ASSERT_TRUE(library);
    // Makes each row current in turn and stops at the one whose entry has the name, leaving it
    // current for renameCurrent() to work on. Searching by name keeps the test free of row
    // numbers, which may shift when a rename changes the order of names.
    auto select = [&](const std::string& name) {
        for (int row = 0; row < library->table->rowCount(); ++row) {
            library->table->setCurrentCell(row, 0);
            if (library->currentEntry() && library->currentEntry()->fileName == name)
                return true;
        }
        return false;
    };
    ASSERT_TRUE(select("Other.msn"));
    ASSERT_TRUE(library->renameCurrent("Elsewhere"));
    EXPECT_EQ(page()->fileName->text(), "Alpha.msn");
    ASSERT_TRUE(select("Alpha.msn"));
    ASSERT_TRUE(library->renameCurrent("Omega"));
    // The bare name typed has gained its extension, here as on disk.
    EXPECT_EQ(page()->fileName->text(), "Omega.msn");
    // The session's mission must carry the new name as well as the box, or the two would disagree
    // about which file is open.
    EXPECT_EQ(session().mission().selections.fileName, "Omega.msn");
}

TEST_F(LogbookLibraryTest, renameDuplicateAndTrashNeverReplaceAFile) {
    ASSERT_TRUE(start()) << failure.toStdString();
    make("Alpha.msn", "Dawn raid");
    make("Beta.msn", "Dusk raid");
    // The bytes of both files are kept so that every later step can be checked against them, and
    // not merely for the files still being there.
    const std::vector<std::uint8_t> alpha = ReadFile(dir / "Savedata" / "Alpha.msn");
    const std::vector<std::uint8_t> beta = ReadFile(dir / "Savedata" / "Beta.msn");
    page()->openButton->click();
    app::MissionLibraryWindow* library = window->missionLibrary();
    ASSERT_TRUE(library);
    library->table->setCurrentCell(0, 0);
    ASSERT_EQ(library->currentEntry()->fileName, "Alpha.msn");

    // One attempt at a name: duplicate chooses between copying and renaming, typed is what the
    // player enters, and done is the result expected, which is false in every row below.
    struct Case {
        const char* name;
        bool duplicate;
        const char* typed;
        bool done;
    };
    // The bare name Beta is refused just as Beta.msn is, which shows that the extension is added
    // before the check for a file already there.
    const Case refused[] = {
        {"rename onto another", false, "Beta.msn", false},
        {"rename onto another, bare name", false, "Beta", false},
        {"rename to a name the box refuses", false, "a:b.msn", false},
        {"copy onto another", true, "Beta.msn", false},
        {"copy onto itself", true, "Alpha.msn", false},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        // Chosen anew for each case, so that every attempt starts from Alpha.msn whatever the one
        // before did to the current row.
        library->table->setCurrentCell(0, 0);
        const QString typed = c.typed;
        EXPECT_EQ(c.duplicate ? library->duplicateCurrent(typed) : library->renameCurrent(typed),
                  c.done);
        // A refusal must say something in the note and leave both files byte for byte as they
        // were.
        EXPECT_FALSE(library->note->text().isEmpty());
        EXPECT_EQ(ReadFile(dir / "Savedata" / "Alpha.msn"), alpha);
        EXPECT_EQ(ReadFile(dir / "Savedata" / "Beta.msn"), beta);
    }
    EXPECT_TRUE(library->note->text().isEmpty() == false);

    // A copy's name is offered; the box asks again after a refused name.
    library->table->setCurrentCell(0, 0);
    // Returns while the box is still open, so the test can find it as a child of the window and
    // fill it in.
    library->askToDuplicate();
    auto* box = library->findChild<QInputDialog*>("duplicateName");
    ASSERT_TRUE(box);
    // Alpha.msn is taken, so the name offered is the first numbered one that is free.
    EXPECT_EQ(box->textValue(), "Alpha (2).msn");
    box->setTextValue("Beta.msn");
    box->accept();
    QApplication::processEvents();
    box = nullptr;
    // The box already answered may still be among the children under the same object name, so the
    // new one is told apart by being visible.
    for (auto* again : library->findChildren<QInputDialog*>("duplicateName"))
        if (again->isVisible())
            box = again;
    ASSERT_TRUE(box) << "asked again";
    // The refused name is kept in the box for the player to correct, not replaced by the first
    // offer.
    EXPECT_EQ(box->textValue(), "Beta.msn");
    box->setTextValue("Alpha copy");
    box->accept();
    QApplication::processEvents();
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Alpha copy.msn"), alpha);
    // The new copy becomes the current row, which is why the rename that follows acts on it and
    // not on Alpha.msn.
    EXPECT_EQ(library->currentEntry()->fileName, "Alpha copy.msn");

    ASSERT_TRUE(library->renameCurrent("Gamma"));
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "Alpha copy.msn"));
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Gamma.msn"), alpha);
    EXPECT_EQ(library->currentEntry()->fileName, "Gamma.msn");

    // Delete asks first, naming the file; a no keeps it.
    QTest::keyClick(library->table, Qt::Key_Delete);
    QApplication::processEvents();
    auto* question = library->findChild<QMessageBox*>("trashQuestion");
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text().contains("Gamma.msn")) << question->text().toStdString();
    ASSERT_TRUE(Answer("Cancel"));
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "Gamma.msn"));
    // Pressed a second time because Cancel closed the first question; the row is still current.
    QTest::keyClick(library->table, Qt::Key_Delete);
    ASSERT_TRUE(Answer("Move to trash"));
#ifdef _WIN32
    // Windows' trash is the shell's Recycle Bin, which wine does not serve:
    // where the move fails, the file and its row stay and the note says why.
    if (fs::exists(dir / "Savedata" / "Gamma.msn")) {
        // Alpha, Beta and Gamma are all still listed in this case, and the return skips the checks
        // below, which hold only after a move that worked.
        EXPECT_TRUE(library->note->text().startsWith("Gamma.msn was not moved to the trash: "))
            << library->note->text().toStdString();
        EXPECT_EQ(library->table->rowCount(), 3);
        return;
    }
#else
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "Gamma.msn"));
    // The freedesktop trash keeps its files in Trash/files under XDG_DATA_HOME, which SetUp
    // pointed at the xdg folder.
    EXPECT_TRUE(fs::exists(dir / "xdg" / "Trash" / "files" / "Gamma.msn"));
#endif
    EXPECT_EQ(library->note->text(), "Gamma.msn is in the trash.");
    EXPECT_EQ(library->table->rowCount(), 2);
}

TEST_F(LogbookLibraryTest, aQuickMissionIsShownAsOneStepWithItsSeedAndIsTheCommandLines) {
    ASSERT_TRUE(start()) << failure.toStdString();
    const std::size_t steps = session().history().steps();
    // A copy and not a reference, since the quick mission changes the session's selections.
    const mission::MissionSelections before = session().mission().selections;

    // A shortcut is delivered only to an active window, so the test waits for that before it sends
    // Ctrl+N.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(session().history().steps(), steps + 1);
    // The tooltip is taken where there is one and the label's own text otherwise, so the check
    // holds whichever of the two carries the message.
    const QString said = page()->statusLine->toolTip().isEmpty() ? page()->statusLine->text()
                                                                 : page()->statusLine->toolTip();
    EXPECT_TRUE(said.startsWith("Quick mission, seed ")) << said.toStdString();
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "MyNewMission.msn")) << "shown, not written";
    // A single undo has to bring the old mission back, the other half of the check that the
    // history grew by exactly one step.
    window->undo();
    EXPECT_EQ(session().mission().selections.aircraft, before.aircraft);

    // The seed on the status line makes the same file as sortie-cli's.
    page()->quickMission(31337);
    EXPECT_EQ(page()->statusLine->text(), "Quick mission, seed 31337");
    // A name other than the command line's, so that both files stand side by side and can be
    // compared.
    page()->fileName->setText("Window.msn");
    page()->makeButton->click();
    ASSERT_TRUE(fs::exists(dir / "Savedata" / "Window.msn"));
    const std::string args[] = {"--game-dir", gamedata::PathToUtf8(dir.path()),
                                "mission",    "--random",
                                "--seed",     "31337",
                                "--file",     "Cli.msn"};
    // Runs the command line inside the test's process with streams of its own; its error text is
    // printed if the result is not 0.
    std::ostringstream out, err;
    ASSERT_EQ(cli::RunCli(args, out, err, cli::Environment{dir.path()}), 0) << err.str();
    // The whole files must agree, so every random choice has to follow from the seed alone, and
    // the file's own name must not find its way into its bytes.
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Window.msn"), ReadFile(dir / "Savedata" / "Cli.msn"));
}

// A screen reader hears each control of both windows by what it shows, or by
// a name of its own where it shows no text, and Tab reaches every one.
TEST_F(LogbookLibraryTest, bothWindowsAreNamedAndReachedByTab) {
    ASSERT_TRUE(start()) << failure.toStdString();
    for (QAction* command : {window->commands().logbook, window->commands().openMission}) {
        command->trigger();
        // The two windows are of different classes, so both are cast to QDialog to give the
        // conditional one type.
        QDialog* w = command == window->commands().logbook
                         ? static_cast<QDialog*>(window->logbookWindow())
                         : static_cast<QDialog*>(window->missionLibrary());
        ASSERT_TRUE(w && w->isVisible());
        SCOPED_TRACE(w->objectName().toStdString());
        std::vector<QWidget*> controls;
        for (QWidget* c : w->findChildren<QWidget*>()) {
            const std::string what = c->objectName().toStdString();
            // Passes over widgets without an object name and Qt's internal ones, whose names start
            // with qt_, as well as those hidden within the window.
            if (what.empty() || what.starts_with("qt_") || !c->isVisibleTo(w))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(c);
            ASSERT_TRUE(iface) << what;
            const QString name = iface->text(QAccessible::Name);
            // A button must be announced by exactly the text it shows. Other controls need some
            // name, apart from the two notes, which may have none.
            if (qobject_cast<QAbstractButton*>(c)) {
                EXPECT_EQ(name, app::ShownText(c)) << what;
            } else if (what != "LogbookNote" && what != "LibraryNote") {
                EXPECT_FALSE(name.isEmpty()) << what << " needs a name";
            }
            // TabFocus is one bit of the policy, so the test is for that bit and not for equality;
            // strong focus includes it. Tab skips disabled controls, so they are left out.
            if ((c->focusPolicy() & Qt::TabFocus) && c->isEnabled())
                controls.push_back(c);
        }
        // The charts and the totals too, not only the table and the buttons.
        std::set<std::string> focusable;
        for (QWidget* c : controls)
            focusable.insert(c->objectName().toStdString());
        // The list above is gathered by focus policy, so a control that lost its policy would drop
        // out of it unnoticed. Naming the ones that must be there catches that.
        const std::set<std::string> wanted =
            w == window->logbookWindow()
                ? std::set<std::string>{"LogbookTable", "LogbookTotals", "ScoreChart",
                                        "DestroyedChart", "LogbookClose"}
                : std::set<std::string>{"LibraryFilter", "LibraryTable", "LibraryBrowse",
                                        "LibraryClose"};
        for (const std::string& name : wanted)
            EXPECT_TRUE(focusable.contains(name)) << name;
        // Its own focus, whichever window the offscreen platform has active.
        controls.front()->setFocus(Qt::TabFocusReason);
        std::set<QWidget*> reached;
        // Two rounds' worth of presses: the first control counts as reached only once Tab has come
        // round to it again, and Tab may also stop at widgets that are not in the list.
        for (std::size_t k = 0; k < 2 * controls.size(); ++k) {
            // Sent to whichever widget has the focus now, as each press moves it on.
            QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
            reached.insert(w->focusWidget());
        }
        for (QWidget* c : controls)
            EXPECT_TRUE(reached.contains(c)) << c->objectName().toStdString();
        w->close();
    }
}

TEST(ChartWidgetTest, axesEndOnRoundNumbersAndTheLineAddsUp) {
    // Each top is 1, 2 or 5 times a power of ten and not below its value: 12 goes to 20, 5000
    // stays, 5001 goes to 10000. Nought and negative values give 1, so the axis never has zero
    // height.
    const std::pair<double, double> tops[] = {{0, 1},       {-3, 1},      {0.5, 0.5},
                                              {1, 1},       {7, 10},      {12, 20},
                                              {1500, 2000}, {5000, 5000}, {5001, 10000}};
    for (auto [value, top] : tops)
        EXPECT_DOUBLE_EQ(app::RoundAxisTop(value), top) << value;
    // Each value is the sum so far: 1, 1+2=3, 3+0=3, 3+3=6. A flight that adds nothing keeps the
    // line level.
    EXPECT_EQ(app::RunningTotals({1, 2, 0, 3}), (std::vector<double>{1, 3, 3, 6}));
    EXPECT_TRUE(app::RunningTotals({}).empty());

    app::ChartWidget chart("Score per flight", app::ChartWidget::Kind::Bars);
    // The bars are worked out from the widget's size, so it is given one here; the chart is never
    // shown.
    chart.resize(300, 150);
    chart.setValues({-200, 1500, 300});
    EXPECT_TRUE(chart.accessibleDescription().contains("3 flights"))
        << chart.accessibleDescription().toStdString();
    // A score below nought is a bar below the line of nought, inside the chart.
    const QRectF below = chart.valueRect(0);
    const QRectF above = chart.valueRect(1);
    // Widget coordinates grow downwards, so the larger bottom is the lower one. The bar for -200
    // hangs from the line of nought and the bar for 1500 stands on it, hence the shared edge in
    // the next check.
    EXPECT_GT(below.bottom(), above.bottom());
    EXPECT_DOUBLE_EQ(below.top(), above.bottom());
    EXPECT_TRUE(QRectF(chart.rect()).contains(below));
    EXPECT_TRUE(QRectF(chart.rect()).contains(above));
    // Three values have indexes 0 to 2; one past the end gives a null rectangle.
    EXPECT_TRUE(chart.valueRect(3).isNull());
}

}  // namespace
}  // namespace sortie::fixture
