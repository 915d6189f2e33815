#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <future>
#include <vector>

namespace sortie::app {

// The built-in 640 x 480 title picture.
QPixmap TitlePicture();

// The title picture stretched to size, smoothed or pixel for pixel; a copy
// stretched ahead for that size and mode is handed out once, else it is
// stretched now.
QPixmap TitlePicture(QSize size, Qt::TransformationMode mode);

struct TitleStretch {
    QSize size;
    Qt::TransformationMode mode = Qt::FastTransformation;
};

// Stretches the title picture to the sizes given, as a window will show it,
// beside the start-up, until TitlePicture asks for that copy. Made once the
// application is, and gone before it: going waits for the stretching.
class TitlePictureAhead {
public:
    explicit TitlePictureAhead(std::vector<TitleStretch> stretches);
    ~TitlePictureAhead();
    TitlePictureAhead(const TitlePictureAhead&) = delete;
    TitlePictureAhead& operator=(const TitlePictureAhead&) = delete;
};

// The program's icon, which every window of it shows (built in, 256 x 256),
// decoded when first drawn.
QIcon ProgramIcon();

}  // namespace sortie::app
