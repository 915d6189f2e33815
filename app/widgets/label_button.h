#pragma once

#include <QLabel>

namespace sortie::app {

// A label that serves as a button: a click is a press and a release of the
// left button over it; presses and releases of every button are reported too.
class LabelButton : public QLabel {
    Q_OBJECT

public:
    explicit LabelButton(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();
    void pressed(Qt::MouseButton button);
    void released(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace sortie::app
