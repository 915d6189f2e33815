#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <vector>

#include "app/logic/zones.h"
#include "tools/paint_pictures/pictures.h"

namespace sortie::pictures {
namespace {

// A zone's place in a page picture, whole pixels that the zone covers.
QRect ZonePixels(app::Zone zone) {
    const app::ZoneMetrics m;
    const app::CellRect r = app::ZoneRect(m, zone);
    const double sx = kPageWidth / static_cast<double>(m.W);
    const double sy = kPageHeight / static_cast<double>(m.H);
    const int left = static_cast<int>(std::floor(r.left * sx));
    const int top = static_cast<int>(std::floor(r.top * sy));
    const int right = static_cast<int>(std::ceil((r.left + r.width) * sx));
    const int bottom = static_cast<int>(std::ceil((r.top + r.height) * sy));
    return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

int DifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    }
    return count;
}

TEST(PagePicturesTest, areShownAtImage2sOwnSize) {
    for (const Picture& picture : PaintPagePictures()) {
        EXPECT_EQ(picture.image.size(), QSize(kPageWidth, kPageHeight))
            << picture.fileName.toStdString();
    }
}

// The demo's pictures differ from the program's own in the aircraft cells 0
// to 29 alone, each of which its name and outline fill: what they paint lies
// inside the zones that hovering tells apart.
TEST(PagePicturesTest, theDemosAircraftStandInsideTheirOwnZones) {
    const std::vector<CellAircraft> demo = DemoCellAircraft();
    ASSERT_EQ(demo.size(), 30u);
    const std::vector<Picture> plain = PaintPagePictures();
    const std::vector<Picture> named = PaintPagePictures(demo);
    ASSERT_EQ(plain.size(), named.size());
    QImage inCells(kPageWidth, kPageHeight, QImage::Format_Mono);
    inCells.fill(0);
    for (int i = 0; i < 30; ++i) {
        const QRect cell = ZonePixels({app::ZoneKind::AircraftCell, i});
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                inCells.setPixel(x, y, 1);
        }
    }
    for (std::size_t k = 0; k < plain.size(); ++k) {
        SCOPED_TRACE(plain[k].fileName.toStdString());
        const QImage& a = plain[k].image;
        const QImage& b = named[k].image;
        for (int i = 0; i < 30; ++i) {
            const QRect cell = ZonePixels({app::ZoneKind::AircraftCell, i});
            // The name's band at the foot, which the plain cell leaves empty.
            const QRect foot(cell.left(), cell.bottom() - cell.height() / 4, cell.width(),
                             cell.height() / 4);
            EXPECT_GT(DifferentPixels(a, b, foot), foot.width() * foot.height() / 4)
                << "cell " << i;
        }
        int outside = 0;
        for (int y = 0; y < kPageHeight; ++y) {
            for (int x = 0; x < kPageWidth; ++x)
                outside += inCells.pixelIndex(x, y) == 0 && a.pixel(x, y) != b.pixel(x, y);
        }
        EXPECT_EQ(outside, 0);
    }
}

}  // namespace
}  // namespace sortie::pictures

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
