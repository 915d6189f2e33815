#pragma once

#include <QString>
#include <string_view>

namespace sortie::app {

// The window's text for an English phrase of the core (an option's caption,
// a summary label, a flight's caption, a sentence of the report, a status
// label): its translation when there is one, else the phrase itself. Names
// from the game's files never come here.
QString CoreText(std::string_view english);

}  // namespace sortie::app
