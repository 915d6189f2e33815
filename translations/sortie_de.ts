<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutBox</name>
    <message>
        <source>Sortie %1

Builds single missions for the flight simulation eaw.exe.

Free software under the MIT licence (the file LICENSE).

The game folder in use:
%2</source>
        <translation>Sortie %1

Baut einzelne Einsätze für die Flugsimulation eaw.exe.

Freie Software unter der MIT-Lizenz (die Datei LICENSE).

Der Spielordner in Gebrauch:
%2</translation>
    </message>
    <message>
        <source>About Sortie</source>
        <translation>Über Sortie</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>About Sortie: its version, licence and game folder.</source>
        <translation>Über Sortie: Version, Lizenz und Spielordner.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Builds single missions for the flight simulation eaw.exe. The game folder is GAMEDIR, else the current folder when it holds the game&apos;s files, else the folder chosen last time, else the one chosen in a folder dialog.</source>
        <translation>Erstellt Einzeleinsätze für die Flugsimulation eaw.exe. Der Spielordner ist GAMEDIR, sonst der aktuelle Ordner, wenn er die Dateien des Spiels enthält, sonst der zuletzt gewählte Ordner, sonst der in einem Ordnerdialog gewählte.</translation>
    </message>
    <message>
        <source>Displays this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Displays the version and ends.</source>
        <translation>Zeigt die Version und endet.</translation>
    </message>
    <message>
        <source>Opens the mission file FILE.msn; without GAMEDIR, a file in a Savedata folder names the game folder above it.</source>
        <translation>Öffnet die Einsatzdatei FILE.msn; ohne GAMEDIR bestimmt eine Datei in einem Savedata-Ordner den Spielordner darüber.</translation>
    </message>
    <message>
        <source>The window&apos;s language: de for German, en for English; without it, the system&apos;s language.</source>
        <translation>Die Sprache des Fensters: de für Deutsch, en für Englisch; ohne Angabe die Sprache des Systems.</translation>
    </message>
    <message>
        <source>The game folder, which holds eaw.exe, pnames.str, targets.dat ...</source>
        <translation>Der Spielordner, der eaw.exe, pnames.str, targets.dat ... enthält</translation>
    </message>
    <message>
        <source>one game folder at most, not %1</source>
        <translation>höchstens ein Spielordner, nicht %1</translation>
    </message>
    <message>
        <source>Shows the pages at most FACTOR times their size, smaller only where the screen is; 1 keeps them 1:1. Without it, they fill as much of the screen as they can.</source>
        <translation>Zeigt die Seiten höchstens FACTOR-mal so groß, kleiner nur, wo der Bildschirm es verlangt; 1 zeigt sie 1:1. Ohne die Option füllen sie den Bildschirm, so weit sie können.</translation>
    </message>
    <message>
        <source>--scale takes a factor from 0.25 to 8, such as 1, 1.5 or 2, not %1</source>
        <translation>--scale nimmt einen Faktor von 0,25 bis 8, etwa 1, 1,5 oder 2, nicht %1</translation>
    </message>
