/*
 * Carries the program from its command line to the running window and then serves as the link
 * between the two pages. The words are parsed, a game folder is found or asked for, and a session
 * is started behind the splash window before the main window is built on it. The window owns that
 * session and lends it to both pages, which reach each other through signals wired in the
 * constructor. Start-up order matters: the terrain picture must load before the window is shown,
 * and a mission is opened after that. Later resizes, shortcuts, drops and changes in the game
 * folder all come in through the window.
 */
#include "app/widgets/main_window.h"

#include <algorithm>
#include <cstdio>

#include <QApplication>
#include <QCommandLineParser>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QShortcut>
#include <QTimer>

#include "app/logic/game_folder.h"
#include "app/logic/game_launch.h"
#include "app/widgets/core_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/path_text.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "gamedata/results_report.h"
#include "mission/mission_file.h"

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace sortie::app {

namespace {

// Shared by KeptGameFolder and KeepGameFolder. Under another key, a folder kept by an earlier run
// would no longer be found.
constexpr const char* kKeptGameFolderKey = "gameFolder";

// The one local .msn file that a drag carries, if it carries one.
std::optional<std::filesystem::path> DroppedMission(const QMimeData* data) {
    // A drag of two missions is refused as a whole, not cut down to the first.
    if (!data || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().front();
    // The test goes by the name alone, so "A.MSN" passes. Whether the file exists is not looked at
    // here.
    if (!url.isLocalFile() || !url.toLocalFile().endsWith(".msn", Qt::CaseInsensitive))
        return std::nullopt;
    return PathFromText(url.toLocalFile());
}

QSettings Settings() {
    // Organisation and application are given outright, so the place does not depend on names set
    // on the application object.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Sortie", "sortie");
}

// Starts one way beside the program, without waiting for it; on failure,
// why, in Qt's words.
bool StartDetached(const LaunchCommand& way, QString& why) {
    // The object holds just the settings for the start: a detached process lives on after it goes
    // out of scope.
    QProcess process;
    process.setProgram(PathText(way.program));
    QStringList arguments;
    // Each argument stays an entry of its own, so one with spaces needs no quoting here.
    for (const auto& a : way.arguments)
        arguments << QString::fromStdString(a);
    process.setArguments(arguments);
    process.setWorkingDirectory(PathText(way.workingDirectory));
#ifdef Q_OS_WIN
    // The game starts minimised and active (SW_SHOWMINIMIZED): it has the
    // keyboard at once and takes the screen itself.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        // Windows ignores wShowWindow unless this flag is set. It is added to the flags Qt has
        // already put there.
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = static_cast<WORD>(SW_SHOWMINIMIZED);
    });
#endif
    if (process.startDetached()) {
        return true;
    }
    // Written on failure alone. When several ways are tried with the same text, the last failure's
    // reason is the one left in it.
    why = process.errorString();
    return false;
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
    // Does not block: the program goes on while the message is shown.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    // open() returns while the box is still up, so the box must be on the heap; this attribute
    // frees it once it is closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ShowStartFailure(QWidget* parent, const QString& text) {
    // critical() runs its own event loop and returns when the box is answered, so a caller can end
    // the program straight after it.
    QMessageBox::critical(parent, QCoreApplication::translate("main", "Sortie cannot start"), text);
}

QString MainWindow::Caption() {
    return "ZOT" + QString(85, ' ') + "Skyquill";
}

MainWindow::MainWindow(std::unique_ptr<Session> session, QSize screen)
    : QWidget(nullptr, Qt::FramelessWindowHint), session_(std::move(session)) {
    setObjectName("Form1");
    setWindowTitle(Caption());
    setWindowIcon(ProgramIcon());
    // The pages need not fill the window: what is left around them is painted black.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setGeometry(QRect(QPoint(0, 0), screen));

    Frame2 = new AircraftPageWidget(*session_, this);
    Frame4 = new MapPageWidget(*session_, this);
    // The aircraft page first; nothing is painted before the window is shown.
    Frame4->hide();
    // Called outright because Qt holds back the resize event of a hidden window until it is shown.
    // Both pages must exist by now, or the call does nothing.
    fitPages();

    connect(Frame2, &AircraftPageWidget::mapPageWanted, this, &MainWindow::showMapPage);
    connect(Frame4, &MapPageWidget::aircraftPageWanted, this, &MainWindow::showAircraftPage);
    connect(Frame2, &AircraftPageWidget::flyWanted, this, &MainWindow::launchGame);
    connect(Frame4, &MapPageWidget::flyWanted, this, &MainWindow::launchGame);
    // "END" and "EXIT" end the program at once, the hidden splash window with it.
    connect(Frame2, &AircraftPageWidget::exitWanted, qApp, &QApplication::quit);
    connect(Frame4, &MapPageWidget::exitWanted, qApp, &QApplication::quit);
    // A change made on the map page also alters what the aircraft page shows, so its cells and
    // summary are refreshed even while it is hidden.
    connect(Frame4, &MapPageWidget::missionChanged, this,
            [this] { Frame2->updateUi({.aircraftCells = kAllAircraftCells, .summary = true}); });
    connect(Frame2, &AircraftPageWidget::openWanted, this, &MainWindow::askForMission);
    connect(Frame2, &AircraftPageWidget::missionReplaced, this, &MainWindow::showPicksOnMap);

    setAcceptDrops(true);
    // The window context lets a key work whichever page or control has the focus. The helper takes
    // members of MainWindow without arguments; keys that go straight to a page are wired by hand
    // below.
    auto shortcut = [this](QKeySequence keys, void (MainWindow::*act)()) {
        auto* s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, act);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), &MainWindow::undo);
    shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &MainWindow::redo);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), &MainWindow::redo);
    // Goes to the aircraft page without bringing it to the front, so it works from the map page
    // too, which stays shown.
    auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    save->setContext(Qt::WindowShortcut);
    connect(save, &QShortcut::activated, Frame2, &AircraftPageWidget::makeMission);
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
    copy->setContext(Qt::WindowShortcut);
    connect(copy, &QShortcut::activated, Frame2, &AircraftPageWidget::copyCommand);
    // Two pages: each key goes to the other one.
    for (QKeyCombination keys :
         {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown, Qt::CTRL | Qt::Key_PageUp})
        shortcut(QKeySequence(keys), &MainWindow::showOtherPage);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_G), &MainWindow::launchGame);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_R), &MainWindow::showReport);
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M), &MainWindow::makeNewMap);
    // The end by EXIT's own path.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::WindowShortcut);
    connect(quit, &QShortcut::activated, Frame2->Label17, &LabelButton::click);
    // The map page names its buttons' keys as the aircraft page does.
    auto namesKey = [](QWidget* w, const QString& keys) {
        // The keys go in before a closing full stop: "Ends." becomes "Ends (Ctrl+Q).", and "Ends"
        // becomes "Ends (Ctrl+Q)".
        QString tip = w->toolTip();
        const bool stop = tip.endsWith('.');
        if (stop)
            tip.chop(1);
        w->setToolTip(tip + " (" + keys + ")" + (stop ? "." : ""));
    };
    namesKey(Frame4->Label4, "Ctrl+M");
    namesKey(Frame4->Label13, "Ctrl+Tab");
    namesKey(Frame4->Label14, "Ctrl+G");
    namesKey(Frame4->Label15, "Ctrl+Q");
    setAccessibleName("Sortie");
    setAccessibleDescription(
        tr("Builds a single mission for the game: the aircraft page and the target map page."));
    watchResults();
}

