#include "app/widgets/settings.h"

namespace sortie::app {

QSettings ProgramSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Sortie", "sortie");
}

}  // namespace sortie::app
