/*
 * Reads the logbook from the game folder and shows it as a sortable table, a block of totals and
 * two charts. reload() fills flights_, then showFlights() hands the model a pointer to that
 * vector, sorts the rows and works out the totals and charts from the same flights. The model
 * keeps only an order, from row to flight, and both the cells and openFlight() find their flight
 * through it. So whenever flights_ changes, showFlights() must follow before the table is used
 * again.
 */
#include "app/widgets/logbook_window.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/widgets/accessible_names.h"
#include "app/widgets/chart_widget.h"
#include "app/widgets/core_text.h"
#include "app/widgets/path_text.h"
#include "gamedata/path_text.h"
#include "mission/mission_library.h"

namespace sortie::app {

namespace {

// The columns of the table, each over a field of the flight.
enum Column {
    // The values are the table's column numbers and also the places in Headers(), so both lists
    // must keep the same order. A new column needs a heading there and a case in CellOf().
    kDate,
    kFile,
    kTitle,
    kAircraft,
    kPlanes,
    kTarget,
    kHomeBase,
    kScore,
    kDestroyed,
    kPilot,
    kRating,
    kState,
    kSquadronKills,
    kSquadronLosses,
    kGroundHits,
    kPromotion,
    kMedal,
    // Stays last: its value, 17, is the number of columns.
    kColumns
};

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Promotion and medal: -1 is none, shown empty.
std::string Award(const std::string& field) {
    return field == gamedata::kNoneCode ? std::string() : field;
}

// A cell's text and the key it sorts by: a number by its value (an empty
// field before every number), a date by its moment, a text ignoring letter
// case.
struct Cell {
    QString text;
    // Missing where the field has no number to sort by; the text then decides among such cells.
    std::optional<double> number;
};

// A field that reads as a number is shown in the locale's form, 1500 as "1,500" in US English. Any
// other is shown as read and sorts without a number.
Cell NumberCell(const std::string& field) {
    if (std::optional<double> n = gamedata::FieldNumber(field))
        return {QLocale().toString(*n), n};
    return {Utf8(field), std::nullopt};
}

Cell CellOf(const gamedata::Flight& f, int column) {
    switch (column) {
        // The moment serves only for sorting; the date is shown as read. A date that cannot be
        // parsed sorts before those that can.
        case kDate: {
            const std::optional<std::int64_t> when = gamedata::ParseLocalTime(f.date);
            return {Utf8(f.date),
                    when ? std::optional<double>(static_cast<double>(*when)) : std::nullopt};
        }
        case kFile:
            return {Utf8(f.mission.file), std::nullopt};
        case kTitle:
            return {Utf8(f.mission.title), std::nullopt};
        case kAircraft:
            return {Utf8(f.mission.aircraft), std::nullopt};
        case kPlanes:
            // A count of zero or less shows as an empty cell, not as 0.
            return f.mission.planes > 0 ? NumberCell(std::to_string(f.mission.planes)) : Cell{};
        case kTarget:
            return {Utf8(f.mission.target), std::nullopt};
        case kHomeBase:
            return {Utf8(f.mission.homeBase), std::nullopt};
        case kScore:
            return NumberCell(f.score);
        case kDestroyed:
            return NumberCell(f.destroyed);
        // A code's text in the window's language; an unknown code shows as read.
        case kPilot:
            return {CoreText(f.fate.text), std::nullopt};
        case kRating:
            return {CoreText(f.rating.text), std::nullopt};
        case kState:
            return {CoreText(f.state.text), std::nullopt};
        case kSquadronKills:
            return NumberCell(f.squadronKills);
        case kSquadronLosses:
            return NumberCell(f.squadronLosses);
        case kGroundHits:
            return NumberCell(f.groundTargetsHit);
        case kPromotion:
            return NumberCell(Award(f.promotion));
        case kMedal:
            return NumberCell(Award(f.medal));
        default:
            return {};
    }
}

// Asked only for the alignment in data(). Sorting goes by whether a cell has a number, so a number
// column left out here would still sort by value but not be aligned right.
bool IsNumberColumn(int column) {
    switch (column) {
        case kDate:
        case kPlanes:
        case kScore:
        case kDestroyed:
        case kSquadronKills:
        case kSquadronLosses:
        case kGroundHits:
        case kPromotion:
        case kMedal:
            return true;
        default:
            return false;
    }
}

// headerData() takes a heading by its column number, so there must be one for each column before
// kColumns.
QStringList Headers() {
    return {LogbookWindow::tr("Date"),
            LogbookWindow::tr("Mission file"),
            LogbookWindow::tr("Title"),
            LogbookWindow::tr("My aircraft"),
            LogbookWindow::tr("Aircraft"),
            LogbookWindow::tr("Target"),
            LogbookWindow::tr("Home base"),
            LogbookWindow::tr("Score"),
            LogbookWindow::tr("Destroyed"),
            LogbookWindow::tr("Pilot"),
            LogbookWindow::tr("Rating"),
            LogbookWindow::tr("State"),
            LogbookWindow::tr("Squadron kills"),
            LogbookWindow::tr("Squadron losses"),
            LogbookWindow::tr("Ground targets hit"),
            LogbookWindow::tr("Promotion"),
            LogbookWindow::tr("Medal")};
}

}  // namespace

// The flights as rows, in an order of their own: a view sorts by asking the
// model, which sorts the flights' places, never the flights.
class LogbookModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The vector stays the caller's: it must not be null, must outlive its use here, and must be
    // given again after its flights change, since order_ is sized from it.
    void setFlights(const std::vector<gamedata::Flight>* flights) {
        beginResetModel();
        flights_ = flights;
        order_.resize(flights_->size());
        for (std::size_t k = 0; k < order_.size(); ++k)
            order_[k] = k;
        endResetModel();
    }
    // With order_ {2, 0, 1} the top row shows flight 2. The row is not checked, so a caller must
    // keep it below rowCount().
    std::size_t flightAt(int row) const { return order_[static_cast<std::size_t>(row)]; }

