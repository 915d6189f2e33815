#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "gamedata/result.h"
#include "mission/mission_library.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace sortie::app {

class Session;

// "Open *.msn mission": the missions of Savedata, one a row, filtered by
// typing. Enter opens one; Delete moves it to the system's trash after a
// confirmation naming it; it can be renamed and duplicated under the rules of
// the file-name box, never over a file that stands; "Browse…" opens a file
// from anywhere with the plain file dialog.
class MissionLibraryWindow : public QDialog {
    Q_OBJECT

public:
    // open is asked to open a mission file; false when it was refused.
    // renamed is told of a file renamed, from its old path to its new one.
    using Renamed =
        std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;
    MissionLibraryWindow(const Session& session,
                         std::function<bool(const std::filesystem::path&)> open, Renamed renamed,
                         QWidget* parent);

    // Savedata listed anew; the row of fileName is made current when it is there.
    void reload(const std::string& fileName = {});
    const std::vector<mission::LibraryEntry>& entries() const { return entries_; }
    // The entry of the current row, if a row is current.
    const mission::LibraryEntry* currentEntry() const;

    // What each control does, also for a test that answers the questions
    // itself. Each says what it did, or why not, on the note line.
    void openCurrent();
    // The confirmation that names the file; moveToTrash after a yes.
    void askToTrash();
    bool trashCurrent();
    // The name asked in a box (a copy's name offered); then renameCurrent or
    // duplicateCurrent, and the box again after a refused name.
    void askToRename();
    void askToDuplicate();
    bool renameCurrent(const QString& newName);
    bool duplicateCurrent(const QString& newName);
    void browse();

    QLineEdit* filter;             // LibraryFilter
    QTableWidget* table;           // LibraryTable
    QLabel* note;                  // LibraryNote
    QPushButton* openButton;       // LibraryOpen "Open"
    QPushButton* renameButton;     // LibraryRename "Rename…"
    QPushButton* duplicateButton;  // LibraryDuplicate "Duplicate…"
    QPushButton* trashButton;      // LibraryTrash "Move to trash"
    QPushButton* browseButton;     // LibraryBrowse "Browse…"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRows();
    void askName(bool duplicate, const QString& offered);
    // A Result's failure on the note line.
    void sayFailure(const Error& error);
    std::filesystem::path pathOf(const mission::LibraryEntry& entry) const;

    const Session& session_;
    std::function<bool(const std::filesystem::path&)> open_;
    Renamed renamed_;
    std::vector<mission::LibraryEntry> entries_;
};

}  // namespace sortie::app
