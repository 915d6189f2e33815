/*
 * Draws one series of numbers as bars or as a line with dots, and answers tooltips over them.
 * Setting the values fixes the axis ends and the accessible text once; painting and hit-testing
 * then only read them. Both work out the plot area from the current font and widget size, and take
 * bar and dot rectangles from the same geometry, so the pointer finds a value where it was drawn.
 * Two free functions supply running sums and round axis ends.
 */
#include "app/widgets/chart_widget.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace sortie::app {

std::vector<double> RunningTotals(const std::vector<double>& values) {
    std::vector<double> totals;
    totals.reserve(values.size());
    double sum = 0;
    for (double v : values) {
        sum += v;
        totals.push_back(sum);
    }
    return totals;
}

double RoundAxisTop(double value) {
    // Written as a negated comparison so that NaN, which compares false with everything, also ends
    // here; the logarithm below needs a positive finite value.
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    // The power of ten at or below value: 130 gives 100, and the steps then try 100 and 200,
    // returning 200.
    const double power = std::pow(10.0, std::floor(std::log10(value)));
    for (double step : {1.0, 2.0, 5.0, 10.0}) {
        if (step * power >= value)
            return step * power;
    }
    // Reached only if rounding in the logarithm or power leaves even the last step below value.
    return 10 * power;
}

ChartWidget::ChartWidget(const QString& title, Kind kind, QWidget* parent)
    : QWidget(parent), title_(title), kind_(kind) {
    setAccessibleName(title);
    // Reached by Tab, so that a screen reader hears what it shows.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ChartWidget::setValues(std::vector<double> values) {
    values_ = std::move(values);
    // The axis ends, once for every paint: round numbers at or beyond the
    // values, with nought inside.
    double high = 0;
    // Both ends start from nought, so axisTop_ comes out above 0 and axisBottom_ at or below it;
    // pointOf divides by their difference and relies on that.
    double low = 0;
    for (double v : values_) {
        high = std::max(high, v);
        low = std::min(low, v);
    }
    axisTop_ = RoundAxisTop(high);
    // Rounded by size and then negated, so the end moves away from nought: -30 gives -50.
    axisBottom_ = low < 0 ? -RoundAxisTop(-low) : 0;
    const QLocale locale;
    if (values_.empty()) {
        setAccessibleDescription(tr("No flights"));
    } else {
        // These are the series' own extremes, unlike the outer pair, which include nought;
        // dereferencing them needs the non-empty branch.
        const auto [low, high] = std::minmax_element(values_.begin(), values_.end());
        setAccessibleDescription(
            tr("%n flights, from %1 to %2; the last %3", "", static_cast<int>(values_.size()))
                .arg(locale.toString(*low), locale.toString(*high),
                     locale.toString(values_.back())));
    }
    update();
}

QRectF ChartWidget::plotArea() const {
    const QFontMetricsF metrics(font());
    const QLocale locale;
    // Either end may have the wider label, as with 5 above -50, so both are measured.
    const double labelWidth = std::max(metrics.horizontalAdvance(locale.toString(axisTop_)),
                                       metrics.horizontalAdvance(locale.toString(axisBottom_)));
    const double top = metrics.height() + 6;
    // Leaves a text row above for the title and one below for the flight numbers; the floor of 1
    // keeps the area from vanishing or turning negative in a tiny widget.
    return QRectF(labelWidth + 8, top, std::max(1.0, width() - labelWidth - 14),
                  std::max(1.0, height() - top - metrics.height() - 6));
}

QPointF ChartWidget::pointOf(const QRectF& area, std::size_t k, double value) const {
    const double n = static_cast<double>(std::max<std::size_t>(values_.size(), 1));
    // Each value sits in the middle of an equal slot: four values across 200 pixels land at 25,
    // 75, 125 and 175.
    const double x = area.left() + (static_cast<double>(k) + 0.5) * area.width() / n;
    const double span = axisTop_ - axisBottom_;
    // Screen y grows downwards, so the height is taken off the bottom: 130 on an axis from 0 to
    // 200 stands 65% of the way up.
    const double y = area.bottom() - (value - axisBottom_) / span * area.height();
    return {x, y};
}

QRectF ChartWidget::valueRect(std::size_t k) const {
    return valueRect(plotArea(), k);
}

