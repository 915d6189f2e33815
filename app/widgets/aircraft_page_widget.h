#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <array>
#include <atomic>
#include <thread>

#include "app/logic/session.h"
#include "app/widgets/label_button.h"
#include "app/widgets/picture_cache.h"

namespace sortie::app {

// Image2: shows one picture stretched to its size and hands pointer moves and
// button releases, in form units relative to its corner, to the page. It
// takes the keyboard by Tab: the arrows move the page's cursor, whose zone it
// frames while it has the focus, and Enter or Space clicks there (Shift for
// the right button, Ctrl for the middle one).
class PicturePanel : public QWidget {
    Q_OBJECT

public:
    explicit PicturePanel(QWidget* parent);
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    // The cursor's frame, in the panel's pixels; empty for none.
    void setCursorFrame(const QRect& frame);
    QRect cursorFrame() const { return cursorFrame_; }

signals:
    void moved(float x, float y);
    void released(Qt::MouseButton button);
    void focused();
    void cursorMoved(CursorKey key);
    void cursorClicked(Button button);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPixmap picture_;
    QRect cursorFrame_;
};

// Frame2, the aircraft page: the picture with its cells, and the column of
// controls beside it. It shows the session's aircraft page model.
class AircraftPageWidget : public QWidget {
    Q_OBJECT

public:
    AircraftPageWidget(Session& session, QWidget* parent);
    ~AircraftPageWidget() override;

    // Redraws what the changes name.
    void updateUi(const PageChanges& changes);
    // After the mission was replaced as a whole (opened, undone, redone):
    // the boxes and the tick take its values, then the changes are redrawn.
    void showMission(const PageChanges& changes);

    // A mission file opened into the page; what it could not keep, or why
    // nothing was opened, on the status line. False when refused.
    bool openMission(const std::filesystem::path& file);
    // Label27: the mission written into Savedata, the outcome on the status line.
    void makeMission();
    // The sortie-cli command line of the mission to the clipboard.
    void copyCommand();
    // results.txt may have changed: a report on show is read again, else
    // "Mission description" is marked until it is clicked.
    void resultsChanged();
    bool newResultsMarked() const { return newResults_; }
    // The status line as shown (shortened) and whether it reports a failure.
    bool statusFailed() const { return statusFailed_; }

    // The pictures of PicFiles decoded so far.
    const PictureCache& pictureCache() const { return pictures_; }
    // Whether every picture of PicFiles is decoded as the files are now.
    bool picturesReady() const;

    // The controls, under their names.
    PicturePanel* Image2;
    std::array<LabelButton*, 32> Label18{};
    std::array<LabelButton*, 11> Label21{};
    QLabel* Label19;
    QLabel* Label20;
    QLabel* Label9;
    QGroupBox* Frame5;
    std::array<QRadioButton*, 3> PNat{};
    QCheckBox* Check1;
    LabelButton* Label23;
    QLineEdit* Text2;
    QLabel* Label22;
    QScrollArea* Label22Box;
    QLineEdit* Text3;
    LabelButton* Label27;
    LabelButton* OpenMsn;
    LabelButton* CopyCommand;
    QLabel* status;
    LabelButton* Label12;
    LabelButton* Label16;
    LabelButton* Label17;

signals:
    void mapPageWanted();
    void flyWanted();
    void exitWanted();
    void openWanted();
    // The mission was replaced as a whole (an opened file): the map page
    // shows its picks again.
    void missionReplaced();

protected:
    void showEvent(QShowEvent* event) override;
    // Ctrl+Z and the redo keys in the boxes reach the window's shortcuts: the
    // history is the one undo.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Decodes every picture of PicFiles in a worker thread, one after the
    // other, and hands each to the cache in this thread.
    void preparePictures();
    void initializeUi();
    void showPicture();
    void showLabel22();
    // Stacks the free column below "Currently selecting", each control as tall
    // as its text needs; the report takes what is left above "EXIT".
    void layOutColumn();
    // The status line: text shortened to its room, the whole text as tooltip.
    void showStatus(const std::string& text, const std::string& path, bool failed);
    // The line as shown, the whole text as its tooltip, its colour, and the
    // news to assistive technology.
    void setStatus(const QString& shown, const QString& whole, bool failed);
    // The status line told to assistive technology, which reads it out.
    void announceStatus();
    // The picture's cursor: the page model's answer shown, the zone framed.
    void showCursor(const PageChanges& changes);

    Session& session_;
    AircraftPage& page_;
    PictureCache pictures_;
    // The entry of ZotPic.txt on show: a move within its zone looks for no file.
    std::optional<int> shownPicture_;
    std::thread preparing_;
    std::atomic<bool> stopPreparing_ = false;
    void markNewResults(bool fresh);

    bool statusFailed_ = false;
    // A second without a keystroke ends a typing step.
    QTimer typingPause_;
    bool newResults_ = false;
    QFont label23Font_;
    QString label23Tip_;
    QString hoverHelp_;
};

}  // namespace sortie::app
