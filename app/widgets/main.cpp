#include <QApplication>
#include <QFontDatabase>
#include <cstdio>
#include <exception>
#include <new>
#include <system_error>
#include <thread>

#include "app/widgets/main_window.h"
#include "app/widgets/translation.h"
#include "gamedata/platform.h"

namespace {

int run(int argc, char** argv) {
    // --help and --version are answered before the application is made: it
    // would want a screen, and they need none.
    QStringList words;
    for (const std::string& word : sortie::gamedata::platform::ProgramArguments(argc, argv)) {
        words << QString::fromStdString(word);
    }
    const sortie::app::CommandLine line = sortie::app::ParseCommandLine(words);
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
        sortie::app::InstallTranslation(line.language);
        std::printf("%s", qPrintable(sortie::app::ParseCommandLine(words).helpText));
        return 0;
    }
    if (line.version) {
        std::printf("sortie %s\n", SORTIE_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    // Reading the system's fonts is the longest step before the first paint:
    // it runs beside the start-up, whose first text waits for it. Joined
    // before the application goes.
    std::jthread fonts([] { QFontDatabase::families(); });
    // The window speaks the language asked for, else the system's, where
    // Sortie has a translation; English otherwise.
    sortie::app::InstallTranslation(line.language);
    QGuiApplication::setDesktopFileName("sortie");
    QApplication::setWindowIcon(sortie::app::ProgramIcon());
    // Without a screen nobody could answer a dialog or close a box: stderr
    // says it.
    const bool screen = QGuiApplication::platformName() != "offscreen";
    sortie::app::SplashWindow splash;
    auto failed = [&splash, screen](const QString& message) {
        std::fprintf(stderr, "sortie: %s\n", qPrintable(message));
        if (screen) {
            sortie::app::ShowStartFailure(&splash, message);
        }
    };

    std::error_code ec;
    std::filesystem::path here = std::filesystem::current_path(ec);
    if (ec) {
        here = ".";
    }
    sortie::app::GameFolderSearch search = sortie::app::FindGameFolders(
        line.gameDir, here,
        screen ? sortie::app::FolderDialog(&sortie::app::AskForGameFolder)
               : sortie::app::FolderDialog(),
        failed, line.mission);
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
    auto window = sortie::app::StartProgram(*search.folders, splash, failed, mission);
    if (!window) {
        return 1;
    }
    if (search.keep) {
        sortie::app::KeepGameFolder(search.folders->gameDir);
    }
    return app.exec();
}

}  // namespace

int main(int argc, char** argv) {
    // The core reports its failures as values; what is thrown all the same
    // (memory, the file system's own exceptions, from start-up or a click)
    // ends the program with a line that says so rather than an abort.
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr,
                     "sortie: stopped: memory ran out while reading the game's files (one of "
                     "them is too large)\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sortie: stopped while running: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sortie: stopped by an unknown failure\n");
    }
    return 1;
}
