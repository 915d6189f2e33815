#include "app/widgets/status_line.h"

#include "app/widgets/file_text.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "app/logic/status_line.h"
#include "app/widgets/page_style.h"

namespace sortie::app {

namespace {

// The line has a light panel of its own, so that its text reads on every
// page colour: black, and dark red for a failure, both well above 4.5:1.
const QColor kPanelColour(0xFF, 0xFF, 0xF0);
const QColor kTextColour(Qt::black);
const QColor kFailureColour(0x8B, 0x00, 0x00);
// The font gives way, a pixel at a time, before a word is lost.
constexpr int kLargestPixels = 11;
constexpr int kSmallestPixels = 9;

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName("status");
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(2);
    QFont small = font();
    small.setPixelSize(kLargestPixels);
    setFont(small);
    SetColours(this, kPanelColour, kTextColour);
    setAutoFillBackground(false);  // the panel shows with a text only
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAccessibleName(tr("Status"));
}

void StatusLine::place(const QRect& room) {
    setGeometry(room);
    setFixedHeight(std::min(room.height(), kLines * QFontMetrics(font()).lineSpacing() + 6));
}

void StatusLine::say(const QString& text, const std::string& path, bool failed) {
    const QRect room = contentsRect();
    QFont font = this->font();
    std::string shown;
    for (int pixels = kLargestPixels; pixels >= kSmallestPixels; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetrics metrics(font);
        bool whole = true;
        auto fits = [&](const std::string& candidate) {
            // Measured as shown: the controls of names from files made visible.
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap,
                                     FileText(QString::fromStdString(candidate)));
            whole = needed.width() <= room.width() && needed.height() <= room.height();
            return whole;
        };
        // The rule that shortens works on the text's UTF-8; the whole text
        // stays as it came.
        shown = ShortenPathInStatus(text.toStdString(), path, fits);
        fits(shown);
        if (whole)
            break;
    }
    setFont(font);
    setLine(FileText(QString::fromStdString(shown)), FileText(text), failed);
}

void StatusLine::sayInLines(const QString& text) {
    // The lines are broken here, at a blank where one is near, since a
    // quoted path may be wider than the line.
    QFont font = this->font();
    font.setPixelSize(kLargestPixels);
    setFont(font);
    const QFontMetrics metrics(font);
    const int width = contentsRect().width();
    const int lines = std::max(1, contentsRect().height() / metrics.lineSpacing());
    QStringList shownLines;
    // Names, titles and paths in it may come from files.
    const QString visible = FileText(text);
    QString rest = visible;
    while (!rest.isEmpty()) {
        if (static_cast<int>(shownLines.size()) == lines - 1) {
            shownLines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        qsizetype n = rest.size();
        while (n > 1 && metrics.horizontalAdvance(rest.left(n)) > width)
            --n;
        const qsizetype blank = rest.lastIndexOf(' ', n - 1);
        if (n < rest.size() && blank > 0)
            n = blank + 1;
        shownLines << rest.left(n).trimmed();
        rest = rest.mid(n);
    }
    setLine(shownLines.join('\n'), visible, false);
}

void StatusLine::setLine(const QString& shown, const QString& whole, bool failed) {
    failed_ = failed;
    setText(shown);
    setToolTip(whole);
    SetColours(this, kPanelColour, failed ? kFailureColour : kTextColour);
    setAutoFillBackground(!shown.isEmpty());
    announce();
}

void StatusLine::announce() {
    const QString said = toolTip().isEmpty() ? text() : toolTip();
    const QString name = said.isEmpty() ? tr("Status") : said;
    if (accessibleName() != name) {
        setAccessibleName(name);
    }
    // Also when the same words come again: a second write is news too.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

}  // namespace sortie::app
