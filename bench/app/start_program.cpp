// start-program GAMEDIR: the program's start-up as sortie runs it, command
// line, translation and settings included, on the game folder given, ended at
// the main window's first paint. bench/run times it from fork to exit beside
// minimal-window.
#include <memory>

#include "app/widgets/main_window.h"
#include "app/widgets/start_up.h"
#include "bench/app/first_paint.h"

int main(int argc, char** argv) {
    namespace app = sortie::app;
    std::unique_ptr<sortie::bench::ExitAfterFirstPaint> exit;
    return app::RunProgram(argc, argv, [&exit] {
        exit = std::make_unique<sortie::bench::ExitAfterFirstPaint>(
            [](QWidget* window) { return qobject_cast<app::MainWindow*>(window) != nullptr; });
    });
}
