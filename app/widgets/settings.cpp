#include "app/widgets/settings.h"

namespace sortie::app {

QSettings ProgramSettings() {
    // The system's own format (the registry on Windows) unless another is made
    // the default, as the tests do to keep their settings in a folder.
    return QSettings(QSettings::UserScope, "Sortie", "sortie");
}

}  // namespace sortie::app