bool MainWindow::openMission(const std::filesystem::path& file) {
    return Frame2->openMission(file);
}

void MainWindow::askForMission() {
    const gamedata::GameFolders& folders = session_->folders();
    const std::filesystem::path savedata =
        gamedata::LocateFolder(folders.gameDir, mission::kSaveFolder);
    const QString picked = QFileDialog::getOpenFileName(
        this, tr("Open *.msn mission"), PathText(savedata), tr("Mission files (*.msn)"));
    // A cancelled dialog gives an empty text, and the mission in the pages stays as it is.
    if (!picked.isEmpty())
        openMission(PathFromText(picked));
}

void MainWindow::undo() {
    // Without a step to go back to, the session gives no value and neither page is touched.
    if (std::optional<PageChanges> changes = session_->undo())
        showMission(*changes);
}

void MainWindow::redo() {
    if (std::optional<PageChanges> changes = session_->redo())
        showMission(*changes);
}

void MainWindow::showMission(const PageChanges& changes) {
    // The list of changes goes to the aircraft page; the map page is given none and shows its
    // picks anew.
    Frame2->showMission(changes);
    showPicksOnMap();
}

void MainWindow::showPicksOnMap() {
    Frame4->showPicks();
    Frame4->updateUi({.pickMode = true});
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Without this acceptance Qt would send no drop event for the drag.
    if (DroppedMission(event->mimeData()))
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    if (std::optional<std::filesystem::path> file = DroppedMission(event->mimeData())) {
        event->acceptProposedAction();
        openMission(*file);
    }
}

