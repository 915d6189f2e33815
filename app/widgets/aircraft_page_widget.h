#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <array>
#include <utility>
#include <vector>

#include "app/logic/session.h"
#include "app/widgets/commands.h"
#include "app/widgets/label_button.h"
#include "app/widgets/picture_cache.h"
#include "app/widgets/picture_panel.h"
#include "app/widgets/status_line.h"

namespace sortie::app {

// Frame2, the aircraft page: the picture with its cells, and the column of
// controls beside it. It shows the session's aircraft page model; every edit
// goes through the session, and its buttons trigger the window's commands.
class AircraftPageWidget : public QWidget {
    Q_OBJECT

public:
    AircraftPageWidget(Session& session, const Commands& commands, QWidget* parent);
    ~AircraftPageWidget() override;

    // Image2's place on the page; the title picture is stretched to its size
    // until the first picture change.
    static QRect picturePlace();

    // Redraws what the changes name.
    void updateUi(const PageChanges& changes);
    // After the mission was replaced as a whole (opened, undone, redone):
    // the boxes and the tick take its values, then the changes are redrawn.
    void showMission(const PageChanges& changes);

    // A mission file opened into the page; what it could not keep, or why
    // nothing was opened, on the status line. False when refused.
    bool openMission(const std::filesystem::path& file);
    // Label27: the mission written into Savedata, the outcome on the status line.
    // A bare name gets .msn first; another mission of that name, which this
    // run has not written, is replaced only when the player says so.
    void makeMission();
    // The sortie-cli command line of the mission to the clipboard.
    void copyCommand();
    // "Quick mission": random choices from seed (a fresh one when none is
    // given) shown as one step; the seed on the status line.
    void quickMission(std::optional<std::uint32_t> seed = std::nullopt);
    // What logging a flight said, on the status line: a failure or a
    // logbook set aside as a failure, else as news.
    void sayLogged(const Result<gamedata::LogOutcome>& outcome);
    // Label23: the report of the last mission, or why it cannot be read.
    void showReport();
    // results.txt may have changed: a report on show is read again, else
    // "Mission description" is marked until it is clicked.
    void resultsChanged();
    bool newResultsMarked() const { return newResults_; }
    // A failure on the status line, which names path (shortened to fit).
    void sayFailure(const QString& text, const std::string& path) {
        statusLine->say(text, path, true);
    }
    // Whether the status line reports a failure.
    bool statusFailed() const { return statusLine->failed(); }

    // The pictures of PicFiles decoded so far.
    const PictureCache& pictureCache() const { return pictures_; }
    PictureCache& pictureCache() { return pictures_; }
    // Whether every file of PicFiles was read as it is now, and the
    // pictures the pointer reaches next are decoded.
    bool picturesReady() const;

    // The controls, each with its control's name, which is also its objectName.
    PicturePanel* picture;                         // Image2
    std::array<LabelButton*, 32> aircraftCells{};  // Label18
    std::array<LabelButton*, 11> optionCells{};    // Label21
    LabelButton* mapPageButton;                    // Label12 "Target Map Page"
    LabelButton* flyButton;                        // Label16 "FLY!"
    LabelButton* aboutButton = nullptr;            // "?"
    LabelButton* exitButton;                       // Label17 "EXIT"
    QLabel* selectingCaption;                      // Label19 "Currently selecting"
    QLabel* flightHeading;                         // Label20: the flight being chosen
    QLabel* summary;                               // Label9
    QGroupBox* nationBox;                          // Frame5 "Nation"
    std::array<QRadioButton*, 3> nations{};        // PNat
    QCheckBox* groundStart;                        // Check1 "Groundstart"
    LabelButton* reportButton;                     // Label23 "Mission description"
    QLineEdit* title;                              // Text2
    LabelButton* makeButton;                       // Label27 "Make *.msn mission"
    LabelButton* openButton;                       // OpenMsn "Open *.msn mission"
    LabelButton* copyButton;                       // CopyCommand "Copy as command"
    LabelButton* quickButton;                      // QuickMission "Quick mission"
    LabelButton* logbookButton;                    // Logbook "Logbook"
    QScrollArea* reportBox;                        // Label22Box
    QLabel* report;                                // Label22
    QLineEdit* fileName;                           // Text3
    StatusLine* statusLine;                        // status

signals:
    // The mission was replaced as a whole (an opened file): the map page
    // shows its picks again.
    void missionReplaced();

protected:
    // Ctrl+Z and the redo keys in the boxes reach the window's shortcuts: the
    // history is the one undo.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One row of the free column: its controls side by side, its height and
    // the gap below it.
    struct ColumnRow {
        std::vector<QWidget*> controls;
        int height = 0;
        int gap = 0;
    };

    void initializeUi(const Commands& commands);
    void writeMission();
    void makeCells();
    void makeColumn(const Commands& commands);
    void setUpAccessibility();
    // Asks the picture thread for every picture of PicFiles and the default
    // one, so that the pointer finds them decoded.
    void preparePictures();
    void showPicture();
    // The picture of the entry on show once it is decoded; the default
    // picture, or none, until then.
    void refreshPicture();
    void pictureReady(const std::filesystem::path& path);
    // The pictures to hold decoded: the one on show, then those of the zones
    // beside its zone.
    std::vector<std::filesystem::path> wantedPictures() const;
    void showReportText();
    // The free column below "Currently selecting", top to bottom, with the
    // summary and the report at the heights given.
    std::vector<ColumnRow> columnRows(int summaryHeight, int reportHeight) const;
    // Stacks the free column below "Currently selecting", each control as tall
    // as its text needs; the report takes what is left above "EXIT".
    void layOutColumn();
    // Label9, each line cut to the column's width.
    void showSummary();
    const QString& helpText(const Phrase& help);
    // The picture's cursor: the page model's answer shown, the zone framed.
    void showCursor(const PageChanges& changes);
    void markNewResults(bool fresh);

    Session& session_;
    AircraftPage& page_;  // for hover and reading; edits go through the session
    PictureCache pictures_;
    // The entry of ZotPic.txt on show: a move within its zone looks for no file.
    std::optional<int> shownPicture_;
    bool prepared_ = false;
    // The option row whose picture was shown last, whose neighbours the
    // pointer may reach from the aircraft grid.
    int lastRowPicture_ = 6;
    bool pictureProblemSaid_ = false;

    // A second without a keystroke ends a typing step.
    QTimer typingPause_;
    bool newResults_ = false;
    QFont reportButtonFont_;
    QString reportButtonTip_;
    QString hoverHelp_;
    // The hover's help in the window's language, for the last few phrases.
    std::vector<std::pair<Phrase, QString>> helpTexts_;
    // The page's caption that each cell shows, the 32 aircraft cells' then
    // the 11 option cells'.
    std::array<std::string, 43> captionsShown_;
};

}  // namespace sortie::app
