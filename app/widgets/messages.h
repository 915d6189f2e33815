#pragma once

#include <QString>

class QWidget;

namespace sortie::app {

// A message shown beside the window, without stopping the program.
void ShowMessage(QWidget* parent, const QString& title, const QString& text);

// Says why the program cannot start, and waits for the answer.
void ShowStartFailure(QWidget* parent, const QString& text);

}  // namespace sortie::app
