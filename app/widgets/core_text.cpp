/*
 * Puts the core's English into the window's language. A Phrase is a tree: a node with a pattern is
 * translated and filled with its parts, which are worked out first in the same way, while a node
 * without one gives its text as it stands. Translation itself is a lookup of the English in the
 * installed translators under the context "CoreText". The lookup never reads kPhrases; the table
 * marks the literals for lupdate and lists them for callers. A phrase that is not in the
 * translation file does not fail but shows in English.
 */
#include "app/widgets/core_text.h"

#include <QCoreApplication>
#include <string>

namespace sortie::app {

namespace {

// Every phrase the core gives the window, once, so that lupdate finds them
// all; the core keeps its English for the mission file and sortie-cli.
constexpr const char* kPhrases[] = {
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
    // The sentences of the core: the status line, what a file is refused for,
    // what an opened mission file held that is not kept.
    QT_TRANSLATE_NOOP("CoreText", "%1 (offset %2)"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is %2 bytes long; only its first %3 are read"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a game folder and no game folder was chosen before"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a game folder: it holds none of %2, nor does its ZOT"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a game folder: there is no such folder"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is read-only"),
    QT_TRANSLATE_NOOP("CoreText", "%1. %2"),
    QT_TRANSLATE_NOOP("CoreText", "%1: %2"),
    QT_TRANSLATE_NOOP("CoreText", "%1; %2"),
    QT_TRANSLATE_NOOP("CoreText", "%1; drawn anew from the maps"),
    QT_TRANSLATE_NOOP("CoreText", "Nothing written: %1"),
    QT_TRANSLATE_NOOP("CoreText", "Opened %1"),
    QT_TRANSLATE_NOOP("CoreText", "Opened %1; not kept: %2"),
    QT_TRANSLATE_NOOP("CoreText", "Written %1"),
    QT_TRANSLATE_NOOP("CoreText", "\"%1\" was found in neither %2 nor %3"),
    QT_TRANSLATE_NOOP("CoreText", "air start"),
    QT_TRANSLATE_NOOP("CoreText", "byte %1 holds %2 (%3), which Sortie cannot choose; %4 is kept"),
    QT_TRANSLATE_NOOP("CoreText",
                      "byte %1 holds data that Sortie does not write; it will not be "
                      "kept"),
    QT_TRANSLATE_NOOP("CoreText",
                      "bytes %1\u2013%2 hold %3 (%4), which Sortie cannot choose; %5 "
                      "is kept"),
    QT_TRANSLATE_NOOP("CoreText",
                      "bytes %1\u2013%2 hold data that Sortie does not write; they "
                      "will not be kept"),
    QT_TRANSLATE_NOOP("CoreText", "cannot be read: %1"),
    QT_TRANSLATE_NOOP("CoreText", "cannot be written: %1"),
    // Cut after each dash: lupdate would read the dash's escape and the digit
    // after it as one character.
    QT_TRANSLATE_NOOP("CoreText",
                      "damaged: its CRC (bytes 1\u2013"
                      "4) does not match bytes 5\u2013"
                      "400"),
    QT_TRANSLATE_NOOP("CoreText", "file ends inside its 8-byte header"),
    QT_TRANSLATE_NOOP("CoreText", "file ends inside its offset table of %1 entries"),
    QT_TRANSLATE_NOOP("CoreText", "fixed byte"),
    QT_TRANSLATE_NOOP("CoreText", "is %1 bytes long; it must be %2 bytes"),
    QT_TRANSLATE_NOOP("CoreText", "is %1 bytes long; no game holds one longer than %2 bytes"),
    QT_TRANSLATE_NOOP("CoreText",
                      "is at least %1 bytes long; no game holds one longer than %2 "
                      "bytes"),
    QT_TRANSLATE_NOOP("CoreText", "is too large to read: %1 bytes do not fit in memory"),
    QT_TRANSLATE_NOOP("CoreText", "my aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "no such mission file"),
    QT_TRANSLATE_NOOP("CoreText", "not a mission file: it holds %1 bytes, a mission file 400"),
    QT_TRANSLATE_NOOP("CoreText", "number of aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "start"),
    QT_TRANSLATE_NOOP("CoreText", "the bitmap claims %1 colours at %2 bits a pixel"),
    QT_TRANSLATE_NOOP("CoreText", "the bitmap has %1 bits a pixel, which no bitmap has"),
    QT_TRANSLATE_NOOP("CoreText", "the bitmap has %1 planes, not 1"),
    QT_TRANSLATE_NOOP("CoreText",
                      "the bitmap holds %1 bytes of pixels, but %2 x %3 at %4 bits a "
                      "pixel take %5"),
    QT_TRANSLATE_NOOP("CoreText",
                      "the bitmap is compressed (method %1); the map is kept "
                      "uncompressed"),
    QT_TRANSLATE_NOOP("CoreText",
                      "the bitmap's header gives its size as %1 bytes, but the file is "
                      "%2 bytes"),
    QT_TRANSLATE_NOOP("CoreText", "the bitmap's info header has an unknown length of %1 bytes"),
    QT_TRANSLATE_NOOP("CoreText", "the bitmap's pixel rows start at byte %1, outside %2 to %3"),
    QT_TRANSLATE_NOOP("CoreText", "the folder %1 does not exist"),
    QT_TRANSLATE_NOOP("CoreText", "the folder %1 does not exist or cannot be reached (%2)"),
    QT_TRANSLATE_NOOP("CoreText", "the picture cannot be encoded"),
    QT_TRANSLATE_NOOP("CoreText",
                      "the picture is %1 bytes, shorter than a bitmap's headers (%2 "
                      "bytes)"),
    QT_TRANSLATE_NOOP("CoreText", "the picture is %1 x %2 pixels, not the map's %3 x %4"),
    QT_TRANSLATE_NOOP("CoreText", "the picture is not a bitmap (it does not start with \"BM\")"),
    QT_TRANSLATE_NOOP("CoreText", "the picture list has %1 lines; it needs %2"),
    QT_TRANSLATE_NOOP("CoreText", "the picture list is missing"),
    QT_TRANSLATE_NOOP("CoreText",
                      "Enter a file name without folders, for example MyNewMission.msn"),
    QT_TRANSLATE_NOOP("CoreText",
                      "Choose the game folder: the folder that holds eaw.exe, pnames.str, "
                      "targets.dat ..."),
    // The picture's description: what is pointed at and what a click does.
    QT_TRANSLATE_NOOP("CoreText",
                      "%1, choosing %2. Click or Enter: this aircraft for %2. Right click or "
                      "Shift+Enter: on to the next flight. Middle click or Ctrl+Enter: hide the "
                      "aircraft."),
    QT_TRANSLATE_NOOP("CoreText", "An empty place"),
    QT_TRANSLATE_NOOP("CoreText",
                      "%1: %2. Click or Enter: one plane more. Right click or Shift+Enter: "
                      "one plane less."),
    QT_TRANSLATE_NOOP("CoreText", "%1: %2. Click or Enter: the next choice."),
    QT_TRANSLATE_NOOP(
        "CoreText",
        "The aircraft and the options. Point at a part of the picture, or move over it with the "
        "arrow keys, to see its choices."),
    // A search that finds no target.
    QT_TRANSLATE_NOOP("CoreText", "No target\u2019s name holds \u201C%1\u201D"),
    // Why FLY! cannot start the game.
    QT_TRANSLATE_NOOP("CoreText",
                      "There is no eaw.exe in %1: the game cannot be started from here"),
    QT_TRANSLATE_NOOP("CoreText",
                      "The game could not be started: %1 is no Windows program, and this system "
                      "does not run it"),
    QT_TRANSLATE_NOOP("CoreText",
                      "The game is a Windows program; install wine to start it from here"),
    QT_TRANSLATE_NOOP("CoreText",
                      "The game is a 32-bit Windows program and this wine runs only 64-bit "
                      "programs; install 32-bit wine (on Debian: dpkg --add-architecture i386, "
                      "apt-get update, apt-get install wine32:i386)"),
    // The logbook: a flight logged, a report known, a logbook set aside.
    QT_TRANSLATE_NOOP("CoreText", "Flight of %1 logged in %2"),
    QT_TRANSLATE_NOOP("CoreText", "The report of %1 is in %2 already"),
    QT_TRANSLATE_NOOP("CoreText", "The report of %1 is older than the last flight of %2"),
    QT_TRANSLATE_NOOP("CoreText", "There is no %1 in %2"),
    QT_TRANSLATE_NOOP("CoreText", "its time of writing is out of the calendar's range"),
    QT_TRANSLATE_NOOP("CoreText", "%1; it is kept as it is, and flights are logged to %2"),
    QT_TRANSLATE_NOOP("CoreText", "holds %1 damaged logbooks; none of them is written"),
    QT_TRANSLATE_NOOP("CoreText", "is %1 bytes long; a logbook is at most %2 bytes"),
    QT_TRANSLATE_NOOP("CoreText",
                      "is not a logbook of Sortie: its first line is not the logbook's header"),
    QT_TRANSLATE_NOOP("CoreText", "line %1 has %2 fields; a flight has %3"),
    QT_TRANSLATE_NOOP("CoreText", "line %1: \"%2\" is not the date of a flight"),
    QT_TRANSLATE_NOOP("CoreText", "is not UTF-8 text"),
    QT_TRANSLATE_NOOP("CoreText", "a double quote inside a field that is not quoted"),
    QT_TRANSLATE_NOOP("CoreText", "a quoted field goes on after its closing quote"),
    QT_TRANSLATE_NOOP("CoreText", "a quoted field is never closed"),
    // The mission library's renaming and copying; the quick mission.
    QT_TRANSLATE_NOOP("CoreText", "%1 exists already"),
    QT_TRANSLATE_NOOP("CoreText", "Quick mission, seed %1"),
    // What stands where a file is read, said by its kind.
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a picture"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a folder, not a picture"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a named pipe, not a picture"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a device, not a picture"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a plain file"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a named pipe, not a plain file"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a folder"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is a file, not a folder"),
    QT_TRANSLATE_NOOP("CoreText", "%1 is not a folder"),
    QT_TRANSLATE_NOOP("CoreText",
                      "%1; the map is shown from memory and drawn anew at the next start"),
    // A pick past the end of its list.
    QT_TRANSLATE_NOOP("CoreText", "%1: %2 is none of them"),
    QT_TRANSLATE_NOOP("CoreText", "pnames.str holds aircraft 0 to %1"),
    QT_TRANSLATE_NOOP("CoreText", "pnames.str holds no aircraft"),
    QT_TRANSLATE_NOOP("CoreText", "targets.dat holds no records"),
    QT_TRANSLATE_NOOP("CoreText", "targets.dat holds records 0 to %1"),
    QT_TRANSLATE_NOOP("CoreText", "the aircraft %1 of %2"),
    QT_TRANSLATE_NOOP("CoreText", "the start-up aircraft %1 of %2"),
    QT_TRANSLATE_NOOP("CoreText", "the target %1"),
    QT_TRANSLATE_NOOP("CoreText", "the start-up target %1"),
    QT_TRANSLATE_NOOP("CoreText", "the home base %1"),
    QT_TRANSLATE_NOOP("CoreText", "the start-up home base %1"),
};

}  // namespace

// The span points into a constant array that lives as long as the program, so callers may keep it.
// Its length comes from the array, so a phrase added to the table is counted without a change
// here. The entries are the English sources, not translations; each must be passed through
// CoreText to get the window's text.
std::span<const char* const> CorePhrases() {
    return kPhrases;
}

// Works from the leaves up. Take the pattern "%1: %2" with the plain text "a.msn" as its first
// part and, as its second, the pattern "is %1 bytes long; it must be %2 bytes" with the plain
// texts "399" and "400". The second part is finished first, then put into the outer pattern, which
// gives "a.msn: is 399 bytes long; it must be 400 bytes" where there is no translation.
QString CoreText(const Phrase& phrase) {
    // An empty pattern marks plain text such as a file's name or a number. It is returned without
    // a lookup, so a name that happens to equal a phrase, say "Day", is not translated. Words that
    // are to be translated must therefore come as a pattern, even when they have no parts, as "air
    // start" does.
    if (phrase.pattern.empty())
        return QString::fromStdString(phrase.text);
    // Kept in the order of phrase.parts, since the patterns name their parts by number. A
    // translation may thus place %2 before %1, or use one twice, without a change here.
    std::vector<std::string> parts;
    parts.reserve(phrase.parts.size());
    // Calls this same overload, so a part may have parts of its own to any depth. The result goes
    // back to UTF-8, which is what toStdString gives and fromStdString expects, so dashes and
    // curly quotes come through unharmed.
    for (const Phrase& part : phrase.parts)
        parts.push_back(CoreText(part).toStdString());
    // The pattern has to be translated before it is filled. "Opened %1" is a key of the
    // translation; "Opened a.msn" is not, and looking up the filled sentence would leave it in
    // English. For a pattern without parts the list is empty and the translated pattern is the
    // whole sentence.
    return QString::fromStdString(FillPattern(CoreText(phrase.pattern).toStdString(), parts));
}

// The English is the key, and it must match its table entry to the last character: "Year" and
// "Year:" are two phrases, as are "My aircraft: " with its closing space and "my aircraft", and
// "Enemy #2  plane" has two spaces. Changing the wording in the core or in the table alone loses
// the translation without any error.
QString CoreText(std::string_view english) {
    // Empty text has no translation to look up; the result is a null QString, for which isEmpty()
    // holds.
    if (english.empty())
        return {};
    // translate() wants a string that ends in a zero byte, which a string_view does not promise. A
    // view of the first four characters of "Year:" would otherwise be read on to the colon and
    // find the other phrase. The copy has to stay alive until the call below returns.
    const std::string key(english);
    // The context must be the one given in the table's QT_TRANSLATE_NOOP lines. Here lupdate sees
    // only a variable, not the phrases, which is why they have to stand in the table as literals.
    // Without a match translate() returns the key itself, so a year such as "1943" passes through
    // unchanged. Nothing is cached: each call asks the translators installed at that moment, and
    // text fetched earlier does not change with the language.
    return QCoreApplication::translate("CoreText", key.c_str());
}

}  // namespace sortie::app
