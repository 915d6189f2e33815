/*
 * Makes a label behave as a push button for the mouse, the keyboard and assistive technology,
 * which all end in the clicked signal. A mouse click goes through press and release, while keys
 * and the accessible press action emit clicked alone. A double-click leaves a mark in doublePress_
 * for the release that follows it. MakeButton dresses a button for a page, and paintEvent fills
 * its ground if it was given a background.
 */
#include "app/widgets/label_button.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/widgets/page_style.h"

namespace sortie::app {

namespace {

class AccessibleLabelButton : public QAccessibleWidget {
public:
    explicit AccessibleLabelButton(LabelButton* button)
        : QAccessibleWidget(button, QAccessible::Button) {}

    QString text(QAccessible::Text t) const override {
        QString said = QAccessibleWidget::text(t);
        if (t == QAccessible::Name && said.isEmpty())
            said = button()->text().simplified();
        if (t == QAccessible::Description && said.isEmpty())
            said = button()->toolTip();
        return said;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // click() emits without looking at the enabled state, so the check is made here.
    void doAction(const QString& name) override {
        if (name == pressAction() && button()->isEnabled())
            button()->click();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? QStringList{"Space", "Enter"} : QStringList{};
    }

private:
    LabelButton* button() const { return static_cast<LabelButton*>(widget()); }
};

QAccessibleInterface* AccessibleFor(const QString&, QObject* object) {
    if (auto* button = qobject_cast<LabelButton*>(object))
        return new AccessibleLabelButton(button);
    return nullptr;
}

// The keypad's Enter carries the keypad modifier, so that one is masked out first. Ctrl+Enter or
// Shift+Space is no click.
bool IsClickKey(const QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    return mods == Qt::NoModifier &&
           (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter);
}

}  // namespace

LabelButton::LabelButton(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The comma gives the void call a value, so the factory is installed once, with the first
    // button.
    static const bool accessible = (QAccessible::installFactory(&AccessibleFor), true);
    (void)accessible;
    setFocusPolicy(Qt::StrongFocus);
}

void LabelButton::setAction(QAction* action) {
    connect(this, &LabelButton::clicked, action, &QAction::trigger);
}

void LabelButton::keyPressEvent(QKeyEvent* event) {
    if (!IsClickKey(event)) {
        QLabel::keyPressEvent(event);
        return;
    }
    // A key held down repeats: still one click.
    if (!event->isAutoRepeat())
        emit clicked();
    event->accept();
}

void LabelButton::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->button());
    event->accept();
}

void LabelButton::mouseReleaseEvent(QMouseEvent* event) {
    if (doublePress_) {
        doublePress_ = false;
        event->accept();
        return;
    }
    emit released(event->button());
    // While the button is held, Qt sends the release here even when the pointer has left: on a 100
    // by 20 button a release at (120, 10) is reported but is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked();
    }
    event->accept();
}

// Qt sends press, release, double-click, release. By default only the first release emits clicked;
// with everyClickCounts_ the double-click is handled as a press, so both do.
void LabelButton::mouseDoubleClickEvent(QMouseEvent* event) {
    if (everyClickCounts_) {
        mousePressEvent(event);
        return;
    }
    doublePress_ = true;
    event->accept();
}

LabelButton* MakeButton(const QString& text, QWidget* parent, QRect place,
                        std::optional<QColor> background, QColor textColour, double points) {
    auto* label = new LabelButton(text, parent);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setFont(SansSerif(points, true));
    label->setCursor(Qt::PointingHandCursor);
    SetColours(label, background, textColour);
    if (background) {
        // Its own paint fills the ground, so that Qt does not count the
        // button among the page's opaque children: Qt gathers those anew on
        // every show or hide on the page (a hover's cell), and a region of a
        // dozen boxes apart costs more to gather than the page's fill
        // beneath a button when it repaints.
        label->setAutoFillBackground(false);
        label->fillsGround_ = true;
    }
    return label;
}

// The painter is a temporary that ends with its statement, before the label opens its own on the
// same widget; the frame and caption then go over the ground.
void LabelButton::paintEvent(QPaintEvent* event) {
    if (fillsGround_)
        QPainter(this).fillRect(rect(), palette().brush(backgroundRole()));
    QLabel::paintEvent(event);
}

}  // namespace sortie::app
