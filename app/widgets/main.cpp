#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "app/widgets/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    sortie::app::SplashWindow splash;
    auto window = sortie::app::StartProgram(
        sortie::gamedata::CurrentFolders(), splash, [&splash](const QString& message) {
            std::fprintf(stderr, "sortie: %s\n", qPrintable(message));
            // Without a screen nobody could close the box: stderr has said it.
            if (QGuiApplication::platformName() != "offscreen") {
                QMessageBox::critical(&splash, "Sortie cannot start", message);
            }
        });
    if (!window) {
        return 1;
    }
    return app.exec();
}
