#include "app/widgets/built_in_pictures.h"

#include <QIconEngine>
#include <QPainter>
#include <algorithm>

namespace sortie::app {

namespace {

constexpr int kIconSide = 256;

// The icon's picture, decoded on its first use: setting the icon costs the
// start-up nothing, and a window system that never asks for it (a screen
// without a task bar) never decodes it.
QIcon DecodedIcon() {
    static const QIcon icon(":/sortie.png");
    return icon;
}

class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        DecodedIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return DecodedIcon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return DecodedIcon().pixmap(size, scale, mode, state);
    }
    // The one square picture, fitted into what is asked for, as a loaded
    // icon answers; no decoding for that.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const int side = std::min({kIconSide, size.width(), size.height()});
        return QSize(side, side);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        if (mode != QIcon::Normal || state != QIcon::Off)
            return {};
        return {QSize(kIconSide, kIconSide)};
    }
    QString key() const override { return QStringLiteral("sortie-program-icon"); }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    bool isNull() override { return false; }
};

}  // namespace

QPixmap TitlePicture() {
    static const QPixmap picture(":/title.jpg");
    return picture;
}

QIcon ProgramIcon() {
    // Made once: every window shares it, and its decoded picture.
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

}  // namespace sortie::app
