#include "app/widgets/aircraft_page_widget.h"

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/logic/fitting.h"
#include "app/widgets/about_box.h"
#include "app/widgets/accessible_names.h"
#include "app/widgets/built_in_pictures.h"
#include "app/widgets/core_text.h"
#include "app/widgets/file_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/page_buttons.h"
#include "app/widgets/page_style.h"
#include "app/widgets/path_text.h"
#include "app/widgets/settings.h"
#include "gamedata/folders.h"
#include "gamedata/path_text.h"
#include "mission/mission_file.h"
#include "mission/mission_selections.h"

namespace sortie::app {

namespace {

// The page's places, in pixels. The picture and its cells are placed by the
// page model's zones (in form units, as the pointer's rule has them).
constexpr QSize kPageSize(999, 723);                   // Frame2
constexpr QRect kMapPageButtonPlace(782, 8, 114, 41);  // Label12
constexpr QRect kFlyButtonPlace(904, 8, 77, 41);       // Label16
constexpr QRect kExitButtonPlace(898, 618, 85, 91);    // Label17
// The free column beside the picture: "Currently selecting" and the flight
// at its top, then the rows of columnRows(), which end above "EXIT".
constexpr int kColumnLeft = 782;
constexpr int kColumnWidth = 210;
constexpr int kColumnBottom = 616;
constexpr QRect kSelectingCaptionPlace(kColumnLeft, 56, 118, 18);  // Label19
// "Logbook" and "?" in the room that the caption leaves at the column's right.
constexpr QRect kLogbookButtonPlace(kColumnLeft + 120, 56, 64, 18);
constexpr QRect kAboutButtonPlace(kColumnLeft + kColumnWidth - 22, 54, 22, 20);  // "?"
constexpr QRect kFlightHeadingPlace(kColumnLeft, 74, kColumnWidth, 26);          // Label20
// The status line beside "EXIT", down to the page's edge.
constexpr QRect kStatusPlace(kColumnLeft, 618, kExitButtonPlace.left() - 2 - kColumnLeft,
                             kPageSize.height() - 618);
// "Make *.msn mission" and "Open *.msn mission" share a row of the column.
constexpr int kSideBySideGap = 4;
// The report's least height, when it shows only its caption.
constexpr int kReportLeast = 18;

// The option cells' caption size, before a long caption is fitted smaller.
constexpr double kOptionPoints = 12;

// False once the player said not to be asked before a mission file is replaced.
constexpr const char* kAskBeforeReplacingKey = "askBeforeReplacing";

// A cell's caption in the window's language; the core breaks its lines with
// a carriage return alone. An aircraft cell's first line is
// the aircraft's name from the game's files, as it is; the lines after it are
// the flights' roles. An option cell's lines are the row's category and the
// option's caption (a number stays a number).
QString CellText(const std::string& caption, bool firstLineIsName) {
    QStringList lines;
    std::string_view rest(caption);
    for (bool first = true;; first = false) {
        const std::size_t end = rest.find('\r');
        const std::string_view line = rest.substr(0, end);
        lines << (first && firstLineIsName ? FileText(line) : CoreText(line));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
    return lines.join('\n');
}

// The line of Label9 that shows a pick: the aircraft of flights 0 to 3,
// then the target and the home base.
int SummaryLineOf(const mission::MissingPick& pick) {
    constexpr int kAircraftLines[4] = {0, 2, 3, 4};
    switch (pick.kind) {
        case mission::MissingPick::Kind::Aircraft:
            return kAircraftLines[std::clamp(pick.flight, 0, 3)];
        case mission::MissingPick::Kind::Target:
            return 5;
        case mission::MissingPick::Kind::HomeBase:
            return 6;
    }
    return -1;
}

// Label9's lines: each line's label in the window's language, with the name
// or number as it is (its controls made visible), or the option's caption
// translated. A pick that names nothing of the game's reads as missing;
// missingLine is its line, or -1.
QStringList SummaryLines(const mission::ChoiceText& text,
                         const std::optional<mission::MissingPick>& missing, int& missingLine) {
    const int missingAt = missing ? SummaryLineOf(*missing) : -1;
    missingLine = -1;
    QStringList lines;
    for (const mission::SummaryLine& line : text.summaryLines) {
        const QString label = CoreText(line.label);
        if (static_cast<int>(lines.size()) == missingAt) {
            missingLine = missingAt;
            lines << label + QCoreApplication::translate("AircraftPageWidget", "missing (%1)")
                                 .arg(missing->number);
        } else {
            lines << label + (line.valueIsCaption ? CoreText(line.value) : FileText(line.value));
        }
    }
    return lines;
}

// A caption too long for its cell at the cell's own size is shown whole in a
// smaller font, half a point at a time.
QFont FittedFont(const QString& text, const QRect& room, double points) {
    QFont font = SansSerif(points, true);
    const auto needed = [&](double size) {
        font.setPointSizeF(size);
        return QFontMetrics(font).boundingRect(room, Qt::AlignCenter, text);
    };
    const auto fits = [&](double size) {
        const QRect need = needed(size);
        return need.width() <= room.width() && need.height() <= room.height();
    };
    const QRect full = needed(points);
    if (full.width() <= room.width() && full.height() <= room.height())
        return font;
    const double shrink = std::min(static_cast<double>(room.width()) / std::max(1, full.width()),
                                   static_cast<double>(room.height()) / std::max(1, full.height()));
    font.setPointSizeF(LargestFitting(points, 0.5, 6.0, points * shrink, fits));
    return font;
}

// The fonts fitted ahead or before, by caption, for cells of one room and size.
struct FittedKey {
    QString text;
    QSize room;
    int points = 0;  // in hundredths
    friend bool operator==(const FittedKey&, const FittedKey&) = default;
    friend size_t qHash(const FittedKey& key, size_t seed = 0) {
        return qHashMulti(seed, key.text, key.room.width(), key.room.height(), key.points);
    }
};

QFont FittedFontOnce(const QString& text, const QRect& room, double points) {
    static QHash<FittedKey, QFont> fitted;
    const FittedKey key{text, room.size(), static_cast<int>(std::lround(points * 100))};
    if (auto found = fitted.constFind(key); found != fitted.cend())
        return *found;
    if (fitted.size() >= 1024)
        fitted.clear();  // a bound on the memory, rarely reached
    return *fitted.insert(key, FittedFont(text, room, points));
}

void FitCaption(QLabel* cell, double points) {
    cell->setFont(FittedFontOnce(cell->text(), cell->contentsRect(), points));
}

// A cell's caption, which the picture panel beneath it paints. Hovering
// names a cell on every move, mostly with the caption it already shows:
// shown is the page's caption that the cell shows now, and only a new one is
// translated and fitted.
void ShowCaption(PicturePanel* panel, QLabel* cell, std::string& shown, const std::string& caption,
                 bool firstLineIsName, double points) {
    if (caption == shown)
        return;
    shown = caption;
    QString text = CellText(caption, firstLineIsName);
    if (text == cell->text())
        return;
    cell->setText(text);
    FitCaption(cell, points);
    panel->captionChanged(cell);
}

// The keys of the history, which the boxes would otherwise take for their own
// undo.
bool IsHistoryKey(const QKeyEvent* key) {
    // matches() follows the platform's own bindings, which may give Redo just one of Ctrl+Y and
    // Ctrl+Shift+Z; the two fixed combinations make both count everywhere.
    const QKeyCombination combination = key->keyCombination();
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
           combination == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
           combination == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
}

}  // namespace

AircraftPageWidget::AircraftPageWidget(Session& session, const Commands& commands, QWidget* parent)
    : QWidget(parent),
      session_(session),
      page_(session.aircraftPage()),
      pictures_(this, [this](const std::filesystem::path& path) { pictureReady(path); }) {
    initializeUi(commands);
    updateUi({.aircraftCells = kAllAircraftCells,
              .optionCells = kAllOptionCells,
              .heading = true,
              .hoverText = true,
              .summary = true,
              .nation = true,
              .report = true});
}

QRect AircraftPageWidget::picturePlace() {
    return PxRect(kAircraftPictureLeft, kAircraftPictureTop, kAircraftPictureWidth,
                  kAircraftPictureHeight);
}

AircraftPageWidget::~AircraftPageWidget() = default;

void AircraftPageWidget::preparePictures() {
    prepared_ = true;
    std::vector<std::filesystem::path> paths{session_.pictureChoice(-1).path};
    for (int k = 0; k < static_cast<int>(gamedata::kPictureCount); ++k) {
        std::filesystem::path path = session_.picturePath(k);
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    // The wanted ones first, so that their files are read once, to decode.
    pictures_.want(wantedPictures(), picture->size());
    pictures_.prepare(paths, picture->size());
}

bool AircraftPageWidget::picturesReady() const {
    for (int k = 0; k < static_cast<int>(gamedata::kPictureCount); ++k) {
        if (!pictures_.known(session_.picturePath(k)))
            return false;
    }
    for (const std::filesystem::path& path : wantedPictures()) {
        if (!pictures_.ready(path, picture->size()))
            return false;
    }
    return true;
}

std::vector<std::filesystem::path> AircraftPageWidget::wantedPictures() const {
    // The pointer goes from an option row to the next one or to the
    // aircraft grid beside them; from the grid, back to about where it left
    // the column.
    std::vector<int> entries;
    auto add = [&entries](int entry) {
        if (entry >= 0 && entry < static_cast<int>(gamedata::kPictureCount) &&
            std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(entry);
    };
    const int shown = shownPicture_.value_or(0);
    const int row = shown == 0 ? lastRowPicture_ : shown;
    add(shown);
    add(row);
    add(row - 1);
    add(row + 1);
    add(0);
    std::vector<std::filesystem::path> paths;
    paths.reserve(entries.size());
    for (int entry : entries) {
        const std::filesystem::path& path = session_.lastPicturePath(entry);
        // By their text, as the cache keeps them.
        if (std::none_of(paths.begin(), paths.end(), [&](const std::filesystem::path& p) {
                return p.native() == path.native();
            }))
            paths.push_back(path);
    }
    return paths;
}

void AircraftPageWidget::initializeUi(const Commands& commands) {
    setObjectName("Frame2");
    resize(kPageSize);
    setAutoFillBackground(true);
    SetColours(this, DesignColour(0x00808000), Qt::black);

    picture = new PicturePanel(this);
    picture->setObjectName("Image2");
    // Once the first frame is up, before the pointer wants them: the decoding
    // does not compete with the start-up.
    connect(picture, &PicturePanel::firstPainted, this, [this] {
        if (!prepared_)
            preparePictures();
        // Each option row's caption as a hover will show it, fitted and
        // shaped now: the first move onto a row costs what later ones do.
        for (int r = 0; r < kOptionRows; ++r) {
            const QString text = CellText(page_.optionCaptionOnHover(r), false);
            const LabelButton* cell = optionCells[r];
            picture->shapeAhead(text, FittedFontOnce(text, cell->contentsRect(), kOptionPoints),
                                cell->contentsRect().size(),
                                cell->palette().color(cell->foregroundRole()));
        }
        // Qt makes a control's accessible interface at its first change (a
        // cell's first caption or show, the heading's hide), which would
        // otherwise fall on the first move over it.
        for (QWidget* control : findChildren<QWidget*>())
            QAccessible::queryAccessibleInterface(control);
    });
    picture->setToolTip(
        tr("Point at a part of the picture to see its choices; a click there "
           "changes it."));
    picture->setGeometry(picturePlace());
    picture->setPicture(TitlePicture(picture->size(), Qt::SmoothTransformation));
    connect(picture, &PicturePanel::moved, this, [this](float x, float y) {
        updateUi(page_.pointerMoved(x, y));
        // Over the aircraft grid, the option row beside the pointer is the one
        // it reaches next.
        if (shownPicture_.value_or(0) != 0 || !std::isfinite(y) || y < 0)
            return;
        const int row = std::clamp(
            static_cast<int>(std::min(y, kAircraftPictureHeight)) / page_.metrics().OptionRowHeight,
            0, kOptionRows - 1);
        if (row + 1 != lastRowPicture_) {
            lastRowPicture_ = row + 1;
            pictures_.want(wantedPictures(), picture->size());
        }
    });
    connect(picture, &PicturePanel::released, this,
            [this](Qt::MouseButton b) { updateUi(session_.releasePicture(ButtonOf(b))); });
    connect(picture, &PicturePanel::focused, this, [this] { showCursor(page_.placeCursor()); });
    connect(picture, &PicturePanel::cursorMoved, this,
            [this](CursorKey key) { showCursor(page_.moveCursor(key)); });
    connect(picture, &PicturePanel::cursorClicked, this,
            [this](Button button) { showCursor(session_.clickAtCursor(button)); });
    makeCells();
    // The cells' captions are painted with the picture, in one paint.
    std::vector<QLabel*> cells(aircraftCells.begin(), aircraftCells.end());
    cells.insert(cells.end(), optionCells.begin(), optionCells.end());
    picture->paintCaptionsOf(cells);

    const QColor teal = DesignColour(0x00C0C000);
    mapPageButton =
        MakeButton(tr("Target Map Page"), this, kMapPageButtonPlace, teal, Qt::black, 9.75);
    mapPageButton->setObjectName("Label12");
    mapPageButton->setToolTip(
        tr("Shows the target map, to pick the target and the home base (Ctrl+Tab)."));
    mapPageButton->setWordWrap(true);
    mapPageButton->setAction(commands.otherPage);
    flyButton = MakeButton(tr("FLY!"), this, kFlyButtonPlace, teal, Qt::black, 12);
    flyButton->setObjectName("Label16");
    flyButton->setToolTip(tr("Starts the game, eaw.exe in the game folder (Ctrl+G)."));
    flyButton->setAction(commands.fly);
    exitButton =
        MakeButton(tr("EXIT"), this, kExitButtonPlace, DesignColour(0x00000080), Qt::white, 24);
    exitButton->setObjectName("Label17");
    exitButton->setToolTip(tr("Ends the program (Ctrl+Q)."));
    exitButton->setAction(commands.exit);

    aboutButton = MakeAboutButton(this, kAboutButtonPlace, teal, commands.about);

    selectingCaption = new QLabel(tr("Currently selecting"), this);
    selectingCaption->setObjectName("Label19");
    selectingCaption->setGeometry(kSelectingCaptionPlace);
    logbookButton = MakeButton(tr("Logbook"), this, kLogbookButtonPlace, DesignColour(0x00C0C000),
                               Qt::black, 8.25);
    logbookButton->setObjectName("Logbook");
    logbookButton->setToolTip(
        tr("Shows the flights logged from the game's reports, with the career's totals "
           "(Ctrl+L)."));
    logbookButton->setAction(commands.logbook);
    flightHeading = new QLabel(this);
    flightHeading->setObjectName("Label20");
    flightHeading->setGeometry(kFlightHeadingPlace);
    flightHeading->setFrameStyle(QFrame::Box | QFrame::Plain);
    flightHeading->setAlignment(Qt::AlignCenter);
    // The caption's font, as large as the design's 12 points allows while the
    // longest of the four flights' captions fits the box.
    QFont heading = SansSerif(12, true);
    int roomForHeading = flightHeading->contentsRect().width() - 4;
    auto widest = [&heading](double points) {
        heading.setPointSizeF(points);
        QFontMetrics metrics(heading);
        int w = 0;
        for (std::string_view caption : mission::kFlightCaptions)
            w = std::max(w, metrics.horizontalAdvance(CoreText(caption)));
        return w;
    };
    const int widestAt12 = widest(12);
    if (widestAt12 > roomForHeading) {
        heading.setPointSizeF(
            LargestFitting(12, 0.25, 7, 12.0 * roomForHeading / widestAt12,
                           [&](double points) { return widest(points) <= roomForHeading; }));
    }
    flightHeading->setFont(heading);

    makeColumn(commands);

    statusLine = new StatusLine(this);
    statusLine->place(kStatusPlace);

    // Reading order: the picture, then the column top to bottom, left to
    // right in a row.
    QWidget* order[] = {picture,      mapPageButton, flyButton,  logbookButton, aboutButton,
                        nations[0],   nations[1],    nations[2], groundStart,   quickButton,
                        reportButton, title,         makeButton, openButton,    copyButton,
                        reportBox,    fileName,      exitButton};
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);
    setUpAccessibility();
}

void AircraftPageWidget::makeCells() {
    for (int i = 0; i < 32; ++i) {
        auto* cell = MakeButton("", this, PxRect(page_.aircraftCellPlace(i)), {}, Qt::red, 9.75);
        cell->setObjectName(QString("Label18_%1").arg(i));
        // Its frame is the picture's, on the zone the picture paints.
        cell->setFrameStyle(QFrame::NoFrame);
        cell->setToolTip(
            tr("Left click: this aircraft for the flight being chosen. Right click: "
               "on to the next flight. Middle click: hide the aircraft."));
        cell->setCursor(Qt::ArrowCursor);
        cell->setEveryClickCounts(true);
        // The picture's cursor reaches the cells.
        cell->setFocusPolicy(Qt::NoFocus);
        cell->hide();
        connect(cell, &LabelButton::pressed, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(session_.pressAircraftCell(i, ButtonOf(b)));
        });
        connect(cell, &LabelButton::released, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(session_.releaseAircraftCell(i, ButtonOf(b)));
        });
        aircraftCells[i] = cell;
    }
    for (int r = 0; r < 11; ++r) {
        auto* cell =
            MakeButton("", this, PxRect(page_.optionCellPlace(r)), {}, Qt::blue, kOptionPoints);
        cell->setObjectName(QString("Label21_%1").arg(r));
        cell->setFrameStyle(QFrame::NoFrame);
        cell->setToolTip(r == 0 ? tr("Left click: one plane more. Right click: one plane less.")
                                : tr("Click: the next choice of this option."));
        cell->setCursor(Qt::ArrowCursor);
        cell->setEveryClickCounts(true);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->hide();
        connect(cell, &LabelButton::released, this, [this](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(session_.releaseOptionCell(ButtonOf(b)));
        });
        optionCells[r] = cell;
    }
}

void AircraftPageWidget::makeColumn(const Commands& commands) {
    // Every place of the column is set by layOutColumn.
    summary = new QLabel(this);
    summary->setObjectName("Label9");
    summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(11);
    summary->setFont(small);

    nationBox = new QGroupBox(tr("Nation"), this);
    nationBox->setObjectName("Frame5");
    auto* row = new QHBoxLayout(nationBox);
    // Room for the longest nation of the window's languages ("Deutsch").
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(2);
    for (int k = 0; k < 3; ++k) {
        nations[k] = new QRadioButton(CoreText(mission::kNationCaptions[k]), nationBox);
        nations[k]->setObjectName(QString("PNat_%1").arg(k));
        nations[k]->setToolTip(tr("The mission's nation: %1.").arg(nations[k]->text()));
        row->addWidget(nations[k]);
        connect(nations[k], &QRadioButton::clicked, this,
                [this, k] { updateUi(session_.chooseNation(k)); });
    }

    groundStart = new QCheckBox(tr("Groundstart"), this);
    groundStart->setObjectName("Check1");
    groundStart->setToolTip(tr("Ticked, the flight starts on the ground; else in the air."));
    connect(groundStart, &QCheckBox::toggled, this,
            [this](bool ticked) { updateUi(session_.setGroundStart(ticked)); });

    reportButton = new LabelButton(tr("Mission description"), this);
    reportButton->setObjectName("Label23");
    reportButton->setToolTip(tr("Shows the report of the last mission flown (Ctrl+R)."));
    reportButton->setCursor(Qt::PointingHandCursor);
    reportButton->setAction(commands.showReport);
    reportButtonFont_ = reportButton->font();
    reportButtonTip_ = reportButton->toolTip();

    title = new QLineEdit(this);
    title->setObjectName("Text2");
    title->setToolTip(tr("The mission's title, as the game shows it."));
    title->setMaxLength(static_cast<int>(mission::kTitleBytes));
    title->setText(QString::fromStdString(session_.mission().selections.title));
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(1000);
    connect(&typingPause_, &QTimer::timeout, this, [this] { session_.pauseTyping(); });
    title->installEventFilter(this);
    // Leaving the picture and its cells clears the hover.
    picture->installEventFilter(this);
    for (LabelButton* cell : aircraftCells)
        cell->installEventFilter(this);
    for (LabelButton* cell : optionCells)
        cell->installEventFilter(this);
    connect(title, &QLineEdit::textChanged, this, [this](const QString& text) {
        typingPause_.start();
        updateUi(session_.setTitle(text.toStdString()));
    });

    const QColor teal = DesignColour(0x00C0C000);
    makeButton = MakeButton(tr("Make *.msn mission"), this, {}, teal, Qt::black, 9.75);
    makeButton->setWordWrap(true);
    makeButton->setObjectName("Label27");
    makeButton->setToolTip(
        tr("Writes the mission into the game's Savedata folder, under the file "
           "name below (Ctrl+S)."));
    makeButton->setAction(commands.makeMission);
    openButton = MakeButton(tr("Open *.msn mission"), this, {}, teal, Qt::black, 9.75);
    openButton->setObjectName("OpenMsn");
    openButton->setWordWrap(true);
    openButton->setToolTip(
        tr("Lists the missions of the Savedata folder, to open, rename, copy or delete one; "
           "Browse… opens a file from any other folder, and a file can also be dropped on "
           "the window (Ctrl+O)."));
    openButton->setAction(commands.openMission);
    copyButton = MakeButton(tr("Copy as command"), this, {}, teal, Qt::black, 8.25);
    copyButton->setObjectName("CopyCommand");
    copyButton->setToolTip(
        tr("Copies the sortie-cli command line that writes this mission (Ctrl+Shift+C)"));
    copyButton->setAction(commands.copyCommand);
    quickButton = MakeButton(tr("Quick mission"), this, {}, teal, Qt::black, 8.25);
    quickButton->setObjectName("QuickMission");
    quickButton->setToolTip(
        tr("Makes every choice at random: the aircraft by the nation rule, the number, the "
           "options, a target and a home base; shown, not written (Ctrl+N)."));
    quickButton->setAction(commands.quickMission);

    // Label22 sits in a box that scrolls once the report is longer than the
    // room between it and "EXIT", so the report covers no other control.
    reportBox = new QScrollArea(this);
    reportBox->setObjectName("Label22Box");
    reportBox->setWidgetResizable(true);
    reportBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    reportBox->viewport()->setAutoFillBackground(false);
    report = new QLabel(reportBox);
    report->setObjectName("Label22");
    report->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    report->setWordWrap(true);
    report->setFont(small);
    SetColours(report, {}, palette().color(QPalette::HighlightedText));
    reportBox->setWidget(report);

    fileName = new QLineEdit(this);
    fileName->setObjectName("Text3");
    fileName->setToolTip(
        tr("The mission's file name in the Savedata folder; Enter makes the mission (Ctrl+S)."));
    fileName->setText(QString::fromStdString(session_.mission().selections.fileName));
    fileName->installEventFilter(this);
    connect(fileName, &QLineEdit::textChanged, this, [this](const QString& text) {
        typingPause_.start();
        session_.setFileName(text.toStdString());
        if (statusLine->failed())
            statusLine->say({}, {}, false);
    });
    connect(fileName, &QLineEdit::returnPressed, commands.makeMission, &QAction::trigger);
}

void AircraftPageWidget::setUpAccessibility() {
    setAccessibleName(tr("Aircraft page"));
    picture->setAccessibleName(tr("Aircraft and options"));
    NameByText(selectingCaption);
    NameByCaption(flightHeading, selectingCaption->text());
    summary->setAccessibleName(tr("Mission summary"));
    NameByText(nationBox);
    for (QRadioButton* nation : nations) {
        NameByText(nation);
        nation->setAccessibleDescription(nation->toolTip());
    }
    NameByText(groundStart);
    title->setAccessibleName(tr("Mission title"));
    fileName->setAccessibleName(tr("Mission file name"));
    reportBox->setAccessibleName(tr("Last mission report"));
    for (QWidget* w : std::initializer_list<QWidget*>{groundStart, title, fileName})
        w->setAccessibleDescription(w->toolTip());
    // A label-button's description is its tooltip as it is at the time.
    for (LabelButton* b : {mapPageButton, flyButton, aboutButton, exitButton, reportButton,
                           makeButton, openButton, copyButton, quickButton, logbookButton})
        NameByText(b);
}

void AircraftPageWidget::showCursor(const PageChanges& changes) {
    updateUi(changes);
    if (std::optional<Zone> zone = page_.cursor())
        picture->setCursorFrame(PxRect(ZoneRect(page_.metrics(), *zone)));
}

void AircraftPageWidget::makeMission() {
    // The game and the lists show only .msn files: a bare name gets the
    // extension, in the box too.
    const std::string named = mission::WithMissionExtension(session_.mission().selections.fileName);
    if (named != session_.mission().selections.fileName) {
        QSignalBlocker block(fileName);
        fileName->setText(QString::fromStdString(named));
        session_.setFileName(named);
    }
    const std::optional<MissionToReplace> replaced = session_.missionToReplace();
    if (!replaced || !ProgramSettings().value(kAskBeforeReplacingKey, true).toBool()) {
        writeMission();
        return;
    }
    // Another mission, maybe made days ago: asked, without stopping the window.
    const QString name = PathText(replaced->path.filename());
    const QString text =
        replaced->title.empty()
            ? tr("Savedata already holds %1. Replace it with this mission?").arg(name)
            : tr("Savedata already holds %1, the mission \u201C%2\u201D. Replace it with this "
                 "mission?")
                  .arg(name, QString::fromStdString(replaced->title));
    auto* box = new QMessageBox(QMessageBox::Question, tr("Make *.msn mission"), text,
                                QMessageBox::NoButton, this);
    box->setObjectName("replaceQuestion");
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* replace = box->addButton(tr("Replace"), QMessageBox::AcceptRole);
    box->setDefaultButton(box->addButton(tr("Cancel"), QMessageBox::RejectRole));
    box->setCheckBox(new QCheckBox(tr("Don't ask again"), box));
    connect(box, &QMessageBox::finished, this, [this, box, replace] {
        if (box->clickedButton() != replace)
            return;
        if (box->checkBox()->isChecked())
            ProgramSettings().setValue(kAskBeforeReplacingKey, false);
        writeMission();
    });
    box->open();
}

void AircraftPageWidget::writeMission() {
    MissionWrite outcome = session_.makeMission();
    statusLine->say(CoreText(outcome.said), outcome.path, !outcome.written);
}

std::vector<AircraftPageWidget::ColumnRow> AircraftPageWidget::columnRows(int summaryHeight,
                                                                          int reportHeight) const {
    return {
        {{summary}, summaryHeight + 2, 0},
        {{nationBox}, 40, 1},
        {{groundStart, quickButton}, 20, 0},
        {{reportButton}, 17, 0},
        {{title}, 22, 4},
        {{makeButton, openButton}, 34, 2},
        {{copyButton}, 18, 4},
        {{reportBox}, reportHeight, 2},
        {{fileName}, 22, 0},
    };
}

namespace {

int ColumnHeight(const auto& rows) {
    int height = 0;
    for (const auto& row : rows)
        height += row.height + row.gap;
    return height;
}

}  // namespace

void AircraftPageWidget::layOutColumn() {
    const int top = flightHeading->geometry().bottom() + 1;
    const int summaryHeight = summary->sizeHint().height();

    // The report as tall as its lines, while there is room for it and the
    // file-name box; it scrolls only beyond that.
    const bool shown = page_.reportOnShow();
    const int room =
        std::max(kReportLeast, kColumnBottom - top - ColumnHeight(columnRows(summaryHeight, 0)));
    const int frame = 2 * reportBox->frameWidth();
    const int wanted = shown ? report->heightForWidth(kColumnWidth - frame) + frame : kReportLeast;
    // A scroll bar that is not needed would narrow the text and wrap it anew.
    reportBox->setVerticalScrollBarPolicy(shown && wanted > room ? Qt::ScrollBarAsNeeded
                                                                 : Qt::ScrollBarAlwaysOff);

    int y = top;
    for (const ColumnRow& row : columnRows(summaryHeight, std::min(wanted, room))) {
        const int n = static_cast<int>(row.controls.size());
        const int width = (kColumnWidth - (n - 1) * kSideBySideGap) / n;
        for (int k = 0; k < n; ++k) {
            // The last control of a row ends at the column's right edge.
            const int left = k + 1 == n ? kColumnLeft + kColumnWidth - width
                                        : kColumnLeft + k * (width + kSideBySideGap);
            row.controls[k]->setGeometry(left, y, n == 1 ? kColumnWidth : width, row.height);
        }
        y += row.height + row.gap;
    }
}

bool AircraftPageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Leave && watched != title && watched != fileName) {
        // The cells lie over the picture: a move onto one leaves the picture
        // but not the hover. Once the enter that may follow has come, the
        // hover is cleared only when neither holds the pointer.
        QTimer::singleShot(0, this, [this] {
            if (picture->underMouse())
                return;
            auto held = [](const auto& cells) {
                return std::any_of(cells.begin(), cells.end(),
                                   [](const LabelButton* cell) { return cell->underMouse(); });
            };
            if (held(aircraftCells) || held(optionCells))
                return;
            updateUi(page_.hideAllCells());
        });
        return false;
    }
    if (event->type() == QEvent::ShortcutOverride && IsHistoryKey(static_cast<QKeyEvent*>(event))) {
        // Left unaccepted, the key goes to the window's shortcut.
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Out of the box, back to the picture; the text stays as typed.
        picture->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AircraftPageWidget::showMission(const PageChanges& changes) {
    const mission::MissionSelections& s = session_.mission().selections;
    {
        QSignalBlocker blockTitle(title), blockFile(fileName), blockTick(groundStart);
        const QString titleText = QString::fromStdString(s.title);
        if (title->text() != titleText)
            title->setText(titleText);
        const QString file = QString::fromStdString(s.fileName);
        if (fileName->text() != file)
            fileName->setText(file);
        groundStart->setChecked(s.groundStart);
    }
    typingPause_.stop();
    updateUi(changes);
}

bool AircraftPageWidget::openMission(const std::filesystem::path& file) {
    auto opened = session_.openMission(file);
    if (!opened) {
        statusLine->say(CoreText(opened.error().said()), opened.error().file, true);
        return false;
    }
    showMission(opened->changes);
    statusLine->say(CoreText(opened->said), opened->path, false);
    emit missionReplaced();
    return true;
}

void AircraftPageWidget::copyCommand() {
    const std::string command = session_.missionCommandLine();
    QGuiApplication::clipboard()->setText(QString::fromStdString(command));
    // As many lines of the command as the status line holds; the tooltip and
    // the clipboard have all of it.
    statusLine->sayInLines(tr("Copied: %1").arg(QString::fromStdString(command)));
}

void AircraftPageWidget::quickMission(std::optional<std::uint32_t> seed) {
    QuickMissionMade made = session_.quickMission(seed);
    showMission(made.changes);
    emit missionReplaced();
    // After the redraw: a new summary clears the status line.
    statusLine->say(CoreText(made.said), {}, false);
}

void AircraftPageWidget::sayLogged(const Result<gamedata::LogOutcome>& outcome) {
    if (!outcome) {
        statusLine->say(CoreText(outcome.error().said()), outcome.error().file, true);
        return;
    }
    // A logbook set aside is said each time, until the player mends or moves it.
    QStringList lines;
    for (const Phrase& why : outcome->setAside)
        lines << CoreText(why);
    if (outcome->what == gamedata::LogOutcome::What::Logged)
        lines << CoreText(outcome->said);
    if (!lines.isEmpty())
        statusLine->say(lines.join(' '), gamedata::PathToUtf8(outcome->path),
                        !outcome->setAside.empty());
}

void AircraftPageWidget::showReport() {
    markNewResults(false);
    auto shown = session_.showLastMission();
    if (!shown) {
        statusLine->say(CoreText(shown.error().said()), shown.error().file, true);
        return;
    }
    updateUi(*shown);
}

void AircraftPageWidget::resultsChanged() {
    ResultsNews news = session_.resultsChanged();
    // A report redrawn at once needs no mark; only news not shown yet makes Label23 bold. With
    // neither, nothing changes.
    if (news.refreshed) {
        updateUi(*news.refreshed);
    } else if (news.fresh) {
        markNewResults(true);
    }
}

void AircraftPageWidget::markNewResults(bool fresh) {
    if (fresh == newResults_)
        return;
    if (fresh) {
        QFont bold = reportButtonFont_;
        bold.setBold(true);
        reportButton->setFont(bold);
        reportButton->setToolTip(
            tr("New results since %1 (Ctrl+R)").arg(QTime::currentTime().toString("HH:mm")));
    } else {
        reportButton->setFont(reportButtonFont_);
        reportButton->setToolTip(reportButtonTip_);
    }
    newResults_ = fresh;
}

void AircraftPageWidget::showPicture() {
    std::optional<int> entry = page_.picture();
    if (!entry || entry == shownPicture_)
        return;
    shownPicture_ = entry;
    if (*entry != 0)
        lastRowPicture_ = *entry;
    refreshPicture();
    pictures_.want(wantedPictures(), picture->size());
}

void AircraftPageWidget::refreshPicture() {
    if (!shownPicture_)
        return;
    const QSize size = picture->size();
    const gamedata::PictureChoice* choice = &session_.pictureChoice(*shownPicture_);
    const QPixmap* shown = pictures_.find(choice->path, size);
    // Gone where no folder's time tells (a link's file): chosen again.
    if (shown && shown->isNull() && !choice->path.empty() && !gamedata::FileExists(choice->path)) {
        choice = &session_.pictureChoiceAgain(*shownPicture_);
        shown = pictures_.find(choice->path, size);
    }
    // A default picture that is no file (a pipe, a folder) is never opened:
    // why the page shows none is said once.
    if (!choice->problem.empty() && !pictureProblemSaid_) {
        pictureProblemSaid_ = true;
        statusLine->say(CoreText(choice->problem), {}, true);
    }
    if (!shown) {
        const std::filesystem::path fallback = session_.pictureChoice(-1).path;
        if (pictures_.ready(fallback, size))
            shown = pictures_.find(fallback, size);
    }
    picture->setPicture(shown ? *shown : QPixmap());
}

void AircraftPageWidget::pictureReady(const std::filesystem::path& path) {
    if (shownPicture_ &&
        (path == session_.lastPicturePath(*shownPicture_) || path == session_.lastPicturePath(-1)))
        refreshPicture();
}

void AircraftPageWidget::showReportText() {
    const bool shown = page_.reportOnShow();
    if (shown) {
        QString text = CoreText(gamedata::kResultsTitle) + "\n\n";
        for (const gamedata::ReportSentence& sentence : session_.reportShown())
            text += CoreText(sentence.phrase) + FileText(sentence.value) + '\n';
        report->setText(text.trimmed());
    } else {
        report->setText(CoreText(page_.report()));
    }
    reportBox->setFrameStyle(shown ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    reportBox->verticalScrollBar()->setValue(0);
}

void AircraftPageWidget::updateUi(const PageChanges& changes) {
    // The picture first: the cells' changes below then fall within its
    // repaint.
    if (changes.picture)
        showPicture();
    for (int i = 0; i < 32; ++i) {
        if ((changes.aircraftCells >> i) & 1u) {
            ShowCaption(picture, aircraftCells[i], captionsShown_[i], page_.aircraftCellCaption(i),
                        true, 9.75);
            aircraftCells[i]->setVisible(page_.aircraftCellVisible(i));
        }
    }
    for (int r = 0; r < 11; ++r) {
        if ((changes.optionCells >> r) & 1u) {
            ShowCaption(picture, optionCells[r], captionsShown_[32 + r], page_.optionCellCaption(r),
                        false, kOptionPoints);
            optionCells[r]->setVisible(page_.optionCellVisible(r));
        }
    }
    if (changes.aircraftCells || changes.optionCells) {
        std::vector<PicturePanel::CellFrame> frames;
        for (const Zone& zone : page_.shownCellZones())
            frames.push_back(
                {PxRect(ZoneRect(page_.metrics(), zone)),
                 zone.kind == ZoneKind::AircraftCell ? QColor(Qt::red) : QColor(Qt::blue)});
        picture->setCellFrames(std::move(frames));
    }
    if (changes.heading) {
        flightHeading->setText(CoreText(page_.heading()));
        flightHeading->setVisible(page_.headingVisible());
    }
    if (changes.summary) {
        showSummary();
        // A new choice makes an old failure stale.
        if (statusLine->failed())
            statusLine->say({}, {}, false);
    }
    if (changes.nation) {
        int nation = page_.nation();
        for (int k = 0; k < 3; ++k) {
            QSignalBlocker block(nations[k]);
            nations[k]->setChecked(k == nation);
        }
    }
    if (changes.report)
        showReportText();
    // The column's boxes follow the summary's and the report's heights.
    if (changes.summary || changes.report)
        layOutColumn();
    if (changes.heading || changes.hoverText || changes.aircraftCells || changes.optionCells) {
        // Only a hover onto another zone or a new caption changes the help.
        const QString& help = helpText(page_.hoverHelp());
        if (help != hoverHelp_) {
            hoverHelp_ = help;
            picture->setAccessibleDescription(hoverHelp_);
        }
    }
    if (changes.heading)
        flightHeading->setAccessibleDescription(flightHeading->text());
}

const QString& AircraftPageWidget::helpText(const Phrase& help) {
    // Kept for the last few zones: the pointer goes back and forth between
    // neighbours, and a translation costs more than the rest of a move's
    // bookkeeping.
    constexpr std::size_t kKept = 4;
    for (const auto& [phrase, text] : helpTexts_) {
        if (phrase == help)
            return text;
    }
    if (helpTexts_.size() >= kKept)
        helpTexts_.erase(helpTexts_.begin());
    return helpTexts_.emplace_back(help, CoreText(help)).second;
}

void AircraftPageWidget::showSummary() {
    // A name too long for the column is cut with an ellipsis, so that no
    // line wraps and the column never moves; the tooltip and a screen reader
    // have every line whole. A pick that names nothing is in red.
    int missingLine = -1;
    const QStringList whole =
        SummaryLines(session_.mission().text, session_.missingPick(), missingLine);
    const QFontMetrics metrics(summary->font());
    const QMargins margins = summary->contentsMargins();
    const int room = kColumnWidth - margins.left() - margins.right();
    QStringList shown;
    for (const QString& line : whole)
        shown << metrics.elidedText(line, Qt::ElideRight, room);
    const QString wholeText = whole.join('\n') + '\n';
    if (missingLine < 0) {
        summary->setTextFormat(Qt::PlainText);
        summary->setText(shown.join('\n') + '\n');
    } else {
        QStringList rich;
        for (int k = 0; k < shown.size(); ++k) {
            rich << (k == missingLine ? QString("<span style=\"color:#c00000\">%1</span>")
                                            .arg(shown[k].toHtmlEscaped())
                                      : shown[k].toHtmlEscaped());
        }
        summary->setTextFormat(Qt::RichText);
        summary->setText(rich.join("<br>") + "<br>");
    }
    summary->setToolTip(shown != whole ? wholeText.trimmed() : QString());
    summary->setAccessibleDescription(wholeText);
}

}  // namespace sortie::app
