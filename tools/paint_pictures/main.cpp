// Paints the program's pictures into a folder: the title picture and the
// pictures that ZotPic.txt names, all as JPEG. With --demo, the same pictures
// for the demo game folder, whose aircraft cells name the demo's aircraft.
// With --icons, paints the program's icon instead, as the icon theme lays it
// out: FOLDER/hicolor/NxN/apps/sortie.png for every size and
// hicolor/scalable/apps/sortie.svg.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>
#include <vector>

#include "tools/paint_pictures/pictures.h"

namespace {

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

bool paintIcons(const QDir& folder) {
    bool ok = true;
    for (int size : sortie::pictures::kIconSizes) {
        const QString apps = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        const QString path = folder.filePath(apps + "/sortie.png");
        QImageWriter writer(path, "png");
        if (!folder.mkpath(apps) || !writer.write(sortie::pictures::PaintIcon(size))) {
            std::fprintf(stderr, "paint-pictures: %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            ok = false;
        }
    }
    const QString scalable = "hicolor/scalable/apps";
    QFile svg(folder.filePath(scalable + "/sortie.svg"));
    const QByteArray text = sortie::pictures::IconSvg().toUtf8();
    if (!folder.mkpath(scalable) || !svg.open(QIODevice::WriteOnly) ||
        svg.write(text) != text.size() || !svg.flush()) {
        std::fprintf(stderr, "paint-pictures: %s: %s\n", qPrintable(svg.fileName()),
                     qPrintable(svg.errorString()));
        ok = false;
    }
    return ok;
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
