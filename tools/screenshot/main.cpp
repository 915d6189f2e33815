// sortie-screenshot GAMEDIR OUT.png [--map [--search TEXT]] [--hover-row M]
//                   [--hover-cell N] [--logbook] [--lang LANG]
//
// Starts Sortie in GAMEDIR as the program does, in English or in LANG, rests
// the pointer on an option row or an aircraft cell of the aircraft picture
// (or shows the map page, with TEXT typed into its search), and saves the
// window. With --logbook it first flies a short career of quick missions
// (each report written as the game writes results.txt, a day apart) and
// saves the logbook's window instead.
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/logic/zones.h"
#include "app/widgets/form_units.h"
#include "app/widgets/path_text.h"
#include "app/widgets/start_up.h"
#include "app/widgets/translation.h"
#include "gamedata/folders.h"
#include "gamedata/results_report.h"

namespace {

// Eight flights of one pilot: score, destroyed, fate, rating and outcome,
// the squadron's kills, losses and ground hits, promotion and medal.
struct DemoFlight {
    const char* title;
    const char* lines;
};
constexpr DemoFlight kCareer[] = {
    {"First light", "350\r\n1\r\n1\r\n2\r\n1\r\n\r\n4\r\n1\r\n0\r\n-1\r\n-1\r\n"},
    {"Channel sweep", "-50\r\n0\r\n2\r\n1\r\n2\r\n\r\n1\r\n3\r\n0\r\n-1\r\n-1\r\n"},
    {"Escort to Lille", "900\r\n2\r\n1\r\n3\r\n1\r\n\r\n6\r\n0\r\n2\r\n-1\r\n-1\r\n"},
    {"Dusk patrol", "600\r\n1\r\n0\r\n2\r\n1\r\n\r\n3\r\n1\r\n0\r\n2\r\n-1\r\n"},
    {"Rhubarb", "1500\r\n4\r\n1\r\n4\r\n1\r\n\r\n9\r\n0\r\n5\r\n-1\r\n1\r\n"},
    {"Bad weather", "120\r\n0\r\n4\r\n1\r\n2\r\n\r\n2\r\n2\r\n1\r\n-1\r\n-1\r\n"},
    {"Big wing", "1100\r\n3\r\n1\r\n3\r\n1\r\n\r\n12\r\n2\r\n0\r\n3\r\n-1\r\n"},
    {"Dawn raid", "800\r\n2\r\n1\r\n3\r\n1\r\n\r\n5\r\n1\r\n3\r\n-1\r\n-1\r\n"},
};

bool FlyCareer(sortie::app::MainWindow& window, const std::filesystem::path& gameDir) {
    namespace fs = std::filesystem;
    const auto start = fs::file_time_type::clock::now() - std::chrono::hours(24 * 9);
    std::uint32_t seed = 1940;
    int day = 0;
    for (const DemoFlight& flight : kCareer) {
        window.aircraftPage->quickMission(seed++);
        window.aircraftPage->title->setText(flight.title);
        window.aircraftPage->fileName->setText(QString("Career %1.msn").arg(day + 1));
        if (!window.session().makeMission().written)
            return false;
        const fs::path results = gameDir / std::string(sortie::gamedata::kResultsFileName);
        std::ofstream(results, std::ios::binary) << flight.lines;
        fs::last_write_time(results, start + std::chrono::hours(24 * day++ + 19));
        window.logFlight(sortie::gamedata::LogWhen::Changed);
    }
    return true;
}

int run(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList words = QApplication::arguments();
    if (words.size() < 3) {
        std::fprintf(stderr,
                     "usage: sortie-screenshot GAMEDIR OUT.png [--map [--search TEXT]] "
                     "[--hover-row M] [--hover-cell N] [--logbook] [--lang LANG]\n");
        return 2;
    }
    const bool map = words.contains("--map");
    const bool logbook = words.contains("--logbook");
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
    // The career is the logbook's only one: the demo's own report is not
    // there to be caught at start-up.
    if (logbook)
        std::filesystem::remove(folders.gameDir / std::string(sortie::gamedata::kResultsFileName));
    auto window = sortie::app::StartProgram(folders, splash, failed);
    if (!window)
        return 1;
    QTest::qWait(300);
    if (logbook) {
        if (!FlyCareer(*window, folders.gameDir)) {
            std::fprintf(stderr, "sortie-screenshot: the career's missions could not be made\n");
            return 1;
        }
        window->showLogbook();
        QTest::qWait(300);
        if (!window->logbookWindow()->grab().save(words[2])) {
            std::fprintf(stderr, "sortie-screenshot: %s could not be written\n",
                         qPrintable(words[2]));
            return 1;
        }
        return 0;
    }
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
    const QPixmap shot =
        screen ? screen->grabWindow(0, window->x(), window->y(), window->width(), window->height())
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
