#pragma once

#include <QLineF>
#include <QPixmap>
#include <QWidget>
#include <optional>

#include "map/raster.h"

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
    // The pointer left the picture.
    void left();
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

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

}  // namespace sortie::app