// A change to the file or the folder restarts the timer, and its timeout has the aircraft page
// look at the results. The pages must already be made, as the last connection needs Frame2.
void MainWindow::watchResults() {
    resultsWatcher_ = new QFileSystemWatcher(this);
    resultsSettle_ = new QTimer(this);
    resultsSettle_->setSingleShot(true);
    // start() on a running timer begins the wait again: writes at 0, 150 and 300 ms lead to one
    // look at 500 ms.
    resultsSettle_->setInterval(200);
    const std::filesystem::path gameDir = session_->folders().gameDir;
    const QString results = PathText(gamedata::LocateFile(gameDir, gamedata::kResultsFileName));
    // A file that does not exist yet cannot be watched. Watching the folder tells when it appears.
    resultsWatcher_->addPath(PathText(gameDir));
    if (QFileInfo::exists(results))
        resultsWatcher_->addPath(results);
    // The folder is captured by value, since the lambda is called long after this function has
    // returned.
    auto changed = [this, gameDir] {
        // A file written anew under the same name is watched no more: the new
        // one is watched from now on.
        const QString now = PathText(gamedata::LocateFile(gameDir, gamedata::kResultsFileName));
        if (QFileInfo::exists(now) && !resultsWatcher_->files().contains(now))
            resultsWatcher_->addPath(now);
        // Reached for any change in the folder, also one to another file, so resultsChanged can be
        // called when the results are the same as before.
        resultsSettle_->start();
    };
    connect(resultsWatcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(resultsWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(resultsSettle_, &QTimer::timeout, Frame2, &AircraftPageWidget::resultsChanged);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPages();
}

void MainWindow::fitPages() {
    if (!Frame2 || !Frame4) {
        return;  // the window takes its size before the pages are made
    }
    const QSize area = size();
    // The larger width and the larger height of the two pages, so that one scale serves both and
    // does not jump when the page is switched.
    const QSize page = Frame2->size().expandedTo(Frame4->size());
    scale_ = std::min({1.0, static_cast<double>(area.width()) / page.width(),
                       static_cast<double>(area.height()) / page.height()});
    // Happens once. If the window grows again the view stays and its scale goes back to 1. The
    // shown page is noted first, with isVisibleTo(), because isVisible() is false for both pages
    // while the window itself is hidden.
    if (scale_ < 1 && !view_) {
        // Widgets have no scale of their own: the pages move into a graphics
        // scene, whose view scales them and maps the pointer back.
        const bool mapShown = Frame4->isVisibleTo(this);
        view_ = new QGraphicsView(this);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setBackgroundBrush(Qt::black);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform |
                              QPainter::TextAntialiasing);
        auto* scene = new QGraphicsScene(view_);
        view_->setScene(scene);
        QWidget* pages[] = {Frame2, Frame4};
        for (int k = 0; k < 2; ++k) {
            // Losing its parent also hides a page, which is why the shown one is shown again
            // below.
            pages[k]->setParent(nullptr);  // a proxy takes only a widget of its own
            // The proxy now owns its page, the scene the proxy, the view the scene and the window
            // the view, so the pages still go with the window.
            proxies_[k] = scene->addWidget(pages[k]);
        }
        // A child made after its parent was shown stays hidden until it is told to show.
        view_->show();
        if (mapShown) {
            showMapPage();
        } else {
            showAircraftPage();
        }
    }
    if (!view_) {
        for (QWidget* p : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame4)}) {
            // No scaling was needed, so both differences are zero or more. Halves are cut off: 25
            // spare pixels put the page at 12.
            p->move(static_cast<int>((area.width() - p->width()) / 2.0),
                    static_cast<int>((area.height() - p->height()) / 2.0));
        }
        return;
    }
    // The scene is the window in the pages' own units, each page centred in it.
    view_->setGeometry(rect());
    // Replaces the earlier transform, so scales of repeated fits do not multiply.
    view_->setTransform(QTransform::fromScale(scale_, scale_));
    // With a page of 1000 x 800 in a window of 800 x 600 the scale is min(1, 0.8, 0.75) = 0.75.
    // The room is then about 1066.7 x 800, and the page stands at about (33.3, 0).
    const QSizeF room(area.width() / scale_, area.height() / scale_);
    view_->setSceneRect(QRectF(QPointF(0, 0), room));
    for (QGraphicsProxyWidget* proxy : proxies_) {
        const QSizeF size = proxy->size();
        proxy->setPos((room.width() - size.width()) / 2.0, (room.height() - size.height()) / 2.0);
    }
}

