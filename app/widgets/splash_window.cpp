#include "app/widgets/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <string_view>

#include "app/widgets/built_in_pictures.h"
#include "app/widgets/page_style.h"
#include "app/widgets/window_buffer.h"
#include "map/world.h"

namespace sortie::app {

namespace {

// The window's places, in pixels.
constexpr QRect kLogoPlace(-2, 2, 641, 465);      // imgLogo
constexpr QRect kWarningPlace(10, 480, 619, 35);  // lblWarning

}  // namespace

SplashWindow::SplashWindow(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint),
      logo(new QLabel(this)),
      warningLine(new QLabel(this)) {
    setObjectName("frmSplash");
    setWindowIcon(ProgramIcon());
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, DesignColour(0x00808000));
    setPalette(palette);

    logo->setObjectName("imgLogo");
    logo->setGeometry(kLogoPlace);

    warningLine->setObjectName("lblWarning");
    warningLine->setGeometry(kWarningPlace);
    warningLine->setAutoFillBackground(true);
    QPalette warning = warningLine->palette();
    warning.setColor(QPalette::Window, DesignColour(0x00FFFF00));
    warningLine->setPalette(warning);
    QFont font("Arial");
    font.setPointSizeF(8.25);
    warningLine->setFont(font);
}

QSize SplashWindow::pictureSize() {
    return kLogoPlace.size();
}

void SplashWindow::showPainted() {
    if (isVisible()) {
        return;
    }
    // Stretched to its box pixel for pixel, which costs less than smoothing
    // before the first frame; the start-up has it stretched ahead.
    if (logo->pixmap().isNull()) {
        logo->setPixmap(TitlePicture(logo->size(), Qt::FastTransformation));
    }
    painted_ = false;
    // Maximised by the window manager; without one (a bare X server) the
    // request alone leaves a small window, so it is given the screen's room
    // first.
    if (QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());
    PrepareWindowBuffer(this);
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

void SplashWindow::hideForGood() {
    hide();
    logo->clear();
    if (QGuiApplication::platformName() != "xcb")
        releaseWindow();
}

void SplashWindow::releaseWindow() {
    if (!isVisible())
        destroy();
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
    warningLine->setText(text);
    if (!isVisible()) {
        return;  // shown with the window
    }
    // Start-up does not return to the event loop: let the window system show
    // the window, then paint the text at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    warningLine->repaint();
}

}  // namespace sortie::app
