#include "app/widgets/core_text.h"

#include <QCoreApplication>
#include <string>

namespace sortie::app {

namespace {

// Every phrase the core gives the window, once, so that lupdate finds them
// all; the core keeps its English for the mission file and sortie-cli.
[[maybe_unused]] constexpr const char* kPhrases[] = {
    // The summary's labels (Label9).
    QT_TRANSLATE_NOOP("CoreText", "My aircraft: "),
    QT_TRANSLATE_NOOP("CoreText", "Number of aircraft: "),
    QT_TRANSLATE_NOOP("CoreText", "My support aircraft: "),
    QT_TRANSLATE_NOOP("CoreText", "Enemy aircraft: "),
    QT_TRANSLATE_NOOP("CoreText", "Enemy support aircraft: "),
    QT_TRANSLATE_NOOP("CoreText", "My current target: "),
    QT_TRANSLATE_NOOP("CoreText", "My home base: "),
    QT_TRANSLATE_NOOP("CoreText", "Year:"),
    QT_TRANSLATE_NOOP("CoreText", "Time of day: "),
    QT_TRANSLATE_NOOP("CoreText", "Weather: "),
    QT_TRANSLATE_NOOP("CoreText", "Mission type: "),
    QT_TRANSLATE_NOOP("CoreText", "Altitude: "),
    QT_TRANSLATE_NOOP("CoreText", "Formation size: "),
    QT_TRANSLATE_NOOP("CoreText", "Friendly skill: "),
    QT_TRANSLATE_NOOP("CoreText", "Enemy Activity: "),
    QT_TRANSLATE_NOOP("CoreText", "Enemy skill: "),
    QT_TRANSLATE_NOOP("CoreText", "AAA: "),
    QT_TRANSLATE_NOOP("CoreText", "Ground start"),
    QT_TRANSLATE_NOOP("CoreText", "Air start"),
    // The option rows' categories.
    QT_TRANSLATE_NOOP("CoreText", "Number of planes"),
    QT_TRANSLATE_NOOP("CoreText", "Year"),
    QT_TRANSLATE_NOOP("CoreText", "Time of day"),
    QT_TRANSLATE_NOOP("CoreText", "Weather"),
    QT_TRANSLATE_NOOP("CoreText", "Mission type"),
    QT_TRANSLATE_NOOP("CoreText", "Altitude"),
    QT_TRANSLATE_NOOP("CoreText", "Formation size"),
    QT_TRANSLATE_NOOP("CoreText", "Friendly skill"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy Activity"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy skill"),
    QT_TRANSLATE_NOOP("CoreText", "AAA"),
    // The options' captions (the years stay numbers).
    QT_TRANSLATE_NOOP("CoreText", "Random"),
    QT_TRANSLATE_NOOP("CoreText", "Dawn"),
    QT_TRANSLATE_NOOP("CoreText", "Day"),
    QT_TRANSLATE_NOOP("CoreText", "Dusk"),
    QT_TRANSLATE_NOOP("CoreText", "Night"),
    QT_TRANSLATE_NOOP("CoreText", "Clear"),
    QT_TRANSLATE_NOOP("CoreText", "Broken clouds"),
    QT_TRANSLATE_NOOP("CoreText", "Heavy cloud"),
    QT_TRANSLATE_NOOP("CoreText", "Overcast"),
    QT_TRANSLATE_NOOP("CoreText", "Escort"),
    QT_TRANSLATE_NOOP("CoreText", "Sweep"),
    QT_TRANSLATE_NOOP("CoreText", "Bomb"),
    QT_TRANSLATE_NOOP("CoreText", "Intercept"),
    QT_TRANSLATE_NOOP("CoreText", "Ground Attack"),
    QT_TRANSLATE_NOOP("CoreText", "Low"),
    QT_TRANSLATE_NOOP("CoreText", "Medium"),
    QT_TRANSLATE_NOOP("CoreText", "High"),
    QT_TRANSLATE_NOOP("CoreText", "Small"),
    QT_TRANSLATE_NOOP("CoreText", "Large"),
    QT_TRANSLATE_NOOP("CoreText", "Green"),
    QT_TRANSLATE_NOOP("CoreText", "Seasoned"),
    QT_TRANSLATE_NOOP("CoreText", "Expert"),
    // The flights (Label20) and what a cell adds for each (Label18).
    QT_TRANSLATE_NOOP("CoreText", "My Aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "My support aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy primary aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy secondary aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "My plane"),
    QT_TRANSLATE_NOOP("CoreText", "My support planes"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy #1 plane"),
    QT_TRANSLATE_NOOP("CoreText", "Enemy #2  plane"),
    // The nations (PNat).
    QT_TRANSLATE_NOOP("CoreText", "German"),
    QT_TRANSLATE_NOOP("CoreText", "British"),
    QT_TRANSLATE_NOOP("CoreText", "US"),
    // The last mission's report (Label22).
    QT_TRANSLATE_NOOP("CoreText", "MSN file filename"),
    QT_TRANSLATE_NOOP("CoreText", "THE RESULTS OF THE LAST MISSION"),
    QT_TRANSLATE_NOOP("CoreText", "Player's point score = "),
    QT_TRANSLATE_NOOP("CoreText", "Number of aircraft/ground objects destroyed = "),
    QT_TRANSLATE_NOOP("CoreText", "You survived OK"),
    QT_TRANSLATE_NOOP("CoreText", "You landed your plane"),
    QT_TRANSLATE_NOOP("CoreText", "You suffered damage"),
    QT_TRANSLATE_NOOP("CoreText", "You crashed your plane"),
    QT_TRANSLATE_NOOP("CoreText", "You were rescued on land"),
    QT_TRANSLATE_NOOP("CoreText", "You were rescued at sea"),
    QT_TRANSLATE_NOOP("CoreText", "You were killed"),
    QT_TRANSLATE_NOOP("CoreText", "You were captured"),
    QT_TRANSLATE_NOOP("CoreText", "Mission rating: TERRIBLE!"),
    QT_TRANSLATE_NOOP("CoreText", "Mission rating: POOR"),
    QT_TRANSLATE_NOOP("CoreText", "Mission rating: AVERAGE"),
    QT_TRANSLATE_NOOP("CoreText", "Mission rating: GOOD"),
    QT_TRANSLATE_NOOP("CoreText", "Mission rating: EXCEPTIONAL"),
    QT_TRANSLATE_NOOP("CoreText", "The mission is still in progress"),
    QT_TRANSLATE_NOOP("CoreText", "The mission was accomplished"),
    QT_TRANSLATE_NOOP("CoreText", "The mission failed"),
    QT_TRANSLATE_NOOP("CoreText", "Squadron kills: "),
    QT_TRANSLATE_NOOP("CoreText", "Squadron losses: "),
    QT_TRANSLATE_NOOP("CoreText", "Squadron ground targets hit: "),
    QT_TRANSLATE_NOOP("CoreText", "Congratulations! You are to be promoted"),
    QT_TRANSLATE_NOOP("CoreText", "Congratulations! You have been awarded a medal"),
    // The status line's labels.
    QT_TRANSLATE_NOOP("CoreText", "Written "),
    QT_TRANSLATE_NOOP("CoreText", "Nothing written: "),
    QT_TRANSLATE_NOOP("CoreText", "Opened "),
    QT_TRANSLATE_NOOP("CoreText", "; not kept:"),
    // Why FLY! cannot start the game.
    QT_TRANSLATE_NOOP("CoreText",
                      "The game is a Windows program; install wine to start it from here"),
    QT_TRANSLATE_NOOP("CoreText",
                      "The game is a 32-bit Windows program and this wine runs only 64-bit "
                      "programs; install 32-bit wine (on Debian: dpkg --add-architecture i386, "
                      "apt-get update, apt-get install wine32:i386)"),
};

}  // namespace

QString CoreText(std::string_view english) {
    if (english.empty())
        return {};
    const std::string key(english);
    return QCoreApplication::translate("CoreText", key.c_str());
}

}  // namespace sortie::app
