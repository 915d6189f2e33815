/*
 * Gives controls accessible names from their own text or from a given caption; ShownText reads the
 * shown text for both ways.
 */
#include "app/widgets/accessible_names.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace sortie::app {

QString ShownText(const QWidget* control) {
    // Check boxes and radio buttons are QAbstractButtons too, so their text is read here.
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text().simplified();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text().simplified();
    if (const auto* group = qobject_cast<const QGroupBox*>(control))
        return group->title().simplified();
    return {};
}

void NameByText(QWidget* control) {
    control->setAccessibleName(ShownText(control));
}

void NameByCaption(QWidget* value, const QString& caption) {
    QString name = caption.simplified();
    // "My Home Base:" is said without its colon.
    if (name.endsWith(':'))
        name.chop(1);
    value->setAccessibleName(name);
    // Taken once, at the call: code that changes the value later has to set the description again.
    value->setAccessibleDescription(ShownText(value));
}

}  // namespace sortie::app
