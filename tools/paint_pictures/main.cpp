// Paints the program's pictures into a folder: the title picture and the
// pictures that ZotPic.txt names, all as JPEG.
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <cstdio>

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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: paint-pictures FOLDER\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(".")) {
        std::fprintf(stderr, "paint-pictures: cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = save(sortie::pictures::PaintTitlePicture(), folder.filePath("title.jpg"));
    for (const auto& picture : sortie::pictures::PaintPagePictures()) {
        ok = save(picture.image, folder.filePath(picture.fileName)) && ok;
    }
    return ok ? 0 : 1;
}
