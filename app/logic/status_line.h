#pragma once

#include <functional>
#include <string>

namespace sortie::app {

// The status line's text made to fit its room: every copy of the folder of
// path in text is cut in its middle, no more than needed, so that the file
// name and the reason after it always show. fits says whether a text fits the
// room. Text without path, or that fits already, comes back as it is; when
// even the shortest form does not fit, the shortest form comes back.
std::string ShortenPathInStatus(const std::string& text, const std::string& path,
                                const std::function<bool(const std::string&)>& fits);

}  // namespace sortie::app
