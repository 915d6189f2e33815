#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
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
    // The platform's options are split at ':', so the file is named from
    // its own folder, which a Windows path (C:\...) would not survive.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    // The program's settings go to a folder of the run's own, never the
    // user's (on Windows, never the registry).
#ifdef _WIN32
    QSettings::setDefaultFormat(QSettings::IniFormat);
#endif
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, config.filePath("settings"));
    const QString current = QDir::currentPath();
    QDir::setCurrent(config.path());
    QApplication app(argc, argv);
    QDir::setCurrent(current);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
