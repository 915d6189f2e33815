/*
 * Lists the mission files of the save folder in a dialog and opens, renames, duplicates or trashes
 * the chosen one. reload() reads the folder into entries_, showRows() fills the table with those
 * that pass the filter, and currentEntry() leads from the current row back to its entry, on which
 * the file actions work. Opening is left to the open_ callback, and renamed_ is told of a changed
 * path. A successful rename, copy or trash ends in reload(), which replaces entries_, so pointers
 * into it are stale afterwards. The questions do not block, and their answers check that the entry
 * asked about is still the current one.
 */
#include "app/widgets/mission_library_window.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/logic/library_filter.h"
#include "app/logic/session.h"
#include "app/widgets/accessible_names.h"
#include "app/widgets/core_text.h"
#include "app/widgets/path_text.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "mission/mission_file.h"

namespace sortie::app {

namespace {

// The order is that of the table's columns and must match the header labels set in the
// constructor. kColumns comes last and so is their count.
enum Column { kFile, kTitle, kAircraft, kPlanes, kTarget, kHomeBase, kDate, kColumns };

// Where a row keeps its entry's place in entries().
constexpr int kEntryRole = Qt::UserRole + 1;

// The length is passed along, so the text is not cut at a null byte.
QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Leaves out Qt::ItemIsEditable: names change through askToRename(), never by typing in a cell.
QTableWidgetItem* Item(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

}  // namespace

// Keeps a reference to the session, which must outlive the window. Both callbacks may be empty;
// they are tested before each call.
MissionLibraryWindow::MissionLibraryWindow(const Session& session,
                                           std::function<bool(const std::filesystem::path&)> open,
                                           Renamed renamed, QWidget* parent)
    : QDialog(parent), session_(session), open_(std::move(open)), renamed_(std::move(renamed)) {
    setObjectName("MissionLibrary");
    setWindowTitle(tr("Open *.msn mission"));
    resize(900, 520);

    auto* filterCaption = new QLabel(tr("Filter:"), this);
    filter = new QLineEdit(this);
    filter->setObjectName("LibraryFilter");
    filter->setPlaceholderText(tr("Type part of a name, a title, an aircraft or a target"));
    filter->setClearButtonEnabled(true);
    filterCaption->setBuddy(filter);
    filter->setAccessibleName(ShownText(filterCaption));
    // The filter and the table share eventFilter(), so that Enter, F2 and the arrows work from
    // either of them.
    filter->installEventFilter(this);
    connect(filter, &QLineEdit::textChanged, this, [this] { showRows(); });

    table = new QTableWidget(0, kColumns, this);
    table->setObjectName("LibraryTable");
    table->setHorizontalHeaderLabels({tr("File name"), tr("Title"), tr("My aircraft"), tr("Number"),
                                      tr("Target"), tr("Home base"), tr("Date")});
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    // Tab leaves the table for the next control instead of walking through its cells.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(tr("Missions in Savedata"));
    table->installEventFilter(this);
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] { openCurrent(); });

    note = new QLabel(this);
    note->setObjectName("LibraryNote");
    note->setWordWrap(true);
    // Lets the user copy a failure's text out of the note.
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    openButton = new QPushButton(tr("Open"), this);
    openButton->setObjectName("LibraryOpen");
    openButton->setToolTip(tr("Opens the chosen mission (Enter)."));
    renameButton = new QPushButton(tr("Rename…"), this);
    renameButton->setObjectName("LibraryRename");
    renameButton->setToolTip(tr("Gives the chosen mission file another name (F2)."));
    duplicateButton = new QPushButton(tr("Duplicate…"), this);
    duplicateButton->setObjectName("LibraryDuplicate");
    duplicateButton->setToolTip(tr("Writes a copy of the chosen mission file under a new name."));
    trashButton = new QPushButton(tr("Move to trash"), this);
    trashButton->setObjectName("LibraryTrash");
    trashButton->setToolTip(tr("Moves the chosen mission file to the system's trash (Delete)."));
    browseButton = new QPushButton(tr("Browse…"), this);
    browseButton->setObjectName("LibraryBrowse");
    browseButton->setToolTip(tr("Opens a mission file from any folder."));
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("LibraryClose");
    for (QPushButton* b :
         {openButton, renameButton, duplicateButton, trashButton, browseButton, close}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter
        // in the table and the filter belongs to eventFilter().
        b->setAutoDefault(false);
        NameByText(b);
        b->setAccessibleDescription(b->toolTip());
    }
    connect(openButton, &QPushButton::clicked, this, &MissionLibraryWindow::openCurrent);
    connect(renameButton, &QPushButton::clicked, this, &MissionLibraryWindow::askToRename);
    connect(duplicateButton, &QPushButton::clicked, this, &MissionLibraryWindow::askToDuplicate);
    connect(trashButton, &QPushButton::clicked, this, &MissionLibraryWindow::askToTrash);
    connect(browseButton, &QPushButton::clicked, this, &MissionLibraryWindow::browse);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    auto* top = new QHBoxLayout;
    top->addWidget(filterCaption);
    top->addWidget(filter, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {openButton, renameButton, duplicateButton, trashButton})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(browseButton);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(table, 1);
    layout->addWidget(note);
    layout->addLayout(buttons);

