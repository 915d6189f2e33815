#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "map/markers.h"

namespace sortie::map {
namespace {

// The overlay as DrawCircle paints it, one marker after another, every pixel
// clipped on its own.
Picture PlainMarkers(const std::vector<PixelCircle>& circles, int W, int H) {
    Picture overlay = Picture::Transparent(W, H);
    for (const PixelCircle& c : circles) {
        DrawCircle(overlay, c, kMarkerColour);
    }
    return overlay;
}

void ExpectSameOverlay(const std::vector<PixelCircle>& circles, int W, int H) {
    const Picture fast = DrawMarkers(circles, W, H);
    const Picture plain = PlainMarkers(circles, W, H);
    ASSERT_EQ(fast.width, plain.width);
    ASSERT_EQ(fast.height, plain.height);
    ASSERT_EQ(fast.channels, 4);
    for (int y = 0; y < plain.height; ++y) {
        for (int x = 0; x < plain.width; ++x) {
            ASSERT_TRUE(fast.at(x, y) == plain.at(x, y) && fast.alpha(x, y) == plain.alpha(x, y))
                << "pixel " << x << ", " << y;
        }
    }
}

const double kRadius = world::PixelLength(kMarkerRadius, world::kPictureWidth);

TEST(DrawMarkersTest, givesThePlainDrawingAtTheEdgesAndCornersAndJustOutside) {
    // Centres on, just inside and just outside each edge, at whole and
    // fractional pixels: every one within the reach of an edge. Each alone
    // (a neighbour could hide a pixel that wrapped to the next row), then all.
    const int W = 40;
    const int H = 30;
    std::vector<PixelCircle> circles;
    for (double x :
         {-6.5, -0.01, 0.0, 0.5, 5.99, 6.0, W - 6.01, W - 6.0, W - 0.5, W + 0.0, W + 5.9}) {
        for (double y : {-6.5, -0.01, 0.0, 5.99, 6.0, H / 2.0 + 0.25, H - 6.01, H - 6.0, H - 0.01,
                         H + 0.0, H + 6.0}) {
            circles.push_back({x, y, kRadius});
            SCOPED_TRACE(testing::Message() << "centre " << x << ", " << y);
            ExpectSameOverlay({circles.back()}, W, H);
        }
    }
    ExpectSameOverlay(circles, W, H);
}

TEST(DrawMarkersTest, givesThePlainDrawingForManyOverlappingMarkersAtFractionalPlaces) {
    std::mt19937 random(65535);
    std::uniform_real_distribution<double> x(-8, 968), y(-8, 488);
    std::vector<PixelCircle> circles;
    for (int i = 0; i < 20000; ++i) {
        circles.push_back({x(random), y(random), kRadius});
    }
    // A cluster on one spot, a hair apart, as airfields of one town lie.
    for (int i = 0; i < 50; ++i) {
        circles.push_back({400 + i * 0.03, 200 + i * 0.017, kRadius});
    }
    ExpectSameOverlay(circles, 960, 480);
}

TEST(DrawMarkersTest, eachRadiusKeepsItsOwnOutlineWhenRadiiAlternate) {
    // Radii back and forth (a stamp made for one must not serve another),
    // with unusable radii and centres between them, on a small picture where
    // a large circle reaches past every edge.
    std::vector<PixelCircle> circles;
    const double radii[] = {kRadius, 0.2, 3.3, kRadius, 40.0, 0.75, 3.3, kRadius};
    for (int i = 0; i < 64; ++i) {
        circles.push_back({(i * 7.3) - 10, (i * 3.1) - 5, radii[i % 8]});
    }
    circles.push_back({50, 30, std::nan("")});
    circles.push_back({50, 30, -2});
    circles.push_back({50, 30, INFINITY});
    circles.push_back({std::nan(""), 30, kRadius});
    circles.push_back({1e12, -1e12, kRadius});
    circles.push_back({20, 20, kRadius});
    ExpectSameOverlay(circles, 97, 61);
    ExpectSameOverlay(circles, 3, 2);
    ExpectSameOverlay(circles, 0, 0);
}

// The pixels of an overlay that are drawn at all.
std::vector<std::pair<int, int>> Drawn(const Picture& overlay) {
    std::vector<std::pair<int, int>> drawn;
    for (int y = 0; y < overlay.height; ++y) {
        for (int x = 0; x < overlay.width; ++x) {
            if (overlay.alpha(x, y) != 0)
                drawn.emplace_back(x, y);
        }
    }
    return drawn;
}

TEST(DrawMarkersTest, dimmedMarkersKeepTheirPixelsFaintAndHighlightedOnesAreThickerInTheirColour) {
    // Apart, and one at an edge where the thicker outline is clipped.
    const std::vector<PixelCircle> circles = {{20.5, 20.5, kRadius}, {2, 30, kRadius}};
    for (MarkerStyle style : {MarkerStyle::Dimmed, MarkerStyle::Highlighted}) {
        SCOPED_TRACE(static_cast<int>(style));
        const Picture normal = DrawMarkers(circles, 60, 50);
        const Picture styled =
            DrawMarkers(circles, 60, 50, std::vector<MarkerStyle>(circles.size(), style));
        const auto normalPixels = Drawn(normal);
        const auto styledPixels = Drawn(styled);
        for (auto [x, y] : normalPixels) {
            ASSERT_NE(styled.alpha(x, y), 0) << "a normal pixel " << x << ", " << y;
        }
        if (style == MarkerStyle::Dimmed) {
            EXPECT_EQ(styledPixels, normalPixels) << "the same places";
        } else {
            EXPECT_GT(styledPixels.size(), 2 * normalPixels.size()) << "three outlines thick";
            // Thicker within a pixel of the outline, not elsewhere.
            for (auto [x, y] : styledPixels) {
                bool near = false;
                for (auto [nx, ny] : normalPixels)
                    near = near || (std::abs(nx - x) <= 1 && std::abs(ny - y) <= 1);
                ASSERT_TRUE(near) << x << ", " << y;
            }
        }
        for (auto [x, y] : styledPixels) {
            if (style == MarkerStyle::Dimmed) {
                ASSERT_EQ(styled.at(x, y), kMarkerColour);
                ASSERT_EQ(styled.alpha(x, y), kDimmedAlpha);
            } else {
                ASSERT_EQ(styled.at(x, y), kHighlightColour);
                ASSERT_EQ(styled.alpha(x, y), 255);
            }
        }
    }
}

TEST(DrawMarkersTest, aFoundMarkerIsDrawnOverItsNeighboursWhateverTheirOrder) {
    // Two overlapping markers: the found one first, a dimmed and a normal one
    // drawn in list order after it would cover its outline.
    const std::vector<PixelCircle> circles = {
        {20, 20, kRadius}, {24, 20, kRadius}, {16, 20, kRadius}};
    const std::vector<MarkerStyle> styles = {MarkerStyle::Highlighted, MarkerStyle::Dimmed,
                                             MarkerStyle::Normal};
    const Picture overlay = DrawMarkers(circles, 40, 40, styles);
    const Picture alone = DrawMarkers({circles[0]}, 40, 40, {styles.data(), 1});
    for (auto [x, y] : Drawn(alone)) {
        ASSERT_EQ(overlay.at(x, y), kHighlightColour) << x << ", " << y;
    }
    // And a normal marker covers a dimmed one.
    const Picture two = DrawMarkers({circles[2], circles[1]}, 40, 40,
                                    std::vector{MarkerStyle::Normal, MarkerStyle::Dimmed});
    for (auto [x, y] : Drawn(DrawMarkers({circles[2]}, 40, 40))) {
        ASSERT_EQ(two.alpha(x, y), 255) << x << ", " << y;
    }
}

TEST(DrawMarkersTest, stylesOfAnotherCountThanTheCirclesDrawThemAllNormally) {
    const std::vector<PixelCircle> circles = {{20, 20, kRadius}, {30, 30, kRadius}};
    const std::vector<MarkerStyle> one = {MarkerStyle::Dimmed};
    const Picture normal = DrawMarkers(circles, 50, 50);
    const Picture mismatched = DrawMarkers(circles, 50, 50, one);
    EXPECT_EQ(mismatched.rgb, normal.rgb);
}

}  // namespace
}  // namespace sortie::map
