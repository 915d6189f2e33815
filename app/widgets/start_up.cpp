#include "app/widgets/start_up.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDatabase>
#include <QScreen>
#include <cstdio>
#include <future>
#include <system_error>
#include <thread>

#include "app/logic/game_folder.h"
#include "app/widgets/built_in_pictures.h"
#include "app/widgets/command_line.h"
#include "app/widgets/core_text.h"
#include "app/widgets/messages.h"
#include "app/widgets/path_text.h"
#include "app/widgets/settings.h"
#include "app/widgets/translation.h"
#include "app/widgets/window_buffer.h"
#include "gamedata/game_data.h"
#include "gamedata/path_text.h"
#include "gamedata/platform.h"

namespace sortie::app {

namespace {

constexpr const char* kKeptGameFolderKey = "gameFolder";

}  // namespace

std::unique_ptr<MainWindow> StartProgram(const gamedata::GameFolders& folders, SplashWindow& splash,
                                         const StartUpFailure& failed,
                                         const std::optional<std::filesystem::path>& mission,
                                         bool mapPageLater) {
    // The game's files are read beside the splash's first paint, which is
    // mostly the window system's work; start-up takes them once the splash
    // is up.
    auto gameData =
        std::async(std::launch::async, [folders] { return gamedata::LoadGameData(folders); });
    splash.setWarning(SplashWindow::waitText());
    splash.showPainted();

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
            splash.setWarning(SplashWindow::progressText(n));
        }
    } progress{splash, {}};

    StartUpHooks hooks;
    hooks.terrainProgress = map::ProgressCallback::Of(progress);
    // A damaged MyWorld.bmp is drawn anew: stderr keeps the reason, and the
    // splash shows it until the tile count starts.
    hooks.terrainDamaged = [&splash](const Phrase& why) {
        const QString text = CoreText(why);
        std::fprintf(stderr, "sortie: %s\n", qPrintable(text));
        splash.setWarning(text);
    };
    hooks.terrainShown = [&splash] { splash.hide(); };
    hooks.gameData = [&gameData] { return gameData.get(); };
    auto session = Session::StartUp(folders, hooks);
    if (!session) {
        failed(CoreText(session.error().said()));
        return nullptr;
    }
    for (const Phrase& note : session.value()->terrainNotes()) {
        std::fprintf(stderr, "sortie: note: %s\n", qPrintable(CoreText(note)));
    }
    splash.hideForGood();
    QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size()
                                                    : QSize(1024, 768);
    auto window = std::make_unique<MainWindow>(std::move(session).value(), screen, mapPageLater);
    if (QScreen* primary = QGuiApplication::primaryScreen()) {
        // A new resolution or scaling: the window covers the screen again and
        // the pages are fitted and centred anew.
        QObject::connect(primary, &QScreen::geometryChanged, window.get(),
                         [w = window.get()](const QRect& now) {
                             w->setGeometry(QRect(QPoint(0, 0), now.size()));
                         });
    }
    if (window->mapPage ? !window->mapPage->showTerrain()
                        : !MapPageWidget::TerrainReadable(window->session())) {
        failed(QCoreApplication::translate(
                   "StartProgram",
                   "%1: not a picture that can be read; remove it, and the next start draws it "
                   "anew")
                   .arg(PathText(window->session().terrainMapPath())));
        return nullptr;
    }
    PrepareWindowBuffer(window.get());
    window->showNormal();
    QObject::connect(window->aircraftPage->picture, &PicturePanel::firstPainted, &splash,
                     &SplashWindow::releaseWindow, Qt::QueuedConnection);
    // Its widgets cost the first frame 2-3 ms, and the page is hidden.
    if (mapPageLater)
        QObject::connect(window->aircraftPage->picture, &PicturePanel::firstPainted, window.get(),
                         &MainWindow::buildMapPage, Qt::QueuedConnection);
    // A game folder that takes no file (a read-only mount) still works: why
    // the map was not saved is said once, and missions are written as ever.
    if (const Phrase& notSaved = window->session().terrainNotSaved(); !notSaved.empty())
        window->aircraftPage->statusLine->say(
            CoreText(notSaved), gamedata::PathToUtf8(window->session().terrainMapPath()), false);
    if (mission)
        window->openMission(*mission);
    return window;
}

QString AskForGameFolder(const QString& caption) {
    return QFileDialog::getExistingDirectory(nullptr, caption);
}

std::optional<std::filesystem::path> KeptGameFolder() {
    const QVariant kept = ProgramSettings().value(kKeptGameFolderKey);
#ifndef Q_OS_WIN
    // Kept as the name's bytes, which need be no UTF-8; a text is what an
    // older Sortie kept.
    if (kept.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = kept.toByteArray();
        if (bytes.isEmpty())
            return std::nullopt;
        return std::filesystem::path(bytes.toStdString());
    }
#endif
    const QString text = kept.toString();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    return PathFromText(text);
}

void KeepGameFolder(const std::filesystem::path& folder) {
    QSettings settings = ProgramSettings();
#ifdef Q_OS_WIN
    settings.setValue(kKeptGameFolderKey, PathText(folder));
#else
    settings.setValue(kKeptGameFolderKey, QByteArray::fromStdString(folder.native()));
#endif
    settings.sync();
}

QString GameFolderNeeded(const QString& complaint) {
    const QString needed = QCoreApplication::translate(
        "StartUp",
        "Sortie needs the folder of the game: it holds eaw.exe, targets.dat, pnames.str and "
        "the game's other files, or a ZOT folder with them. Choose it in the next window; "
        "Sortie keeps it for the next start.");
    return complaint.isEmpty() ? needed : complaint + "\n\n" + needed;
}