    // Must come after the controls are made: showRows() reads the filter and writes to the table,
    // the note and the buttons.
    reload();
    filter->setFocus();
}

// Builds the path from the entry's file name and the session's folders each time; the entry itself
// is not asked for a path.
std::filesystem::path MissionLibraryWindow::pathOf(const mission::LibraryEntry& entry) const {
    return mission::MissionFilePath(session_.folders(), entry.fileName);
}

// Reads the folder again and puts the selection back by file name, since row numbers and entry
// indexes may have shifted. An empty fileName means the entry that is current now. If the filter
// hides the wanted name, the selection stays where showRows() left it.
void MissionLibraryWindow::reload(const std::string& fileName) {
    // A copy, taken before entries_ is replaced: currentEntry() points into the old list.
    std::string keep = fileName;
    if (keep.empty())
        if (const mission::LibraryEntry* entry = currentEntry())
            keep = entry->fileName;
    entries_ = mission::ListMissionLibrary(session_.folders(), session_.data().lists.aircraftList,
                                           session_.data().lists.targetList);
    showRows();
    for (int row = 0; row < table->rowCount(); ++row) {
        // The index needs no range check here, as showRows() has just written it from this same
        // entries_.
        const mission::LibraryEntry* entry = &entries_[static_cast<std::size_t>(
            table->item(row, kFile)->data(kEntryRole).toLongLong())];
        if (entry->fileName == keep) {
            table->setCurrentCell(row, 0);
            break;
        }
    }
}

// Fills the table from entries_ without reading the folder, so it can run at each letter typed in
// the filter. It also resets the note, so a caller with something to report must set the note
// after it.
void MissionLibraryWindow::showRows() {
    // Holds indexes into entries_, not entries. If the filter leaves entries 2 and 5, rows 0 and 1
    // store 2 and 5 under kEntryRole, and currentEntry() on row 1 gives entries_[5].
    const std::vector<std::size_t> shown = FilterLibrary(entries_, filter->text().toStdString());
    table->setRowCount(static_cast<int>(shown.size()));
    for (int row = 0; row < static_cast<int>(shown.size()); ++row) {
        const mission::LibraryEntry& e = entries_[shown[static_cast<std::size_t>(row)]];
        QTableWidgetItem* file = Item(Utf8(e.fileName));
        file->setData(kEntryRole, static_cast<qlonglong>(shown[static_cast<std::size_t>(row)]));
        table->setItem(row, kFile, file);
        if (e.mission) {
            const gamedata::LoggedMission& m = *e.mission;
            table->setItem(row, kTitle, Item(Utf8(m.title)));
            table->setItem(row, kAircraft, Item(Utf8(m.aircraft)));
            table->setItem(row, kPlanes, Item(QString::number(m.planes)));
            table->setItem(row, kTarget, Item(Utf8(m.target)));
            table->setItem(row, kHomeBase, Item(Utf8(m.homeBase)));
        } else {
            // Not hidden: why it does not open, in the title's place.
            QTableWidgetItem* why = Item(CoreText(e.refusal));
            why->setForeground(palette().color(QPalette::PlaceholderText));
            why->setToolTip(why->text());
            table->setItem(row, kTitle, why);
            // These cells get empty items, because rows are reused and would otherwise keep the
            // texts of the mission shown there before.
            for (int c : {kAircraft, kPlanes, kTarget, kHomeBase})
                table->setItem(row, c, Item(QString()));
        }
        table->setItem(row, kDate, Item(Utf8(e.date)));
    }
    table->resizeColumnsToContents();
    // With rows in the table one is made current, so that Enter and the buttons have an entry to
    // act on.
    if (table->rowCount() > 0 && table->currentRow() < 0)
        table->setCurrentCell(0, 0);
    // Browse stays enabled with an empty table, as it does not need a row.
    for (QPushButton* b : {openButton, renameButton, duplicateButton, trashButton})
        b->setEnabled(table->rowCount() > 0);
    // Tells an empty folder from a filter that matches nothing; with rows shown, the note is
    // cleared.
    note->setText(entries_.empty() ? tr("Savedata holds no mission file.")
                  : shown.empty()  ? tr("No mission matches \u201C%1\u201D.").arg(filter->text())
                                   : QString());
}

