#include "app/widgets/status_line.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

#include "app/logic/status_line.h"
#include "app/widgets/page_style.h"

namespace sortie::app {

namespace {

// Failures stand out from the page's black text without shouting.
const QColor kFailureColour(0x8B, 0x00, 0x00);

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QLabel(parent) {
    setObjectName("status");
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAccessibleName(tr("Status"));
}

void StatusLine::place(const QRect& room) {
    setGeometry(room);
    setFixedHeight(std::min(room.height(), kLines * QFontMetrics(font()).lineSpacing() + 4));
}

void StatusLine::say(const QString& text, const std::string& path, bool failed) {
    const QFontMetrics metrics(font());
    const QRect room = contentsRect();
    auto fits = [&](const std::string& candidate) {
        const QRect needed =
            metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap,
                                 QString::fromStdString(candidate));
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // The rule that shortens works on the text's UTF-8; the whole text stays
    // as it came.
    setLine(QString::fromStdString(ShortenPathInStatus(text.toStdString(), path, fits)), text,
            failed);
}

void StatusLine::sayInLines(const QString& text) {
    // The lines are broken here, at a blank where one is near, since a
    // quoted path may be wider than the line.
    const QFontMetrics metrics(font());
    const int width = contentsRect().width();
    const int lines = std::max(1, contentsRect().height() / metrics.lineSpacing());
    QStringList shownLines;
    QString rest = text;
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
    setLine(shownLines.join('\n'), text, false);
}

void StatusLine::setLine(const QString& shown, const QString& whole, bool failed) {
    failed_ = failed;
    setText(shown);
    setToolTip(whole);
    SetColours(this, {},
               failed ? kFailureColour : parentWidget()->palette().color(QPalette::WindowText));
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
