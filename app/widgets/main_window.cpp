#include "app/widgets/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>

#include "app/logic/game_launch.h"
#include "app/widgets/form_units.h"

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

// A path as Qt takes it: the system's own characters on Windows, the bytes of
// the name decoded as Qt decodes file names elsewhere.
QString PathText(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

// Starts one way beside the program, without waiting for it.
bool StartDetached(const LaunchCommand& way) {
    QProcess process;
    process.setProgram(PathText(way.program));
    QStringList arguments;
    for (const auto& a : way.arguments)
        arguments << QString::fromStdString(a);
    process.setArguments(arguments);
    process.setWorkingDirectory(PathText(way.workingDirectory));
#ifdef Q_OS_WIN
    // The game starts minimised and active (SW_SHOWMINIMIZED): it has the
    // keyboard at once and takes the screen itself.
    process.setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* args) {
        args->startupInfo->dwFlags |= STARTF_USESHOWWINDOW;
        args->startupInfo->wShowWindow = static_cast<WORD>(SW_SHOWMINIMIZED);
    });
#endif
    return process.startDetached();
}

}  // namespace

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
    // Does not block: the program goes on while the message is shown.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString MainWindow::Caption() {
    return "ZOT" + QString(85, ' ') + "Skyquill";
}

MainWindow::MainWindow(std::unique_ptr<Session> session, QSize screen)
    : QWidget(nullptr, Qt::FramelessWindowHint), session_(std::move(session)) {
    setObjectName("Form1");
    setWindowTitle(Caption());
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setGeometry(QRect(QPoint(0, 0), screen));

    Frame2 = new AircraftPageWidget(*session_, this);
    Frame4 = new MapPageWidget(*session_, this);
    // Centred as computed; a page larger than the screen hangs over its edges.
    for (QWidget* page : {static_cast<QWidget*>(Frame2), static_cast<QWidget*>(Frame4)}) {
        page->move(static_cast<int>((screen.width() - page->width()) / 2.0),
                   static_cast<int>((screen.height() - page->height()) / 2.0));
    }

    connect(Frame2, &AircraftPageWidget::mapPageWanted, this, &MainWindow::showMapPage);
    connect(Frame4, &MapPageWidget::aircraftPageWanted, this, &MainWindow::showAircraftPage);
    connect(Frame2, &AircraftPageWidget::flyWanted, this, &MainWindow::launchGame);
    connect(Frame4, &MapPageWidget::flyWanted, this, &MainWindow::launchGame);
    // "END" and "EXIT" end the program at once, the hidden splash window with it.
    connect(Frame2, &AircraftPageWidget::exitWanted, qApp, &QApplication::quit);
    connect(Frame4, &MapPageWidget::exitWanted, qApp, &QApplication::quit);
    connect(Frame4, &MapPageWidget::missionChanged, this,
            [this] { Frame2->updateUi({.aircraftCells = kAllAircraftCells, .summary = true}); });

    showMapPage();
    showAircraftPage();
}

void MainWindow::showMapPage() {
    Frame2->hide();
    Frame4->show();
    Frame4->repaint();
}

void MainWindow::showAircraftPage() {
    Frame4->hide();
    Frame2->show();
    Frame2->repaint();
}

void MainWindow::launchGame() {
    LaunchPlan plan = LaunchGame(session_->folders(), qEnvironmentVariable("PATH").toStdString());
    if (!plan.whyNot.empty()) {
        ShowMessage(this, "FLY!", QString::fromStdString(plan.whyNot));
        return;
    }
    for (const LaunchCommand& way : plan.ways) {
        if (StartDetached(way)) {
            return;
        }
    }
    if (!plan.ways.empty()) {
        ShowMessage(this, "FLY!",
                    QString::fromStdString(std::string(kNotAProgram)) +
                        PathText(plan.ways.front().program));
    }
}

std::unique_ptr<MainWindow> StartProgram(const gamedata::GameFolders& folders, SplashWindow& splash,
                                         const StartUpFailure& failed) {
    splash.showMaximized();
    splash.setWarning(SplashWindow::kWaitText);

    // The tile count repaints at most about 60 times a second; the last tile
    // is always shown.
    struct Progress {
        SplashWindow& splash;
        QElapsedTimer clock;
        void operator()(int n) {
            if ((n & 1023) != 0 && n != map::world::kTiles)
                return;
            if (n != map::world::kTiles && clock.isValid() && clock.elapsed() < 16)
                return;
            clock.start();
            splash.setWarning(QString::fromStdString(map::ProgressText(n)));
        }
    } progress{splash, {}};

    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(progress);
    hooks.terrainShown = [&splash] { splash.hide(); };
    auto session = Session::StartUp(folders, hooks);
    if (!session) {
        failed(QString::fromStdString(session.error().describe()));
        return nullptr;
    }
    splash.hide();
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                    : QSize(1024, 768);
    auto window = std::make_unique<MainWindow>(std::move(session).value(), screen);
    if (!window->Frame4->showTerrain()) {
        failed(QString::fromStdString(window->session().terrainMapPath().string()) +
               ": not a picture that can be read; remove it, and the next start draws it anew");
        return nullptr;
    }
    window->showNormal();
    return window;
}

}  // namespace sortie::app