</context>
<context>
    <name>CoreText</name>
    <message>
        <source>My aircraft: </source>
        <translation>Mein Flugzeug: </translation>
    </message>
    <message>
        <source>Number of aircraft: </source>
        <translation>Anzahl Flugzeuge: </translation>
    </message>
    <message>
        <source>My support aircraft: </source>
        <translation>Meine Begleitflugzeuge: </translation>
    </message>
    <message>
        <source>Enemy aircraft: </source>
        <translation>Feindflugzeuge: </translation>
    </message>
    <message>
        <source>Enemy support aircraft: </source>
        <translation>Feindliche Begleitflugzeuge: </translation>
    </message>
    <message>
        <source>My current target: </source>
        <translation>Mein Ziel: </translation>
    </message>
    <message>
        <source>My home base: </source>
        <translation>Mein Heimatflugplatz: </translation>
    </message>
    <message>
        <source>Year:</source>
        <translation>Jahr:</translation>
    </message>
    <message>
        <source>Time of day: </source>
        <translation>Tageszeit: </translation>
    </message>
    <message>
        <source>Weather: </source>
        <translation>Wetter: </translation>
    </message>
    <message>
        <source>Mission type: </source>
        <translation>Einsatzart: </translation>
    </message>
    <message>
        <source>Altitude: </source>
        <translation>Flughöhe: </translation>
    </message>
    <message>
        <source>Formation size: </source>
        <translation>Verbandsgröße: </translation>
    </message>
    <message>
        <source>Friendly skill: </source>
        <translation>Eigenes Können: </translation>
    </message>
    <message>
        <source>Enemy Activity: </source>
        <translation>Feindaktivität: </translation>
    </message>
    <message>
        <source>Enemy skill: </source>
        <translation>Feindliches Können: </translation>
    </message>
    <message>
        <source>AAA: </source>
        <translation>Flak: </translation>
    </message>
    <message>
        <source>Ground start</source>
        <translation>Start am Boden</translation>
    </message>
    <message>
        <source>Air start</source>
        <translation>Start in der Luft</translation>
    </message>
    <message>
        <source>Number of planes</source>
        <translation>Anzahl Flugzeuge</translation>
    </message>
    <message>
        <source>Year</source>
        <translation>Jahr</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Tageszeit</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation>Wetter</translation>
    </message>
    <message>
        <source>Mission type</source>
        <translation>Einsatzart</translation>
    </message>
    <message>
        <source>Altitude</source>
        <translation>Flughöhe</translation>
    </message>
    <message>
        <source>Formation size</source>
        <translation>Verbandsgröße</translation>
    </message>
    <message>
        <source>Friendly skill</source>
        <translation>Eigenes Können</translation>
    </message>
    <message>
        <source>Enemy Activity</source>
        <translation>Feindaktivität</translation>
    </message>
    <message>
        <source>Enemy skill</source>
        <translation>Feindliches Können</translation>
    </message>
    <message>
        <source>AAA</source>
        <translation>Flak</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Dawn</source>
        <translation>Morgengrauen</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Dusk</source>
        <translation>Abenddämmerung</translation>
    </message>
    <message>
        <source>Night</source>
        <translation>Nacht</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Klar</translation>
    </message>
    <message>
        <source>Broken clouds</source>
        <translation>Aufgelockert</translation>
    </message>
    <message>
        <source>Heavy cloud</source>
        <translation>Stark bewölkt</translation>
    </message>
    <message>
        <source>Overcast</source>
        <translation>Bedeckt</translation>
    </message>
    <message>
        <source>Escort</source>
        <translation>Begleitschutz</translation>
    </message>
    <message>
        <source>Sweep</source>
        <translation>Jagdvorstoß</translation>
    </message>
    <message>
        <source>Bomb</source>
        <translation>Bombenangriff</translation>
    </message>
    <message>
        <source>Intercept</source>
        <translation>Abfangen</translation>
    </message>
    <message>
        <source>Ground Attack</source>
        <translation>Tiefangriff</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>High</source>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Small</source>
        <translation>Klein</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Unerfahren</translation>
    </message>
    <message>
        <source>Seasoned</source>
        <translation>Erfahren</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Experte</translation>
    </message>
    <message>
        <source>My Aircraft</source>
        <translation>Mein Flugzeug</translation>
    </message>
    <message>
        <source>My support aircraft</source>
        <translation>Meine Begleitflugzeuge</translation>
    </message>
    <message>
        <source>Enemy primary aircraft</source>
        <translation>Feindflugzeug, erstes</translation>
    </message>
    <message>
        <source>Enemy secondary aircraft</source>
        <translation>Feindflugzeug, zweites</translation>
    </message>
    <message>
        <source>My plane</source>
        <translation>Mein Flugzeug</translation>
    </message>
    <message>
        <source>My support planes</source>
        <translation>Meine Begleiter</translation>
    </message>
    <message>
        <source>Enemy #1 plane</source>
        <translation>Feind Nr. 1</translation>
    </message>
    <message>
        <source>Enemy #2  plane</source>
        <translation>Feind Nr. 2</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>British</source>
        <translation>Britisch</translation>
    </message>
    <message>
        <source>US</source>
        <translation>US</translation>
    </message>
    <message>
        <source>MSN file filename</source>
        <translation>MSN-Dateiname</translation>
    </message>
    <message>
        <source>THE RESULTS OF THE LAST MISSION</source>
        <translation>DIE ERGEBNISSE DES LETZTEN EINSATZES</translation>
    </message>
    <message>
        <source>Player&apos;s point score = </source>
        <translation>Punkte des Spielers = </translation>
    </message>
    <message>
        <source>Number of aircraft/ground objects destroyed = </source>
        <translation>Zerstörte Flugzeuge/Bodenziele = </translation>
    </message>
    <message>
        <source>You survived OK</source>
        <translation>Sie haben unversehrt überlebt</translation>
    </message>
    <message>
        <source>You landed your plane</source>
        <translation>Sie sind gelandet</translation>
    </message>
    <message>
        <source>You suffered damage</source>
        <translation>Sie wurden beschädigt</translation>
    </message>
    <message>
        <source>You crashed your plane</source>
        <translation>Sie sind abgestürzt</translation>
    </message>
    <message>
        <source>You were rescued on land</source>
        <translation>Sie wurden an Land gerettet</translation>
    </message>
    <message>
        <source>You were rescued at sea</source>
        <translation>Sie wurden auf See gerettet</translation>
    </message>
    <message>
        <source>You were killed</source>
        <translation>Sie sind gefallen</translation>
    </message>
    <message>
        <source>You were captured</source>
        <translation>Sie gerieten in Gefangenschaft</translation>
    </message>
    <message>
        <source>Mission rating: TERRIBLE!</source>
        <translation>Einsatzbewertung: SCHRECKLICH!</translation>
    </message>
    <message>
        <source>Mission rating: POOR</source>
        <translation>Einsatzbewertung: SCHLECHT</translation>
    </message>
    <message>
        <source>Mission rating: AVERAGE</source>
        <translation>Einsatzbewertung: DURCHSCHNITTLICH</translation>
    </message>
    <message>
        <source>Mission rating: GOOD</source>
        <translation>Einsatzbewertung: GUT</translation>
    </message>
    <message>
        <source>Mission rating: EXCEPTIONAL</source>
        <translation>Einsatzbewertung: HERVORRAGEND</translation>
    </message>
    <message>
        <source>The mission is still in progress</source>
        <translation>Der Einsatz läuft noch</translation>
    </message>
    <message>
        <source>The mission was accomplished</source>
        <translation>Der Einsatz wurde erfüllt</translation>
    </message>
    <message>
        <source>The mission failed</source>
        <translation>Der Einsatz ist gescheitert</translation>
    </message>
    <message>
        <source>Squadron kills: </source>
        <translation>Abschüsse der Staffel: </translation>
    </message>
    <message>
        <source>Squadron losses: </source>
        <translation>Verluste der Staffel: </translation>
    </message>
    <message>
        <source>Squadron ground targets hit: </source>
        <translation>Getroffene Bodenziele der Staffel: </translation>
    </message>
    <message>
        <source>Congratulations! You are to be promoted</source>
        <translation>Glückwunsch! Sie werden befördert</translation>
    </message>
    <message>
        <source>Congratulations! You have been awarded a medal</source>
        <translation>Glückwunsch! Ihnen wurde ein Orden verliehen</translation>
    </message>
    <message>
        <source>The game is a Windows program; install wine to start it from here</source>
        <translation>Das Spiel ist ein Windows-Programm; installieren Sie wine, um es von hier zu starten</translation>
    </message>
    <message>
        <source>The game is a 32-bit Windows program and this wine runs only 64-bit programs; install 32-bit wine (on Debian: dpkg --add-architecture i386, apt-get update, apt-get install wine32:i386)</source>
        <translation>Das Spiel ist ein 32-Bit-Windows-Programm, und dieses wine führt nur 64-Bit-Programme aus; installieren Sie 32-Bit-wine (unter Debian: dpkg --add-architecture i386, apt-get update, apt-get install wine32:i386)</translation>
    </message>
    <message>
        <source>%1 (offset %2)</source>
        <translation>%1 (Offset %2)</translation>
    </message>
    <message>
        <source>%1 is %2 bytes long; only its first %3 are read</source>
        <translation>%1 ist %2 Bytes lang; nur die ersten %3 werden gelesen</translation>
    </message>
    <message>
        <source>%1 is not a game folder and no game folder was chosen before</source>
        <translation>%1 ist kein Spielordner, und bisher wurde kein Spielordner gewählt</translation>
    </message>
    <message>
        <source>%1 is not a game folder: it holds none of %2, nor does its ZOT</source>
        <translation>%1 ist kein Spielordner: Weder er noch sein ZOT enthält eine der Dateien %2</translation>
    </message>
    <message>
        <source>%1 is not a game folder: there is no such folder</source>
        <translation>%1 ist kein Spielordner: Diesen Ordner gibt es nicht</translation>
    </message>
    <message>
        <source>%1 is read-only</source>
        <translation>%1 ist schreibgeschützt</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>%1; drawn anew from the maps</source>
        <translation>%1; sie wird neu aus den Karten gezeichnet</translation>
    </message>
    <message>
        <source>Nothing written: %1</source>
        <translation>Nichts geschrieben: %1</translation>
    </message>
    <message>
        <source>Opened %1</source>
        <translation>Geöffnet: %1</translation>
    </message>
    <message>
        <source>Opened %1; not kept: %2</source>
        <translation>Geöffnet: %1; nicht übernommen: %2</translation>
    </message>
    <message>
        <source>Written %1</source>
        <translation>Geschrieben: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was found in neither %2 nor %3</source>
        <translation>„%1“ wurde weder in %2 noch in %3 gefunden</translation>
    </message>
    <message>
        <source>air start</source>
        <translation>Start in der Luft</translation>
    </message>
    <message>
        <source>byte %1 holds %2 (%3), which Sortie cannot choose; %4 is kept</source>
        <translation>Byte %1 enthält %2 (%3), was Sortie nicht wählen kann; es bleibt bei %4</translation>
    </message>
    <message>
        <source>byte %1 holds data that Sortie does not write; it will not be kept</source>
        <translation>Byte %1 enthält Daten, die Sortie nicht schreibt; sie werden nicht übernommen</translation>
    </message>
    <message>
        <source>bytes %1–%2 hold %3 (%4), which Sortie cannot choose; %5 is kept</source>
        <translation>Bytes %1–%2 enthalten %3 (%4), was Sortie nicht wählen kann; es bleibt bei %5</translation>
    </message>
    <message>
        <source>bytes %1–%2 hold data that Sortie does not write; they will not be kept</source>
        <translation>Bytes %1–%2 enthalten Daten, die Sortie nicht schreibt; sie werden nicht übernommen</translation>
    </message>
    <message>
        <source>cannot be read: %1</source>
        <translation>kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>cannot be written: %1</source>
        <translation>kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>file ends inside its 8-byte header</source>
        <translation>die Datei endet in ihrem 8 Byte langen Kopf</translation>
    </message>
    <message>
        <source>file ends inside its offset table of %1 entries</source>
        <translation>die Datei endet in ihrer Offset-Tabelle mit %1 Einträgen</translation>
    </message>
    <message>
        <source>fixed byte</source>
        <translation>festes Byte</translation>
    </message>
    <message>
        <source>is %1 bytes long; it must be %2 bytes</source>
        <translation>ist %1 Bytes lang; sie muss %2 Bytes lang sein</translation>
    </message>
    <message>
        <source>is %1 bytes long; no game holds one longer than %2 bytes</source>
        <translation>ist %1 Bytes lang; kein Spiel hat eine, die länger als %2 Bytes ist</translation>
    </message>
    <message>
        <source>is at least %1 bytes long; no game holds one longer than %2 bytes</source>
        <translation>ist mindestens %1 Bytes lang; kein Spiel hat eine, die länger als %2 Bytes ist</translation>
    </message>
    <message>
        <source>is too large to read: %1 bytes do not fit in memory</source>
        <translation>ist zu groß zum Lesen: %1 Bytes passen nicht in den Speicher</translation>
    </message>
    <message>
        <source>my aircraft</source>
        <translation>mein Flugzeug</translation>
    </message>
    <message>
        <source>no such mission file</source>
        <translation>diese Missionsdatei gibt es nicht</translation>
    </message>
    <message>
        <source>not a mission file: it holds %1 bytes, a mission file 400</source>
        <translation>keine Missionsdatei: Sie enthält %1 Bytes, eine Missionsdatei 400</translation>
    </message>
    <message>
        <source>number of aircraft</source>
        <translation>Anzahl Flugzeuge</translation>
    </message>
    <message>
        <source>start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>the bitmap claims %1 colours at %2 bits a pixel</source>
        <translation>die Bitmap gibt %1 Farben bei %2 Bit je Pixel an</translation>
    </message>
    <message>
        <source>the bitmap has %1 bits a pixel, which no bitmap has</source>
        <translation>die Bitmap hat %1 Bit je Pixel, was keine Bitmap hat</translation>
    </message>
    <message>
        <source>the bitmap has %1 planes, not 1</source>
        <translation>die Bitmap hat %1 Ebenen, nicht 1</translation>
    </message>
    <message>
        <source>the bitmap holds %1 bytes of pixels, but %2 x %3 at %4 bits a pixel take %5</source>
        <translation>die Bitmap enthält %1 Bytes Pixel, aber %2 x %3 bei %4 Bit je Pixel brauchen %5</translation>
    </message>
    <message>
        <source>the bitmap is compressed (method %1); the map is kept uncompressed</source>
        <translation>die Bitmap ist komprimiert (Verfahren %1); die Karte wird unkomprimiert gespeichert</translation>
    </message>
    <message>
        <source>the bitmap&apos;s header gives its size as %1 bytes, but the file is %2 bytes</source>
        <translation>der Kopf der Bitmap gibt ihre Größe mit %1 Bytes an, die Datei hat aber %2 Bytes</translation>
    </message>
    <message>
        <source>the bitmap&apos;s info header has an unknown length of %1 bytes</source>
        <translation>der Infokopf der Bitmap hat eine unbekannte Länge von %1 Bytes</translation>
    </message>
    <message>
        <source>the bitmap&apos;s pixel rows start at byte %1, outside %2 to %3</source>
        <translation>die Pixelzeilen der Bitmap beginnen bei Byte %1, außerhalb von %2 bis %3</translation>
    </message>
    <message>
        <source>the folder %1 does not exist</source>
        <translation>den Ordner %1 gibt es nicht</translation>
    </message>
    <message>
        <source>the folder %1 does not exist or cannot be reached (%2)</source>
        <translation>den Ordner %1 gibt es nicht, oder er ist nicht erreichbar (%2)</translation>
    </message>
    <message>
        <source>the picture cannot be encoded</source>
        <translation>das Bild kann nicht kodiert werden</translation>
    </message>
    <message>
        <source>the picture is %1 bytes, shorter than a bitmap&apos;s headers (%2 bytes)</source>
        <translation>das Bild hat %1 Bytes, weniger als die Köpfe einer Bitmap (%2 Bytes)</translation>
    </message>
    <message>
        <source>the picture is %1 x %2 pixels, not the map&apos;s %3 x %4</source>
        <translation>das Bild hat %1 x %2 Pixel, nicht die %3 x %4 der Karte</translation>
    </message>
    <message>
        <source>the picture is not a bitmap (it does not start with &quot;BM&quot;)</source>
        <translation>das Bild ist keine Bitmap (es beginnt nicht mit „BM“)</translation>
    </message>
    <message>
        <source>the picture list has %1 lines; it needs %2</source>
        <translation>die Bilderliste hat %1 Zeilen; sie braucht %2</translation>
    </message>
    <message>
        <source>the picture list is missing</source>
        <translation>die Bilderliste fehlt</translation>
    </message>
    <message>
        <source>Enter a file name without folders, for example MyNewMission.msn</source>
        <translation>Geben Sie einen Dateinamen ohne Ordner ein, zum Beispiel MyNewMission.msn</translation>
    </message>
    <message>
        <source>Choose the game folder: the folder that holds eaw.exe, pnames.str, targets.dat ...</source>
        <translation>Wählen Sie den Spielordner: den Ordner mit eaw.exe, pnames.str, targets.dat ...</translation>
    </message>
    <message>
        <source>damaged: its CRC (bytes 1–4) does not match bytes 5–400</source>
        <translation>beschädigt: Die Prüfsumme (Bytes 1–4) passt nicht zu den Bytes 5–400</translation>
    </message>
    <message>
        <source>%1, choosing %2. Click or Enter: this aircraft for %2. Right click or Shift+Enter: on to the next flight. Middle click or Ctrl+Enter: hide the aircraft.</source>
        <translation>%1, Auswahl für %2. Klick oder Eingabe: dieses Flugzeug für %2. Rechtsklick oder Umschalt+Eingabe: weiter zur nächsten Gruppe. Mittelklick oder Strg+Eingabe: die Flugzeuge ausblenden.</translation>
    </message>
    <message>
        <source>An empty place</source>
        <translation>Ein leerer Platz</translation>
    </message>
    <message>
        <source>%1: %2. Click or Enter: one plane more. Right click or Shift+Enter: one plane less.</source>
        <translation>%1: %2. Klick oder Eingabe: ein Flugzeug mehr. Rechtsklick oder Umschalt+Eingabe: ein Flugzeug weniger.</translation>
    </message>
    <message>
        <source>%1: %2. Click or Enter: the next choice.</source>
        <translation>%1: %2. Klick oder Eingabe: die nächste Wahl.</translation>
    </message>
    <message>
        <source>The aircraft and the options. Point at a part of the picture, or move over it with the arrow keys, to see its choices.</source>
        <translation>Die Flugzeuge und die Einstellungen. Zeigen Sie auf einen Teil des Bildes oder gehen Sie mit den Pfeiltasten darüber, um seine Wahlmöglichkeiten zu sehen.</translation>
    </message>
    <message>
        <source>No target’s name holds “%1”</source>
        <translation>Kein Zielname enthält „%1“</translation>
    </message>
    <message>
        <source>The game could not be started: %1 is no Windows program, and this system does not run it</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1 ist kein Windows-Programm, und dieses System führt es nicht aus</translation>
    </message>
    <message>
        <source>There is no eaw.exe in %1: the game cannot be started from here</source>
        <translation>In %1 gibt es keine eaw.exe: das Spiel kann von hier nicht gestartet werden</translation>
    </message>
    <message>
        <source>Flight of %1 logged in %2</source>
        <translation>Flug von %1 eingetragen in %2</translation>
    </message>
    <message>
        <source>The report of %1 is in %2 already</source>
        <translation>Der Bericht von %1 steht schon in %2</translation>
    </message>
    <message>
        <source>The report of %1 is older than the last flight of %2</source>
        <translation>Der Bericht von %1 ist älter als der letzte Flug in %2</translation>
    </message>
    <message>
        <source>There is no %1 in %2</source>
        <translation>In %2 gibt es keine %1</translation>
    </message>
    <message>
        <source>its time of writing is out of the calendar&apos;s range</source>
        <translation>ihre Schreibzeit liegt außerhalb des Kalenders</translation>
    </message>
    <message>
        <source>%1; it is kept as it is, and flights are logged to %2</source>
        <translation>%1; sie bleibt, wie sie ist, und Flüge werden in %2 eingetragen</translation>
    </message>
    <message>
        <source>holds %1 damaged logbooks; none of them is written</source>
        <translation>enthält %1 beschädigte Flugbücher; keines davon wird beschrieben</translation>
    </message>
    <message>
        <source>is %1 bytes long; a logbook is at most %2 bytes</source>
        <translation>ist %1 Bytes lang; ein Flugbuch hat höchstens %2 Bytes</translation>
    </message>
    <message>
        <source>is not a logbook of Sortie: its first line is not the logbook&apos;s header</source>
        <translation>ist kein Flugbuch von Sortie: Ihre erste Zeile ist nicht die Kopfzeile des Flugbuchs</translation>
    </message>
    <message>
        <source>line %1 has %2 fields; a flight has %3</source>
        <translation>Zeile %1 hat %2 Felder; ein Flug hat %3</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is not the date of a flight</source>
        <translation>Zeile %1: „%2“ ist kein Datum eines Flugs</translation>
    </message>
    <message>
        <source>is not UTF-8 text</source>
        <translation>ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>a double quote inside a field that is not quoted</source>
        <translation>ein Anführungszeichen in einem Feld ohne Anführungszeichen</translation>
    </message>
    <message>
        <source>a quoted field goes on after its closing quote</source>
        <translation>ein Feld in Anführungszeichen geht nach dem schließenden Zeichen weiter</translation>
    </message>
    <message>
        <source>a quoted field is never closed</source>
        <translation>ein Feld in Anführungszeichen wird nie geschlossen</translation>
    </message>
    <message>
        <source>%1 exists already</source>
        <translation>%1 gibt es schon</translation>
    </message>
    <message>
        <source>Quick mission, seed %1</source>
        <translation>Schnelleinsatz, Startwert %1</translation>
    </message>
    <message>
        <source>%1 is not a picture</source>
        <translation>%1 ist kein Bild</translation>
    </message>
    <message>
        <source>%1 is a folder, not a picture</source>
        <translation>%1 ist ein Ordner, kein Bild</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a picture</source>
        <translation>%1 ist eine benannte Pipe, kein Bild</translation>
    </message>
    <message>
        <source>%1 is a device, not a picture</source>
        <translation>%1 ist ein Gerät, kein Bild</translation>
    </message>
    <message>
        <source>%1 is not a plain file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a named pipe, not a plain file</source>
        <translation>%1 ist eine benannte Pipe, keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>%1 is a folder</source>
        <translation>%1 ist ein Ordner</translation>
    </message>
    <message>
        <source>%1 is a file, not a folder</source>
        <translation>%1 ist eine Datei, kein Ordner</translation>
    </message>
    <message>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <source>%1; the map is shown from memory and drawn anew at the next start</source>
        <translation>%1; die Karte wird aus dem Speicher gezeigt und beim nächsten Start neu gezeichnet</translation>
    </message>
    <message>
        <source>%1: %2 is none of them</source>
        <translation>%1: %2 gehört nicht dazu</translation>
    </message>
    <message>
        <source>pnames.str holds aircraft 0 to %1</source>
        <translation>pnames.str enthält die Flugzeuge 0 bis %1</translation>
    </message>
    <message>
        <source>pnames.str holds no aircraft</source>
        <translation>pnames.str enthält keine Flugzeuge</translation>
    </message>
    <message>
        <source>targets.dat holds no records</source>
        <translation>targets.dat enthält keine Einträge</translation>
    </message>
    <message>
        <source>targets.dat holds records 0 to %1</source>
        <translation>targets.dat enthält die Einträge 0 bis %1</translation>
    </message>
    <message>
        <source>the aircraft %1 of %2</source>
        <translation>das Flugzeug %1 für %2</translation>
    </message>
    <message>
        <source>the start-up aircraft %1 of %2</source>
        <translation>das Startflugzeug %1 für %2</translation>
    </message>
    <message>
        <source>the target %1</source>
        <translation>das Ziel %1</translation>
    </message>
    <message>
        <source>the start-up target %1</source>
        <translation>das Startziel %1</translation>
    </message>
    <message>
        <source>the home base %1</source>
        <translation>der Heimatflugplatz %1</translation>
    </message>
    <message>
        <source>the start-up home base %1</source>
        <translation>der Start-Heimatflugplatz %1</translation>
    </message>
