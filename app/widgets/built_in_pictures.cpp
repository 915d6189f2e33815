#include "app/widgets/built_in_pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <thread>
#include <utility>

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

constexpr const char* kTitleFile = ":/title.jpg";

// The title picture, decoded when first asked for, and the stretched copies
// made ahead, each taken over by the user interface's thread when first
// asked for.
struct TitleStore {
    std::thread decoding;
    std::vector<std::pair<TitleStretch, std::future<QImage>>> stretchedAhead;
    QPixmap picture;
};

TitleStore& Title() {
    static TitleStore store;
    return store;
}

}  // namespace

TitlePictureAhead::TitlePictureAhead(std::vector<TitleStretch> stretches) {
    TitleStore& store = Title();
    if (store.decoding.joinable() || stretches.empty())
        return;
    std::vector<std::promise<QImage>> copies(stretches.size());
    for (std::size_t i = 0; i < stretches.size(); ++i)
        store.stretchedAhead.emplace_back(stretches[i], copies[i].get_future());
    // A QImage, unlike a QPixmap, may be made away from the user interface's
    // thread. The thread decodes a picture of its own: what the user
    // interface's thread decodes for itself never waits for it.
    store.decoding =
        std::thread([copies = std::move(copies), stretches = std::move(stretches)]() mutable {
            std::size_t i = 0;
            // Memory running out is the user interface's thread's to report,
            // when it asks for the copy.
            try {
                const QImage decoded(kTitleFile);
                for (; i < stretches.size(); ++i)
                    copies[i].set_value(decoded.scaled(stretches[i].size, Qt::IgnoreAspectRatio,
                                                       stretches[i].mode));
            } catch (...) {
                for (; i < stretches.size(); ++i)
                    copies[i].set_exception(std::current_exception());
            }
        });
}

TitlePictureAhead::~TitlePictureAhead() {
    if (Title().decoding.joinable())
        Title().decoding.join();
}

QPixmap TitlePicture() {
    TitleStore& store = Title();
    if (store.picture.isNull())
        store.picture = QPixmap(kTitleFile);
    return store.picture;
}

QPixmap TitlePicture(QSize size, Qt::TransformationMode mode) {
    TitleStore& store = Title();
    for (auto it = store.stretchedAhead.begin(); it != store.stretchedAhead.end(); ++it) {
        if (it->first.size == size && it->first.mode == mode) {
            // Handed over, not copied.
            QPixmap found = QPixmap::fromImage(it->second.get());
            store.stretchedAhead.erase(it);
            return found;
        }
    }
    // The picture itself is kept only when it was asked for itself.
    const QPixmap picture = store.picture.isNull() ? QPixmap(kTitleFile) : store.picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, mode);
}

QIcon ProgramIcon() {
    // Made once: every window shares it, and its decoded picture.
    static const QIcon icon(new ProgramIconEngine);
    return icon;
}

}  // namespace sortie::app
