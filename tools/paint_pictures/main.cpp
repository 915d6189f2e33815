// Paints the program's pictures into a folder: the title picture and the
// pictures that ZotPic.txt names, all as JPEG. With --demo, the same pictures
// for the demo game folder, whose aircraft cells name the demo's aircraft.
// With --icons, paints the program's icon instead, as the icon theme lays it
// out: FOLDER/hicolor/NxN/apps/sortie.png for every size and
// hicolor/scalable/apps/sortie.svg, and every size in one FOLDER/sortie.ico
// for the Windows program's resources.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <utility>
#include <vector>

#include "tools/paint_pictures/pictures.h"

namespace {

// Names the format outright, so the file's extension doesn't choose it. A failure is reported here
// and returned, leaving the caller free to go on.
bool save(const QImage& image, const QString& path) {
    QImageWriter writer(path, "jpg");
    writer.setQuality(88);
    if (!writer.write(image)) {
        std::fprintf(stderr, "paint-pictures: %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

void appendLittleEndian(QByteArray& bytes, quint32 value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

// An .ico file of PNG images (as Windows reads them since Vista): the
// directory of entries, then each image; a width or height of 256 is stored as 0.
QByteArray iconFile(const std::vector<std::pair<int, QByteArray>>& pngs) {
    QByteArray bytes;
    appendLittleEndian(bytes, 0, 2);  // reserved
    appendLittleEndian(bytes, 1, 2);  // an icon, not a cursor
    appendLittleEndian(bytes, static_cast<quint32>(pngs.size()), 2);
    quint32 offset = static_cast<quint32>(6 + 16 * pngs.size());
    for (const auto& [size, png] : pngs) {
        const quint32 side = size >= 256 ? 0 : static_cast<quint32>(size);
        appendLittleEndian(bytes, side, 1);
        appendLittleEndian(bytes, side, 1);
        appendLittleEndian(bytes, 0, 1);   // no palette
        appendLittleEndian(bytes, 0, 1);   // reserved
        appendLittleEndian(bytes, 1, 2);   // planes
        appendLittleEndian(bytes, 32, 2);  // bits a pixel
        appendLittleEndian(bytes, static_cast<quint32>(png.size()), 4);
        appendLittleEndian(bytes, offset, 4);
        offset += static_cast<quint32>(png.size());
    }
    for (const auto& entry : pngs) {
        bytes.append(entry.second);
    }
    return bytes;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        std::fprintf(stderr, "paint-pictures: %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    return true;
}

bool paintIcons(const QDir& folder) {
    bool ok = true;
    std::vector<std::pair<int, QByteArray>> pngs;
    for (int size : sortie::pictures::kIconSizes) {
        const QString apps = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = folder.filePath(apps + "/sortie.png");
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        if (!writer.write(sortie::pictures::PaintIcon(size))) {
            std::fprintf(stderr, "paint-pictures: %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            ok = false;
            continue;
        }
        ok = folder.mkpath(apps) && writeFile(path, png) && ok;
        pngs.emplace_back(size, png);
    }
    ok = writeFile(folder.filePath("sortie.ico"), iconFile(pngs)) && ok;
    const QString scalable = "hicolor/scalable/apps";
    if (!folder.mkpath(scalable)) {
        std::fprintf(stderr, "paint-pictures: cannot make %s\n",
                     qPrintable(folder.filePath(scalable)));
        return false;
    }
    return writeFile(folder.filePath(scalable + "/sortie.svg"),
                     sortie::pictures::IconSvg().toUtf8()) &&
           ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool icons = argc == 3 && QByteArray(argv[1]) == "--icons";
    const bool demo = argc == 3 && QByteArray(argv[1]) == "--demo";
    if (argc != 2 && !icons && !demo) {
        std::fprintf(stderr,
                     "usage: paint-pictures [--demo] FOLDER | paint-pictures --icons FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[argc - 1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "paint-pictures: cannot make %s\n", argv[argc - 1]);
        return 1;
    }
    if (icons) {
        return paintIcons(folder) ? 0 : 1;
    }
    bool ok = save(sortie::pictures::PaintTitlePicture(), folder.filePath("title.jpg"));
    for (const auto& picture : sortie::pictures::PaintPagePictures(
             demo ? sortie::pictures::DemoCellAircraft()
                  : std::vector<sortie::pictures::CellAircraft>{})) {
        ok = save(picture.image, folder.filePath(picture.fileName)) && ok;
    }
    return ok ? 0 : 1;
}
