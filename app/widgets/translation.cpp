#include "app/widgets/translation.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace sortie::app {

bool InstallTranslation(const QString& language) {
    // One translator for the run: the application keeps a pointer to it.
    static QTranslator translator;
    QCoreApplication::removeTranslator(&translator);
    const QLocale locale = language.isEmpty() ? QLocale::system() : QLocale(language);
    if (locale.language() == QLocale::English ||
        !translator.load(locale, "sortie", "_", ":/i18n")) {
        return false;
    }
    return QCoreApplication::installTranslator(&translator);
}

}  // namespace sortie::app
