#pragma once

#include <QString>

class QWidget;

namespace sortie::app {

// A screen reader hears what the screen shows. A button, label-button,
// caption, check box or group is named by its text as shown, blanks and
// line breaks simplified.
void NameByText(QWidget* control);

// A label that shows a value is named by the caption beside it; its value
// is its description (kept up to date as the value changes).
void NameByCaption(QWidget* value, const QString& caption);

// The text a control shows, simplified; empty for one that shows none.
QString ShownText(const QWidget* control);

}  // namespace sortie::app
