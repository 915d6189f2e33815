#pragma once

#include <QString>
#include <QWidget>
#include <vector>

namespace sortie::app {

// A small chart of one series over the flights, oldest on the left: bars for
// values each of their own (score per flight), or a line for a running total
// (destroyed so far). Painted here rather than with a chart library, so that
// the program needs no Qt module beyond Widgets on either system.
class ChartWidget : public QWidget {
    Q_OBJECT

public:
    enum class Kind { Bars, Line };

    ChartWidget(const QString& title, Kind kind, QWidget* parent = nullptr);

    void setValues(std::vector<double> values);
    const std::vector<double>& values() const { return values_; }
    const QString& title() const { return title_; }

    // The rectangle of value k on the widget (a bar, or a dot of the line),
    // for the pointer's tooltip.
    QRectF valueRect(std::size_t k) const;

    QSize sizeHint() const override { return {320, 160}; }
    QSize minimumSizeHint() const override { return {160, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the values are drawn, inside the axes' labels.
    QRectF plotArea() const;
    QPointF pointOf(const QRectF& area, std::size_t k, double value) const;
    QRectF valueRect(const QRectF& area, std::size_t k) const;

    QString title_;
    Kind kind_;
    std::vector<double> values_;
    // The ends of the axis: round numbers at or beyond the values, nought
    // between them.
    double axisTop_ = 1;
    double axisBottom_ = 0;
};

// The running totals of values: 1, 2, 0, 3 gives 1, 3, 3, 6.
std::vector<double> RunningTotals(const std::vector<double>& values);

// A round number at or above value for the top of an axis (1, 2 or 5 times
// a power of ten); 1 for a value of 0 or less.
double RoundAxisTop(double value);

}  // namespace sortie::app
