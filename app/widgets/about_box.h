#pragma once

#include <QString>

class QWidget;

namespace sortie::app {

// The "About Sortie" box (F1, "?"): the version, the licence and the game
// folder in use, over the window until it is closed.
void ShowAbout(QWidget* parent, const QString& gameFolder);

// Its text, for the box and the tests.
QString AboutText(const QString& gameFolder);

}  // namespace sortie::app
