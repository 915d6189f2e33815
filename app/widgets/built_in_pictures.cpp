#include "app/widgets/built_in_pictures.h"

namespace sortie::app {

QPixmap TitlePicture() {
    static const QPixmap picture(":/title.jpg");
    return picture;
}

QIcon ProgramIcon() {
    // Decoded once: every window shares it.
    static const QIcon icon(":/sortie.png");
    return icon;
}

}  // namespace sortie::app