QString HowToStartLater() {
    return QCoreApplication::translate(
        "StartUp",
        "No game folder was chosen, so Sortie ends. To start later, start Sortie again and "
        "choose the game's folder, start it from within that folder, or name the folder: "
        "sortie GAMEDIR");
}

GameFolderSearch FindGameFolders(const std::optional<std::filesystem::path>& argument,
                                 const std::filesystem::path& currentDir, const FolderDialog& ask,
                                 const StartUpFailure& failed,
                                 const std::optional<std::filesystem::path>& mission,
                                 const StartUpNotice& tell) {
    GameFolderChoice choice = ChooseGameFolder({argument, currentDir, KeptGameFolder(), mission});
    if (choice.folder) {
        return {gamedata::ProgramFolders(*choice.folder), choice.keep(), false};
    }
    if (!ask) {
        failed(CoreText(choice.whyAsk));
        return {};
    }
    Phrase complaint = choice.complaint;
    // The dialog's title is cut short by many window systems: what it asks
    // for is said whole in a box first.
    if (tell)
        tell(GameFolderNeeded(complaint.empty() ? QString() : CoreText(complaint)));
    for (;;) {
        const QString picked = ask(CoreText(ChooseGameFolderCaption(complaint)));
        if (picked.isEmpty()) {
            if (tell)
                tell(HowToStartLater());
            return {std::nullopt, false, true};
        }
        const std::filesystem::path folder = PathFromText(picked);
        if (std::optional<Phrase> why = WhyNotAGameFolder(folder)) {
            complaint = *why;
            if (tell)
                tell(GameFolderNeeded(CoreText(complaint)));
            continue;
        }
        return {gamedata::ProgramFolders(folder), true, false};
    }
}

int RunProgram(int argc, char** argv, const std::function<void()>& started) {
    // --help and --version are answered before the application is made: it
    // would want a screen, and they need none.
    const std::vector<std::string> words = gamedata::platform::ProgramArguments(argc, argv);
    const CommandLine line = ParseProgramArguments(words);
    if (!line.error.isEmpty()) {
        std::fprintf(stderr, "sortie: %s\n", qPrintable(line.error));
        return 1;
    }
    if (line.help) {
        // The help in the language asked for needs its translation, which
        // needs an application, though not one with a screen.
        // Named "sortie", as the help without one names the program.
        int count = 1;
        char name[] = "sortie";
        char* names[] = {name, nullptr};
        QCoreApplication core(count, names);
        InstallTranslation(line.language);
        std::printf("%s", qPrintable(ParseProgramArguments(words).helpText));
        return 0;
    }
    if (line.version) {
        std::printf("sortie %s\n", SORTIE_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    if (started)
        started();
    // The title picture is decoded once beside the start-up, for the splash
    // first and then Image2's smoothed copy: decoded on the spot, the
    // splash's copy cost its first frame 3-5 ms.
    TitlePictureAhead title(
        {{SplashWindow::pictureSize(), Qt::FastTransformation},
         {AircraftPageWidget::picturePlace().size(), Qt::SmoothTransformation}});
    // Reading the system's fonts is the longest step before the first paint:
    // it runs beside the start-up, whose first text waits for it. Joined
    // before the application goes.
    std::jthread fonts([] { QFontDatabase::families(); });
    // The window speaks the language asked for, else the system's, where
    // Sortie has a translation; English otherwise.
    InstallTranslation(line.language);
    QGuiApplication::setDesktopFileName("sortie");
    QApplication::setWindowIcon(ProgramIcon());
    // Without a screen nobody could answer a dialog or close a box: stderr
    // says it.
    const bool screen = QGuiApplication::platformName() != "offscreen";
    SplashWindow splash;
    auto failed = [&splash, screen](const QString& message) {
        std::fprintf(stderr, "sortie: %s\n", qPrintable(message));
        if (screen) {
            ShowStartFailure(&splash, message);
        }
    };

    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) {
        here = ".";
    }
    GameFolderSearch search = FindGameFolders(
        line.gameDir, here, screen ? FolderDialog(&AskForGameFolder) : FolderDialog(), failed,
        line.mission,
        // No parent: the splash is not shown yet, and a box over a window
        // not shown may not be shown either.
        [](const QString& text) { ShowStartUpNotice(nullptr, text); });
    if (!search.folders) {
        if (search.cancelled) {
            std::fprintf(stderr, "sortie: no game folder was chosen\n");
        }
        return 1;
    }
    // The file is named from where the program started.
    std::optional<std::filesystem::path> mission = line.mission;
    if (mission && mission->is_relative())
        mission = here / *mission;
    auto window = StartProgram(*search.folders, splash, failed, mission, true);
    if (!window) {
        return 1;
    }
    window->setLargestScale(line.scale.value_or(kLargestScale));
    // Writing the settings waits for the disk: the folder is kept once the
    // first frame is up, or at the end for a window never painted.
    bool kept = !search.keep;
    const auto keep = [&kept, folder = search.folders->gameDir] {
        if (!kept) {
            kept = true;
            KeepGameFolder(folder);
        }
    };
    QObject::connect(window->aircraftPage->picture, &PicturePanel::firstPainted, window.get(), keep,
                     Qt::QueuedConnection);
    const int status = app.exec();
    keep();
    return status;
}

}  // namespace sortie::app