</context>
<context>
    <name>SplashWindow</name>
    <message>
        <source>Please wait a little while whilst I build the target map</source>
        <translation>Bitte einen Moment Geduld, die Zielkarte wird gezeichnet</translation>
    </message>
    <message>
        <source>Reading the tilemap: %1 out of %2 tiles!</source>
        <translation>Lese die Kachelkarte: %1 von %2 Kacheln!</translation>
    </message>
</context>
<context>
    <name>StartProgram</name>
    <message>
        <source>%1: not a picture that can be read; remove it, and the next start draws it anew</source>
        <translation>%1: kein lesbares Bild; löschen Sie es, dann zeichnet der nächste Start es neu</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Sortie cannot start</source>
        <translation>Sortie kann nicht starten</translation>
    </message>
</context>
<context>
    <name>sortie::app::AircraftPageWidget</name>
    <message>
        <source>Point at a part of the picture to see its choices; a click there changes it.</source>
        <translation>Zeigen Sie auf einen Teil des Bildes, um seine Auswahl zu sehen; ein Klick dort ändert sie.</translation>
    </message>
    <message>
        <source>Left click: this aircraft for the flight being chosen. Right click: on to the next flight. Middle click: hide the aircraft.</source>
        <translation>Linksklick: dieses Flugzeug für die gewählte Gruppe. Rechtsklick: weiter zur nächsten Gruppe. Mittelklick: Flugzeuge ausblenden.</translation>
    </message>
    <message>
        <source>Left click: one plane more. Right click: one plane less.</source>
        <translation>Linksklick: ein Flugzeug mehr. Rechtsklick: ein Flugzeug weniger.</translation>
    </message>
    <message>
        <source>Click: the next choice of this option.</source>
        <translation>Klick: die nächste Wahl dieser Option.</translation>
    </message>
    <message>
        <source>Target Map Page</source>
        <translation>Zielkarte</translation>
    </message>
    <message>
        <source>Shows the target map, to pick the target and the home base (Ctrl+Tab).</source>
        <translation>Zeigt die Zielkarte, um Ziel und Heimatflugplatz zu wählen (Strg+Tab).</translation>
    </message>
    <message>
        <source>FLY!</source>
        <translation>LOS!</translation>
    </message>
    <message>
        <source>Starts the game, eaw.exe in the game folder (Ctrl+G).</source>
        <translation>Startet das Spiel, eaw.exe im Spielordner (Strg+G).</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>AUS</translation>
    </message>
    <message>
        <source>Ends the program (Ctrl+Q).</source>
        <translation>Beendet das Programm (Strg+Q).</translation>
    </message>
    <message>
        <source>Currently selecting</source>
        <translation>Gerade gewählt</translation>
    </message>
    <message>
        <source>Nation</source>
        <translation>Nation</translation>
    </message>
    <message>
        <source>The mission&apos;s nation: %1.</source>
        <translation>Die Nation des Einsatzes: %1.</translation>
    </message>
    <message>
        <source>Groundstart</source>
        <translation>Bodenstart</translation>
    </message>
    <message>
        <source>Ticked, the flight starts on the ground; else in the air.</source>
        <translation>Angekreuzt startet der Flug am Boden, sonst in der Luft.</translation>
    </message>
    <message>
        <source>Mission description</source>
        <translation>Einsatzbericht</translation>
    </message>
    <message>
        <source>Shows the report of the last mission flown (Ctrl+R).</source>
        <translation>Zeigt den Bericht des zuletzt geflogenen Einsatzes (Strg+R).</translation>
    </message>
    <message>
        <source>The mission&apos;s title, as the game shows it.</source>
        <translation>Der Titel des Einsatzes, wie das Spiel ihn zeigt.</translation>
    </message>
    <message>
        <source>Make *.msn mission</source>
        <translation>Mission erstellen</translation>
    </message>
    <message>
        <source>Writes the mission into the game&apos;s Savedata folder, under the file name below (Ctrl+S).</source>
        <translation>Schreibt den Einsatz in den Savedata-Ordner des Spiels, unter dem Dateinamen darunter (Strg+S).</translation>
    </message>
    <message>
        <source>Open *.msn mission</source>
        <translation>Mission öffnen</translation>
    </message>
    <message>
        <source>Copy as command</source>
        <translation>Als Befehl kopieren</translation>
    </message>
    <message>
        <source>Copies the sortie-cli command line that writes this mission (Ctrl+Shift+C)</source>
        <translation>Kopiert die sortie-cli-Befehlszeile, die diesen Einsatz schreibt (Strg+Umschalt+C)</translation>
    </message>
    <message>
        <source>The mission&apos;s file name in the Savedata folder; Enter makes the mission (Ctrl+S).</source>
        <translation>Der Dateiname des Einsatzes im Savedata-Ordner; Eingabe erstellt den Einsatz (Strg+S).</translation>
    </message>
    <message>
        <source>Aircraft page</source>
        <translation>Flugzeugseite</translation>
    </message>
    <message>
        <source>Aircraft and options</source>
        <translation>Flugzeuge und Optionen</translation>
    </message>
    <message>
        <source>Mission summary</source>
        <translation>Einsatzübersicht</translation>
    </message>
    <message>
        <source>Mission title</source>
        <translation>Einsatztitel</translation>
    </message>
    <message>
        <source>Mission file name</source>
        <translation>Dateiname des Einsatzes</translation>
    </message>
    <message>
        <source>Last mission report</source>
        <translation>Bericht des letzten Einsatzes</translation>
    </message>
    <message>
        <source>Copied: %1</source>
        <translation>Kopiert: %1</translation>
    </message>
    <message>
        <source>New results since %1 (Ctrl+R)</source>
        <translation>Neue Ergebnisse seit %1 (Strg+R)</translation>
    </message>
    <message>
        <source>Savedata already holds %1. Replace it with this mission?</source>
        <translation>Savedata enthält schon %1. Durch diesen Einsatz ersetzen?</translation>
    </message>
    <message>
        <source>Savedata already holds %1, the mission “%2”. Replace it with this mission?</source>
        <translation>Savedata enthält schon %1, den Einsatz „%2“. Durch diesen Einsatz ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Don&apos;t ask again</source>
        <translation>Nicht mehr fragen</translation>
    </message>
    <message>
        <source>Logbook</source>
        <translation>Flugbuch</translation>
    </message>
    <message>
        <source>Shows the flights logged from the game&apos;s reports, with the career&apos;s totals (Ctrl+L).</source>
        <translation>Zeigt die aus den Berichten des Spiels eingetragenen Flüge mit den Summen der Laufbahn (Strg+L).</translation>
    </message>
    <message>
        <source>Quick mission</source>
        <translation>Schnelleinsatz</translation>
    </message>
    <message>
        <source>Makes every choice at random: the aircraft by the nation rule, the number, the options, a target and a home base; shown, not written (Ctrl+N).</source>
        <translation>Trifft jede Wahl zufällig: die Flugzeuge nach der Regel der Nationen, die Anzahl, die Einstellungen, ein Ziel und einen Heimatflugplatz; gezeigt, nicht geschrieben (Strg+N).</translation>
    </message>
    <message>
        <source>Lists the missions of the Savedata folder, to open, rename, copy or delete one; Browse… opens a file from any other folder, and a file can also be dropped on the window (Ctrl+O).</source>
        <translation>Listet die Einsätze des Savedata-Ordners, um einen zu öffnen, umzubenennen, zu kopieren oder zu löschen; Durchsuchen… öffnet eine Datei aus einem anderen Ordner, und eine Datei kann auch auf das Fenster gezogen werden (Strg+O).</translation>
    </message>
