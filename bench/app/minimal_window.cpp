// minimal-window: the least a Qt Widgets program does to show a window over
// the whole screen, ended at its first paint; what start-program is held
// against. The window is given the screen's size itself, as the program's
// main window is: a full-screen request alone is left to a window manager,
// and without one (a bare X server) the first frame would be a small window.
#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "bench/app/first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    sortie::bench::ExitAfterFirstPaint exit([](QWidget*) { return true; });
    QWidget window;
    window.setWindowTitle("minimal-window");
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->geometry());
    window.showFullScreen();
    return application.exec();
}
