#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <system_error>

#include "app/widgets/main_window.h"
#include "gamedata/platform.h"

int main(int argc, char** argv) {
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
        std::printf("%s", qPrintable(line.helpText));
        return 0;
    }
    if (line.version) {
        std::printf("sortie %s\n", SORTIE_VERSION);
        return 0;
    }

    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName("sortie");
    QApplication::setWindowIcon(sortie::app::ProgramIcon());
    // Without a screen nobody could answer a dialog or close a box: stderr
    // says it.
    const bool screen = QGuiApplication::platformName() != "offscreen";
    sortie::app::SplashWindow splash;
    auto failed = [&splash, screen](const QString& message) {
        std::fprintf(stderr, "sortie: %s\n", qPrintable(message));
        if (screen) {
            QMessageBox::critical(&splash, "Sortie cannot start", message);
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
        failed);
    if (!search.folders) {
        if (search.cancelled) {
            std::fprintf(stderr, "sortie: no game folder was chosen\n");
        }
        return 1;
    }
    auto window = sortie::app::StartProgram(*search.folders, splash, failed);
    if (!window) {
        return 1;
    }
    if (search.keep) {
        sortie::app::KeepGameFolder(search.folders->gameDir);
    }
    return app.exec();
}