</context>
<context>
    <name>sortie::app::ChartWidget</name>
    <message>
        <source>No flights</source>
        <translation>Keine Flüge</translation>
    </message>
    <message numerus="yes">
        <source>%n flights, from %1 to %2; the last %3</source>
        <translation>
            <numerusform>%n Flug, von %1 bis %2; zuletzt %3</numerusform>
            <numerusform>%n Flüge, von %1 bis %2; zuletzt %3</numerusform>
        </translation>
    </message>
    <message>
        <source>Flight %1: %2</source>
        <translation>Flug %1: %2</translation>
    </message>
</context>
<context>
    <name>sortie::app::FoundTargets</name>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>%1 · airfield · %2</source>
        <translation>%1 · Flugplatz · %2</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
</context>
<context>
    <name>sortie::app::LogbookWindow</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Mission file</source>
        <translation>Einsatzdatei</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>My aircraft</source>
        <translation>Mein Flugzeug</translation>
    </message>
    <message>
        <source>Aircraft</source>
        <translation>Flugzeuge</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Home base</source>
        <translation>Heimatflugplatz</translation>
    </message>
    <message>
        <source>Score</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>Destroyed</source>
        <translation>Zerstört</translation>
    </message>
    <message>
        <source>Pilot</source>
        <translation>Pilot</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Bewertung</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Ausgang</translation>
    </message>
    <message>
        <source>Squadron kills</source>
        <translation>Abschüsse der Staffel</translation>
    </message>
    <message>
        <source>Squadron losses</source>
        <translation>Verluste der Staffel</translation>
    </message>
    <message>
        <source>Ground targets hit</source>
        <translation>Getroffene Bodenziele</translation>
    </message>
    <message>
        <source>Promotion</source>
        <translation>Beförderung</translation>
    </message>
    <message>
        <source>Medal</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Flights: %1
