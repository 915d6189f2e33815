#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <array>

#include "app/logic/session.h"
#include "app/widgets/commands.h"
#include "app/widgets/found_targets.h"
#include "app/widgets/grid_model.h"
#include "app/widgets/label_button.h"
#include "app/widgets/map_picture.h"
#include "app/widgets/shaped_label.h"
#include "app/widgets/target_grid.h"

class QAbstractItemView;
class QCompleter;

namespace sortie::app {

// Frame4, the target map page. It shows the session's map page model; a pick
// goes through the session, and its buttons trigger the window's commands.
class MapPageWidget : public QWidget {
    Q_OBJECT

public:
    MapPageWidget(Session& session, const Commands& commands, QWidget* parent);

    // Frame4's size, the same before the page is made.
    static QSize pageSize();

    // Shows the terrain picture of the session (MyWorld.bmp, or the picture
    // drawn in this run) with the markers. False when the file cannot be read.
    // While the page is hidden only the file's header is read: the picture is
    // decoded and the markers drawn when the page is first shown.
    bool showTerrain();
    // The header test of showTerrain on a hidden page: true for a picture
    // drawn in this run or a MyWorld.bmp whose header reads.
    static bool TerrainReadable(Session& session);
    // The terrain, found readable already, decoded and shown when the hidden
    // page is first shown: showTerrain's wait without its test.
    void waitForTerrain() { terrainWaits_ = true; }
    void updateUi(const MapPageChanges& changes);
    // The mission's picks as they are now, wherever they were made: Label2,
    // the route and the bearing.
    void showPicks();
    // Label4: the terrain drawn anew from the game's maps, or why not.
    void makeNewMap();

    // The controls, each with its control's name, which is also its objectName.
    LabelButton* newMapButton = nullptr;        // Label4 "Make a new map"
    LabelButton* aircraftPageButton = nullptr;  // Label13 "Aircraft Page"
    LabelButton* flyButton = nullptr;           // Label14 "FLY!"
    LabelButton* aboutButton = nullptr;         // "?"
    LabelButton* endButton = nullptr;           // Label15 "END"
    QLabel* pointedCaption = nullptr;           // Label7 "The mouse is over"
    ShapedLabel* pointedName = nullptr;         // Label6: the target under the pointer
    MapPicture* mapPicture = nullptr;           // Picture1
    ShapedLabel* floatingName = nullptr;        // Label10: the name beside the pointer
    std::array<QRadioButton*, 2> pickModes{};   // Targo
    std::array<QLabel*, 2> placeNames{};        // Label2: the mission target, the home base
    QLabel* routeBearing = nullptr;             // beside the mission target's name
    QLabel* routeHome = nullptr;                // the route's ends, over the map
    QLabel* routeTarget = nullptr;
    QLineEdit* targetSearch = nullptr;
    TargetGrid* targetGrid = nullptr;    // Tg
    QLabel* noMatch = nullptr;           // over the target table's empty rows
    QTableView* airfieldGrid = nullptr;  // ADat

    // The list of the found targets below the search box, a window of its own.
    QAbstractItemView* searchList() const;

signals:
    // A pick changed the mission.
    void missionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initializeUi(const Commands& commands);
    // Picks the current row by the rule of a click on the map.
    void pickCurrentRow();
    // Enter in the search or in Tg: the row the page model says Enter picks.
    void pickEnteredRow();
    void setUpKeyboard();
    // The map's description, Label6's and the bearing's: what they show.
    void describeShown();
    void showCurrentRow();
    void showSearch();
    // Tg's record numbers whole and its names as wide as the longest, where
    // the table has room.
    void fitTargetColumns();
    // The list of the found targets below the search box.
    void makeSearchList();
    void showSearchList();
    void showRoute();
    // The terrain decoded and shown with the markers now.
    bool loadTerrain();
    // Tg's and ADat's models, column widths and cell painter, and the search
    // box's clear button, on the page's first show: the start-up paints the
    // aircraft page alone.
    void buildTables();

    Session& session_;
    TargetMapPage& page_;  // for hover, the table's rows and reading; picks go through the session
    GridModel targets_;
    GridModel airfields_;
    FoundTargets* found_ = nullptr;
    QCompleter* searchList_ = nullptr;
    int floatingNameFontSize_ = 0;  // Label10's font as last set
    bool terrainWaits_ = false;     // showTerrain ran while the page was hidden
    bool tablesBuilt_ = false;
};

}  // namespace sortie::app
