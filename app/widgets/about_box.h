#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QAction;
class QWidget;

namespace sortie::app {

// The "About Sortie" box (F1, "?"): the version, the licence and the game
// folder in use, over the window until it is closed.
void ShowAbout(QWidget* parent, const QString& gameFolder);

// aboutButton, the small "?" of a page, which shows the box.
class LabelButton;
LabelButton* MakeAboutButton(QWidget* page, const QRect& place, const QColor& background,
                             QAction* about);

// Its text, for the box and the tests.
QString AboutText(const QString& gameFolder);

}  // namespace sortie::app