    // A table's cells have no children, so a valid parent has no rows.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(order_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : kColumns;
    }
    // A cell is worked out anew each time the view asks. Dates count as a number column but keep
    // the default alignment.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || !flights_)
            return {};
        if (role == Qt::TextAlignmentRole && IsNumberColumn(index.column()) &&
            index.column() != kDate)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole)
            return {};
        return CellOf((*flights_)[flightAt(index.row())], index.column()).text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
            section >= kColumns)
            return {};
        return Headers()[section];
    }
    // Besides the rows, the indexes that views hold, such as the current cell, must move with
    // their flights. They are noted by flight before the sort and given their new rows after it,
    // between the two layout signals.
    void sort(int column, Qt::SortOrder order) override {
        // The view already sorts when sorting is switched on in the window's constructor, before
        // there are flights.
        if (!flights_ || column < 0 || column >= kColumns)
            return;
        emit layoutAboutToBeChanged();
        const QModelIndexList before = persistentIndexList();
        // Taken while order_ still has the old order; after the sort these rows would lead to
        // other flights.
        std::vector<std::size_t> flightsBefore;
        for (const QModelIndex& i : before)
            flightsBefore.push_back(flightAt(i.row()));
        // Worked out once per flight and not at each comparison. The place in this list is the
        // flight's, not the row's, as order_ holds flights' places.
        std::vector<Cell> cells;
        cells.reserve(flights_->size());
        for (const gamedata::Flight& f : *flights_)
            cells.push_back(CellOf(f, column));
        // Two numbers compare by value, so 5 comes before 10, though as text "10" would come
        // first. A cell without a number goes before one with a number, and two without compare as
        // text.
        auto less = [&cells](std::size_t a, std::size_t b) {
            const Cell& x = cells[a];
            const Cell& y = cells[b];
            if (x.number && y.number)
                return *x.number < *y.number;
            if (x.number.has_value() != y.number.has_value())
                return y.number.has_value();
            return QString::compare(x.text, y.text, Qt::CaseInsensitive) < 0;
        };
        // Equal keys keep the file's order, oldest first, either way.
        for (std::size_t k = 0; k < order_.size(); ++k)
            order_[k] = k;
        // Descending swaps the arguments instead of reversing the result, which would turn equal
        // keys round too. Scores 5, 7, 5 give flights 0, 2, 1 ascending and 1, 0, 2 descending;
        // reversed, the latter would be 1, 2, 0.
        if (order == Qt::AscendingOrder)
            std::stable_sort(order_.begin(), order_.end(), less);
        else
            std::stable_sort(order_.begin(), order_.end(),
                             [&less](std::size_t a, std::size_t b) { return less(b, a); });
        // The order turned about, from flight to row: order_ {2, 0, 1} gives rowOf {1, 2, 0}.
        std::vector<int> rowOf(order_.size());
        for (std::size_t r = 0; r < order_.size(); ++r)
            rowOf[order_[r]] = static_cast<int>(r);
        // Filled in step with before, since the two lists are matched entry by entry.
        QModelIndexList after;
        for (int k = 0; k < before.size(); ++k)
            after << index(rowOf[flightsBefore[static_cast<std::size_t>(k)]], before[k].column());
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }

