#pragma once

#include <string>
#include <string_view>

namespace sortie::gamedata {

// A name as a search compares it, in the window and in sortie-cli's
// completion: UTF-8 in, lower case out, the accents of Windows-1252's letters
// taken off ("Grünberg" → "grunberg", "Œuvre" → "oeuvre", "Straße" →
// "strasse"); other characters stay as they are.
std::string FoldForSearch(std::string_view utf8);

// Whether a name contains the search text, ignoring letter case and accents.
// An empty search matches every name.
bool NameMatches(std::string_view name, std::string_view search);

}  // namespace sortie::gamedata
