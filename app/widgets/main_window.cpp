#include "app/widgets/main_window.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include "app/logic/game_launch.h"
#include "app/widgets/about_box.h"
#include "app/widgets/built_in_pictures.h"
#include "app/widgets/core_text.h"
#include "app/widgets/focus_frame.h"
#include "app/widgets/messages.h"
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

QString MainWindow::caption() {
    return "ZOT" + QString(85, ' ') + "Skyquill";
}

MainWindow::MainWindow(std::unique_ptr<Session> session, QSize screen, bool mapPageLater)
    : QWidget(nullptr, Qt::FramelessWindowHint), session_(std::move(session)) {
    setObjectName("Form1");
    setWindowTitle(caption());
    setWindowIcon(ProgramIcon());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setGeometry(QRect(QPoint(0, 0), screen));

    commands_ = new Commands(this);
    focusFrame_ = new FocusFrame(this);
    aircraftPage = new AircraftPageWidget(*session_, *commands_, this);
    if (!mapPageLater)
        buildMapPage();
    fitPages();
    connectCommands();
    connect(aircraftPage, &AircraftPageWidget::missionReplaced, this, &MainWindow::showPicksOnMap);

    setAcceptDrops(true);
    setAccessibleName("Sortie");
    setAccessibleDescription(
        tr("Builds a single mission for the game: the aircraft page and the target map page."));
    watchResults();
}

