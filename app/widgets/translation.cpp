#include "app/widgets/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace sortie::app {

bool InstallTranslation(const QString& language) {
    // One translator each for the run: the application keeps pointers to them.
    static QTranslator translator;
    static QTranslator qtTexts;  // Qt's own: dialog buttons, the file dialog
    QCoreApplication::removeTranslator(&translator);
    QCoreApplication::removeTranslator(&qtTexts);
    const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
    if (locale.language() == QLocale::English ||
        !translator.load(locale, "sortie", "_", ":/i18n")) {
        return false;
    }
    // Where the system has Qt's translations (qt6-translations-l10n); without
    // them Qt's few own texts stay English.
    if (qtTexts.load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtTexts);
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace sortie::app
