#include "app/widgets/map_picture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "map/route.h"
#include "map/world.h"

namespace sortie::app {

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void MapPicture::setPicture(const QPixmap& terrain, const map::Picture& markers) {
    // A MyWorld.bmp of another size is shown in the map's own place, so that
    // it covers no other control and every target stays in reach.
    const QSize place(map::world::kPictureWidth, map::world::kPictureHeight);
    terrain_ = terrain.size() == place
                   ? terrain
                   : terrain.scaled(place, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setFixedSize(place);
    setMarkers(markers);
}

void MapPicture::setMarkers(const map::Picture& markers) {
    shown_ = terrain_;
    if (markers.channels == 4 && markers.width == shown_.width() &&
        markers.height == shown_.height()) {
        // The core's overlay as it is: its bytes are red, green, blue, alpha.
        const QImage overlay(markers.rgb.data(), markers.width, markers.height, markers.width * 4,
                             QImage::Format_RGBA8888);
        QPainter painter(&shown_);
        painter.drawImage(0, 0, overlay);
    }
    drawRoute();
}

void MapPicture::setRoute(std::optional<QLineF> line) {
    if (route_ == line) {
        return;
    }
    route_ = line;
    drawRoute();
}

void MapPicture::drawRoute() {
    painted_ = shown_;
    if (route_ && !painted_.isNull() && route_->length() > 0) {
        QPainter painter(&painted_);
        const map::Rgb c = map::kRouteColour;
        painter.setPen(
            QPen(QColor(c.red, c.green, c.blue), map::kRouteWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(*route_);
    }
    update();
}

void MapPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (painted_.isNull()) {
        painter.fillRect(rect(), QColor(0, 128, 128));
    } else {
        painter.drawPixmap(event->rect(), painted_, event->rect());
    }
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = event->position();
    emit moved(static_cast<float>(map::world::WorldX(at.x(), width())),
               static_cast<float>(map::world::WorldZ(at.y(), height())));
}

void MapPicture::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    emit left();
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
    // Qt hands the second press of a double-click here too: a double-click
    // is one pick, not a target and then a home base at the same place.
    pressed_ = event->button() == Qt::LeftButton && event->type() != QEvent::MouseButtonDblClick;
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        emit clicked();
    }
    pressed_ = false;
}

}  // namespace sortie::app
