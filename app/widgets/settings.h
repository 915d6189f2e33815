#pragma once

#include <QSettings>

namespace sortie::app {

// The program's settings (organisation "Sortie", application "sortie"): the
// game folder kept for the next start, the questions not to ask again.
QSettings ProgramSettings();

}  // namespace sortie::app
