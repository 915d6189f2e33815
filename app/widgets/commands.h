#pragma once

#include <QObject>
#include <QString>

class QAction;
class QWidget;

namespace sortie::app {

// The program's commands, one action each: the pages' buttons, the keys and
// the main window trigger the same action, and the main window alone says
// what it does. The actions belong to the main window, so that their keys
// work on either page.
class Commands : public QObject {
public:
    explicit Commands(QWidget* window);

    QAction* const otherPage;     // Label12 "Target Map Page", Label13 "Aircraft Page"; Ctrl+Tab
    QAction* const fly;           // Label16, Label14 "FLY!"; Ctrl+G
    QAction* const exit;          // Label17 "EXIT", Label15 "END"; Ctrl+Q
    QAction* const showReport;    // Label23 "Mission description"; Ctrl+R
    QAction* const makeMission;   // Label27 "Make *.msn mission", Enter in Text3; Ctrl+S
    QAction* const openMission;   // OpenMsn "Open *.msn mission"; Ctrl+O
    QAction* const copyCommand;   // CopyCommand "Copy as command"; Ctrl+Shift+C
    QAction* const newMap;        // Label4 "Make a new map"; Ctrl+M
    QAction* const logbook;       // Logbook "Logbook"; Ctrl+L
    QAction* const quickMission;  // QuickMission "Quick mission"; Ctrl+N
    QAction* const undo;          // Ctrl+Z
    QAction* const redo;          // Ctrl+Shift+Z, Ctrl+Y
    QAction* const about;         // aboutButton "?" on both pages; F1
};

// A button's tooltip with the first key of its command before the closing
// stop: "Ends the program (Ctrl+Q)."
QString WithKeys(const QString& tip, const QAction* command);

}  // namespace sortie::app
