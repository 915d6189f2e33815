#pragma once

#include <algorithm>
#include <cmath>

namespace sortie::app {

// The size that stepping down from largest by step finds first where fits
// holds, stopping at smallest: what `size = largest; while (size > smallest
// && !fits(size)) size -= step;` gives when a larger size never fits where a
// smaller one does not. Measuring a size costs a font of its own, so the walk
// starts at guess, the step at or below it (text widths grow with the size
// about in proportion), and goes down while the size does not fit, or up
// while the next larger one does.
template <typename Fits>
double LargestFitting(double largest, double step, double smallest, double guess, Fits fits) {
    const auto size = [&](int k) { return largest - k * step; };
    int last = 0;  // the step the plain walk stops at, fitting or not
    while (size(last) > smallest)
        ++last;
    int k = 0;
    if (std::isfinite(guess))
        k = std::clamp(static_cast<int>(std::ceil((largest - guess) / step - 1e-9)), 0, last);
    if (k < last && !fits(size(k))) {
        while (k < last && !fits(size(k)))
            ++k;
        return size(k);
    }
    while (k > 0 && fits(size(k - 1)))
        --k;
    return size(k);
}

}  // namespace sortie::app
