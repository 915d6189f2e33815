// minimal-window: the least a Qt Widgets program does to show a window over
// the whole screen, ended at its first paint; what start-program is held
// against.
#include <QApplication>
#include <QWidget>

#include "bench/app/first_paint.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    sortie::bench::ExitAfterFirstPaint exit([](QWidget*) { return true; });
    QWidget window;
    window.setWindowTitle("minimal-window");
    window.showFullScreen();
    return application.exec();
}
