#pragma once

#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QTableView>
#include <array>

#include "app/logic/session.h"
#include "app/widgets/grid_model.h"
#include "app/widgets/label_button.h"

namespace sortie::app {

// Picture1: the terrain picture in the map's 960 x 480 place (scaled when the
// file has another size) with the target markers drawn over it (never into
// the file); hands pointer moves, in world units, and clicks on.
class MapPicture : public QWidget {
    Q_OBJECT

public:
    explicit MapPicture(QWidget* parent);
    // The terrain, scaled to the map's place, with the core's marker overlay
    // of that size over it.
    void setPicture(const QPixmap& terrain, const map::Picture& markers);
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
    QPixmap shown_;
    bool pressed_ = false;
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

    MapPicture* Picture1;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label6;
    std::array<QRadioButton*, 2> Targo{};
    std::array<QLabel*, 2> Label2{};
    QTableView* Tg;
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

private:
    void initializeUi();
    void makeNewMap();
    void showPicks();
    void showCurrentRow();

    Session& session_;
    TargetMapPage& page_;
    GridModel targets_;
    GridModel airfields_;
    int labelFontSize_ = 0;  // Label10's font as last set
};

}  // namespace sortie::app
