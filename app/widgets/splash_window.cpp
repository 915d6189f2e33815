#include "app/widgets/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWindow>
#include <string_view>

#include "app/widgets/form_units.h"
#include "map/world.h"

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

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      imgLogo(new QLabel(this)),
      lblWarning(new QLabel(this)) {
    setObjectName("frmSplash");
    setWindowIcon(ProgramIcon());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DesignColour(0x00808000));
    setPalette(palette);

    imgLogo->setObjectName("imgLogo");
    imgLogo->setGeometry(PxRect(-30, 30, 9615, 6975));
    imgLogo->setScaledContents(true);

    lblWarning->setObjectName("lblWarning");
    lblWarning->setGeometry(PxRect(150, 7200, 9285, 525));
    lblWarning->setAutoFillBackground(true);
    QPalette warning = lblWarning->palette();
    warning.setColor(QPalette::Window, DesignColour(0x00FFFF00));
    lblWarning->setPalette(warning);
    QFont font("Arial");
    font.setPointSizeF(8.25);
    lblWarning->setFont(font);
}

void SplashWindow::showPainted() {
    if (isVisible()) {
        return;
    }
    // The picture is decoded only for a start that shows it.
    if (imgLogo->pixmap().isNull()) {
        imgLogo->setPixmap(TitlePicture());
    }
    painted_ = false;
    showMaximized();
    // The terrain build that follows keeps the event loop busy for seconds:
    // wait briefly for the window system to map the window, then paint it
    // whole, or it stays black until the build ends.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000);
    // The expose has painted it already, as a rule; paint it twice never.
    if (!painted_) {
        repaint();
    }
}

void SplashWindow::paintEvent(QPaintEvent* event) {
    painted_ = true;
    QWidget::paintEvent(event);
}

QString SplashWindow::waitText() {
    static_assert(std::string_view(kWaitText) ==
                  "Please wait a little while whilst I build the target map");
    return QCoreApplication::translate("SplashWindow",
                                       "Please wait a little while whilst I build the target map");
}

QString SplashWindow::progressText(int tiles) {
    // The words of map::ProgressText, in the window's language.
    return QCoreApplication::translate("SplashWindow", "Reading the tilemap: %1 out of %2 tiles!")
        .arg(tiles)
        .arg(map::world::kTiles);
}

void SplashWindow::setWarning(const QString& text) {
    lblWarning->setText(text);
    if (!isVisible()) {
        return;  // shown with the window
    }
    // Start-up does not return to the event loop: let the window system show
    // the window, then paint the text at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lblWarning->repaint();
}

}  // namespace sortie::app
