#pragma once

#include <QString>

namespace sortie::app {

// Installs the window's translation for a language ("de", "de_DE"), or for
// the system's language when language is empty. English, or a language
// without a translation, leaves the texts as they are. Returns whether a
// translation was installed.
bool InstallTranslation(const QString& language);

}  // namespace sortie::app
