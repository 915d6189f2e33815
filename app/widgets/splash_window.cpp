#include "app/widgets/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWindow>

#include "app/widgets/form_units.h"

namespace sortie::app {

QPixmap TitlePicture() {
    static const QPixmap picture(":/title.jpg");
    return picture;
}

QIcon ProgramIcon() {
    return QIcon(":/sortie.png");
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
    imgLogo->setPixmap(TitlePicture());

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
    showMaximized();
    // The terrain build that follows keeps the event loop busy for seconds:
    // wait briefly for the window system to map the window, then paint it
    // whole, or it stays black until the build ends.
    QElapsedTimer waited;
    waited.start();
    do {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    } while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 1000);
    repaint();
}

void SplashWindow::setWarning(const QString& text) {
    lblWarning->setText(text);
    // Start-up does not return to the event loop: let the window system show
    // the window, then paint the text at once.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lblWarning->repaint();
}

}  // namespace sortie::app