Total score: %2
Destroyed: %3
Survival rate: %4
Missions accomplished: %5
Promotions: %6
Medals: %7</source>
        <translation>Flüge: %1
Punkte insgesamt: %2
Zerstört: %3
Überlebensrate: %4
Einsätze erfüllt: %5
Beförderungen: %6
Orden: %7</translation>
    </message>
    <message>
        <source>Logbook</source>
        <translation>Flugbuch</translation>
    </message>
    <message>
        <source>Flights</source>
        <translation>Flüge</translation>
    </message>
    <message>
        <source>Click a column&apos;s heading to sort by it; a double-click or Enter on a flight opens its mission file.</source>
        <translation>Ein Klick auf die Überschrift einer Spalte sortiert nach ihr; ein Doppelklick oder Eingabe auf einem Flug öffnet seine Einsatzdatei.</translation>
    </message>
    <message>
        <source>Career totals</source>
        <translation>Summen der Laufbahn</translation>
    </message>
    <message>
        <source>Score per flight</source>
        <translation>Punkte je Flug</translation>
    </message>
    <message>
        <source>Destroyed so far</source>
        <translation>Bisher zerstört</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No mission file is known for the flight of %1.</source>
        <translation>Für den Flug von %1 ist keine Einsatzdatei bekannt.</translation>
    </message>
    <message>
        <source>The mission file %1 is no longer there.</source>
        <translation>Die Einsatzdatei %1 gibt es nicht mehr.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>sortie::app::MainWindow</name>
    <message>
        <source>Builds a single mission for the game: the aircraft page and the target map page.</source>
        <translation>Erstellt einen Einzeleinsatz für das Spiel: die Flugzeugseite und die Zielkarte.</translation>
    </message>
    <message>
        <source>FLY!</source>
        <translation>LOS!</translation>
    </message>
    <message>
        <source>The game could not be started: %1</source>
        <translation>Das Spiel konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>EXIT</source>
        <translation>ENDE</translation>
    </message>
    <message>
        <source>The mission has changes that are not written to a file. Quit all the same?</source>
        <translation>Der Einsatz hat Änderungen, die noch in keiner Datei stehen. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>sortie::app::MapPageWidget</name>
    <message>
        <source>Make a new map</source>
        <translation>Neue Karte</translation>
    </message>
    <message>
        <source>Draws the terrain map anew from the game&apos;s files.</source>
        <translation>Zeichnet die Geländekarte neu aus den Dateien des Spiels.</translation>
    </message>
    <message>
        <source>Aircraft Page</source>
        <translation>Flugzeugseite</translation>
    </message>
    <message>
        <source>Shows the aircraft page.</source>
        <translation>Zeigt die Flugzeugseite.</translation>
    </message>
    <message>
        <source>FLY!</source>
        <translation>LOS!</translation>
    </message>
    <message>
        <source>Starts the game, eaw.exe in the game folder.</source>
        <translation>Startet das Spiel, eaw.exe im Spielordner.</translation>
    </message>
    <message>
        <source>END</source>
        <translation>ENDE</translation>
    </message>
    <message>
        <source>Ends the program.</source>
        <translation>Beendet das Programm.</translation>
    </message>
    <message>
        <source>The mouse is over</source>
        <translation>Die Maus zeigt auf</translation>
    </message>
    <message>
        <source>Click: the target under the pointer becomes the target or the home base, as chosen below.</source>
        <translation>Klick: das Ziel unter dem Zeiger wird zum Einsatzziel oder Heimatflugplatz, wie unten gewählt.</translation>
    </message>
    <message>
        <source>My Mission Target</source>
        <translation>Mein Einsatzziel</translation>
    </message>
    <message>
        <source>My Home Base</source>
        <translation>Mein Heimatflugplatz</translation>
    </message>
    <message>
        <source>A click on the map picks the mission&apos;s target.</source>
        <translation>Ein Klick auf die Karte wählt das Ziel des Einsatzes.</translation>
    </message>
    <message>
        <source>A click on the map picks the home base.</source>
        <translation>Ein Klick auf die Karte wählt den Heimatflugplatz.</translation>
    </message>
    <message>
        <source>The bearing from the home base to the mission target.</source>
        <translation>Der Kurs vom Heimatflugplatz zum Einsatzziel.</translation>
    </message>
    <message>
        <source>Find a target</source>
        <translation>Ziel suchen</translation>
    </message>
    <message>
        <source>Shows the targets whose names hold the text; Enter picks the current one as a click on the map would, Escape shows them all again.</source>
        <translation>Zeigt die Ziele, deren Namen den Text enthalten; Eingabe wählt das aktuelle wie ein Klick auf die Karte, Escape zeigt wieder alle.</translation>
    </message>
    <message>
        <source>A click on a target, or Enter on the current one, picks it as a click on the map would.</source>
        <translation>Ein Klick auf ein Ziel oder Eingabe auf dem aktuellen wählt es wie ein Klick auf die Karte.</translation>
    </message>
    <message>
        <source>Target map</source>
        <translation>Zielkarte</translation>
    </message>
    <message>
        <source>Name beside the pointer</source>
        <translation>Name neben dem Zeiger</translation>
    </message>
    <message>
        <source>Home base on the map</source>
        <translation>Heimatflugplatz auf der Karte</translation>
    </message>
    <message>
        <source>Mission target on the map</source>
        <translation>Einsatzziel auf der Karte</translation>
    </message>
    <message>
        <source>Targets</source>
        <translation>Ziele</translation>
    </message>
    <message>
        <source>Every target of the game, one a row, the name last. Moving the current row names its target on the map; Enter picks it as a click on the map would.</source>
        <translation>Jedes Ziel des Spiels, eines pro Zeile, der Name zuletzt. Die aktuelle Zeile nennt ihr Ziel auf der Karte; Eingabe wählt es wie ein Klick auf die Karte.</translation>
    </message>
    <message>
        <source>No target found</source>
        <translation>Kein Ziel gefunden</translation>
    </message>
    <message>
        <source>Airfields</source>
        <translation>Flugplätze</translation>
    </message>
    <message>
        <source>Every airfield of the game, one a row.</source>
        <translation>Jeder Flugplatz des Spiels, einer pro Zeile.</translation>
    </message>
    <message>
        <source>..building..</source>
        <translation>..zeichne..</translation>
    </message>
    <message>
        <source>The map was not rebuilt: %1</source>
        <translation>Die Karte wurde nicht neu gezeichnet: %1</translation>
    </message>
    <message>
        <source>Bearing %1°</source>
        <translation>Kurs %1°</translation>
    </message>
    <message>
        <source>Targets found</source>
        <translation>Gefundene Ziele</translation>
    </message>
    <message>
        <source>Bearing</source>
        <translation>Kurs</translation>
    </message>
    <message>
        <source>%1 could not be read: &quot;Make a new map&quot; draws it anew</source>
        <translation>%1 ließ sich nicht lesen: „Neue Karte“ zeichnet sie neu</translation>
    </message>
