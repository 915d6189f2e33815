#pragma once

#include <QLabel>
#include <string>

namespace sortie::app {

// status: the aircraft page's status line, on a light panel of its own. A
// text is shortened to the line's room (a path cut in its middle, then the
// font a little smaller), with the whole text as its tooltip; a failure shows
// in dark red; each new text is told to assistive technology, which reads it
// out.
class StatusLine : public QLabel {
    Q_OBJECT

public:
    // Room for this many lines at most.
    static constexpr int kLines = 6;

    explicit StatusLine(QWidget* parent);

    // Takes the room at place, as many whole lines of it as kLines allows.
    void place(const QRect& room);

    // The text, every copy of the folder of path in it cut in its middle, no
    // more than needed for it to fit.
    void say(const QString& text, const std::string& path, bool failed);
    // A text that names no file, broken into the lines of the room, at a
    // blank where one is near; the last line is cut at its end.
    void sayInLines(const QString& text);
    // Whether the text on show reports a failure.
    bool failed() const { return failed_; }

private:
    // Both texts as shown, their controls made visible.
    void setLine(const QString& shown, const QString& whole, bool failed);
    void announce();

    bool failed_ = false;
};

}  // namespace sortie::app
