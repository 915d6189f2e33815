/*
 * Shows the program's version, licence and game folder in a message box, and makes the small
 * button for it. The button is only tied to the action it is given; it does not call ShowAbout
 * itself.
 */
#include "app/widgets/about_box.h"

#include <QCoreApplication>
#include <QMessageBox>

#include "app/widgets/built_in_pictures.h"
#include "app/widgets/commands.h"
#include "app/widgets/label_button.h"

namespace sortie::app {

QString AboutText(const QString& gameFolder) {
    // Both values go in with one arg call, so a folder name that itself holds "%1" or "%2" is
    // shown as it is.
    return QCoreApplication::translate(
               "AboutBox",
               "Sortie %1\n\n"
               "Builds single missions for the flight simulation eaw.exe.\n\n"
               "Free software under the MIT licence (the file LICENSE).\n\n"
               "The game folder in use:\n%2")
        .arg(SORTIE_VERSION, gameFolder);
}

LabelButton* MakeAboutButton(QWidget* page, const QRect& place, const QColor& background,
                             QAction* about) {
    LabelButton* button = MakeButton(QCoreApplication::translate("AboutBox", "?"), page, place,
                                     background, Qt::black, 9.75);
    button->setObjectName("aboutButton");
    button->setToolTip(
        WithKeys(QCoreApplication::translate("AboutBox",
                                             "About Sortie: its version, licence and game folder."),
                 about));
    button->setAction(about);
    return button;
}

void ShowAbout(QWidget* parent, const QString& gameFolder) {
    auto* box = new QMessageBox(parent);
    // open() below returns at once, so the box lives on the heap and deletes itself when closed; a
    // parent that goes first deletes it too.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName("aboutBox");
    box->setWindowTitle(QCoreApplication::translate("AboutBox", "About Sortie"));
    box->setIconPixmap(ProgramIcon().pixmap(64, 64));
    box->setText(AboutText(gameFolder));
    // The folder can be copied from the box.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setStandardButtons(QMessageBox::Ok);
    box->open();
}

}  // namespace sortie::app
