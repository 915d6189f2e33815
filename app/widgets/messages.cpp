#include "app/widgets/messages.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace sortie::app {

void ShowMessage(QWidget* parent, const QString& title, const QString& text) {
    // Does not block: the program goes on while the message is shown.
    auto* box = new QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void ShowStartFailure(QWidget* parent, const QString& text) {
    QMessageBox::critical(parent, QCoreApplication::translate("main", "Sortie cannot start"), text);
}

}  // namespace sortie::app
