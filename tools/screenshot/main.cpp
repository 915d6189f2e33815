// sortie-screenshot GAMEDIR OUT.png [--map [--search TEXT]] [--hover-row M]
//                   [--hover-cell N] [--lang LANG]
//
// Starts Sortie in GAMEDIR as the program does, in English or in LANG, rests
// the pointer on an option row or an aircraft cell of the aircraft picture
// (or shows the map page, with TEXT typed into its search), and saves the
// window.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "app/logic/zones.h"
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
                     "usage: sortie-screenshot GAMEDIR OUT.png [--map [--search TEXT]] "
                     "[--hover-row M] [--hover-cell N] [--lang LANG]\n");
        return 2;
    }
    const bool map = words.contains("--map");
    auto value = [&words](const char* option) -> QString {
        const qsizetype at = words.indexOf(option);
        return at > 0 && at + 1 < words.size() ? words[at + 1] : QString();
    };
    const int row = value("--hover-row").isEmpty() ? -1 : value("--hover-row").toInt();
    const int cell = value("--hover-cell").isEmpty() ? -1 : value("--hover-cell").toInt();
    const QString search = value("--search");
    // English unless asked: the picture does not follow the system's language.
    QString language = "en";
    if (!value("--lang").isEmpty())
        language = value("--lang");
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
        if (!search.isEmpty()) {
            // A screen with no window manager makes no window active itself.
            QApplication::setActiveWindow(window.get());
            QLineEdit* box = window->mapPage->targetSearch;
            box->setFocus();
            QTest::keyClicks(box, search);
        }
    } else if (cell >= 0) {
        // The pointer rests in the middle of the aircraft cell.
        QWidget* picture = window->aircraftPage->picture;
        const sortie::app::ZonePoint centre = sortie::app::ZoneCentre(
            sortie::app::ZoneMetrics{}, {sortie::app::ZoneKind::AircraftCell, cell});
        const QPoint at(sortie::app::Px(centre.x), sortie::app::Px(centre.y));
        QTest::mouseMove(window->windowHandle(), picture->mapTo(window.get(), at));
    } else if (row >= 0) {
        // The pointer rests in the option row's left half, clear of its caption.
        QWidget* picture = window->aircraftPage->picture;
        const QPoint at(sortie::app::Px(9600), sortie::app::Px(973.0 * row + 300));
        QTest::mouseMove(window->windowHandle(), picture->mapTo(window.get(), at));
    }
    QTest::qWait(300);
    // The screen, not the window alone, so that a list dropped below the
    // search box, a window of its own, is in the picture too.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QPixmap shot = screen ? screen->grabWindow(0, window->x(), window->y(), window->width(),
                                                     window->height())
                                : window->grab();
    if (!shot.save(words[2])) {
        std::fprintf(stderr, "sortie-screenshot: %s could not be written\n", qPrintable(words[2]));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return run(argc, argv);
}
