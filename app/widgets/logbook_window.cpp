#include "app/widgets/logbook_window.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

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
    kColumns
};

// Where a row keeps the flight's place in flights(), whatever the sorting.
constexpr int kFlightRole = Qt::UserRole + 1;

// A cell that sorts by a key of its own: a number by its value, a date by its
// moment, a text ignoring letter case.
class SortedItem : public QTableWidgetItem {
public:
    SortedItem(const QString& text, QVariant key) : QTableWidgetItem(text) {
        setData(Qt::UserRole, std::move(key));
        setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant a = data(Qt::UserRole);
        const QVariant b = other.data(Qt::UserRole);
        const bool aNumber = a.typeId() == QMetaType::Double || a.typeId() == QMetaType::LongLong;
        const bool bNumber = b.typeId() == QMetaType::Double || b.typeId() == QMetaType::LongLong;
        if (aNumber && bNumber)
            return a.toDouble() < b.toDouble();
        // An empty field (no number) sorts before every number.
        if (aNumber != bNumber)
            return bNumber;
        return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) < 0;
    }
};

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidgetItem* TextItem(const std::string& text) {
    return new SortedItem(Utf8(text), Utf8(text));
}

QTableWidgetItem* NumberItem(const std::string& field) {
    if (std::optional<double> n = gamedata::FieldNumber(field))
        return new SortedItem(QLocale().toString(*n), *n);
    return new SortedItem(Utf8(field), QVariant(QString()));
}

// A code's text in the window's language; an unknown code shows as read.
QTableWidgetItem* CodeItem(const gamedata::ReportCode& code) {
    return new SortedItem(CoreText(code.text), CoreText(code.text));
}

// Promotion and medal: -1 is none, shown empty.
QTableWidgetItem* AwardItem(const std::string& field) {
    if (field == gamedata::kNoneCode)
        return new SortedItem(QString(), QVariant(QString()));
    return NumberItem(field);
}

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
    resize(980, 620);

    table = new QTableWidget(0, kColumns, this);
    table->setObjectName("LogbookTable");
    table->setHorizontalHeaderLabels(Headers());
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSortingEnabled(true);
    table->verticalHeader()->hide();
    table->setTabKeyNavigation(false);
    table->setAccessibleName(tr("Flights"));
    table->setToolTip(
        tr("Click a column's heading to sort by it; a double-click or Enter on a "
           "flight opens its mission file."));
    table->installEventFilter(this);
    connect(table->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this] { sortedByPlayer_ = true; });
    connect(table, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { openFlight(row); });

    totals = new QLabel(this);
    totals->setObjectName("LogbookTotals");
    totals->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    totals->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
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

    reload();
}

void LogbookWindow::reload() {
    Result<gamedata::Logbook> book = gamedata::ReadLogbook(folders_.gameDir);
    if (!book) {
        flights_.clear();
        note->setText(CoreText(book.error().said()));
    } else {
        flights_ = std::move(book->flights);
        QStringList lines;
        for (const Phrase& why : book->setAside)
            lines << CoreText(why);
        // The file by its place in the game folder, where it travels with
        // the game; the whole path on pointing.
        const std::filesystem::path inGame = book->path.lexically_relative(folders_.gameDir);
        if (lines.isEmpty())
            lines << (inGame.empty() || *inGame.begin() == ".." ? PathText(book->path)
                                                                : PathText(inGame));
        note->setText(lines.join('\n'));
        note->setToolTip(PathText(book->path));
    }
    showFlights();
}

void LogbookWindow::showFlights() {
    const int sortColumn = table->horizontalHeader()->sortIndicatorSection();
    const Qt::SortOrder order = table->horizontalHeader()->sortIndicatorOrder();
    table->setSortingEnabled(false);
    table->setRowCount(static_cast<int>(flights_.size()));
    for (std::size_t k = 0; k < flights_.size(); ++k) {
        const gamedata::Flight& f = flights_[k];
        const int row = static_cast<int>(k);
        const std::optional<std::int64_t> when = gamedata::ParseLocalTime(f.date);
        // The date's moment, then the file's order, for two flights of one second.
        auto* date = new SortedItem(
            Utf8(f.date), static_cast<double>(when.value_or(0)) + static_cast<double>(k) * 1e-6);
        date->setData(kFlightRole, static_cast<qlonglong>(k));
        table->setItem(row, kDate, date);
        table->setItem(row, kFile, TextItem(f.mission.file));
        table->setItem(row, kTitle, TextItem(f.mission.title));
        table->setItem(row, kAircraft, TextItem(f.mission.aircraft));
        table->setItem(row, kPlanes,
                       f.mission.planes > 0 ? NumberItem(std::to_string(f.mission.planes))
                                            : NumberItem(std::string()));
        table->setItem(row, kTarget, TextItem(f.mission.target));
        table->setItem(row, kHomeBase, TextItem(f.mission.homeBase));
        table->setItem(row, kScore, NumberItem(f.score));
        table->setItem(row, kDestroyed, NumberItem(f.destroyed));
        table->setItem(row, kPilot, CodeItem(f.fate));
        table->setItem(row, kRating, CodeItem(f.rating));
        table->setItem(row, kState, CodeItem(f.state));
        table->setItem(row, kSquadronKills, NumberItem(f.squadronKills));
        table->setItem(row, kSquadronLosses, NumberItem(f.squadronLosses));
        table->setItem(row, kGroundHits, NumberItem(f.groundTargetsHit));
        table->setItem(row, kPromotion, AwardItem(f.promotion));
        table->setItem(row, kMedal, AwardItem(f.medal));
    }
    table->setSortingEnabled(true);
    // Newest first, until the player sorts by another column.
    table->sortByColumn(sortedByPlayer_ ? sortColumn : kDate,
                        sortedByPlayer_ ? order : Qt::DescendingOrder);
    table->resizeColumnsToContents();
    if (table->rowCount() > 0 && !table->currentItem())
        table->setCurrentCell(0, 0);

    totals->setText(TotalsText(gamedata::TotalsOf(flights_)));
    totals->setAccessibleDescription(totals->text());
    std::vector<double> score, down;
    for (const gamedata::Flight& f : flights_) {
        score.push_back(gamedata::FieldNumber(f.score).value_or(0));
        down.push_back(gamedata::FieldNumber(f.destroyed).value_or(0));
    }
    scores->setValues(std::move(score));
    destroyed->setValues(RunningTotals(down));
}

const gamedata::Flight* LogbookWindow::flightOfRow(int row) const {
    const QTableWidgetItem* item = table->item(row, kDate);
    if (!item)
        return nullptr;
    const auto k = static_cast<std::size_t>(item->data(kFlightRole).toLongLong());
    return k < flights_.size() ? &flights_[k] : nullptr;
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
    if (open_ && open_(file))
        close();
}

bool LogbookWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table->currentRow() >= 0) {
            openFlight(table->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace sortie::app
