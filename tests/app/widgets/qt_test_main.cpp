#include <gtest/gtest.h>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

int main(int argc, char** argv) {
    // The tests need no display, also when ctest lists them. The offscreen
    // screen is made large enough for the whole main window.
    QTemporaryDir config;
    QString file = config.filePath("screen.json");
    QFile json(file);
    if (json.open(QIODevice::WriteOnly)) {
        json.write(R"({"screens": [{"name": "test", "x": 0, "y": 0, "width": 1280,
                       "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        json.close();
    }
    QByteArray platform = "offscreen:configfile=" + file.toLocal8Bit();
    qputenv("QT_QPA_PLATFORM", platform);
    // The program's settings go to a folder of the run's own, never the
    // user's.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.filePath("settings"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
