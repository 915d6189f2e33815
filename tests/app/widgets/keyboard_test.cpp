/*
 * Checks that the window can be worked from the keyboard and that assistive technology is told
 * what the screen shows. The tests send key and mouse events to a started window and read the
 * result from the session, the widgets or the mission files. On the picture, Tab brings up a
 * cursor, the arrows move it from zone to zone, and Return with or without a modifier stands for a
 * mouse button. The remaining tests follow the focus from control to control, query the accessible
 * names, and press the shortcuts. The page pointer is borrowed from the window and must be fetched
 * again after a restart.
 */
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <map>
#include <set>
#include <vector>

#include "app/logic/zones.h"
#include "app/widgets/accessible_names.h"
#include "app/widgets/focus_frame.h"
#include "app/widgets/form_units.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;
using app::Zone;
using app::ZoneKind;

// One choice on the picture: a zone and the button that clicks it.
struct Choice {
    Zone zone;
    // chooseByKeys() turns this into a modifier for Return, so that one list can drive both the
    // pointer and the keys.
    Qt::MouseButton button;
};

// Every flight's aircraft, then every option row, some more than once.
std::vector<Choice> EveryGroupChanged() {
    std::vector<Choice> choices;
    for (int cell : {5, 14, 30, 31})
        choices.push_back({{ZoneKind::AircraftCell, cell}, Qt::LeftButton});
    // A right click only moves on to the next flight; the middle one hides.
    choices.push_back({{ZoneKind::AircraftCell, 2}, Qt::RightButton});
    choices.push_back({{ZoneKind::AircraftCell, 7}, Qt::MiddleButton});
    // The same cell again right after it was hidden, so that a choice in a hidden flight is
    // compared too.
    choices.push_back({{ZoneKind::AircraftCell, 7}, Qt::LeftButton});
    // Several clicks on one row, with a right click among the left ones, so that what carries over
    // from click to click counts and not just a single step.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::LeftButton})
        choices.push_back({{ZoneKind::OptionRow, 0}, b});
    // Row 0 had its clicks above. The limit is the constant, so a row added later is covered
    // without a change here.
    for (int row = 1; row < app::kOptionRows; ++row)
        choices.push_back({{ZoneKind::OptionRow, row}, Qt::LeftButton});
    choices.push_back({{ZoneKind::OptionRow, 4}, Qt::MiddleButton});
    choices.push_back({{ZoneKind::OptionRow, 9}, Qt::RightButton});
    return choices;
}

class KeyboardTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // An assertion that fails in SetUp() keeps the test body from running, so the tests can
        // rely on the window and the page.
        ASSERT_TRUE(start()) << failure.toStdString();
        page = window->aircraftPage;
    }

    // Gives a fresh window, so that choices made in one run do not carry over into the next. The
    // old page dies with its window, so page is invalid until it is set again below.
    void restart() {
        window.reset();
        splash.reset();
        ASSERT_TRUE(start()) << failure.toStdString();
        page = window->aircraftPage;
    }

    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Keys go to whatever has the focus, as they would for a user, and to the window itself
        // when nothing has it.
        QWidget* to = QApplication::focusWidget() ? QApplication::focusWidget() : window.get();
        QTest::keyClick(to, k, mods);
    }

    // Tab until the picture has the keyboard by Tab, which puts the cursor
    // on it; the window's start may have given it the focus already.
    void tabToPicture() {
        // Without an active window the application has no focus widget, and the loop below could
        // not see where Tab leads.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        auto there = [&] {
            return QApplication::focusWidget() == page->picture &&
                   window->session().aircraftPage().cursor().has_value();
        };
        // The page has 16 stops, so 40 steps allow for more than two rounds. The limit ends the
        // loop if the picture cannot be reached.
        for (int k = 0; k < 40 && !there(); ++k)
            key(Qt::Key_Tab);
        ASSERT_TRUE(there());
    }

    // The arrows from where the cursor stands to a zone, by the core's rule.
    void arrowsTo(Zone zone) {
        const app::ZoneMetrics m;
        // The cursor is read afresh after each key, so the next step depends on where the last one
        // really led. The limit keeps a cursor that does not move from looping for ever.
        for (int k = 0; k < 40 && *window->session().aircraftPage().cursor() != zone; ++k) {
            Zone now = *window->session().aircraftPage().cursor();
            const bool wantGrid = zone.kind == ZoneKind::AircraftCell;
            // The grid has the columns 0 to 3 and the option rows count as a column 4 to the right
            // of them. From cell 5 in column 1 to cell 14 in column 2 this gives one Right, then
            // Down until the cell is reached.
            const int wantCol = wantGrid ? zone.index % 4 : 4;
            const int nowCol = now.kind == ZoneKind::AircraftCell ? now.index % 4 : 4;
            // Up or down is decided by the centres, since the index of a cell and that of an
            // option row cannot be compared. The y values grow downwards.
            const app::ZonePoint at = app::ZoneCentre(m, now), to = app::ZoneCentre(m, zone);
            if (nowCol != wantCol)
                key(nowCol < wantCol ? Qt::Key_Right : Qt::Key_Left);
            else
                key(to.y > at.y ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_EQ(*window->session().aircraftPage().cursor(), zone);
    }

    void chooseByKeys(const std::vector<Choice>& choices) {
        // Needed once, because the picture keeps the keyboard while the choices are made.
        tabToPicture();
        for (const Choice& c : choices) {
            arrowsTo(c.zone);
            // Shift stands for the right button, Ctrl for the middle one and no modifier for the
            // left one.
            key(Qt::Key_Return, c.button == Qt::RightButton    ? Qt::ShiftModifier
                                : c.button == Qt::MiddleButton ? Qt::ControlModifier
                                                               : Qt::NoModifier);
        }
        // Makes the mission, the counterpart of the click on makeButton in chooseByPointer().
        key(Qt::Key_S, Qt::ControlModifier);
    }

    void chooseByPointer(const std::vector<Choice>& choices) {
        const app::ZoneMetrics m;
        for (const Choice& c : choices) {
            const app::ZonePoint at = app::ZoneCentre(m, c.zone);
            // The core gives zones in its own units, which have to be turned into pixels before a
            // mouse event can use them.
            const QPoint centre(app::Px(at.x), app::Px(at.y));
            Move(page->picture, QPoint(2, 2));  // the margin, under no cell
            // Coming in from the margin makes the pointer enter the zone anew even if the choice
            // before was in the same one, as with cell 7 twice in a row.
            Move(page->picture, centre);
            Click(page->picture, c.button, centre);
        }
        Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton));
    }

    // Returns the bytes of the mission just made and deletes its file. The next mission can then
    // neither be mistaken for this one nor find a file of its name in the way.
    std::vector<std::uint8_t> written() {
        const fs::path file = dir / "Savedata" / window->session().mission().selections.fileName;
        EXPECT_TRUE(fs::exists(file)) << file;
        std::vector<std::uint8_t> bytes = ReadFile(file);
        fs::remove(file);
        return bytes;
    }

    app::AircraftPageWidget* page = nullptr;
};

TEST_F(KeyboardTest, missionsMadeByKeysAreByteForByteThoseMadeWithThePointer) {
    // The empty list compares the missions made from an untouched page, the other one those made
    // after a long row of changes.
    for (const std::vector<Choice>& choices : {std::vector<Choice>{}, EveryGroupChanged()}) {
        chooseByPointer(choices);
        const std::vector<std::uint8_t> byPointer = written();
        // The keys must start from the same state as the pointer did, or the two files could
        // differ for that reason alone.
        restart();
        chooseByKeys(choices);
        // Two empty results would be equal as well, so the comparison below proves nothing without
        // this.
        EXPECT_FALSE(byPointer.empty());
        EXPECT_EQ(written(), byPointer) << choices.size() << " choices";
        restart();
    }
}

TEST_F(KeyboardTest, theCursorFramesItsZoneAndTheDescriptionSaysWhatIsThere) {
    tabToPicture();
    // The expected frame is worked out from the core's default measures and then turned into
    // pixels, rather than read back from the widget.
    const app::CellRect first = app::ZoneRect({}, app::kCursorStart);
    EXPECT_EQ(page->picture->cursorFrame(),
              app::PxRect(first.left, first.top, first.width, first.height));
    EXPECT_TRUE(page->aircraftCells[0]->isVisible());
    EXPECT_TRUE(page->picture->accessibleDescription().contains("Click or Enter"));
    arrowsTo({ZoneKind::OptionRow, 3});
    EXPECT_TRUE(page->optionCells[3]->isVisible());
    EXPECT_EQ(page->optionCells[3]->text(), "Weather\nRandom");
    // The line break of the cell's text becomes a colon here, followed by what a click would do.
    EXPECT_EQ(page->picture->accessibleDescription(),
              "Weather: Random. Click or Enter: the next choice.");
    // A click on the picture leaves the keyboard where it was.
    key(Qt::Key_Tab);
    // Tab has moved the keyboard off the picture first. With the picture still in focus, a click
    // that wrongly took the focus would go unnoticed.
    QWidget* next = QApplication::focusWidget();
    Click(page->picture, Qt::LeftButton, QPoint(2, 2));
    EXPECT_EQ(QApplication::focusWidget(), next);
}

