#pragma once

#include <QString>
#include <filesystem>

namespace sortie::app {

// A path as Qt takes it: the system's own characters on Windows, the bytes of
// the name decoded as Qt decodes file names elsewhere. Never through the
// ANSI code page, which cannot hold every name.
QString PathText(const std::filesystem::path& path);

// The inverse: a path from a text of Qt (a dialog's choice, a URL's file, an
// argument).
std::filesystem::path PathFromText(const QString& text);

}  // namespace sortie::app
