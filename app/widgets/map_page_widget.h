#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <array>
#include <optional>

#include "app/logic/session.h"
#include "app/widgets/grid_model.h"
#include "app/widgets/label_button.h"

namespace sortie::app {

// Picture1: the terrain picture in the map's 960 x 480 place (scaled when the
// file has another size) with the target markers and the mission's route
// drawn over it (never into the file); hands pointer moves, in world units,
// and clicks on.
class MapPicture : public QWidget {
    Q_OBJECT

public:
    explicit MapPicture(QWidget* parent);
    // The terrain, scaled to the map's place, with the core's marker overlay
    // of that size over it.
    void setPicture(const QPixmap& terrain, const map::Picture& markers);
    // The same terrain under another overlay of the markers.
    void setMarkers(const map::Picture& markers);
    // The route line from the home base to the target, in the picture's
    // pixels; nothing for none.
    void setRoute(std::optional<QLineF> line);
    // The terrain and the markers, without the route.
    const QPixmap& picture() const { return shown_; }

signals:
    void moved(float x, float y);
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawRoute();

    QPixmap terrain_;
    QPixmap shown_;
    // shown_ with the route over it, as painted: a hover repaints from it as
    // cheaply as from the picture alone.
    QPixmap painted_;
    std::optional<QLineF> route_;
    bool pressed_ = false;
};

// Tg: the target table, whose keys say which row the keyboard moved to and
// which pick Enter asks for.
class TargetGrid : public QTableView {
    Q_OBJECT

public:
    using QTableView::QTableView;
    // True while a key of the table is handled: a current row taken then is
    // the keyboard's.
    bool keyMoving() const { return keyMoving_; }

signals:
    // Return or Enter: the current row is to be picked.
    void entered();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;

private:
    bool keyMoving_ = false;
};

// Frame4, the target map page.
class MapPageWidget : public QWidget {
    Q_OBJECT

public:
    MapPageWidget(Session& session, QWidget* parent);

    // Shows the terrain picture of the session (MyWorld.bmp, or the picture
    // drawn in this run) with the markers. False when the file cannot be read.
    bool showTerrain();
    void updateUi(const MapPageChanges& changes);
    // The mission's picks as they are now, wherever they were made: Label2,
    // the route and the bearing.
    void showPicks();

    MapPicture* Picture1;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label6;
    std::array<QRadioButton*, 2> Targo{};
    std::array<QLabel*, 2> Label2{};
    QLabel* routeBearing;  // beside the mission target's name
    QLabel* routeHome;     // the route's ends, over Picture1
    QLabel* routeTarget;
    QLineEdit* targetSearch;
    TargetGrid* Tg;
    QLabel* noMatch;  // over Tg's empty rows
    QTableView* ADat;
    LabelButton* Label4;
    LabelButton* Label13;
    LabelButton* Label14;
    LabelButton* Label15;

signals:
    void aircraftPageWanted();
    void flyWanted();
    void exitWanted();
    // A pick changed the mission.
    void missionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initializeUi();
    void makeNewMap();
    // Picks the current row by the rule of a click on the map.
    void pickCurrentRow();
    // Enter in the search or in Tg: the row the page model says Enter picks.
    void pickEnteredRow();
    void setUpKeyboard();
    // Picture1's description, Label6's and the bearing's: what they show.
    void describeShown();
    void showCurrentRow();
    void showSearch();
    void showRoute();

    Session& session_;
    TargetMapPage& page_;
    GridModel targets_;
    GridModel airfields_;
    int labelFontSize_ = 0;  // Label10's font as last set
};

}  // namespace sortie::app
