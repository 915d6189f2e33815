#include "app/widgets/picture_cache.h"

#include <QBuffer>
#include <QImageReader>
#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>

#include "gamedata/platform.h"

namespace sortie::app {

namespace {

// No picture of the game comes near this; a bigger file is not read whole.
constexpr std::size_t kMostPictureBytes = 64u << 20;

std::optional<std::filesystem::file_time_type> Modified(const std::filesystem::path& path) {
    // A look at the file's marks, which never waits on a pipe.
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return std::nullopt;
    return modified;
}

bool IsPicture(const QByteArray& bytes) {
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader(&buffer).canRead();
}

}  // namespace

// The picture thread and what it shares with the cache. The thread keeps
// this alive itself, so that a thread left to end alone touches nothing of a
// cache that is gone.
struct PictureCache::Thread {
    struct Job {
        Request request;
        bool decode = false;
    };
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    // The job at work, if any: the same asked again meanwhile is not done
    // twice.
    std::optional<Job> working;
    // Files read and handed over, until the cache has taken them: a job
    // asked for one meanwhile takes its bytes without reading it again (they
    // are shared, not copied).
    std::map<std::filesystem::path, std::pair<std::filesystem::file_time_type, QByteArray>>
        handedOver;
    bool stop = false;
    bool ended = false;
    std::condition_variable endedNow;
    // Hands what was done to the cache on the owner's thread; called with
    // mutex held, and never once stop is set.
    std::function<void(Decoded)> post;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (stop)
                break;
            working = std::move(jobs.front());
            jobs.pop_front();
            Job job = *working;
            // Taken with the job: once the cache takes the read, it is gone
            // from here.
            std::optional<std::pair<std::filesystem::file_time_type, QByteArray>> handed;
            if (auto read = handedOver.find(job.request.path);
                job.request.bytes.isEmpty() && read != handedOver.end())
                handed = read->second;
            lock.unlock();
            Decoded done = work(std::move(job), std::move(handed));
            lock.lock();
            working.reset();
            if (stop)
                break;
            post(std::move(done));
        }
        ended = true;
        endedNow.notify_all();
    }

    Decoded work(Job job,
                 std::optional<std::pair<std::filesystem::file_time_type, QByteArray>> handed) {
        Request& r = job.request;
        Decoded done{r.path, r.modified, r.size, std::move(r.bytes), {}, false, false};
        if (done.bytes.isEmpty()) {
            // The time before the read: a change while it reads is seen.
            std::optional<std::filesystem::file_time_type> modified = Modified(r.path);
            if (!modified)
                return done;
            done.modified = *modified;
            if (handed && handed->first == *modified) {
                done.bytes = std::move(handed->second);
            } else {
                done.read = true;
                if (auto bytes = gamedata::platform::ReadFileBytes(r.path, kMostPictureBytes))
                    done.bytes = QByteArray(reinterpret_cast<const char*>(bytes->data()),
                                            static_cast<qsizetype>(bytes->size()));
                std::lock_guard lock(mutex);
                handedOver.insert_or_assign(r.path, std::pair(*modified, done.bytes));
            }
        }
        if (job.decode) {
            done.picture = Decode(done.bytes, r.size);
            done.decoded = true;
        } else if (!IsPicture(done.bytes)) {
            done.decoded = true;  // nothing to decode: no picture
        }
        return done;
    }
};

PictureCache::PictureCache(QObject* owner, std::function<void(const std::filesystem::path&)> ready,
                           std::int64_t budget)
    : ready_(std::move(ready)), thread_(std::make_shared<Thread>()), budget_(budget) {
    // The queued call dies with owner, which outlives this cache (a
    // member): a call still queued when the cache goes never runs.
    thread_->post = [this, owner](Decoded done) {
        QMetaObject::invokeMethod(
            owner, [this, done = std::move(done)]() mutable { take(std::move(done)); },
            Qt::QueuedConnection);
    };
    std::thread([state = thread_] { state->run(); }).detach();
}

