#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <filesystem>
#include <map>

namespace sortie::app {

// Decoded pictures by path, each at the size it is shown and kept with the
// file's modification time, so that moving the pointer never decodes a file
// twice and a changed file is read again. Only the shown size is held: no
// original, and nothing in QPixmapCache.
class PictureCache {
public:
    // The picture at path scaled to size; an empty pixmap when the file is
    // missing or is no picture. Decoded here only when no picture of the file
    // as it is now was decoded before.
    const QPixmap& get(const std::filesystem::path& path, QSize size);

    // Takes in a picture decoded elsewhere (see Decode) from the file as it
    // was at modified; dropped when the cache already holds that file as it
    // is now, or when the file has changed again since.
    void put(const std::filesystem::path& path, std::filesystem::file_time_type modified,
             QImage picture, QSize size);

    // Whether get(path, size) would show a picture without decoding.
    bool ready(const std::filesystem::path& path, QSize size) const;

    // The pictures decoded so far, here or handed in by put.
    int decodes() const { return decodes_; }
    // The pixels held, four bytes each.
    qint64 bytesHeld() const;

    // The picture at path scaled to size, in the format that paints fastest:
    // RGB32, or premultiplied ARGB when it has alpha. A null image when the
    // file is no picture. Safe to call from any thread.
    static QImage Decode(const std::filesystem::path& path, QSize size);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        QPixmap picture;
    };
    // The entry for path when it was made from the file as it was at
    // modified and at size (a file that is no picture has no size).
    const Entry* current(const std::filesystem::path& path,
                         std::filesystem::file_time_type modified, QSize size) const;

    std::map<std::filesystem::path, Entry> entries_;
    QPixmap none_;
    int decodes_ = 0;
};

}  // namespace sortie::app