// Takes the area from the caller, so that loops over all values measure the labels once.
QRectF ChartWidget::valueRect(const QRectF& area, std::size_t k) const {
    if (k >= values_.size())
        return {};
    const double slot = area.width() / static_cast<double>(values_.size());
    const QPointF at = pointOf(area, k, values_[k]);
    if (kind_ == Kind::Line)
        return QRectF(at.x() - 3, at.y() - 3, 6, 6);
    const double zero = pointOf(area, k, 0).y();
    const double barWidth = std::max(1.0, slot * 0.7);
    // The bar spans from its value to the nought line; min and max keep the rectangle upright for
    // negative values, which hang below.
    return QRectF(QPointF(at.x() - barWidth / 2, std::min(at.y(), zero)),
                  QPointF(at.x() + barWidth / 2, std::max(at.y(), zero)));
}

void ChartWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    p.fillRect(rect(), colours.base());
    const QFontMetricsF metrics(font());
    const QLocale locale;
    p.setPen(colours.color(QPalette::Text));
    p.drawText(QRectF(4, 2, width() - 8, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               title_);

    const QRectF area = plotArea();
    p.setPen(colours.color(QPalette::Mid));
    p.drawRect(area);
    p.setPen(colours.color(QPalette::Text));
    const double labelRight = area.left() - 4;
    p.drawText(QRectF(0, area.top() - metrics.height() / 2, labelRight, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, locale.toString(axisTop_));
    p.drawText(QRectF(0, area.bottom() - metrics.height() / 2, labelRight, metrics.height()),
               Qt::AlignRight | Qt::AlignVCenter, locale.toString(axisBottom_));
    // Without negative values the bottom label already reads 0, so no separate line is needed.
    if (axisBottom_ < 0) {
        const double zero = pointOf(area, 0, 0).y();
        p.setPen(colours.color(QPalette::Mid));
        p.drawLine(QPointF(area.left(), zero), QPointF(area.right(), zero));
        // Nought named where it leaves the ends' labels room.
        if (zero - area.top() > metrics.height() && area.bottom() - zero > metrics.height()) {
            p.setPen(colours.color(QPalette::Text));
            p.drawText(QRectF(0, zero - metrics.height() / 2, labelRight, metrics.height()),
                       Qt::AlignRight | Qt::AlignVCenter, locale.toString(0));
        }
    }
    if (values_.empty()) {
        p.setPen(colours.color(QPalette::PlaceholderText));
        p.drawText(area, Qt::AlignCenter, tr("No flights"));
    } else {
        // The flights' numbers under the first and the last.
        p.setPen(colours.color(QPalette::Text));
        const QRectF below(area.left(), area.bottom() + 2, area.width(), metrics.height());
        p.drawText(below, Qt::AlignLeft | Qt::AlignTop, "1");
        if (values_.size() > 1)
            p.drawText(below, Qt::AlignRight | Qt::AlignTop, locale.toString(values_.size()));
        const QColor ink = colours.color(QPalette::Highlight);
        if (kind_ == Kind::Bars) {
            for (std::size_t k = 0; k < values_.size(); ++k)
                p.fillRect(valueRect(area, k), ink);
        } else {
            QPainterPath path(pointOf(area, 0, values_[0]));
            for (std::size_t k = 1; k < values_.size(); ++k)
                path.lineTo(pointOf(area, k, values_[k]));
            p.setPen(QPen(ink, 2));
            p.drawPath(path);
            if (values_.size() <= 60) {
                // Set only after the path is drawn, since drawPath would fill the open line's
                // shape with it.
                p.setBrush(ink);
                for (std::size_t k = 0; k < values_.size(); ++k)
                    p.drawEllipse(valueRect(area, k));
            }
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(colours.color(QPalette::Highlight), 1, Qt::DotLine));
        // The dots may have left a solid brush, with which this rectangle would cover the whole
        // chart.
        p.setBrush(Qt::NoBrush);
        // Half a pixel inwards centres the one-pixel pen on the widget's edge pixels.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

bool ChartWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const QPoint at = static_cast<QHelpEvent*>(event)->pos();
        const QRectF area = plotArea();
        for (std::size_t k = 0; k < values_.size(); ++k) {
            // The two-pixel margin gives even a bar of value 0, which has no height, something to
            // hit; where neighbours overlap, the earlier flight wins.
            if (valueRect(area, k).adjusted(-2, -2, 2, 2).contains(at)) {
                QToolTip::showText(
                    static_cast<QHelpEvent*>(event)->globalPos(),
                    tr("Flight %1: %2").arg(k + 1).arg(QLocale().toString(values_[k])), this);
                return true;
            }
        }
        QToolTip::hideText();
        // Away from any value the old tip goes, and the event is left ignored so that Qt can offer
        // it to the parent.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

}  // namespace sortie::app
