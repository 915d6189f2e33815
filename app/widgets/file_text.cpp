/*
 * Passes file text through MakeControlsVisible as UTF-8; the QString overload converts its text
 * and calls the other one.
 */
#include "app/widgets/file_text.h"

#include <string>

#include "gamedata/visible_text.h"

namespace sortie::app {

QString FileText(std::string_view utf8) {
    return QString::fromStdString(gamedata::MakeControlsVisible(utf8));
}

QString FileText(const QString& text) {
    const std::string utf8 = text.toStdString();
    return FileText(std::string_view(utf8));
}

}  // namespace sortie::app
