/*
 * Converts between filesystem paths and Qt text, with a branch per platform because native() holds
 * wide characters on Windows and bytes elsewhere.
 */
#include "app/widgets/path_text.h"

#include <QFile>

namespace sortie::app {

QString PathText(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

std::filesystem::path PathFromText(const QString& text) {
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    // Keep this paired with decodeName above, or non-ASCII names may not survive a round trip.
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

}  // namespace sortie::app