TEST_F(KeyboardTest, tabGoesThroughThePageInReadingOrder) {
    tabToPicture();
    // Begins after the picture and ends with it, so the list describes one full round.
    const std::vector<QWidget*> expected = {
        page->mapPageButton, page->flyButton,   page->logbookButton, page->aboutButton,
        page->nations[0],    page->groundStart, page->quickButton,   page->reportButton,
        page->title,         page->makeButton,  page->openButton,    page->copyButton,
        page->reportBox,     page->fileName,    page->exitButton,    page->picture};
    std::vector<QWidget*> reached;
    for (std::size_t k = 0; k < expected.size(); ++k) {
        key(Qt::Key_Tab);
        reached.push_back(QApplication::focusWidget());
    }
    // Comparing names instead of pointers makes a failure readable, and a missing focus shows up
    // as "none".
    auto names = [](const std::vector<QWidget*>& ws) {
        std::string s;
        for (QWidget* w : ws)
            s += (w ? w->objectName().toStdString() : "none") + " ";
        return s;
    };
    EXPECT_EQ(names(reached), names(expected));
    // The round ended on the picture, so one step back must give the control just before it.
    key(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), page->exitButton);
}

// Every control that Tab reaches on either page is framed while it has the
// focus: the frame lies all around it, just outside, so it cuts through no
// text, and shows over the page.
TEST_F(KeyboardTest, everyControlThatTakesTheFocusShowsAFrameAroundIt) {
    const app::FocusFrame& frame = window->focusFrame();
    auto expectFramed = [&](QWidget* control) {
        SCOPED_TRACE(control->objectName().toStdString());
        ASSERT_EQ(frame.framed(), control);
        ASSERT_TRUE(frame.isVisible());
        // Frame and control must share a parent, since the geometries compared below are both
        // relative to it.
        ASSERT_EQ(frame.parentWidget(), control->parentWidget());
        const QRect around =
            control->geometry().adjusted(-app::FocusFrame::kOutside, -app::FocusFrame::kOutside,
                                         app::FocusFrame::kOutside, app::FocusFrame::kOutside);
        EXPECT_EQ(frame.geometry(), around);
        // The mask is in the frame's own coordinates, so the control's rectangle is shifted by the
        // frame's corner first. A control at 100, 50 with a frame 3 pixels outside it would land
        // at 3, 3, where the mask must leave a hole.
        EXPECT_FALSE(frame.mask().intersects(
            QRegion(control->geometry().translated(-frame.geometry().topLeft()))))
            << "the frame covers none of the control";
    };
    for (QWidget* shown : {static_cast<QWidget*>(page), static_cast<QWidget*>(window->mapPage)}) {
        // The second round needs the map page on show, because Tab does not stop at hidden
        // controls.
        if (shown == window->mapPage) {
            Click(page->mapPageButton, Qt::LeftButton, Centre(page->mapPageButton));
            ASSERT_TRUE(window->mapPage->isVisible());
        }
        std::set<QWidget*> reached;
        for (int k = 0; k < 40; ++k) {
            key(Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_TRUE(now);
            // A control seen before means that the round is complete.
            if (!reached.insert(now).second)
                break;
            expectFramed(now);
        }
        // Guards against a round that ends early because the focus is stuck, which would otherwise
        // pass with hardly a control checked.
        EXPECT_GE(reached.size(), 8u);
    }
    // A control moved keeps its frame around it.
    QWidget* now = QApplication::focusWidget();
    // The focus does not change here, so the frame has to follow the move itself.
    now->move(now->pos() + QPoint(5, 5));
    expectFramed(now);
}

// F1 and the "?" of either page show the version, the licence and the game
// folder in use.
TEST_F(KeyboardTest, fOneAndTheQuestionMarkShowWhatSortieIsAndWhichFolderItUses) {
    // Returns the text of the box and closes it, or an empty string if none is open. Events are
    // processed before the look so that the box can appear, and again after closing so that the
    // next call does not meet the old one.
    auto about = [&]() -> QString {
        QApplication::processEvents();
        auto* box = window->findChild<QMessageBox*>("aboutBox");
        if (!box || !box->isVisible())
            return {};
        const QString text = box->text();
        box->close();
        QApplication::processEvents();
        return text;
    };
    key(Qt::Key_F1);
    const QString text = about();
    EXPECT_TRUE(text.startsWith("Sortie " SORTIE_VERSION)) << text.toStdString();
    EXPECT_TRUE(text.contains("MIT licence")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString(dir.path().string()))) << text.toStdString();
    Click(page->aboutButton, Qt::LeftButton, Centre(page->aboutButton));
    // The same text as by F1, so the ways to the box cannot drift apart.
    EXPECT_EQ(about(), text);
    Click(page->mapPageButton, Qt::LeftButton, Centre(page->mapPageButton));
    Click(window->mapPage->aboutButton, Qt::LeftButton, Centre(window->mapPage->aboutButton));
    EXPECT_EQ(about(), text);
}

