// sortie-screenshot GAMEDIR OUT.png [--map] [--hover-row M] [--lang LANG]
//
// Starts Sortie in GAMEDIR as the program does, in English or in LANG, rests
// the pointer on an option row of the aircraft picture (or shows the map
// page), and saves the window.
#include <QApplication>
#include <QTest>
#include <cstdio>

#include "app/widgets/form_units.h"
#include "app/widgets/path_text.h"
#include "app/widgets/start_up.h"
#include "app/widgets/translation.h"
#include "gamedata/folders.h"

namespace {

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList words = QApplication::arguments();
    if (words.size() < 3) {
        std::fprintf(stderr,
                     "usage: sortie-screenshot GAMEDIR OUT.png [--map] [--hover-row M] "
                     "[--lang LANG]\n");
        return 2;
    }
    const bool map = words.contains("--map");
    int row = -1;
    if (int at = static_cast<int>(words.indexOf("--hover-row")); at > 0 && at + 1 < words.size())
        row = words[at + 1].toInt();
    // English unless asked: the picture does not follow the system's language.
    QString language = "en";
    if (int at = static_cast<int>(words.indexOf("--lang")); at > 0 && at + 1 < words.size())
        language = words[at + 1];
    if (language != "en" && !sortie::app::InstallTranslation(language)) {
        std::fprintf(stderr, "sortie-screenshot: no translation for %s\n", qPrintable(language));
        return 2;
    }

    sortie::app::SplashWindow splash;
    auto failed = [](const QString& message) {
        std::fprintf(stderr, "sortie-screenshot: %s\n", qPrintable(message));
    };
    const sortie::gamedata::GameFolders folders =
        sortie::gamedata::FoldersFor(sortie::app::PathFromText(words[1]));
    auto window = sortie::app::StartProgram(folders, splash, failed);
    if (!window)
        return 1;
    QTest::qWait(300);
    if (map) {
        window->showMapPage();
    } else if (row >= 0) {
        // The pointer rests in the option row's left half, clear of its caption.
        QWidget* picture = window->aircraftPage->picture;
        const QPoint at(sortie::app::Px(9600), sortie::app::Px(973.0 * row + 300));
        QTest::mouseMove(window->windowHandle(), picture->mapTo(window.get(), at));
    }
    QTest::qWait(300);
    if (!window->grab().save(words[2])) {
        std::fprintf(stderr, "sortie-screenshot: %s could not be written\n", qPrintable(words[2]));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return run(argc, argv);
}
