/*
 * Looks pictures up by path and decodes on a miss. Each lookup first reads the file's present
 * modification time, then has current() compare it and the size with the stored entry. A path has
 * one entry, so another size or a newer file overwrites the picture that an earlier get returned
 * by reference.
 */
#include "app/widgets/picture_cache.h"

#include <QImageReader>
#include <system_error>

#include "app/widgets/path_text.h"

namespace sortie::app {

namespace {

// Reports failure through found instead of throwing; the time returned means nothing when found is
// false.
std::filesystem::file_time_type ModifiedOrNone(const std::filesystem::path& path, bool& found) {
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(path, ec);
    found = !ec;
    return modified;
}

}  // namespace

QImage PictureCache::Decode(const std::filesystem::path& path, QSize size) {
    // QImageReader, not QPixmap(file): the latter keeps the full-size
    // original in QPixmapCache besides the scaled copy held here.
    QImageReader reader(PathText(path));
    QImage picture = reader.read();
    if (picture.isNull())
        return picture;
    picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                             : QImage::Format_RGB32);
}

const PictureCache::Entry* PictureCache::current(const std::filesystem::path& path,
                                                 std::filesystem::file_time_type modified,
                                                 QSize size) const {
    auto found = entries_.find(path);
    if (found == entries_.end() || found->second.modified != modified)
        return nullptr;
    const QPixmap& picture = found->second.picture;
    // A null picture matches whatever size is asked, so a file that failed to decode is not tried
    // again until its time changes.
    return picture.isNull() || picture.size() == size ? &found->second : nullptr;
}

const QPixmap& PictureCache::get(const std::filesystem::path& path, QSize size) {
    bool exists = false;
    auto modified = ModifiedOrNone(path, exists);
    if (!exists)
        return none_;
    if (const Entry* entry = current(path, modified, size))
        return entry->picture;
    ++decodes_;
    QPixmap decoded = QPixmap::fromImage(Decode(path, size));
    // The time was read before decoding: a file rewritten meanwhile no longer matches it, and the
    // next get decodes again.
    return entries_.insert_or_assign(path, Entry{modified, std::move(decoded)})
        .first->second.picture;
}

// size must be the one picture was scaled to, or later lookups at size miss. QPixmap belongs to
// the GUI thread, so call this there.
void PictureCache::put(const std::filesystem::path& path, std::filesystem::file_time_type modified,
                       QImage picture, QSize size) {
    bool exists = false;
    auto now = ModifiedOrNone(path, exists);
    if (!exists || now != modified || current(path, modified, size))
        return;
    ++decodes_;
    entries_.insert_or_assign(path, Entry{modified, QPixmap::fromImage(std::move(picture))});
}

bool PictureCache::ready(const std::filesystem::path& path, QSize size) const {
    bool exists = false;
    auto modified = ModifiedOrNone(path, exists);
    // A missing file counts as ready, since get returns none_ for it without decoding.
    return !exists || current(path, modified, size) != nullptr;
}

qint64 PictureCache::bytesHeld() const {
    // 640 x 480 adds 1,228,800 bytes, a null picture 0; widening the first factor keeps the
    // product out of int.
    qint64 bytes = 0;
    for (const auto& [path, entry] : entries_)
        bytes += qint64(entry.picture.width()) * entry.picture.height() * 4;
    return bytes;
}

}  // namespace sortie::app
