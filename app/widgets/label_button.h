#pragma once

#include <QColor>
#include <QLabel>
#include <optional>

class QAction;

namespace sortie::app {

// A label that serves as a button: a click is a press and a release of the
// left button over it; presses and releases of every button are reported too.
// For a command the second press of a double-click and its release are
// dropped, so that a double-click is one click; where a click steps a value,
// every click counts. It takes the keyboard: Space, Enter or Return
// pressed (not held) is one click, and a frame shows it has the focus. To
// assistive technology it is a button with a press action, named by its
// caption.
class LabelButton : public QLabel {
    Q_OBJECT

public:
    explicit LabelButton(const QString& text, QWidget* parent = nullptr);

    // A click, as from the keyboard or a press action.
    void click() { emit clicked(); }
    // A click triggers the command that the keys and the main window share.
    void setAction(QAction* action);
    // The button steps a value (a count, an option, a pick): a double-click
    // is two clicks.
    void setEveryClickCounts(bool counts) { everyClickCounts_ = counts; }

signals:
    void clicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend LabelButton* MakeButton(const QString&, QWidget*, QRect, std::optional<QColor>, QColor,
                                   double);
    bool fillsGround_ = false;
    bool doublePress_ = false;
    bool everyClickCounts_ = false;
};

// A bordered label button with centred bold text.
LabelButton* MakeButton(const QString& text, QWidget* parent, QRect place,
                        std::optional<QColor> background, QColor textColour, double points);

}  // namespace sortie::app
