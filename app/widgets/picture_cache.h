#pragma once

#include <QByteArray>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QObject;

namespace sortie::app {

// The pictures of PicFiles, by path, checked against each file's
// modification time so that a changed file is read again. Every file is
// opened and decoded on the cache's own picture thread, never on the
// window's: the window asks, and is told when a picture is ready.
//
// Within a budget of bytes, each file's compressed bytes are kept, and a few
// pictures decoded at the size they are shown: those the window says it
// wants (the one on show and its neighbours, which the pointer reaches
// next), then the ones shown last. A picture not held decoded is decoded
// again from its kept bytes, on the picture thread, without reading the
// file. Nothing goes to QPixmapCache.
class PictureCache {
public:
    // What a page of twelve pictures holds at most, decoded and compressed.
    static constexpr std::int64_t kBudget = 12 << 20;

    // ready is called on owner's thread, with the path, each time a picture
    // asked for has been decoded (or found to be no picture).
    PictureCache(QObject* owner, std::function<void(const std::filesystem::path&)> ready,
                 std::int64_t budget = kBudget);
    // Tells the picture thread to stop. It is joined only when it ends at
    // once; one still inside a file (a slow disk) is left to end alone.
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The picture at path scaled to size, decoded from the file as it is
    // now; an empty pixmap when nothing is there or it is no picture. Null
    // while it is not decoded: it is then asked of the picture thread ahead
    // of everything else, and ready follows.
    const QPixmap* find(const std::filesystem::path& path, QSize size);

    // Asks the picture thread to read these files, behind anything asked
    // before, so that their bytes are at hand when they are wanted.
    void prepare(const std::vector<std::filesystem::path>& paths, QSize size);

    // The pictures to hold decoded from now on, the most wanted first: the
    // ones not decoded are asked of the picture thread in that order. Run on
    // every change of picture, it looks at no file's time: one changed on
    // disk is caught by find when it is shown.
    void want(std::vector<std::filesystem::path> paths, QSize size);

    // Whether find(path, size) would give a picture now.
    bool ready(const std::filesystem::path& path, QSize size) const;
    // Whether the file at path was read as it is now (its bytes kept, or
    // found to be no picture): a picture of it needs no read of the file.
    bool known(const std::filesystem::path& path) const;

    // The files read so far and the pictures decoded, on the picture thread.
    int reads() const { return reads_; }
    int decodes() const { return decodes_; }
    // The bytes held: the decoded pixels and the files' kept bytes.
    qint64 bytesHeld() const;

    // The picture in bytes (a file's) scaled to size while it is decoded,
    // in the format that paints fastest: RGB32, or premultiplied ARGB when
    // it has alpha. A null image when it is no picture. Any thread.
    static QImage Decode(const QByteArray& bytes, QSize size);
    // The same of the file at path; a null image when it is no plain file
    // (a pipe or a device in its place is refused without a wait).
    static QImage Decode(const std::filesystem::path& path, QSize size);

private:
    struct Entry {
        std::filesystem::file_time_type modified;
        QByteArray bytes;  // empty when the file was too big to keep
        QPixmap picture;   // null when not held decoded
        bool noPicture = false;
        std::uint64_t used = 0;  // when it was last shown or wanted
    };
    struct Request {
        std::filesystem::path path;
        QSize size;
        std::filesystem::file_time_type modified;
        QByteArray bytes;  // the file's kept bytes; empty: read the file
    };
    struct Decoded {
        std::filesystem::path path;
        std::filesystem::file_time_type modified;
        QSize size;
        QByteArray bytes;
        QImage picture;
        bool read = false;  // the file was read for it
        bool decoded = false;
    };
    struct Thread;

    // The entry for path when it was made from the file as it is now.
    Entry* current(const std::filesystem::path& path);
    const Entry* current(const std::filesystem::path& path) const;
    // Whether entry gives a picture at size (or none, being no picture).
    static bool Holds(const Entry& entry, QSize size);
    // Whether a picture of path at size is held as last read, whatever the
    // file is now.
    bool held(const std::filesystem::path& path, QSize size) const;
    void ask(const std::filesystem::path& path, QSize size, bool first, bool decode);
    void take(Decoded decoded);
    // Drops decoded pictures, the least wanted first, until the budget holds;
    // the picture most wanted stays.
    void keepWithinBudget();

    // By the path's text: a look-up on every pointer move, where comparing
    // paths part by part costs more than the rest of it.
    struct ByText {
        bool operator()(const std::filesystem::path& a, const std::filesystem::path& b) const {
            return a.native() < b.native();
        }
    };
    std::map<std::filesystem::path, Entry, ByText> entries_;
    // Asked of the picture thread and not yet back.
    std::map<std::filesystem::path, QSize, ByText> asked_;
    std::vector<std::filesystem::path> wanted_;
    std::function<void(const std::filesystem::path&)> ready_;
    std::shared_ptr<Thread> thread_;
    std::int64_t budget_;
    std::uint64_t clock_ = 0;
    QPixmap none_;
    int reads_ = 0;
    int decodes_ = 0;
};

}  // namespace sortie::app