void MainWindow::showMapPage() {
    Frame2->hide();
    Frame4->show();
    // repaint() paints at once instead of at the next turn of the event loop. While the window is
    // hidden it does nothing.
    Frame4->repaint();
}

void MainWindow::showAircraftPage() {
    Frame4->hide();
    Frame2->show();
    Frame2->repaint();
}

void MainWindow::showOtherPage() {
    // isHidden() tells the page's own state, so the switch also works before the window is shown.
    if (!Frame2->isHidden()) {
        showMapPage();
    } else {
        showAircraftPage();
    }
}

void MainWindow::showReport() {
    // The page comes to the front first, so that what the click brings up can be seen. The click
    // takes the same path as one by mouse.
    showAircraftPage();
    Frame2->Label23->click();
}

void MainWindow::makeNewMap() {
    showMapPage();
    Frame4->Label4->click();
}

QString MainWindow::LaunchRefusalText(const LaunchPlan& plan) {
    return CoreText(plan.why());
}

void MainWindow::launchGame() {
    LaunchPlan plan = LaunchGame(session_->folders(), qEnvironmentVariable("PATH").toStdString());
    if (plan.reason != LaunchPlan::Reason::None) {
        ShowMessage(this, tr("FLY!"), LaunchRefusalText(plan));
        return;
    }
    QString why;
    // The ways are tried in order and the first that starts ends the search. A game that starts
    // and then ends by itself counts as started, and no further way is tried.
    for (const LaunchCommand& way : plan.ways) {
        if (StartDetached(way, why)) {
            return;
        }
    }
    if (!plan.ways.empty()) {
        ShowMessage(
            this, tr("FLY!"),
            tr("The game could not be started: %1")
                .arg(PathText(plan.ways.front().program) + (why.isEmpty() ? "" : ": " + why)));
    }
}

