#include "app/widgets/window_buffer.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

#include "gamedata/platform.h"

namespace sortie::app {

void PrepareWindowBuffer(QWidget* window) {
    window->winId();  // the window system's window, with its buffer
    QBackingStore* store = window->backingStore();
    if (!store)
        return;
    // The first paint sizes the buffer itself when it finds it of another
    // size; of this one, it paints into the buffer made here.
    if (store->size() != window->size())
        store->resize(window->size());
    QPaintDevice* device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const QImage* image = static_cast<const QImage*>(device);
    // Nothing is written: the pages are only told how to come.
    gamedata::platform::AdviseLargePages(const_cast<uchar*>(image->constBits()),
                                         static_cast<std::size_t>(image->sizeInBytes()));
}

}  // namespace sortie::app
