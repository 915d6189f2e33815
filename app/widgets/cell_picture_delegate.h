#pragma once

#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

namespace sortie::app {

// Draws each cell as the style draws it, but lays out each text only once per
// cell size and state: the tables' cells are mostly the same few texts ("0"
// to "255"), and laying out text is what a scrolled view spends its time on.
// The view's font, palette and style are taken as fixed once it is shown.
class CellPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const Key key{index.data(Qt::DisplayRole).toString(), option.rect.size(),
                      static_cast<int>(option.state & kDrawnStates), static_cast<int>(ratio * 100)};
        auto picture = pictures_.constFind(key);
        if (picture == pictures_.cend()) {
            if (pictures_.size() >= kMostPictures)
                pictures_.clear();  // a bound on the memory, rarely reached
            picture = pictures_.insert(key, draw(option, index, ratio));
        }
        painter->drawPixmap(option.rect.topLeft(), *picture);
    }

private:
    static constexpr QStyle::State kDrawnStates = QStyle::State_Selected | QStyle::State_HasFocus |
                                                  QStyle::State_Active | QStyle::State_Enabled |
                                                  QStyle::State_MouseOver;
    static constexpr qsizetype kMostPictures = 2048;

    struct Key {
        QString text;
        QSize size;
        int state = 0;
        int ratio = 100;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.size.width(), key.size.height(), key.state,
                              key.ratio);
        }
    };

    QPixmap draw(const QStyleOptionViewItem& option, const QModelIndex& index, qreal ratio) const {
        QPixmap picture(option.rect.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        QStyleOptionViewItem at = option;
        at.rect = QRect(QPoint(0, 0), option.rect.size());
        QStyledItemDelegate::paint(&painter, at, index);
        return picture;
    }

    mutable QHash<Key, QPixmap> pictures_;
};

}  // namespace sortie::app
