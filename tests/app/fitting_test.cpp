#include "app/logic/fitting.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace sortie::app {
namespace {

// The plain walk down, which the search must agree with.
template <typename Fits>
double WalkDown(double largest, double step, double smallest, Fits fits) {
    double size = largest;
    while (size > smallest && !fits(size))
        size -= step;
    return size;
}

TEST(FittingTest, everyGuessFindsWhatTheWalkDownFinds) {
    struct Case {
        double largest, step, smallest;
        double widestFitting;  // sizes up to this one fit
    };
    const Case cases[] = {
        {12, 0.25, 7, 10.75},  // a heading shrunk a little
        {12, 0.25, 7, 12},     // fits at once
        {12, 0.25, 7, 30},     // fits with room to spare
        {12, 0.25, 7, 7.1},    // fits only at the last step
        {12, 0.25, 7, 3},      // never fits: the walk stops at its floor
        {9.75, 0.5, 6, 8.3},   // a cell's caption, off the grid of steps
        {9.75, 0.5, 6, 5},     // never fits: 5.75 is where the walk stops
    };
    const double guesses[] = {-100,
                              0,
                              5.5,
                              7,
                              8,
                              9.9,
                              10.75,
                              11,
                              12,
                              40,
                              std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()};
    for (const Case& c : cases) {
        auto fits = [&](double size) { return size <= c.widestFitting; };
        const double walked = WalkDown(c.largest, c.step, c.smallest, fits);
        for (double guess : guesses) {
            EXPECT_EQ(LargestFitting(c.largest, c.step, c.smallest, guess, fits), walked)
                << c.largest << " " << c.widestFitting << " from " << guess;
        }
    }
}

TEST(FittingTest, aGoodGuessMeasuresTwoOrThreeSizes) {
    std::vector<double> measured;
    auto fits = [&](double size) {
        measured.push_back(size);
        return size <= 10.8;
    };
    // Stepping down from 12 by a quarter point measures six sizes.
    EXPECT_EQ(LargestFitting(12, 0.25, 7, 12.0 * 10.8 / 12.0, fits), 10.75);
    EXPECT_LE(measured.size(), 3u);
}

}  // namespace
}  // namespace sortie::app