std::unique_ptr<MainWindow> StartProgram(const gamedata::GameFolders& folders, SplashWindow& splash,
                                         const StartUpFailure& failed,
                                         const std::optional<std::filesystem::path>& mission) {
    // The text is set before the first paint. No event loop runs during the session's start, so
    // the splash cannot count on a later paint event.
    splash.setWarning(SplashWindow::waitText());
    splash.showPainted();

    // The tile count repaints at most about 60 times a second; the last tile
    // is always shown.
    struct Progress {
        SplashWindow& splash;
        QElapsedTimer clock;
        void operator()(int n) {
            // The cheap test comes first: counts that are not multiples of 1024 return without a
            // look at the clock.
            if ((n & 1023) != 0 && n != map::world::kTiles)
                return;
            // The clock is not valid before the first count shown, so that one gets through. If
            // 1024 is shown and 2048 comes 5 ms later, 2048 is skipped.
            if (n != map::world::kTiles && clock.isValid() && clock.elapsed() < 16)
                return;
            clock.start();
            splash.setWarning(SplashWindow::progressText(n));
        }
    } progress{splash, {}};

    StartUpHooks hooks;
    // progress and the splash are used by reference, and both outlive the StartUp call that runs
    // the hooks.
    hooks.terrainProgress = map::ProgressCallback::Of(progress);
    // A damaged MyWorld.bmp is drawn anew: stderr keeps the reason, and the
    // splash shows it until the tile count starts.
    hooks.terrainDamaged = [&splash](const Phrase& why) {
        const QString text = CoreText(why);
        std::fprintf(stderr, "sortie: %s\n", qPrintable(text));
        splash.setWarning(text);
    };
    hooks.terrainShown = [&splash] { splash.hide(); };
    auto session = Session::StartUp(folders, hooks);
    if (!session) {
        // The reason is reported before returning, so a caller that gets no window has nothing
        // more to say.
        failed(CoreText(session.error().said()));
        return nullptr;
    }
    // Notes do not stop the start; they go to stderr alone.
    for (const Phrase& note : session.value()->terrainNotes()) {
        std::fprintf(stderr, "sortie: note: %s\n", qPrintable(CoreText(note)));
    }
    // The terrainShown hook may have hidden it already; hiding a hidden window does nothing.
    splash.hide();
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                    : QSize(1024, 768);
    // The session moves into the window. From here on it is reached through window->session(), not
    // through the local result.
    auto window = std::make_unique<MainWindow>(std::move(session).value(), screen);
    // The window is the connection's context object, so the connection ends with it and the plain
    // pointer in the lambda is not used after that.
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        // A new resolution or scaling: the window covers the screen again and
        // the pages are fitted and centred anew.
        QObject::connect(primary, &QScreen::geometryChanged, window.get(),
                         [w = window.get()](const QRect& now) {
                             // The new size leads to a resize event, and that calls fitPages().
                             w->setGeometry(QRect(QPoint(0, 0), now.size()));
                         });
    }
    // Checked before the window is shown: on failure the window is destroyed here without having
    // been seen.
    if (!window->Frame4->showTerrain()) {
        failed(QCoreApplication::translate(
                   "StartProgram",
                   "%1: not a picture that can be read; remove it, and the next start draws it "
                   "anew")
                   .arg(PathText(window->session().terrainMapPath())));
        return nullptr;
    }
    window->showNormal();
    // The result is not looked at: a mission that is refused leaves the program running with its
    // window.
    if (mission)
        window->openMission(*mission);
    return window;
}