private:
    // Not owned; null until the first setFlights().
    const std::vector<gamedata::Flight>* flights_ = nullptr;
    // Holds each flight's place exactly once, in the order of the rows.
    std::vector<std::size_t> order_;
};

// The survival rate is a fraction: 0.666 becomes 66.6, is rounded to 67 and shows as "67 %".
// Without a rate the line says unknown.
QString TotalsText(const gamedata::CareerTotals& totals) {
    const QLocale locale;
    const QString survival =
        totals.survivalRate
            ? LogbookWindow::tr("%1 %").arg(locale.toString(std::round(*totals.survivalRate * 100)))
            : LogbookWindow::tr("unknown");
    return LogbookWindow::tr(
               "Flights: %1\nTotal score: %2\nDestroyed: %3\nSurvival rate: %4\n"
               "Missions accomplished: %5\nPromotions: %6\nMedals: %7")
        .arg(locale.toString(totals.flights), locale.toString(totals.score),
             locale.toString(totals.destroyed), survival, locale.toString(totals.accomplished),
             locale.toString(totals.promotions), locale.toString(totals.medals));
}

LogbookWindow::LogbookWindow(const gamedata::GameFolders& folders,
                             std::function<bool(const std::filesystem::path&)> open,
                             QWidget* parent)
    : QDialog(parent), folders_(folders), open_(std::move(open)) {
    setObjectName("LogbookWindow");
    setWindowTitle(tr("Logbook"));
    resize(1180, 640);

    model_ = new LogbookModel(this);
    table = new QTableView(this);
    table->setObjectName("LogbookTable");
    table->setModel(model_);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    table->verticalHeader()->hide();
    // Tab leaves the table instead of going from cell to cell, so the tab order set below can be
    // walked.
    table->setTabKeyNavigation(false);
    table->setAccessibleName(tr("Flights"));
    table->setToolTip(
        tr("Click a column's heading to sort by it; a double-click or Enter on a "
           "flight opens its mission file."));
    table->installEventFilter(this);
    // Only a click on a heading emits this, not the sortByColumn() call in showFlights(), so the
    // flag tells the player's sorting from the window's own.
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { sortedByPlayer_ = true; });
    connect(table, &QTableView::doubleClicked, this,
            [this](const QModelIndex& at) { openFlight(at.row()); });

    totals = new QLabel(this);
    totals->setObjectName("LogbookTotals");
    totals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    totals->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Must follow the interaction flags, which set a focus policy of their own that Tab does not
    // reach.
    totals->setFocusPolicy(Qt::StrongFocus);
    totals->setAccessibleName(tr("Career totals"));

    scores = new ChartWidget(tr("Score per flight"), ChartWidget::Kind::Bars, this);
    scores->setObjectName("ScoreChart");
    destroyed = new ChartWidget(tr("Destroyed so far"), ChartWidget::Kind::Line, this);
    destroyed->setObjectName("DestroyedChart");

    note = new QLabel(this);
    note->setObjectName("LogbookNote");
    note->setWordWrap(true);
    note->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName("LogbookClose");
    NameByText(close);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* lower = new QHBoxLayout;
    lower->addWidget(totals);
    // The charts share equally the width that the totals leave.
    lower->addWidget(scores, 1);
    lower->addWidget(destroyed, 1);
    auto* foot = new QHBoxLayout;
    foot->addWidget(note, 1);
    foot->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table, 3);
    layout->addLayout(lower, 2);
    layout->addLayout(foot);
    setTabOrder(table, totals);
    setTabOrder(totals, scores);
    setTabOrder(scores, destroyed);
    setTabOrder(destroyed, close);

    // Comes last, as it fills the table, totals, charts and note made above.
    reload();
}

