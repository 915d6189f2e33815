#pragma once

#include <QString>
#include <string_view>

namespace sortie::app {

// Text that came from a file (a name of the game's, a mission's title, a
// line of results.txt, a path) as a label or the status line shows it: its
// control characters and direction overrides made visible ("\x1b",
// "\u202e"), so that nothing in it hides or turns what follows. Line ends
// stay. The bytes written to missions never come through here.
QString FileText(std::string_view utf8);
QString FileText(const QString& text);

}  // namespace sortie::app