TEST_F(KeyboardTest, spaceAndEnterOnAFocusedButtonClickItOnce) {
    // Return and the keypad's Enter are different keys in Qt, so both are tried.
    for (Qt::Key k : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        // Made anew for each key, so its count starts from zero.
        QSignalSpy clicked(page->exitButton, &app::LabelButton::clicked);
        page->exitButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page->exitButton, k);
        // Held down, the key repeats: no more clicks.
        QTest::keyPress(page->exitButton, k, Qt::NoModifier);
        // The last argument marks the press as a repeat. The event is built by hand because
        // QTest's key calls send ordinary presses.
        QKeyEvent repeat(QEvent::KeyPress, k, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(page->exitButton, &repeat);
        QTest::keyRelease(page->exitButton, k, Qt::NoModifier);
        // One from the full key click and one from the held key, whose repeat must add nothing.
        EXPECT_EQ(clicked.count(), 2) << k;
    }
    // The map page's buttons too.
    page->mapPageButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Space);
    ASSERT_TRUE(window->mapPage->isVisible());
    window->mapPage->aircraftPageButton->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Return);
    EXPECT_TRUE(page->isVisible());
}

TEST_F(KeyboardTest, labelButtonsAreButtonsWithAPressActionToAssistiveTechnology) {
    for (app::LabelButton* b :
         {page->mapPageButton, page->flyButton, page->makeButton, window->mapPage->newMapButton}) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(b);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), QAccessible::Button) << b->objectName().toStdString();
        // Button texts can contain line breaks for the layout, which simplified() turns into
        // single spaces.
        EXPECT_EQ(iface->text(QAccessible::Name), b->text().simplified());
        // The description is the tooltip, with the key the window adds to it.
        EXPECT_EQ(iface->text(QAccessible::Description), b->toolTip());
        QAccessibleActionInterface* actions = iface->actionInterface();
        ASSERT_TRUE(actions);
        // Pressing must be the one action on offer, so a list with further actions fails too.
        EXPECT_EQ(actions->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    }
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(window->mapPage->newMapButton)
                    ->text(QAccessible::Description)
                    .contains("Ctrl+M"));
    QAccessibleInterface* map = QAccessible::queryAccessibleInterface(page->mapPageButton);
    // Presses the button as a screen reader would, without a key or mouse event.
    map->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(window->mapPage->isVisible());
}

// A screen reader hears what the screen shows: every control on show is
// named by its text, and a label that shows a value by the caption beside it,
// the value its description.
TEST_F(KeyboardTest, everyControlOfBothPagesIsNamedAsTheScreenShowsIt) {
    app::MapPageWidget* map = window->mapPage;
    window->showMapPage();
    // Puts the pointer over the map, so that the labels describing the place under it have
    // something to show when they are checked.
    Move(map->mapPicture, QPoint(480, 240));
    window->showAircraftPage();
    // These labels show a value, so their expected name is a caption. Widgets that are not listed
    // must be named by their own text.
    const std::map<const QWidget*, QString> values = {
        {page->flightHeading, "Currently selecting"},
        {page->summary, "Mission summary"},
        {map->pointedName, "The mouse is over"},
        {map->placeNames[0], "My Mission Target"},
        {map->placeNames[1], "My Home Base"},
        {map->routeBearing, "Bearing"},
        {map->floatingName, "Name beside the pointer"},
        {map->routeHome, "Home base on the map"},
        {map->routeTarget, "Mission target on the map"},
        // The status line is heard whole, where the screen may shorten it.
        {page->statusLine, "Status"},
    };
    int named = 0;
    for (QWidget* p : {static_cast<QWidget*>(page), static_cast<QWidget*>(map)}) {
        for (QWidget* w : p->findChildren<QWidget*>()) {
            const std::string what = w->objectName().toStdString();
            // Passes over widgets without an object name, Qt's internal ones and those hidden on
            // their page. isVisibleTo() is used because the map page itself is hidden at this
            // point, which would make isVisible() false for its controls too.
            if (what.empty() || what.starts_with("qt_") || !w->isVisibleTo(p))
                continue;
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
            ASSERT_TRUE(iface) << what;
            const QString name = iface->text(QAccessible::Name);
            if (auto value = values.find(w); value != values.end()) {
                EXPECT_EQ(name, value->second) << what;
                // The text on show may be shortened, so it need not match what is announced.
                if (w != page->statusLine) {
                    EXPECT_EQ(w->accessibleDescription().simplified(), app::ShownText(w)) << what;
                }
            } else if (!app::ShownText(w).isEmpty()) {
                EXPECT_EQ(name, app::ShownText(w)) << what;
            } else {
                EXPECT_FALSE(name.isEmpty()) << what << " shows no text and needs a name";
            }
            ++named;
        }
    }
    // Guards against the filter above skipping so much that the loop checks next to nothing.
    EXPECT_GT(named, 30);
}

