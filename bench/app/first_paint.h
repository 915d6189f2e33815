#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>

namespace sortie::bench {

// Ends the process the moment a window that `wanted` accepts has been painted
// for the first time: the start-up a user sees, without the tear-down. Gives
// up with 2 after 60 s. When SORTIE_BENCH_FRAME_FD names an open descriptor,
// one byte is written to it at that moment: the timer outside stops there,
// not when the process is gone, since what the system does to end a process
// (closing a file watch can wait for the kernel for 20 ms) is no start-up.
class ExitAfterFirstPaint : public QObject {
public:
    explicit ExitAfterFirstPaint(std::function<bool(QWidget* window)> wanted)
        : wanted_(std::move(wanted)) {
        QCoreApplication::instance()->installEventFilter(this);
        QTimer::singleShot(60000, [] { std::_Exit(2); });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Paint && object->isWidgetType()) {
            QWidget* window = static_cast<QWidget*>(object)->window();
            if (!queued_ && wanted_(window)) {
                queued_ = true;
                // After the whole paint, children and flush included.
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(),
                    [] {
                        TellFirstFrame();
                        std::_Exit(0);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    static void TellFirstFrame() {
        bool number = false;
        const int fd = qEnvironmentVariableIntValue("SORTIE_BENCH_FRAME_FD", &number);
        QFile told;
        if (number && told.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered))
            told.write("f", 1);
    }

    std::function<bool(QWidget*)> wanted_;
    bool queued_ = false;
};

}  // namespace sortie::bench
