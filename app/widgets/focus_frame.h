#pragma once

#include <QPointer>
#include <QWidget>

namespace sortie::app {

// The one focus frame of the program: a frame drawn around the control that
// has the keyboard's focus, just outside it, so that it never cuts through a
// control's text. Two tones, light outside and black inside, so that it
// shows on every page colour. It follows the focus through every window and
// the control's moves.
class FocusFrame : public QWidget {
    Q_OBJECT

public:
    // Frames the focus of the whole application from now on, while owner
    // lives.
    explicit FocusFrame(QObject* owner);

    // The control framed now, or none.
    QWidget* framed() const { return framed_; }

    // How far the frame reaches outside its control, and its width.
    static constexpr int kOutside = 3;
    static constexpr int kWidth = kOutside;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* now);
    void fit();

    QPointer<QWidget> framed_;
};

}  // namespace sortie::app