// Null when no row is current or the row has no item. The pointer goes into entries_ and holds
// only until the next reload(), so callers copy what they need beyond that.
const mission::LibraryEntry* MissionLibraryWindow::currentEntry() const {
    const int row = table->currentRow();
    const QTableWidgetItem* item = row >= 0 ? table->item(row, kFile) : nullptr;
    if (!item)
        return nullptr;
    const auto k = static_cast<std::size_t>(item->data(kEntryRole).toLongLong());
    return k < entries_.size() ? &entries_[k] : nullptr;
}

// The file name leads the message only when the error carries one. Both values go into one arg()
// call, so a "%2" inside a file name is left as it is.
void MissionLibraryWindow::sayFailure(const Error& error) {
    const QString text = CoreText(error.said());
    note->setText(error.file.empty() ? text : tr("%1: %2").arg(Utf8(error.file), text));
}

// Closes the window only when open_ reports success; otherwise the window stays and the note gives
// the reason. An entry that could not be read is handed to open_ too, and on failure its own
// refusal is shown. The entry is used again after open_ returns, so open_ must not bring about a
// reload() of this window.
void MissionLibraryWindow::openCurrent() {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return;
    if (open_ && open_(pathOf(*entry))) {
        accept();
        return;
    }
    note->setText(
        entry->mission
            ? tr("%1 could not be opened; the aircraft page says why.").arg(Utf8(entry->fileName))
            : tr("%1: %2").arg(Utf8(entry->fileName), CoreText(entry->refusal)));
}

// Only asks; the box is opened without blocking, and trashCurrent() runs from its finished signal.
void MissionLibraryWindow::askToTrash() {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return;
    auto* box = new QMessageBox(QMessageBox::Question, tr("Move to trash"),
                                tr("Move %1 to the trash?").arg(Utf8(entry->fileName)),
                                QMessageBox::NoButton, this);
    box->setObjectName("trashQuestion");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* yes = box->addButton(tr("Move to trash"), QMessageBox::AcceptRole);
    // Cancel is the default button, so a stray Enter moves nothing to the trash.
    box->setDefaultButton(box->addButton(tr("Cancel"), QMessageBox::RejectRole));
    // Copied for the lambda, which runs after this method has returned, when entry may be stale.
    const std::string name = entry->fileName;
    connect(box, &QMessageBox::finished, this, [this, box, yes, name] {
        const mission::LibraryEntry* now = currentEntry();
        // trashCurrent() takes whatever row is current, so it runs only if that is still the file
        // named in the question.
        if (box->clickedButton() == yes && now && now->fileName == name)
            trashCurrent();
    });
    box->open();
}

// Moves the current file to the trash without asking; askToTrash() does the asking. False when
// there is no entry or the system refuses, and then the list is left as it was.
bool MissionLibraryWindow::trashCurrent() {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return false;
    const QString name = Utf8(entry->fileName);
    QFile file(PathText(pathOf(*entry)));
    if (!file.moveToTrash()) {
        note->setText(tr("%1 was not moved to the trash: %2").arg(name, file.errorString()));
        return false;
    }
    // Taken before reload(), which cannot find the trashed name again. The selection stays at the
    // same height: with row 4 of five rows trashed, four remain and min(4, 3) selects row 3, the
    // new last one.
    const int row = table->currentRow();
    reload();
    if (table->rowCount() > 0)
        table->setCurrentCell(std::min(row, table->rowCount() - 1), 0);
    // Set after reload(), since showRows() would clear it.
    note->setText(tr("%1 is in the trash.").arg(name));
    return true;
}

void MissionLibraryWindow::askToRename() {
    if (const mission::LibraryEntry* entry = currentEntry())
        askName(false, Utf8(entry->fileName));
}

void MissionLibraryWindow::askToDuplicate() {
    if (const mission::LibraryEntry* entry = currentEntry())
        askName(true, Utf8(mission::CopyName(session_.folders(), entry->fileName)));
}