</context>
<context>
    <name>sortie::app::MissionLibraryWindow</name>
    <message>
        <source>Open *.msn mission</source>
        <translation>Mission öffnen</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Type part of a name, a title, an aircraft or a target</source>
        <translation>Teil eines Namens, Titels, Flugzeugs oder Ziels eingeben</translation>
    </message>
    <message>
        <source>File name</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>My aircraft</source>
        <translation>Mein Flugzeug</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Target</source>
        <translation>Ziel</translation>
    </message>
    <message>
        <source>Home base</source>
        <translation>Heimatflugplatz</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Missions in Savedata</source>
        <translation>Einsätze in Savedata</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Opens the chosen mission (Enter).</source>
        <translation>Öffnet den gewählten Einsatz (Eingabe).</translation>
    </message>
    <message>
        <source>Rename…</source>
        <translation>Umbenennen…</translation>
    </message>
    <message>
        <source>Gives the chosen mission file another name (F2).</source>
        <translation>Gibt der gewählten Einsatzdatei einen anderen Namen (F2).</translation>
    </message>
    <message>
        <source>Duplicate…</source>
        <translation>Duplizieren…</translation>
    </message>
    <message>
        <source>Writes a copy of the chosen mission file under a new name.</source>
        <translation>Schreibt eine Kopie der gewählten Einsatzdatei unter einem neuen Namen.</translation>
    </message>
    <message>
        <source>Move to trash</source>
        <translation>In den Papierkorb</translation>
    </message>
    <message>
        <source>Moves the chosen mission file to the system&apos;s trash (Delete).</source>
        <translation>Verschiebt die gewählte Einsatzdatei in den Papierkorb des Systems (Entf).</translation>
    </message>
    <message>
        <source>Browse…</source>
        <translation>Durchsuchen…</translation>
    </message>
    <message>
        <source>Opens a mission file from any folder.</source>
        <translation>Öffnet eine Einsatzdatei aus einem beliebigen Ordner.</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Savedata holds no mission file.</source>
        <translation>Savedata enthält keine Einsatzdatei.</translation>
    </message>
    <message>
        <source>No mission matches “%1”.</source>
        <translation>Kein Einsatz passt zu „%1“.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 could not be opened; the aircraft page says why.</source>
        <translation>%1 konnte nicht geöffnet werden; die Flugzeugseite sagt, warum.</translation>
    </message>
    <message>
        <source>Move %1 to the trash?</source>
        <translation>%1 in den Papierkorb verschieben?</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>%1 was not moved to the trash: %2</source>
        <translation>%1 wurde nicht in den Papierkorb verschoben: %2</translation>
    </message>
    <message>
        <source>%1 is in the trash.</source>
        <translation>%1 liegt im Papierkorb.</translation>
    </message>
    <message>
        <source>Name of the copy of %1:</source>
        <translation>Name der Kopie von %1:</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Neuer Name von %1:</translation>
    </message>
    <message>
        <source>Duplicate</source>
        <translation>Duplizieren</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>%1 is now %2.</source>
        <translation>%1 heißt jetzt %2.</translation>
    </message>
    <message>
        <source>%1 is a copy of %2.</source>
        <translation>%1 ist eine Kopie von %2.</translation>
    </message>
    <message>
        <source>Mission files (*.msn)</source>
        <translation>Einsatzdateien (*.msn)</translation>
    </message>
</context>
<context>
    <name>sortie::app::StatusLine</name>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
</context>
</TS>
