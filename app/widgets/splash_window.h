#pragma once

#include <QLabel>
#include <QWidget>

namespace sortie::app {

// frmSplash: the title picture and one line of text while the program starts;
// frameless, and without a button in the task bar.
class SplashWindow : public QWidget {
public:
    static constexpr const char* kWaitText =
        "Please wait a little while whilst I build the target map";

    // The first line while the program starts, and the count of tiles read
    // while the terrain map is drawn, in the window's language.
    static QString waitText();
    static QString progressText(int tiles);

    explicit SplashWindow(QWidget* parent = nullptr);

    // imgLogo's size, which the title picture is stretched to.
    static QSize pictureSize();

    // Shows the window over the screen and paints it at once; nothing when it
    // is shown already.
    void showPainted();

    // Hides the window once start-up is done, its picture let go, and gives
    // back its buffer of the screen's size at once where that is the
    // program's own memory, so that the main window's does not come on top
    // of it. On X the buffer is shared with the server, and giving it back
    // waits for the server to have drawn the splash: that is left to
    // releaseWindow, once the main window's first frame is up.
    void hideForGood();

    // Gives back the hidden window and its buffer; it can still be shown
    // again.
    void releaseWindow();

    // Sets lblWarning's text and, when the window is shown, repaints it at once.
    void setWarning(const QString& text);
    QString warning() const { return warningLine->text(); }

    QLabel* logo;         // imgLogo: the title picture
    QLabel* warningLine;  // lblWarning

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool painted_ = false;
};

}  // namespace sortie::app