// Shared by rename and duplicate, with the offered text already in the box. It returns at once;
// the work is done when a name is accepted, and a refused name opens a new box, while sayFailure()
// has put the reason in the note.
void MissionLibraryWindow::askName(bool duplicate, const QString& offered) {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return;
    auto* box = new QInputDialog(this);
    box->setObjectName(duplicate ? "duplicateName" : "renameName");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(duplicate ? tr("Duplicate…") : tr("Rename…"));
    box->setLabelText(duplicate ? tr("Name of the copy of %1:").arg(Utf8(entry->fileName))
                                : tr("New name of %1:").arg(Utf8(entry->fileName)));
    box->setTextValue(offered);
    box->setOkButtonText(duplicate ? tr("Duplicate") : tr("Rename"));
    box->setCancelButtonText(tr("Cancel"));
    const std::string name = entry->fileName;
    connect(box, &QInputDialog::textValueSelected, this,
            [this, duplicate, name](const QString& typed) {
                // As with the trash question, the answer counts only while the same file is
                // current.
                const mission::LibraryEntry* now = currentEntry();
                if (!now || now->fileName != name)
                    return;
                const bool done = duplicate ? duplicateCurrent(typed) : renameCurrent(typed);
                // A refused name: asked again, with what was typed.
                if (!done)
                    askName(duplicate, typed);
            });
    box->open();
}

// True means that there is nothing more to ask, which includes a name equal to the old one; false
// makes askName() ask again.
bool MissionLibraryWindow::renameCurrent(const QString& newName) {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return false;
    // The old name and path are copied first: both are needed after the rename, and entry does not
    // survive reload().
    const std::string from = entry->fileName;
    const std::filesystem::path fromPath = pathOf(*entry);
    // The extension is settled before the comparison, so the typed name is compared in the form it
    // would have on disk.
    const std::string to = mission::WithMissionExtension(newName.toStdString());
    if (to == from)
        return true;
    Result<std::filesystem::path> moved = mission::RenameMission(session_.folders(), from, to);
    if (!moved) {
        sayFailure(moved.error());
        return false;
    }
    // Lets the owner follow a file whose path has changed.
    if (renamed_)
        renamed_(fromPath, *moved);
    // The name is taken from the returned path, not from what was typed, so that reload() looks
    // for the file as it was written.
    const std::string now = gamedata::PathToUtf8(moved->filename());
    reload(now);
    note->setText(tr("%1 is now %2.").arg(Utf8(from), Utf8(now)));
    return true;
}

// Works like renameCurrent(), but the source file keeps its path, so renamed_ is not called. The
// copy becomes the current row if the filter lets it through.
bool MissionLibraryWindow::duplicateCurrent(const QString& newName) {
    const mission::LibraryEntry* entry = currentEntry();
    if (!entry)
        return false;
    const std::string from = entry->fileName;
    const std::string to = mission::WithMissionExtension(newName.toStdString());
    Result<std::filesystem::path> copied = mission::DuplicateMission(session_.folders(), from, to);
    if (!copied) {
        sayFailure(copied.error());
        return false;
    }
    const std::string now = gamedata::PathToUtf8(copied->filename());
    reload(now);
    note->setText(tr("%1 is a copy of %2.").arg(Utf8(now), Utf8(from)));
    return true;
}

void MissionLibraryWindow::browse() {
    const std::filesystem::path savedata =
        gamedata::LocateFolder(session_.folders().gameDir, mission::kSaveFolder);
    const QString picked = QFileDialog::getOpenFileName(
        this, tr("Open *.msn mission"), PathText(savedata), tr("Mission files (*.msn)"));
    // A cancelled file dialog gives an empty string. The window closes only when open_ accepts the
    // file.
    if (!picked.isEmpty() && open_ && open_(PathFromText(picked)))
        accept();
}

// Returning true ends the key's way here; the other keys go on to the widget itself.
bool MissionLibraryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && (watched == table || watched == filter)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's own Delete carries KeypadModifier and counts as plain; Shift or Ctrl with
        // Delete does not ask for the trash.
        const bool plain =
            key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                openCurrent();
                return true;
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // From the filter, the arrows walk the rows.
                if (watched == filter) {
                    // The event passes through this filter a second time with the table as
                    // watched, falls to the break below and so reaches the table. The focus stays
                    // in the filter, and typing can go on.
                    QApplication::sendEvent(table, event);
                    return true;
                }
                break;
            case Qt::Key_Delete:
                // In the filter, Delete deletes a letter.
                if (watched == table && plain) {
                    askToTrash();
                    return true;
                }
                break;
            case Qt::Key_F2:
                askToRename();
                return true;
            default:
                break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace sortie::app
