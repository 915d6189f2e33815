#pragma once

#include <QString>
#include <span>
#include <string_view>

#include "gamedata/phrase.h"

namespace sortie::app {

// The window's text for an English phrase of the core (an option's caption,
// a summary label, a flight's caption, a sentence of the report, a status
// label): its translation when there is one, else the phrase itself. Names
// from the game's files never come here.
QString CoreText(std::string_view english);

// Every English phrase and pattern of the core that the window translates.
std::span<const char* const> CorePhrases();

// A sentence of the core in the window's language: its pattern translated,
// its parts put in, each translated in turn where it is a phrase itself.
QString CoreText(const Phrase& phrase);

}  // namespace sortie::app
