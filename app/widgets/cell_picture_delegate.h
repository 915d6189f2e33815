#pragma once

#include <QAbstractItemModel>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QRawFont>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace sortie::app {

// Draws a table's cell with no more than the tables need: the selection's
// highlight, the text from a shaped QStaticText kept for each text and width
// (the cells are mostly the same few texts, "0" to "255", and shaping text is
// what a scrolled view or a moved current row spends its time on), the
// current cell's focus frame, and a line at the cell's right and foot in
// place of the view's grid, which the view then leaves out. The view's font
// and palette are read on each paint; its grid colour once.
//
// A view may also hand it the whole of a paint (paintCells): the same cells,
// each row's highlight filled once and each line drawn once across the rows,
// without the style's work for every cell.
class CellPictureDelegate : public QStyledItemDelegate {
public:
    explicit CellPictureDelegate(QTableView* view) : QStyledItemDelegate(view) {
        view->setShowGrid(false);
        QStyleOptionViewItem option;
        option.initFrom(view);
        grid_ = QColor::fromRgba(static_cast<QRgb>(
            view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view)));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect cell = option.rect;
        const QPalette::ColorGroup group = Group(option.state);
        const bool selected = option.state & QStyle::State_Selected;
        if (selected)
            painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
        painter->setFont(option.font);
        painter->setPen(TextColour(option, group, selected));
        drawText(painter, cell, index.data(Qt::DisplayRole).toString(), option);
        if (option.state & QStyle::State_HasFocus)
            drawFocus(painter, cell, TextColour(option, group, selected));
        // Filled, not stroked: no pen to set up for one-pixel lines.
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height()), grid_);
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width() - 1, 1), grid_);
    }

    // The cells of view that meet region (in the viewport's coordinates),
    // drawn as paint draws each, for a left-to-right view without grid,
    // spans or alternating rows. base is the view's item option.
    void paintCells(QPainter* painter, const QStyleOptionViewItem& base, const QTableView& view,
                    const QRegion& region) const {
        const QAbstractItemModel* model = view.model();
        if (!model)
            return;
        const QModelIndex root = view.rootIndex();
        const QHeaderView* across = view.horizontalHeader();
        const QHeaderView* down = view.verticalHeader();
        const QRect bounds = region.boundingRect();
        const int firstColumn = across->visualIndexAt(bounds.left());
        if (firstColumn < 0 || across->count() == 0)
            return;
        int lastColumn = across->visualIndexAt(bounds.right());
        if (lastColumn < 0)
            lastColumn = across->count() - 1;
        std::vector<int>& rows = rows_;  // visual rows, rising
        rows.clear();
        for (const QRect& rect : region) {
            const int top = down->visualIndexAt(rect.top());
            if (top < 0)
                continue;
            int bottom = down->visualIndexAt(rect.bottom());
            if (bottom < 0)
                bottom = down->count() - 1;
            for (int v = top; v <= bottom; ++v)
                rows.push_back(v);
        }
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());

        const QItemSelectionModel* selection = view.selectionModel();
        const QModelIndex current = view.currentIndex();
        const bool focus = (view.hasFocus() || view.viewport()->hasFocus()) && current.isValid();
        painter->setFont(base.font);
        // The columns in sight, once for all the rows.
        columns_.clear();
        for (int v = firstColumn; v <= lastColumn; ++v) {
            const int column = across->logicalIndex(v);
            if (!across->isSectionHidden(column))
                columns_.push_back(
                    {column, view.columnViewportPosition(column), view.columnWidth(column)});
        }
        if (columns_.empty())
            return;
        const int left = columns_.front().x;
        const int right = columns_.back().x + columns_.back().width - 1;
        // The selection's ranges, asked once rather than for every cell.
        const QItemSelection chosen = selection ? selection->selection() : QItemSelection();

        // Each row's highlight, in runs of cells alike; the texts' glyphs
        // gathered by colour, to be drawn in one call for each.
        for (Batch& batch : batches_) {
            batch.indexes.clear();
            batch.positions.clear();
        }
        std::optional<QRect> framed;
        QColor frameColour;
        for (const int v : rows) {
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row))
                continue;
            const int y = view.rowViewportPosition(row);
            const int height = view.rowHeight(row);
            spans_.clear();
            for (const QItemSelectionRange& range : chosen) {
                if (range.top() <= row && row <= range.bottom() && range.parent() == root)
                    spans_.push_back({range.left(), range.right()});
            }
            QRect run;
            QPalette::ColorGroup runGroup = QPalette::Active;
            for (const Column& column : columns_) {
                const QModelIndex index = model->index(row, column.logical, root);
                const QRect cell(column.x, y, column.width, height);
                const Qt::ItemFlags flags = model->flags(index);
                QStyle::State state = base.state;
                if ((flags & Qt::ItemIsSelectable) &&
                    std::any_of(spans_.begin(), spans_.end(), [&](const std::pair<int, int>& s) {
                        return s.first <= column.logical && column.logical <= s.second;
                    }))
                    state |= QStyle::State_Selected;
                if ((state & QStyle::State_Enabled) && !(flags & Qt::ItemIsEnabled))
                    state &= ~QStyle::State_Enabled;
                const bool selected = state & QStyle::State_Selected;
                const QPalette::ColorGroup group = Group(state);
                if (!run.isNull() && (!selected || group != runGroup)) {
                    painter->fillRect(run, base.palette.brush(runGroup, QPalette::Highlight));
                    run = QRect();
                }
                if (selected) {
                    run = run.isNull() ? cell : run.united(cell);
                    runGroup = group;
                }
                const QColor& colour = TextColour(base, group, selected);
                if (focus && index == current) {
                    framed = cell;
                    frameColour = colour;
                }
                const QRect room = cell.adjusted(kMargin, 0, -kMargin - 1, -1);
                const Laid& laid = laidOut(model->data(index, Qt::DisplayRole).toString(),
                                           room.width(), base.font, base.fontMetrics);
                const QPointF at(room.left(), room.top() + (room.height() - laid.height) / 2);
                for (const LaidRun& glyphs : laid.runs)
                    gather(colour, glyphs, at);
            }
            if (!run.isNull())
                painter->fillRect(run, base.palette.brush(runGroup, QPalette::Highlight));
        }
        for (const Batch& batch : batches_) {
            if (batch.indexes.isEmpty())
                continue;
            QGlyphRun glyphs;
            glyphs.setRawFont(batch.font);
            glyphs.setGlyphIndexes(batch.indexes);
            glyphs.setPositions(batch.positions);
            painter->setPen(batch.colour);
            painter->drawGlyphRun(QPointF(), glyphs);
        }
        if (framed)
            drawFocus(painter, *framed, frameColour);
        // The lines, each once: a foot under each row, and at each column's
        // right one line down each run of adjoining rows.
        int runTop = -1;
        int runBottom = -1;
        const auto columnLines = [&] {
            if (runTop < 0)
                return;
            for (const Column& column : columns_) {
                painter->fillRect(
                    QRect(column.x + column.width - 1, runTop, 1, runBottom - runTop + 1), grid_);
            }
        };
        for (const int v : rows) {
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row))
                continue;
            const int y = view.rowViewportPosition(row);
            const int bottom = y + view.rowHeight(row) - 1;
            painter->fillRect(QRect(left, bottom, right - left, 1), grid_);
            if (runTop >= 0 && y != runBottom + 1) {
                columnLines();
                runTop = -1;
            }
            if (runTop < 0)
                runTop = y;
            runBottom = bottom;
        }
        columnLines();
    }

