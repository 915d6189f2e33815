#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;

namespace sortie::app {

// Decoded pictures by path, each at the size it is shown and kept with the
// file's modification time, so that moving the pointer never decodes a file
// and a changed file is read again. Every file is opened and decoded on the
// cache's own picture thread, never on the window's: the window asks, and is
// told when the picture is ready. Only the shown size is held: no original,
// and nothing in QPixmapCache.
class PictureCache {
public:
    // ready is called on owner's thread, with the path, each time a picture
    // asked for has been decoded (or found to be no picture).
    PictureCache(QObject* owner, std::function<void(const std::filesystem::path&)> ready);
    // Tells the picture thread to stop. It is joined only when it ends at
    // once; one still inside a file (a slow disk) is left to end alone.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at path scaled to size, decoded from the file as it is
    // now; an empty pixmap when nothing is there or it is no picture. Null
    // while it is not decoded yet: it is then asked of the picture thread
    // ahead of everything else, and ready follows.
    const QPixmap* find(const std::filesystem::path& path, QSize size);

    // Asks the picture thread for these pictures, behind anything asked
    // before, so that the pointer finds them decoded.
    void prepare(const std::vector<std::filesystem::path>& paths, QSize size);

    // Whether find(path, size) would give a picture.
    bool ready(const std::filesystem::path& path, QSize size) const;

    // The pictures taken in so far.
    int decodes() const { return decodes_; }
    // The bytes of the pixels held.
    qint64 bytesHeld() const;

    // The picture at path scaled to size while it is decoded, in a format
    // that paints fastest: RGB32, or premultiplied ARGB when it has alpha. A
    // null image when the file is no plain file or no picture; a pipe or a
    // device in its place is refused without a wait. Safe on any thread.
    static QImage Decode(const std::filesystem::path& path, QSize size);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        QPixmap picture;
    };
    struct Decoded {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        QSize size;
        QImage picture;
    };
    struct Thread;

    // The entry for path when it was made from the file as it was at
    // modified and at size (a file that is no picture has no size).
    const Entry* current(const std::filesystem::path& path,
                         std::filesystem::file_time_type modified, QSize size) const;
    void ask(const std::filesystem::path& path, QSize size, bool first);
    void take(Decoded decoded);

    std::map<std::filesystem::path, Entry> entries_;
    // Asked of the picture thread and not yet back, at the size asked.
    std::map<std::filesystem::path, QSize> asked_;
    std::function<void(const std::filesystem::path&)> ready_;
    std::shared_ptr<Thread> thread_;
    QPixmap none_;
    int decodes_ = 0;
};

}  // namespace sortie::app