// Both outcomes go on to showFlights(). Until then the model's order still fits the former
// flights, so nothing in between may ask it for rows.
void LogbookWindow::reload() {
    Result<gamedata::Logbook> book = gamedata::ReadLogbook(folders_.gameDir);
    if (!book) {
        // A failed read shows an empty table and totals beside the reason, not the flights read
        // before.
        flights_.clear();
        const Error& e = book.error();
        note->setText(e.file.empty() ? CoreText(e.said())
                                     : tr("%1: %2").arg(Utf8(e.file), CoreText(e.said())));
    } else {
        flights_ = std::move(book->flights);
        QStringList lines;
        for (const Phrase& why : book->setAside)
            lines << CoreText(why);
        // The file by its place in the game folder, where it travels with
        // the game; the whole path on pointing.
        const std::filesystem::path inGame = book->path.lexically_relative(folders_.gameDir);
        // The file is named only when nothing was set aside. With the game in /games/sky, a
        // logbook at /games/sky/log/a shows as log/a; one at /games/b would be ../b and shows its
        // whole path. The path is tested for being empty first, as it then has no first part to
        // look at.
        if (lines.isEmpty())
            lines << (inGame.empty() || *inGame.begin() == ".." ? PathText(book->path)
                                                                : PathText(inGame));
        note->setText(lines.join('\n'));
        note->setToolTip(PathText(book->path));
    }
    showFlights();
}

void LogbookWindow::showFlights() {
    // Read before the model is reset, so that the player's order is in hand whatever the reset
    // does to the heading.
    const int sortColumn = table->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = table->horizontalHeader()->sortIndicatorOrder();
    // This puts the rows back in the file's order, so the sort must come after it.
    model_->setFlights(&flights_);
    // Newest first, until the player sorts by another column.
    table->sortByColumn(sortedByPlayer_ ? sortColumn : kDate,
                        sortedByPlayer_ ? order : Qt::DescendingOrder);
    // Sized by the rows on show, not by every one of a long career.
    table->horizontalHeader()->setResizeContentsPrecision(200);
    table->resizeColumnsToContents();
    // After the sort, so the top row is the one on show there, and Enter has a flight to open at
    // once.
    if (model_->rowCount() > 0)
        table->setCurrentIndex(model_->index(0, 0));

    totals->setText(TotalsText(gamedata::TotalsOf(flights_)));
    // The label has an accessible name of its own, so its text is given to assistive technology as
    // the description.
    totals->setAccessibleDescription(totals->text());
    // The charts follow the file's order, however the table is sorted. A field that is no number
    // counts as 0 and is not skipped, so each flight keeps its place in both.
    std::vector<double> score, down;
    for (const gamedata::Flight& f : flights_) {
        score.push_back(gamedata::FieldNumber(f.score).value_or(0));
        down.push_back(gamedata::FieldNumber(f.destroyed).value_or(0));
    }
    scores->setValues(std::move(score));
    destroyed->setValues(RunningTotals(down));
}

// Null for a row outside the table. The pointer leads into flights_ and holds only until the next
// reload().
const gamedata::Flight* LogbookWindow::flightOfRow(int row) const {
    if (row < 0 || row >= model_->rowCount())
        return nullptr;
    return &flights_[model_->flightAt(row)];
}

void LogbookWindow::openFlight(int row) {
    const gamedata::Flight* flight = flightOfRow(row);
    if (!flight)
        return;
    if (flight->mission.file.empty()) {
        note->setText(tr("No mission file is known for the flight of %1.").arg(Utf8(flight->date)));
        return;
    }
    const std::filesystem::path file = mission::MissionFilePath(folders_, flight->mission.file);
    if (!gamedata::FileExists(file)) {
        note->setText(tr("The mission file %1 is no longer there.").arg(PathText(file)));
        return;
    }
    // The window closes only when the file was opened; otherwise it stays for another choice.
    // open_ may be empty, and flight is not used after the call, which could have led to a reload.
    if (open_ && open_(file))
        close();
}

// The table is watched so that Enter opens the current flight. Left alone, the key would go on to
// the dialog, where it presses a default button such as Close; returning true stops it here. Enter
// without a current row goes the usual way.
bool LogbookWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table->currentIndex().isValid()) {
            openFlight(table->currentIndex().row());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace sortie::app