PictureCache::~PictureCache() {
    std::unique_lock lock(thread_->mutex);
    thread_->stop = true;
    thread_->jobs.clear();
    thread_->wake.notify_all();
    // A thread between two files ends at once; quitting never waits longer
    // than this on one that is inside a file.
    thread_->endedNow.wait_for(lock, std::chrono::milliseconds(50),
                               [this] { return thread_->ended; });
}

QImage PictureCache::Decode(const QByteArray& bytes, QSize size) {
    if (bytes.isEmpty())
        return {};
    // QImageReader, not QPixmap(file), which would keep the full-size
    // original in QPixmapCache. A JPEG is scaled while it is decoded.
    QByteArray data = bytes;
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

QImage PictureCache::Decode(const std::filesystem::path& path, QSize size) {
    // By the read that refuses a pipe or a device.
    std::optional<std::vector<std::uint8_t>> bytes =
        gamedata::platform::ReadFileBytes(path, kMostPictureBytes);
    if (!bytes)
        return {};
    return Decode(QByteArray(reinterpret_cast<const char*>(bytes->data()),
                             static_cast<qsizetype>(bytes->size())),
                  size);
}

PictureCache::Entry* PictureCache::current(const std::filesystem::path& path) {
    return const_cast<Entry*>(std::as_const(*this).current(path));
}

const PictureCache::Entry* PictureCache::current(const std::filesystem::path& path) const {
    auto found = entries_.find(path);
    if (found == entries_.end())
        return nullptr;
    std::optional<std::filesystem::file_time_type> modified = Modified(path);
    return modified && *modified == found->second.modified ? &found->second : nullptr;
}

const QPixmap* PictureCache::find(const std::filesystem::path& path, QSize size) {
    // One look at the file's time on the pointer's path.
    const std::optional<std::filesystem::file_time_type> modified =
        path.empty() ? std::nullopt : Modified(path);
    if (!modified)
        return &none_;
    if (auto found = entries_.find(path);
        found != entries_.end() && found->second.modified == *modified) {
        Entry& entry = found->second;
        entry.used = ++clock_;
        if (entry.noPicture)
            return &none_;
        if (!entry.picture.isNull() && entry.picture.size() == size)
            return &entry.picture;
    }
    ask(path, size, true, true);
    return nullptr;
}

void PictureCache::prepare(const std::vector<std::filesystem::path>& paths, QSize size) {
    for (const std::filesystem::path& path : paths) {
        if (!path.empty() && !known(path))
            ask(path, size, false, false);
    }
}

void PictureCache::want(std::vector<std::filesystem::path> paths, QSize size) {
    wanted_ = std::move(paths);
    // Each to the front of the queue, the most wanted last, so that it is
    // done first.
    for (auto path = wanted_.rbegin(); path != wanted_.rend(); ++path) {
        if (!path->empty() && !held(*path, size) && !ready(*path, size))
            ask(*path, size, true, true);
    }
}

void PictureCache::ask(const std::filesystem::path& path, QSize size, bool first, bool decode) {
    Request request{path, size, {}, {}};
    if (const Entry* entry = current(path)) {
        request.modified = entry->modified;
        request.bytes = entry->bytes;
    }
    std::lock_guard lock(thread_->mutex);
    if (const auto& working = thread_->working;
        working && working->request.path == path && working->request.size == size &&
        (working->decode || !decode) && working->request.modified == request.modified)
        return;
    auto& jobs = thread_->jobs;
    auto same = std::find_if(jobs.begin(), jobs.end(),
                             [&](const Thread::Job& job) { return job.request.path == path; });
    if (same != jobs.end()) {
        if (!first && (same->decode || !decode) && same->request.size == size)
            return;
        decode = decode || same->decode;
        jobs.erase(same);
    }
    Thread::Job job{std::move(request), decode};
    if (first)
        jobs.push_front(std::move(job));
    else
        jobs.push_back(std::move(job));
    thread_->wake.notify_one();
}

void PictureCache::take(Decoded done) {
    const bool unchanged = Modified(done.path) == done.modified;
    if (done.read) {
        // Jobs still waiting for this file take its bytes from here on.
        std::lock_guard lock(thread_->mutex);
        thread_->handedOver.erase(done.path);
        for (Thread::Job& job : thread_->jobs) {
            if (unchanged && job.request.path == done.path && job.request.bytes.isEmpty()) {
                job.request.bytes = done.bytes;
                job.request.modified = done.modified;
            }
        }
    }
    // Changed again since it was read: asked anew by the next find.
    if (!unchanged)
        return;
    Entry& entry = entries_[done.path];
    if (entry.modified != done.modified)
        entry = Entry{done.modified, {}, {}, false, entry.used};
    reads_ += done.read;
    // A file too big to keep is read again when it is wanted.
    if (entry.bytes.isEmpty() && done.bytes.size() <= budget_ / 8)
        entry.bytes = done.bytes;
    if (done.decoded) {
        entry.noPicture = done.picture.isNull();
        entry.picture = QPixmap();
        if (!entry.noPicture) {
            ++decodes_;
            entry.picture = QPixmap::fromImage(std::move(done.picture));
        }
    }
    keepWithinBudget();
    if (ready_)
        ready_(done.path);
}

void PictureCache::keepWithinBudget() {
    // What gives way first: pictures not wanted, then the kept bytes of
    // files not wanted (each the longest unused first), then the wanted
    // pictures and bytes from the end of the list. The most wanted picture
    // stays.
    struct Held {
        std::uint64_t order;
        std::uint64_t used;
        Entry* entry;
        bool picture;
    };
    std::vector<Held> held;
    for (auto& [path, entry] : entries_) {
        auto wanted = std::find(wanted_.begin(), wanted_.end(), path);
        const std::uint64_t fromEnd =
            wanted == wanted_.end() ? 0 : static_cast<std::uint64_t>(wanted_.end() - wanted);
        if (!entry.picture.isNull() && !(wanted == wanted_.begin() && !wanted_.empty()))
            held.push_back({fromEnd == 0 ? 0 : 2 * fromEnd, entry.used, &entry, true});
        if (!entry.bytes.isEmpty())
            held.push_back({fromEnd == 0 ? 1 : 2 * fromEnd + 1, entry.used, &entry, false});
    }
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) {
        return std::tie(a.order, a.used) < std::tie(b.order, b.used);
    });
    qint64 bytes = bytesHeld();
    for (const Held& one : held) {
        if (bytes <= budget_)
            break;
        if (one.picture) {
            bytes -= qint64(one.entry->picture.width()) * one.entry->picture.height() *
                     one.entry->picture.depth() / 8;
            one.entry->picture = QPixmap();
        } else {
            bytes -= one.entry->bytes.size();
            one.entry->bytes = QByteArray();
        }
    }
}

bool PictureCache::ready(const std::filesystem::path& path, QSize size) const {
    if (!Modified(path))
        return true;
    const Entry* entry = current(path);
    return entry && Holds(*entry, size);
}

bool PictureCache::Holds(const Entry& entry, QSize size) {
    return entry.noPicture || (!entry.picture.isNull() && entry.picture.size() == size);
}

bool PictureCache::held(const std::filesystem::path& path, QSize size) const {
    auto found = entries_.find(path);
    return found != entries_.end() && Holds(found->second, size);
}

bool PictureCache::known(const std::filesystem::path& path) const {
    if (!Modified(path))
        return true;
    const Entry* entry = current(path);
    return entry && (entry->noPicture || !entry->bytes.isEmpty() || !entry->picture.isNull());
}

qint64 PictureCache::bytesHeld() const {
    qint64 bytes = 0;
    for (const auto& [path, entry] : entries_)
        bytes +=
            qint64(entry.picture.width()) * entry.picture.height() * entry.picture.depth() / 8 +
            entry.bytes.size();
    return bytes;
}

}  // namespace sortie::app