MainWindow::~MainWindow() {
    // The pages show the session's tables and read them to the end, when
    // closing hides them too: they go while the session is still there.
    while (QWidget* child = findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
}

void MainWindow::buildMapPage() {
    if (mapPage)
        return;
    mapPage = new MapPageWidget(*session_, *commands_, this);
    // The aircraft page first; nothing is painted before the window is shown.
    mapPage->hide();
    connect(mapPage, &MapPageWidget::missionChanged, this, [this] {
        aircraftPage->updateUi({.aircraftCells = kAllAircraftCells, .summary = true});
    });
    if (view_) {
        mapPage->setParent(nullptr);  // a proxy takes only a widget of its own
        proxies_[1] = view_->scene()->addWidget(mapPage);
    }
    // Made after the window was shown, whose start-up found the terrain
    // readable: it waits for the page's first show.
    if (isVisible())
        mapPage->waitForTerrain();
    fitPages();
}

void MainWindow::connectCommands() {
    const Commands& c = *commands_;
    connect(c.otherPage, &QAction::triggered, this, &MainWindow::showOtherPage);
    connect(c.fly, &QAction::triggered, this, &MainWindow::launchGame);
    // "END" and "EXIT" end the program, the hidden splash window with it.
    connect(c.exit, &QAction::triggered, this, &MainWindow::quit);
    connect(c.showReport, &QAction::triggered, this, &MainWindow::showReport);
    connect(c.makeMission, &QAction::triggered, aircraftPage, &AircraftPageWidget::makeMission);
    connect(c.openMission, &QAction::triggered, this, &MainWindow::askForMission);
    connect(c.copyCommand, &QAction::triggered, aircraftPage, &AircraftPageWidget::copyCommand);
    connect(c.newMap, &QAction::triggered, this, &MainWindow::makeNewMap);
    connect(c.logbook, &QAction::triggered, this, &MainWindow::showLogbook);
    connect(c.quickMission, &QAction::triggered, this, [this] {
        showAircraftPage();
        aircraftPage->quickMission();
    });
    connect(c.undo, &QAction::triggered, this, &MainWindow::undo);
    connect(c.redo, &QAction::triggered, this, &MainWindow::redo);
    connect(c.about, &QAction::triggered, this,
            [this] { ShowAbout(this, PathText(session_->folders().gameDir)); });
}

bool MainWindow::openMission(const std::filesystem::path& file) {
    return aircraftPage->openMission(file);
}

void MainWindow::askForMission() {
    if (!library_) {
        library_ = new MissionLibraryWindow(
            *session_, [this](const std::filesystem::path& file) { return openMission(file); },
            // The open mission renamed: Text3 names it anew.
            [this](const std::filesystem::path& from, const std::filesystem::path& to) {
                if (session_->missionRenamed(from, to))
                    aircraftPage->showMission({});
            },
            this);
    } else {
        library_->reload();
    }
    library_->open();
    library_->raise();
    library_->activateWindow();
}

void MainWindow::showLogbook() {
    if (!logbook_) {
        logbook_ = new LogbookWindow(
            session_->folders(),
            [this](const std::filesystem::path& file) {
                showAircraftPage();
                return openMission(file);
            },
            this);
    } else if (!logbook_->isVisible()) {
        // What was logged meanwhile (sortie-cli log --add, say) shows too.
        logbook_->reload();
    }
    logbook_->show();
    logbook_->raise();
    logbook_->activateWindow();
}

bool MainWindow::logFlight(gamedata::LogWhen when) {
    const Result<gamedata::LogOutcome> outcome = session_->logFlight(when);
    // A flight caught at start-up is kept quietly; what went wrong is said.
    const bool quiet =
        when == gamedata::LogWhen::NewerThanLastFlight && outcome && outcome->setAside.empty();
    if (!quiet)
        aircraftPage->sayLogged(outcome);
    if (logbook_ && outcome && outcome->what == gamedata::LogOutcome::What::Logged)
        logbook_->reload();
    return static_cast<bool>(outcome);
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
    aircraftPage->showMission(changes);
    showPicksOnMap();
}

void MainWindow::showPicksOnMap() {
    if (!mapPage)
        return;  // made with the picks as they are
    mapPage->showPicks();
    mapPage->updateUi({.pickMode = true});
}

void MainWindow::quit() {
    if (!session_->hasUnwrittenChanges()) {
        qApp->quit();
        return;
    }
    // Asked without stopping the window: the answer ends it or not.
    auto* box = new QMessageBox(
        QMessageBox::Question, tr("EXIT"),
        tr("The mission has changes that are not written to a file. Quit all the same?"),
        QMessageBox::NoButton, this);
    box->setObjectName("quitQuestion");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* quit = box->addButton(tr("Quit"), QMessageBox::AcceptRole);
    box->setDefaultButton(box->addButton(tr("Cancel"), QMessageBox::RejectRole));
    connect(box, &QMessageBox::finished, this, [box, quit] {
        if (box->clickedButton() == quit)
            qApp->quit();
    });
    box->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closed by the window system: the same question as EXIT's.
    event->ignore();
    quit();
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

void MainWindow::watchResults() {
    resultsWatcher_ = new QFileSystemWatcher(this);
    resultsSettle_ = new QTimer(this);
    resultsSettle_->setSingleShot(true);
    resultsSettle_->setInterval(200);
    const std::filesystem::path gameDir = session_->folders().gameDir;
    const QString results = PathText(gamedata::LocateFile(gameDir, gamedata::kResultsFileName));
    resultsWatcher_->addPath(PathText(gameDir));
    if (QFileInfo::exists(results))
        resultsWatcher_->addPath(results);
    auto changed = [this, gameDir] {
        // A file written anew under the same name is watched no more: the new
        // one is watched from now on.
        const QString now = PathText(gamedata::LocateFile(gameDir, gamedata::kResultsFileName));
        if (QFileInfo::exists(now) && !resultsWatcher_->files().contains(now))
            resultsWatcher_->addPath(now);
        resultsSettle_->start();
    };
    connect(resultsWatcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(resultsWatcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    connect(resultsSettle_, &QTimer::timeout, aircraftPage, &AircraftPageWidget::resultsChanged);
    // A new report, by its content or its time, is a flight; the logbook
    // knows one it holds already.
    // One that could not be logged (a logbook held open elsewhere) is tried
    // again at the next change.
    connect(resultsSettle_, &QTimer::timeout, this, [this, gameDir] {
        const auto written = gamedata::ResultsWritten(gameDir);
        if (written && written != reportLogged_ && logFlight(gamedata::LogWhen::Changed))
            reportLogged_ = written;
    });
    // A flight made while Sortie was closed.
    if (logFlight(gamedata::LogWhen::NewerThanLastFlight))
        reportLogged_ = gamedata::ResultsWritten(gameDir);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitPages();
}

void MainWindow::fitPages() {
    if (!aircraftPage) {
        return;  // the window takes its size before the pages are made
    }
    const QSize area = size();
    const QSize page = aircraftPage->size().expandedTo(MapPageWidget::pageSize());
    scale_ = std::min({largestScale_, static_cast<double>(area.width()) / page.width(),
                       static_cast<double>(area.height()) / page.height()});
    if (scale_ != 1 && !view_) {
        // Widgets have no scale of their own: the pages move into a graphics
        // scene, whose view scales them and maps the pointer back.
        const bool mapShown = mapPage && mapPage->isVisibleTo(this);
        view_ = new QGraphicsView(this);
        view_->setFrameShape(QFrame::NoFrame);
        view_->setBackgroundBrush(Qt::black);
        view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view_->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        auto* scene = new QGraphicsScene(view_);
        view_->setScene(scene);
        QWidget* pages[] = {aircraftPage, mapPage};
        for (int k = 0; k < 2; ++k) {
            if (!pages[k])
                continue;
            pages[k]->setParent(nullptr);  // a proxy takes only a widget of its own
            proxies_[k] = scene->addWidget(pages[k]);
        }
        view_->show();
        if (mapShown) {
            showMapPage();
        } else {
            showAircraftPage();
        }
    }
    if (!view_) {
        for (QWidget* p : {static_cast<QWidget*>(aircraftPage), static_cast<QWidget*>(mapPage)}) {
            if (!p)
                continue;
            p->move(static_cast<int>((area.width() - p->width()) / 2.0),
                    static_cast<int>((area.height() - p->height()) / 2.0));
        }
        return;
    }
    // The scene is the window in the pages' own units, each page centred in it.
    view_->setGeometry(rect());
    view_->setTransform(QTransform::fromScale(scale_, scale_));
    // Text and lines are drawn at the scaled size, so they stay sharp; a
    // picture is smoothed only at a fractional factor, and at a whole one
    // each pixel becomes a sharp square.
    view_->setRenderHint(QPainter::SmoothPixmapTransform, scale_ != std::floor(scale_));
    const QSizeF room(area.width() / scale_, area.height() / scale_);
    view_->setSceneRect(QRectF(QPointF(0, 0), room));
    for (QGraphicsProxyWidget* proxy : proxies_) {
        if (!proxy)
            continue;
        const QSizeF size = proxy->size();
        proxy->setPos((room.width() - size.width()) / 2.0, (room.height() - size.height()) / 2.0);
    }
}

void MainWindow::setLargestScale(double factor) {
    largestScale_ = factor;
    fitPages();
}

void MainWindow::showMapPage() {
    buildMapPage();
    aircraftPage->hide();
    mapPage->show();
    mapPage->repaint();
}

void MainWindow::showAircraftPage() {
    if (mapPage)
        mapPage->hide();
    aircraftPage->show();
    aircraftPage->repaint();
}

void MainWindow::showOtherPage() {
    if (!aircraftPage->isHidden()) {
        showMapPage();
    } else {
        showAircraftPage();
    }
}

void MainWindow::showReport() {
    showAircraftPage();
    aircraftPage->showReport();
}

void MainWindow::makeNewMap() {
    showMapPage();
    mapPage->makeNewMap();
}

QString MainWindow::launchRefusalText(const LaunchPlan& plan) {
    return CoreText(plan.why());
}

void MainWindow::launchGame() {
    LaunchPlan plan = LaunchGame(session_->folders(), qEnvironmentVariable("PATH").toStdString());
    if (plan.reason == LaunchPlan::Reason::NoGame) {
        // The status line says it; the map page has none, so a message too.
        aircraftPage->sayFailure(launchRefusalText(plan), gamedata::PathToUtf8(plan.program));
        if (mapPage && mapPage->isVisible())
            ShowMessage(this, tr("FLY!"), launchRefusalText(plan));
        return;
    }
    if (plan.reason != LaunchPlan::Reason::None) {
        ShowMessage(this, tr("FLY!"), launchRefusalText(plan));
        return;
    }
    QString why;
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

}  // namespace sortie::app
