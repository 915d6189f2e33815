#pragma once

#include <QIcon>
#include <QPixmap>

namespace sortie::app {

// The built-in 640 x 480 title picture.
QPixmap TitlePicture();

// The program's icon, which every window of it shows (built in, 256 x 256),
// decoded when first drawn.
QIcon ProgramIcon();

}  // namespace sortie::app