private:
    static constexpr int kMargin = 3;
    static constexpr qsizetype kMostTexts = 4096;

    struct Key {
        QString text;
        int width = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.text, key.width);
        }
    };
    // A text laid out once: its glyphs from the top left of its line, in
    // each font that holds some of them.
    struct LaidRun {
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };
    struct Laid {
        std::vector<LaidRun> runs;
        qreal width = 0;
        int height = 0;
    };
    struct Column {
        int logical;
        int x;
        int width;
    };
    // The glyphs of one paint in one colour and font.
    struct Batch {
        QColor colour;
        QRawFont font;
        QList<quint32> indexes;
        QList<QPointF> positions;
    };

    static QPalette::ColorGroup Group(QStyle::State state) {
        return !(state & QStyle::State_Enabled) ? QPalette::Disabled
               : (state & QStyle::State_Active) ? QPalette::Active
                                                : QPalette::Inactive;
    }
    static const QColor& TextColour(const QStyleOptionViewItem& option, QPalette::ColorGroup group,
                                    bool selected) {
        return option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    }

    // The text within the cell's margins, its lines left out, centred
    // upright; in the painter's font and pen.
    void drawText(QPainter* painter, const QRect& cell, const QString& text,
                  const QStyleOptionViewItem& option) const {
        const QRect room = cell.adjusted(kMargin, 0, -kMargin - 1, -1);
        const QStaticText& shapedText = shaped(text, room.width(), option.font, option.fontMetrics);
        const int top = room.top() + (room.height() - qRound(shapedText.size().height())) / 2;
        painter->drawStaticText(room.left(), top, shapedText);
    }
    static void drawFocus(QPainter* painter, const QRect& cell, const QColor& colour) {
        painter->setPen(QPen(colour, 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(cell.adjusted(0, 0, -2, -2));
    }

    void gather(const QColor& colour, const LaidRun& glyphs, QPointF at) const {
        auto batch = std::find_if(batches_.begin(), batches_.end(), [&](const Batch& b) {
            return b.colour == colour && b.font == glyphs.font;
        });
        if (batch == batches_.end())
            batch = batches_.insert(batches_.end(), Batch{colour, glyphs.font, {}, {}});
        batch->indexes.append(glyphs.indexes);
        for (const QPointF& p : glyphs.positions)
            batch->positions.append(p + at);
    }

    void useFont(const QFont& font) const {
        if (font != font_) {
            texts_.clear();
            cut_.clear();
            laid_.clear();
            digits_.reset();
            font_ = font;
        }
    }

    // The text laid out once, cut as shaped below, for a paint that gathers
    // the glyphs of many cells. Kept by the text as shown too: a text laid
    // out whole serves every width it fits, and the cut numbers of the
    // narrow columns ("1...") are few, the numbers many.
    const Laid& laidOut(const QString& text, int width, const QFont& font,
                        const QFontMetrics& metrics) const {
        useFont(font);
        const Key key{text, width};
        auto found = cut_.constFind(key);
        if (found != cut_.cend())
            return **found;
        if (cut_.size() >= kMostTexts) {
            cut_.clear();  // a bound on the memory, rarely reached
            laid_.clear();
        }
        const Laid* laid = &layOut(text, font);
        // Fitting, the text is what the ellipsis would leave of it; spaces
        // at its end count there, not in the laid line's width.
        if (laid->width > width || (!text.isEmpty() && text.back().isSpace()))
            laid = &layOut(metrics.elidedText(text, Qt::ElideRight, width), font);
        cut_.insert(key, laid);
        return *laid;
    }
    const Laid& layOut(const QString& text, const QFont& font) const {
        auto [at, made] = laid_.try_emplace(text);
        if (!made)
            return at->second;
        if (layDigits(text, font, at->second))
            return at->second;
        QTextLayout layout(text, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLeadingIncluded(true);
            line.setPosition(QPointF());
        }
        layout.endLayout();
        at->second.width = line.isValid() ? line.naturalTextWidth() : 0;
        at->second.height = qRound(layout.boundingRect().height());
        for (const QGlyphRun& run : layout.glyphRuns())
            at->second.runs.push_back({run.rawFont(), run.glyphIndexes(), run.positions()});
        return at->second;
    }

    // A number laid out from its digits' glyphs, where the font sets digits
    // side by side unchanged (no kerning nor other forms between them): the
    // record numbers are new on every row. Whether it does is found once,
    // from every pair of digits shaped.
    bool layDigits(const QString& text, const QFont& font, Laid& laid) const {
        if (text.isEmpty() || text.size() > 10 ||
            !std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            return false;
        if (!digits_)
            digits_ = Digits::Of(font);
        if (!digits_->usable)
            return false;
        LaidRun run{digits_->font, {}, {}};
        qreal x = digits_->left;
        for (const QChar c : text) {
            const int d = c.unicode() - u'0';
            run.indexes.append(digits_->glyphs[d]);
            run.positions.append(QPointF(x, digits_->baseline));
            x += digits_->advances[d];
        }
        laid.runs = {std::move(run)};
        laid.width = x - digits_->left;
        laid.height = digits_->height;
        return true;
    }
    struct Digits {
        bool usable = false;
        QRawFont font;
        std::array<quint32, 10> glyphs{};
        std::array<qreal, 10> advances{};
        qreal left = 0;
        qreal baseline = 0;
        int height = 0;

        static Digits Of(const QFont& font) {
            QString pairs;
            for (int a = 0; a < 10; ++a) {
                for (int b = 0; b < 10; ++b) {
                    pairs += QChar(u'0' + a);
                    pairs += QChar(u'0' + b);
                }
            }
            QTextLayout layout(pairs, font);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            if (!line.isValid())
                return {};
            line.setLeadingIncluded(true);
            line.setPosition(QPointF());
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            if (runs.size() != 1 || runs[0].glyphIndexes().size() != pairs.size())
                return {};
            Digits digits;
            digits.font = runs[0].rawFont();
            const QList<quint32> glyphs = runs[0].glyphIndexes();
            const QList<QPointF> positions = runs[0].positions();
            for (int d = 0; d < 10; ++d)
                digits.glyphs[d] = glyphs[2 * (11 * d)];  // the first of "dd"
            const QList<QPointF> advances = digits.font.advancesForGlyphIndexes(
                QList<quint32>(digits.glyphs.begin(), digits.glyphs.end()));
            if (advances.size() != 10)
                return {};
            for (int d = 0; d < 10; ++d)
                digits.advances[d] = advances[d].x();
            digits.left = positions[0].x();
            digits.baseline = positions[0].y();
            qreal x = digits.left;
            for (qsizetype i = 0; i < pairs.size(); ++i) {
                const int d = pairs[i].unicode() - u'0';
                if (glyphs[i] != digits.glyphs[d] || positions[i] != QPointF(x, digits.baseline))
                    return {};
                x += digits.advances[d];
            }
            digits.height = qRound(layout.boundingRect().height());
            digits.usable = true;
            return digits;
        }
    };

    // The text shaped once, cut with an ellipsis where it is wider than the room.
    const QStaticText& shaped(const QString& text, int width, const QFont& font,
                              const QFontMetrics& metrics) const {
        useFont(font);
        const Key key{text, width};
        auto found = texts_.constFind(key);
        if (found != texts_.cend())
            return *found;
        if (texts_.size() >= kMostTexts)
            texts_.clear();  // a bound on the memory, rarely reached
        QStaticText made(metrics.elidedText(text, Qt::ElideRight, width));
        made.setTextFormat(Qt::PlainText);
        made.setPerformanceHint(QStaticText::AggressiveCaching);
        made.prepare(QTransform(), font);
        return *texts_.insert(key, made);
    }

    QColor grid_;
    mutable QFont font_;
    mutable QHash<Key, QStaticText> texts_;
    mutable QHash<Key, const Laid*> cut_;
    mutable std::optional<Digits> digits_;            // for the font in use
    mutable std::unordered_map<QString, Laid> laid_;  // whose values stay in place
    mutable std::vector<int> rows_;                   // a paint's rows, kept for the next
    mutable std::vector<Batch> batches_;              // a paint's glyphs, kept for the next
    mutable std::vector<Column> columns_;             // a paint's columns
    mutable std::vector<std::pair<int, int>> spans_;  // a row's selected columns
};

}  // namespace sortie::app
