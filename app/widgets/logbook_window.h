#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <vector>

#include "gamedata/folders.h"
#include "gamedata/logbook.h"

class QLabel;
class QTableView;

namespace sortie::app {

class ChartWidget;
class LogbookModel;

// The logbook's window: the flights, newest first and sortable by any
// column, the career's totals and two charts. A double-click (or Enter) on a
// flight opens its mission file while it is still there.
class LogbookWindow : public QDialog {
    Q_OBJECT

public:
    // open is asked to open a flight's mission file; false when it could not.
    LogbookWindow(const gamedata::GameFolders& folders,
                  std::function<bool(const std::filesystem::path&)> open, QWidget* parent);

    // The logbook read anew from the game folder and shown.
    void reload();
    // The flights on show, oldest first, as the file holds them.
    const std::vector<gamedata::Flight>& flights() const { return flights_; }
    // The flight of a row of the table as it is sorted now.
    const gamedata::Flight* flightOfRow(int row) const;
    // The mission file of the flight in row opened, or why not on the note line.
    void openFlight(int row);

    QTableView* table;       // LogbookTable
    QLabel* totals;          // LogbookTotals
    QLabel* note;            // LogbookNote: the file, or why it cannot be read
    ChartWidget* scores;     // ScoreChart "Score per flight"
    ChartWidget* destroyed;  // DestroyedChart "Destroyed so far"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showFlights();

    gamedata::GameFolders folders_;
    std::function<bool(const std::filesystem::path&)> open_;
    std::vector<gamedata::Flight> flights_;
    LogbookModel* model_ = nullptr;
    // A heading clicked: a reload keeps the player's order.
    bool sortedByPlayer_ = false;
};

// The career's totals in the window's words, one a line.
QString TotalsText(const gamedata::CareerTotals& totals);

}  // namespace sortie::app
