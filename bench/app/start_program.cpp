// start-program GAMEDIR: the program's start-up as sortie makes it, on the
// game folder given, ended at the main window's first paint. bench/run times
// it from fork to exit beside minimal-window.
#include <QApplication>
#include <cstdio>

#include "app/widgets/built_in_pictures.h"
#include "app/widgets/start_up.h"
#include "bench/app/first_paint.h"
#include "gamedata/path_text.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: start-program GAMEDIR\n");
        return 1;
    }
    namespace app = sortie::app;
    QApplication application(argc, argv);
    QGuiApplication::setDesktopFileName("sortie");
    QApplication::setWindowIcon(app::ProgramIcon());
    sortie::bench::ExitAfterFirstPaint exit(
        [](QWidget* window) { return qobject_cast<app::MainWindow*>(window) != nullptr; });
    app::SplashWindow splash;
    auto window =
        app::StartProgram(sortie::gamedata::FoldersFor(sortie::gamedata::PathFromUtf8(argv[1])),
                          splash, [](const QString& message) {
                              std::fprintf(stderr, "start-program: %s\n", qPrintable(message));
                          });
    if (!window)
        return 1;
    return application.exec();
}