// Texts are translated at each call. The first call, before any translation is installed, gives
// English; for --help the caller parses again once one is.
CommandLine ParseCommandLine(const QStringList& words) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QCoreApplication::translate(
        "CommandLine",
        "Builds single missions for the flight simulation eaw.exe. The game folder is GAMEDIR, "
        "else the current folder when it holds the game's files, else the folder chosen last "
        "time, else the one chosen in a folder dialog."));
    // Help and version are plain options here: parse() just notes them, and the caller acts on
    // them.
    const QCommandLineOption help(
        {"h", "help"}, QCoreApplication::translate("CommandLine", "Displays this help and ends."));
    const QCommandLineOption version(
        {"v", "version"},
        QCoreApplication::translate("CommandLine", "Displays the version and ends."));
    const QCommandLineOption open(
        "open",
        QCoreApplication::translate(
            "CommandLine",
            "Opens the mission file FILE.msn; without GAMEDIR, a file in a Savedata folder "
            "names the game folder above it."),
        "FILE.msn");
    const QCommandLineOption lang(
        "lang",
        QCoreApplication::translate(
            "CommandLine",
            "The window's language: de for German, en for English; without it, the system's "
            "language."),
        "LANG");
    // All options must be added before helpText() and parse(); the help lists them in this order.
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(open);
    parser.addOption(lang);
    parser.addPositionalArgument(
        "GAMEDIR",
        QCoreApplication::translate("CommandLine",
                                    "The game folder, which holds eaw.exe, pnames.str, "
                                    "targets.dat ..."),
        "[GAMEDIR]");
    CommandLine line;
    // Made before any application object, which would name the program.
    line.helpText = parser.helpText().replace("<executable_name>", "sortie");
    // parse() takes the first entry as the program's name and skips it. Without "sortie" in front,
    // the first real word would be lost.
    if (!parser.parse(QStringList("sortie") + words)) {
        line.error = parser.errorText();
        return line;
    }
    line.help = parser.isSet(help);
    line.version = parser.isSet(version);
    // The path stays as typed, and the caller sets a relative one against its starting folder. If
    // the option is given twice, the last value counts.
    if (parser.isSet(open))
        line.mission = PathFromText(parser.value(open));
    // Not checked against the languages named in the help: "fr" is passed on without an error.
    if (parser.isSet(lang))
        line.language = parser.value(lang);
    const QStringList folders = parser.positionalArguments();
    // The flags are already set at this point, but the caller tests the error first, so "--help a
    // b" reports "one game folder at most, not 2".
    if (folders.size() > 1) {
        line.error = QCoreApplication::translate("CommandLine", "one game folder at most, not %1")
                         .arg(folders.size());
    } else if (!folders.isEmpty()) {
        line.gameDir = PathFromText(folders.front());
    }
    return line;
}

QString AskForGameFolder(const QString& caption) {
    // No parent, because the folder is asked for before the main window exists.
    return QFileDialog::getExistingDirectory(nullptr, caption);
}

std::optional<std::filesystem::path> KeptGameFolder() {
    // A missing key also gives an empty text and so counts as no folder. Whether the folder still
    // exists is not checked here.
    const QString kept = Settings().value(kKeptGameFolderKey).toString();
    if (kept.isEmpty()) {
        return std::nullopt;
    }
    return PathFromText(kept);
}

void KeepGameFolder(const std::filesystem::path& folder) {
    QSettings settings = Settings();
    settings.setValue(kKeptGameFolderKey, PathText(folder));
    // Writes the value out now rather than when the object goes. A failed write is not reported.
    settings.sync();
}

GameFolderSearch FindGameFolders(const std::optional<std::filesystem::path>& argument,
                                 const std::filesystem::path& currentDir, const FolderDialog& ask,
                                 const StartUpFailure& failed,
                                 const std::optional<std::filesystem::path>& mission) {
    // The kept folder is read from the settings here, whichever rule then decides.
    GameFolderChoice choice = ChooseGameFolder({argument, currentDir, KeptGameFolder(), mission});
    if (choice.folder) {
        return {gamedata::ProgramFolders(*choice.folder), choice.keep(), false};
    }
    // An empty std::function tests false. The result leaves cancelled unset, so the caller adds no
    // line about a folder not chosen.
    if (!ask) {
        failed(CoreText(choice.whyAsk));
        return {};
    }
    Phrase complaint = choice.complaint;
    // Ends with a usable folder or a cancelled dialog. Each refusal replaces the complaint, so the
    // next caption speaks of the folder just picked.
    for (;;) {
        const QString picked = ask(CoreText(ChooseGameFolderCaption(complaint)));
        if (picked.isEmpty()) {
            return {std::nullopt, false, true};
        }
        const std::filesystem::path folder = PathFromText(picked);
        if (std::optional<Phrase> why = WhyNotAGameFolder(folder)) {
            complaint = *why;
            continue;
        }
        // A picked folder is marked to be kept, but the caller stores it after StartProgram has
        // returned a window, so one that fails to start is not remembered.
        return {gamedata::ProgramFolders(folder), true, false};
    }
}

}  // namespace sortie::app
