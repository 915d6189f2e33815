#include "app/widgets/picture_cache.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QMetaObject>
#include <QObject>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "gamedata/platform.h"

namespace sortie::app {

namespace {

// No picture of the game comes near this; a bigger file is not read whole.
constexpr std::size_t kMostPictureBytes = 64u << 20;

std::filesystem::file_time_type ModifiedOrNone(const std::filesystem::path& path, bool& found) {
    // A look at the file's marks, which never waits on a pipe.
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(path, ec);
    found = !ec;
    return modified;
}

}  // namespace

// The picture thread and what it shares with the cache. The thread keeps
// this alive itself, so that a thread left to end alone touches nothing of a
// cache that is gone.
struct PictureCache::Thread {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::pair<std::filesystem::path, QSize>> asked;
    bool stop = false;
    bool ended = false;
    std::condition_variable endedNow;
    // Hands a decoded picture to the cache on the owner's thread; called
    // with mutex held, and never once stop is set.
    std::function<void(Decoded)> post;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !asked.empty(); });
            if (stop)
                break;
            auto [path, size] = std::move(asked.front());
            asked.pop_front();
            lock.unlock();
            bool found = false;
            Decoded decoded{path, ModifiedOrNone(path, found), size, {}};
            if (found)
                decoded.picture = Decode(path, size);
            lock.lock();
            if (stop)
                break;
            if (found)
                post(std::move(decoded));
        }
        ended = true;
        endedNow.notify_all();
    }
};

PictureCache::PictureCache(QObject* owner, std::function<void(const std::filesystem::path&)> ready)
    : ready_(std::move(ready)), thread_(std::make_shared<Thread>()) {
    // The queued call dies with owner, which outlives this cache (a
    // member): a call still queued when the cache goes never runs.
    thread_->post = [this, owner](Decoded decoded) {
        QMetaObject::invokeMethod(
            owner, [this, decoded = std::move(decoded)]() mutable { take(std::move(decoded)); },
            Qt::QueuedConnection);
    };
    std::thread([state = thread_] { state->run(); }).detach();
}

PictureCache::~PictureCache() {
    std::unique_lock lock(thread_->mutex);
    thread_->stop = true;
    thread_->asked.clear();
    thread_->wake.notify_all();
    // A thread between two files ends at once; quitting never waits longer
    // than this on one that is inside a file.
    thread_->endedNow.wait_for(lock, std::chrono::milliseconds(200),
                               [this] { return thread_->ended; });
}

QImage PictureCache::Decode(const std::filesystem::path& path, QSize size) {
    // The bytes first, by the read that refuses a pipe or a device; then
    // QImageReader, not QPixmap(file), which would keep the full-size
    // original in QPixmapCache. A JPEG is scaled while it is decoded.
    std::optional<std::vector<std::uint8_t>> bytes =
        gamedata::platform::ReadFileBytes(path, kMostPictureBytes);
    if (!bytes || bytes->empty())
        return {};
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes->data()),
                                              static_cast<qsizetype>(bytes->size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setScaledSize(size);
    QImage picture = reader.read();
    if (picture.isNull())
        return picture;
    if (picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // RGB32, not RGB16: a 16-bit picture is converted on every paint, which
    // makes a change of picture three times as slow.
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
    return picture.isNull() || picture.size() == size ? &found->second : nullptr;
}

const QPixmap* PictureCache::find(const std::filesystem::path& path, QSize size) {
    if (path.empty())
        return &none_;
    bool exists = false;
    auto modified = ModifiedOrNone(path, exists);
    if (!exists)
        return &none_;
    if (const Entry* entry = current(path, modified, size))
        return &entry->picture;
    ask(path, size, true);
    return nullptr;
}

void PictureCache::prepare(const std::vector<std::filesystem::path>& paths, QSize size) {
    for (const std::filesystem::path& path : paths) {
        if (!path.empty() && !ready(path, size))
            ask(path, size, false);
    }
}

void PictureCache::ask(const std::filesystem::path& path, QSize size, bool first) {
    auto asked = asked_.find(path);
    std::lock_guard lock(thread_->mutex);
    auto& queue = thread_->asked;
    if (asked != asked_.end() && asked->second == size) {
        if (!first)
            return;
        // Wanted now: to the front, where it is still waiting.
        std::erase_if(queue, [&](const auto& one) { return one.first == path; });
    }
    asked_.insert_or_assign(path, size);
    if (first)
        queue.emplace_front(path, size);
    else
        queue.emplace_back(path, size);
    thread_->wake.notify_one();
}

void PictureCache::take(Decoded decoded) {
    auto asked = asked_.find(decoded.path);
    if (asked != asked_.end() && asked->second == decoded.size)
        asked_.erase(asked);
    bool exists = false;
    auto now = ModifiedOrNone(decoded.path, exists);
    // Changed again since it was read: asked anew by the next find.
    if (!exists || now != decoded.modified)
        return;
    if (!current(decoded.path, decoded.modified, decoded.size)) {
        ++decodes_;
        entries_.insert_or_assign(
            decoded.path, Entry{decoded.modified, QPixmap::fromImage(std::move(decoded.picture),
                                                                     Qt::NoFormatConversion)});
    }
    if (ready_)
        ready_(decoded.path);
}

bool PictureCache::ready(const std::filesystem::path& path, QSize size) const {
    bool exists = false;
    auto modified = ModifiedOrNone(path, exists);
    return !exists || current(path, modified, size) != nullptr;
}

qint64 PictureCache::bytesHeld() const {
    qint64 bytes = 0;
    for (const auto& [path, entry] : entries_)
        bytes += qint64(entry.picture.width()) * entry.picture.height() * entry.picture.depth() / 8;
    return bytes;
}

}  // namespace sortie::app