// The offscreen platform has no assistive technology to hear the change
// events; the name they announce is the status line's whole text.
TEST_F(KeyboardTest, theStatusLinesAccessibleNameIsItsWholeText) {
    key(Qt::Key_S, Qt::ControlModifier);
    // The tooltip serves as the measure, because the label itself may show a shortened text.
    EXPECT_EQ(page->statusLine->accessibleName(), page->statusLine->toolTip());
    EXPECT_TRUE(page->statusLine->accessibleName().contains(".msn"));
    key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(page->statusLine->accessibleName().startsWith("Copied: sortie-cli"))
        << page->statusLine->accessibleName().toStdString();
}

TEST_F(KeyboardTest, theWindowsShortcutsReachTheirControlsPaths) {
    // The pages, each key to the other one.
    for (auto keys : {QKeyCombination(Qt::ControlModifier, Qt::Key_Tab),
                      QKeyCombination(Qt::ControlModifier, Qt::Key_PageDown),
                      QKeyCombination(Qt::ControlModifier, Qt::Key_PageUp)}) {
        // Read before each key, because the key has to turn this state round. Three keys from the
        // aircraft page end on the map page, hence the return to the aircraft page after the loop.
        const bool mapShown = window->mapPage->isVisible();
        key(keys.key(), keys.keyboardModifiers());
        EXPECT_EQ(window->mapPage->isVisible(), !mapShown);
        EXPECT_EQ(page->isVisible(), mapShown);
    }
    window->showAircraftPage();

    // FLY!: the game started in the game folder.
    WriteStandInGame(dir / "eaw.exe", dir.path());
    key(Qt::Key_G, Qt::ControlModifier);
    // The game is a process of its own, so its file may appear some time after the key was
    // handled.
    EXPECT_TRUE(QTest::qWaitFor([&] { return fs::exists(dir / "ran.txt"); }, 5000));

    // The report, from either page.
    window->showMapPage();
    key(Qt::Key_R, Qt::ControlModifier);
    // The report lies on the aircraft page, so the shortcut has to switch to it as well.
    EXPECT_TRUE(page->isVisible());
    EXPECT_NE(page->report->text(), "MSN file filename");

    // A new map: the map page's own command.
    QSignalSpy rebuilt(window->commands().newMap, &QAction::triggered);
    key(Qt::Key_M, Qt::ControlModifier);
    // Exactly one, so a shortcut that is bound twice or fires twice is noticed.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_TRUE(window->mapPage->isVisible());
    window->showAircraftPage();

    // Enter in the file-name box makes the mission; Escape leaves the box.
    page->fileName->setFocus();
    page->fileName->setText("ByEnter.msn");
    key(Qt::Key_Return);
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "ByEnter.msn"));
    key(Qt::Key_Escape);
    // Escape gives the keyboard to the picture but neither undoes the typed name nor closes the
    // window.
    EXPECT_EQ(QApplication::focusWidget(), page->picture);
    EXPECT_EQ(page->fileName->text(), "ByEnter.msn");
    EXPECT_TRUE(window->isVisible());

    for (QWidget* w :
         {static_cast<QWidget*>(page->flyButton), static_cast<QWidget*>(page->reportButton),
          static_cast<QWidget*>(page->exitButton),
          static_cast<QWidget*>(window->mapPage->newMapButton)})
        EXPECT_TRUE(w->toolTip().contains("(Ctrl+")) << w->objectName().toStdString();

    // The end, by EXIT's path, from either page.
    QSignalSpy exit(window->commands().exit, &QAction::triggered);
    key(Qt::Key_Q, Qt::ControlModifier);
    window->showMapPage();
    key(Qt::Key_Q, Qt::ControlModifier);
    // One from each page: the command must answer whichever page is on show.
    EXPECT_EQ(exit.count(), 2);
}

}  // namespace
}  // namespace sortie::fixture
