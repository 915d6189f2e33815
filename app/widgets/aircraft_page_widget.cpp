/*
 * Runs a mission page: a picture with caption cells over it and a column of controls beside it.
 * Pointer, cursor-key and button events go to page_ or session_, which answer with a PageChanges
 * naming what is stale; updateUi then reads the current values back and redraws those parts.
 * Clicks and releases on the page pass through session_.recordPage, hovers and presses do not.
 * initializeUi has to run first, since it makes the widgets updateUi writes to. A worker thread
 * decodes the pictures ahead of need and posts them back to the widget's own thread for the cache.
 */
#include "app/widgets/aircraft_page_widget.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTime>
#include <algorithm>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "app/logic/status_line.h"
#include "app/widgets/core_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/splash_window.h"
#include "mission/mission_selections.h"

namespace sortie::app {

namespace {

// A cell's caption in the window's language; the core breaks its lines with
// a carriage return alone. An aircraft cell's first line is
// the aircraft's name from the game's files, as it is; the lines after it are
// the flights' roles. An option cell's lines are the row's category and the
// option's caption (a number stays a number).
QString CellText(const std::string& caption, bool firstLineIsName) {
    QStringList lines;
    // A view into caption, so cutting off lines copies nothing; text is copied when a line is
    // converted.
    std::string_view rest(caption);
    for (bool first = true;; first = false) {
        // With no '\r' left, end is npos and substr takes all the rest. The piece is added before
        // the loop is left, so an empty caption gives one empty line and "A\r" gives two.
        const std::size_t end = rest.find('\r');
        const std::string_view line = rest.substr(0, end);
        lines << (first && firstLineIsName
                      ? QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))
                      : CoreText(line));
        if (end == std::string_view::npos)
            break;
        // end is below rest.size() here, so end + 1 is at most the size and a closing '\r' leaves
        // an empty rest for the next round.
        rest.remove_prefix(end + 1);
    }
    return lines.join('\n');
}

// Label9: each line's label in the window's language, with the name or
// number as it is, or the option's caption translated.
QString SummaryText(const mission::ChoiceText& text) {
    QString out;
    // Label and value are joined with nothing between, so a gap must come from the texts
    // themselves. The last line ends in a newline like the others.
    for (const mission::SummaryLine& line : text.summaryLines) {
        out += CoreText(line.label);
        out += line.valueIsCaption ? CoreText(line.value) : QString::fromStdString(line.value);
        out += '\n';
    }
    return out;
}

// Buttons without a counterpart, such as a mouse's side buttons, come out as Left. The callers
// therefore ask IsPageButton first, or a side button would act as a left click.
Button ButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return Button::Right;
        case Qt::MiddleButton:
            return Button::Middle;
        default:
            return Button::Left;
    }
}

// A caption too long for its cell at the cell's own size is shown whole in a
// smaller font, half a point at a time.
void FitCaption(QLabel* cell, double points) {
    // Starts from the cell's own size, not from the font it has now, so a short caption after a
    // long one gets the full size back.
    QFont font = SansSerif(points, true);
    const QRect room = cell->contentsRect();
    auto fits = [&] {
        // Without Qt::TextWordWrap the text breaks at its own newlines alone, so a wide line shows
        // up as too much width and has to shrink.
        QRect needed = QFontMetrics(font).boundingRect(room, Qt::AlignCenter, cell->text());
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // The size is tested before the step, so a 12-point cell stops at 6.0 at the smallest, while a
    // 9.75-point one goes from 6.25 to 5.75. A caption still too large then stays at that size.
    while (font.pointSizeF() > 6.0 && !fits())
        font.setPointSizeF(font.pointSizeF() - 0.5);
    cell->setFont(font);
}

// Hovering names a cell on every move, mostly with the caption it already
// shows: only a new caption is fitted anew.
void ShowCaption(QLabel* cell, const std::string& caption, bool firstLineIsName, double points) {
    QString text = CellText(caption, firstLineIsName);
    if (text == cell->text())
        return;
    // The text goes in first, because FitCaption measures what the cell holds.
    cell->setText(text);
    FitCaption(cell, points);
}

bool IsPageButton(Qt::MouseButton b) {
    return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

// The free column beside the picture, in pixels of the page.
constexpr int kColumnLeft = 782;
constexpr int kColumnWidth = 210;
// The column ends above "EXIT", which keeps its place; the status line sits
// beside it.
constexpr int kColumnBottom = 616;
constexpr int kStatusLines = 4;

// Failures stand out from the page's black text without shouting.
const QColor kFailureColour(0x8B, 0x00, 0x00);

// "Make *.msn mission" and "Open *.msn mission" share a row of the column.
constexpr int kFileButtonsGap = 4;
// (210 - 4) / 2 = 103, so two buttons and the gap fill the 210 pixels exactly.
constexpr int kFileButtonWidth = (kColumnWidth - kFileButtonsGap) / 2;
// Used for placing the buttons and also in layOutColumn's sum of the column's height.
constexpr int kFileButtonsHeight = 34;
constexpr int kCopyButtonHeight = 18;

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

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    // Without tracking, Qt sends moves only while a button is held, and hovering would find no
    // zone.
    setMouseTracking(true);
    // By Tab only: a click on the picture must not move the cursor's hover
    // under the pointer's.
    setFocusPolicy(Qt::TabFocus);
    // The picture covers the whole panel: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Compares Qt's cache keys, not pixels: copies that share their data count as the same picture,
// while an equal-looking pixmap built anew is repainted.
void PicturePanel::setPicture(const QPixmap& picture) {
    // PicShow runs on every move inside a zone; the same picture again needs
    // no repaint of the whole panel.
    if (picture.cacheKey() == picture_.cacheKey())
        return;
    picture_ = picture;
    update();
}

void PicturePanel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QRect dirty = event->rect();
    // A picture of the panel's size is copied one to one, just the dirty part; another size is
    // stretched over the whole panel. With no picture the background has to be filled by hand,
    // since an opaque widget is not erased by Qt beforehand.
    if (picture_.size() == size()) {
        painter.drawPixmap(dirty, picture_, dirty);
    } else if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.fillRect(dirty, palette().color(QPalette::Window));
    }
    if (hasFocus() && !cursorFrame_.isEmpty()) {
        // Yellow and dashed: not the cells' own black box.
        painter.setPen(QPen(Qt::yellow, 3, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A pen 3 wide reaches one pixel to each side of its line. For a frame from x = 10 to 59
        // the lines run at 11 and 58 and cover 10 to 12 and 57 to 59, so nothing is drawn outside
        // the area that setCursorFrame repaints.
        painter.drawRect(cursorFrame_.adjusted(1, 1, -2, -2));
    }
}

void PicturePanel::setCursorFrame(const QRect& frame) {
    if (frame == cursorFrame_)
        return;
    // The old place must be repainted to wipe the dashes, the new one to draw them. Without the
    // focus no frame is drawn, so storing the rectangle is enough.
    if (hasFocus()) {
        update(cursorFrame_);
        update(frame);
    }
    cursorFrame_ = frame;
}

void PicturePanel::keyPressEvent(QKeyEvent* event) {
    // Keys on the number pad carry KeypadModifier, and on macOS the arrow keys do too; dropped,
    // they work like the plain keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Arrows with a modifier are not the cursor's: they go on to QWidget, which leaves the
            // event unaccepted for the parent.
            if (mods == Qt::NoModifier) {
                const int key = event->key();
                emit cursorMoved(key == Qt::Key_Up     ? CursorKey::Up
                                 : key == Qt::Key_Down ? CursorKey::Down
                                 : key == Qt::Key_Left ? CursorKey::Left
                                                       : CursorKey::Right);
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            // Plain is the left button, Shift the right, Ctrl the middle; any other combination is
            // passed on. A repeat of an accepted key emits nothing but still ends here, so it does
            // not reach the parent.
            if (mods == Qt::NoModifier || mods == Qt::ShiftModifier ||
                mods == Qt::ControlModifier) {
                // A key held down is one click, as with the buttons.
                if (!event->isAutoRepeat())
                    emit cursorClicked(mods == Qt::ShiftModifier     ? Button::Right
                                       : mods == Qt::ControlModifier ? Button::Middle
                                                                     : Button::Left);
                return;
            }
            break;
        default:
            break;
    }
    QWidget::keyPressEvent(event);
}

void PicturePanel::focusInEvent(QFocusEvent* event) {
    // The dashed frame is painted only with the focus, so gaining it, and losing it below,
    // repaints that place.
    update(cursorFrame_);
    // A window coming back to the front hands the focus back: the hover
    // stays the pointer's.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        emit focused();
}

void PicturePanel::focusOutEvent(QFocusEvent*) {
    update(cursorFrame_);
}

void PicturePanel::mouseMoveEvent(QMouseEvent* event) {
    // The page reckons in form units, not pixels. While a button is held Qt goes on sending moves
    // from outside the panel, so the values can be negative or beyond the picture's size.
    QPointF at = event->position();
    emit moved(static_cast<float>(ToFormUnits(at.x())), static_cast<float>(ToFormUnits(at.y())));
}

void PicturePanel::mouseReleaseEvent(QMouseEvent* event) {
    // The signal carries the button without a place, and pictureReleased takes none either: the
    // page has to go by the moves it was told of before.
    if (IsPageButton(event->button()))
        emit released(event->button());
}

AircraftPageWidget::AircraftPageWidget(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), page_(session.aircraftPage()) {
    // The first update does not ask for the picture, so the title picture set in initializeUi
    // stays until a zone brings another. It does ask for the summary and the report, and so gives
    // the column its first real layout.
    initializeUi();
    updateUi({.aircraftCells = kAllAircraftCells,
              .optionCells = kAllOptionCells,
              .heading = true,
              .hoverText = true,
              .summary = true,
              .nation = true,
              .report = true});
}

AircraftPageWidget::~AircraftPageWidget() {
    // The flag goes up before the join: the worker looks at it between pictures, so the wait is at
    // most for the one in hand. A thread still joinable when destroyed would end the program. A
    // page that was never shown has no thread to join.
    stopPreparing_ = true;
    if (preparing_.joinable())
        preparing_.join();
}

void AircraftPageWidget::showEvent(QShowEvent* event) {
    // Show events come again each time the window is hidden and shown. A finished thread stays
    // joinable until it is joined, so the pictures are prepared once.
    QWidget::showEvent(event);
    // Once the window is up, before the pointer wants them.
    if (!preparing_.joinable())
        preparePictures();
}

void AircraftPageWidget::preparePictures() {
    // Paths and size are gathered here, in the widget's thread, and given to the worker as its own
    // copies, so that it touches neither session_ nor Image2. Entries that share a file are
    // decoded once.
    std::vector<std::filesystem::path> paths;
    for (int k = 0; k < static_cast<int>(gamedata::kPictureCount); ++k) {
        std::filesystem::path path = session_.picturePath(k);
        if (std::find(paths.begin(), paths.end(), path) == paths.end())
            paths.push_back(std::move(path));
    }
    const QSize size = Image2->size();
    preparing_ = std::thread([this, paths = std::move(paths), size] {
        for (const std::filesystem::path& path : paths) {
            if (stopPreparing_)
                return;
            // With an error_code a missing file sets ec and is skipped; the overload that throws
            // would end the program if its exception left the thread.
            std::error_code ec;
            // Read before decoding: if the file is rewritten meanwhile, the picture gets a time
            // that is too old, not a new time on old pixels.
            auto modified = std::filesystem::last_write_time(path, ec);
            if (ec)
                continue;
            // A QImage, because unlike QPixmap it may be made outside the GUI thread.
            QImage picture = PictureCache::Decode(path, size);
            // Runs in this widget's thread; the destructor joins first, so
            // the widget is still there, and a call still queued then is
            // dropped with it.
            QMetaObject::invokeMethod(
                this,
                [this, path, modified, picture, size] {
                    // Works on copies of the values, as the loop has moved on by the time this
                    // call runs.
                    pictures_.put(path, modified, picture, size);
                },
                Qt::QueuedConnection);
        }
    });
}

// Asks by the same paths and size the worker decodes for. One picture not ready makes the whole
// answer false.
bool AircraftPageWidget::picturesReady() const {
    for (int k = 0; k < static_cast<int>(gamedata::kPictureCount); ++k) {
        if (!pictures_.ready(session_.picturePath(k), Image2->size()))
            return false;
    }
    return true;
}

// Sets up the children, all owned through Qt's parent links, and connects them. Figures that go
// through Px or PxRect are form units; those built from the kColumn constants are pixels already.
// The column's places from Label9 down are provisional, since layOutColumn moves them.
void AircraftPageWidget::initializeUi() {
    setObjectName("Frame2");
    resize(Px(14985), Px(10845));
    setAutoFillBackground(true);
    SetColours(this, DesignColour(0x00808000), Qt::black);

    // Made before the cells: Qt stacks later siblings on top, so the cells lie over the picture
    // and get the clicks on them.
    Image2 = new PicturePanel(this);
    Image2->setObjectName("Image2");
    Image2->setToolTip(
        tr("Point at a part of the picture to see its choices; a click there "
           "changes it."));
    const ZoneMetrics& m = page_.metrics();
    Image2->setGeometry(PxRect(kAircraftPictureLeft, kAircraftPictureTop, m.W, m.H));
    // Needs the geometry set just above: scaled to the panel's exact size, the picture is painted
    // one to one.
    Image2->setPicture(
        TitlePicture().scaled(Image2->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    connect(Image2, &PicturePanel::moved, this,
            [this](float x, float y) { updateUi(page_.pointerMoved(x, y)); });
    // pictureReleased acts first; its result then passes through recordPage on the way to the
    // screen. Hovering above skips that step.
    connect(Image2, &PicturePanel::released, this, [this](Qt::MouseButton b) {
        updateUi(session_.recordPage(page_.pictureReleased(ButtonOf(b))));
    });
    // The cursor's three signals end in showCursor, which moves the dashed frame as well as
    // updating the page.
    connect(Image2, &PicturePanel::focused, this, [this] { showCursor(page_.placeCursor()); });
    connect(Image2, &PicturePanel::cursorMoved, this,
            [this](CursorKey key) { showCursor(page_.moveCursor(key)); });
    connect(Image2, &PicturePanel::cursorClicked, this, [this](Button button) {
        showCursor(session_.recordPage(page_.cursorClicked(button)));
    });

    auto placeOf = [](const CellRect& r) { return PxRect(r.left, r.top, r.width, r.height); };
    // 32 cells, one for each bit updateUi tests in PageChanges::aircraftCells; the 11 option cells
    // below match optionCells in the same way.
    for (int i = 0; i < 32; ++i) {
        auto* cell = MakeButton("", this, placeOf(page_.aircraftCellPlace(i)), {}, Qt::red, 9.75);
        cell->setObjectName(QString("Label18_%1").arg(i));
        cell->setToolTip(
            tr("Left click: this aircraft for the flight being chosen. Right click: "
               "on to the next flight. Middle click: hide the aircraft."));
        cell->setCursor(Qt::ArrowCursor);
        // The picture's cursor reaches the cells.
        cell->setFocusPolicy(Qt::NoFocus);
        cell->hide();
        // The page is told of the press and of the release, each with the cell's number, but only
        // the release is recorded.
        connect(cell, &LabelButton::pressed, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(page_.aircraftCellPressed(i, ButtonOf(b)));
        });
        connect(cell, &LabelButton::released, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(session_.recordPage(page_.aircraftCellReleased(i, ButtonOf(b))));
        });
        Label18[i] = cell;
    }
    for (int r = 0; r < 11; ++r) {
        auto* cell = MakeButton("", this, placeOf(page_.optionCellPlace(r)), {}, Qt::blue, 12);
        cell->setObjectName(QString("optionCaptions_%1").arg(r));
        cell->setToolTip(r == 0 ? tr("Left click: one plane more. Right click: one plane less.")
                                : tr("Click: the next choice of this option."));
        cell->setCursor(Qt::ArrowCursor);
        cell->setFocusPolicy(Qt::NoFocus);
        cell->hide();
        // Only the button is passed, without the row, unlike the aircraft cells; presses are not
        // reported.
        connect(cell, &LabelButton::released, this, [this](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(session_.recordPage(page_.optionCellReleased(ButtonOf(b))));
        });
        Label21[r] = cell;
    }

    const QColor teal = DesignColour(0x00C0C000);
    Label12 = MakeButton(tr("Target Map Page"), this, QRect(kColumnLeft, 8, 114, 41), teal,
                         Qt::black, 9.75);
    Label12->setObjectName("Label12");
    Label12->setToolTip(
        tr("Shows the target map, to pick the target and the home base (Ctrl+Tab)."));
    Label12->setWordWrap(true);
    connect(Label12, &LabelButton::clicked, this, &AircraftPageWidget::mapPageWanted);
    Label16 = MakeButton(tr("FLY!"), this, PxRect(13560, 120, 1155, 615), teal, Qt::black, 12);
    Label16->setObjectName("Label16");
    Label16->setToolTip(tr("Starts the game, eaw.exe in the game folder (Ctrl+G)."));
    connect(Label16, &LabelButton::clicked, this, &AircraftPageWidget::flyWanted);
    // Has to exist before the status line, whose width is worked out from this button's left edge.
    Label17 = MakeButton(tr("EXIT"), this, PxRect(13470, 9270, 1275, 1365),
                         DesignColour(0x00000080), Qt::white, 24);
    Label17->setObjectName("Label17");
    Label17->setToolTip(tr("Ends the program (Ctrl+Q)."));
    connect(Label17, &LabelButton::clicked, this, &AircraftPageWidget::exitWanted);

    Label19 = new QLabel(tr("Currently selecting"), this);
    Label19->setObjectName("Label19");
    Label19->setGeometry(kColumnLeft, 56, kColumnWidth, 18);
    Label20 = new QLabel(this);
    Label20->setObjectName("Label20");
    Label20->setGeometry(kColumnLeft, 74, kColumnWidth, 26);
    Label20->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label20->setAlignment(Qt::AlignCenter);
    // The caption's font, as large as the design's 12 points allows while the
    // longest of the four flights' captions fits the box.
    QFont heading = SansSerif(12, true);
    // Four pixels are kept free beyond the caption, so the text does not touch the frame.
    int roomForHeading = Label20->contentsRect().width() - 4;
    // Takes the font by reference, so each call measures the size the loop has just set.
    auto widest = [&heading] {
        QFontMetrics metrics(heading);
        int w = 0;
        for (std::string_view caption : mission::kFlightCaptions)
            w = std::max(w, metrics.horizontalAdvance(CoreText(caption)));
        return w;
    };
    // Goes from 12 points down by quarters to 7 at the smallest. One size is found for all the
    // captions, so the heading does not change size from flight to flight.
    while (widest() > roomForHeading && heading.pointSizeF() > 7)
        heading.setPointSizeF(heading.pointSizeF() - 0.25);
    Label20->setFont(heading);

    Label9 = new QLabel(this);
    Label9->setObjectName("Label9");
    Label9->setGeometry(kColumnLeft, 100, kColumnWidth, 272);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9->setWordWrap(true);
    QFont summary = font();
    summary.setPixelSize(11);
    Label9->setFont(summary);

    Frame5 = new QGroupBox(tr("Nation"), this);
    Frame5->setObjectName("Frame5");
    Frame5->setGeometry(kColumnLeft, 372, kColumnWidth, 40);
    auto* nations = new QHBoxLayout(Frame5);
    nations->setContentsMargins(6, 2, 6, 2);
    for (int k = 0; k < 3; ++k) {
        PNat[k] = new QRadioButton(CoreText(mission::kNationCaptions[k]), Frame5);
        PNat[k]->setObjectName(QString("PNat_%1").arg(k));
        PNat[k]->setToolTip(tr("The mission's nation: %1.").arg(PNat[k]->text()));
        nations->addWidget(PNat[k]);
        // clicked comes from the user, not from setChecked, so updateUi can move the mark without
        // choosing a nation again.
        connect(PNat[k], &QRadioButton::clicked, this,
                [this, k] { updateUi(session_.recordPage(page_.nationClicked(k))); });
    }

    Check1 = new QCheckBox(tr("Groundstart"), this);
    Check1->setObjectName("Check1");
    Check1->setToolTip(tr("Ticked, the flight starts on the ground; else in the air."));
    Check1->setGeometry(kColumnLeft, 413, kColumnWidth, 20);
    // toggled comes from setChecked too, which is why showMission blocks this box's signals while
    // it fills in a mission.
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
        session_.setGroundStart(ticked);
        updateUi({.aircraftCells = kAllAircraftCells, .summary = true});
    });

    Label23 = new LabelButton(tr("Mission description"), this);
    Label23->setObjectName("Label23");
    Label23->setToolTip(tr("Shows the report of the last mission flown (Ctrl+R)."));
    Label23->setGeometry(kColumnLeft, 433, kColumnWidth, 17);
    Label23->setCursor(Qt::PointingHandCursor);
    // Kept so that markNewResults can put the plain look back; both must be read after the font
    // and tooltip are set.
    label23Font_ = Label23->font();
    label23Tip_ = Label23->toolTip();
    connect(Label23, &LabelButton::clicked, this, [this] {
        // Asking for the report takes the mark off, even if showing it then fails.
        markNewResults(false);
        auto shown = session_.showLastMission();
        if (!shown) {
            showStatus(CoreText(shown.error().said()).toStdString(), shown.error().file, true);
            return;
        }
        updateUi(*shown);
    });
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setToolTip(tr("The mission's title, as the game shows it."));
    Text2->setGeometry(kColumnLeft, 450, kColumnWidth, 22);
    Text2->setMaxLength(static_cast<int>(mission::kTitleBytes));
    // Set before textChanged is connected, so filling in the first title does not count as typing.
    // Text3 below does the same.
    Text2->setText(QString::fromStdString(session_.mission().selections.title));
    // Both text boxes restart this timer at each change, so pauseTyping is called after a full
    // second without typing in either.
    typingPause_.setSingleShot(true);
    typingPause_.setInterval(1000);
    connect(&typingPause_, &QTimer::timeout, this, [this] { session_.pauseTyping(); });
    // The filter takes the history keys and Escape away from the box.
    Text2->installEventFilter(this);
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        typingPause_.start();
        // The session gets the title before updateUi, which reads the summary back from it.
        session_.setTitle(text.toStdString());
        updateUi({.aircraftCells = kAllAircraftCells, .summary = true});
    });

    Label27 = MakeButton(tr("Make *.msn mission"), this,
                         QRect(kColumnLeft, 476, kFileButtonWidth, kFileButtonsHeight), teal,
                         Qt::black, 9.75);
    Label27->setWordWrap(true);
    Label27->setObjectName("Label27");
    Label27->setToolTip(
        tr("Writes the mission into the game's Savedata folder, under the file "
           "name below (Ctrl+S)."));
    connect(Label27, &LabelButton::clicked, this, &AircraftPageWidget::makeMission);
    OpenMsn = MakeButton(tr("Open *.msn mission"), this,
                         QRect(kColumnLeft + kColumnWidth - kFileButtonWidth, 476, kFileButtonWidth,
                               kFileButtonsHeight),
                         teal, Qt::black, 9.75);
    OpenMsn->setObjectName("OpenMsn");
    OpenMsn->setWordWrap(true);
    OpenMsn->setToolTip(
        tr("Opens a mission file, from the Savedata folder or any other, and shows its "
           "choices; a file can also be dropped on the window."));
    connect(OpenMsn, &LabelButton::clicked, this, &AircraftPageWidget::openWanted);
    CopyCommand =
        MakeButton(tr("Copy as command"), this,
                   QRect(kColumnLeft, 514, kColumnWidth, kCopyButtonHeight), teal, Qt::black, 8.25);
    CopyCommand->setObjectName("CopyCommand");
    CopyCommand->setToolTip(
        tr("Copies the sortie-cli command line that writes this mission (Ctrl+Shift+C)"));
    connect(CopyCommand, &LabelButton::clicked, this, &AircraftPageWidget::copyCommand);

    // Label22 sits in a box that scrolls once the report is longer than the
    // room between it and "EXIT", so the report covers no other control.
    Label22Box = new QScrollArea(this);
    Label22Box->setObjectName("Label22Box");
    // The label takes the box's width, so its text wraps and grows in height alone; that is why no
    // horizontal bar is needed. The box and Text3 get their places from layOutColumn.
    Label22Box->setWidgetResizable(true);
    Label22Box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Label22Box->viewport()->setAutoFillBackground(false);
    Label22 = new QLabel(Label22Box);
    Label22->setObjectName("Label22");
    Label22->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label22->setWordWrap(true);
    QFont report = font();
    report.setPixelSize(11);
    Label22->setFont(report);
    SetColours(Label22, {}, palette().color(QPalette::HighlightedText));
    Label22Box->setWidget(Label22);
    Text3 = new QLineEdit(this);
    Text3->setObjectName("Text3");
    Text3->setToolTip(
        tr("The mission's file name in the Savedata folder; Enter makes the mission (Ctrl+S)."));
    Text3->setText(QString::fromStdString(session_.mission().selections.fileName));
    Text3->installEventFilter(this);
    connect(Text3, &QLineEdit::textChanged, this, [this](const QString& text) {
        typingPause_.start();
        session_.setFileName(text.toStdString());
        // A new name makes an old failure stale, while a success message stays. Text2 needs no
        // such test, as its summary update clears a failure.
        if (statusFailed_)
            showStatus({}, {}, false);
    });
    connect(Text3, &QLineEdit::returnPressed, this, &AircraftPageWidget::makeMission);

    status = new QLabel(this);
    status->setObjectName("status");
    // Beside "EXIT", down to the page's edge: room for four lines.
    status->setGeometry(kColumnLeft, 618, Label17->x() - 2 - kColumnLeft, Px(10845) - 618);
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(11);
    status->setFont(small);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The smaller of the room down to the page's edge and four lines plus 4 pixels. showStatus and
    // copyCommand cut their text to the room this leaves.
    status->setFixedHeight(
        std::min(status->height(), kStatusLines * QFontMetrics(small).lineSpacing() + 4));

    // Reading order: the picture, then the column top to bottom, left to
    // right in a row.
    QWidget* order[] = {Image2, Label12, Label16, PNat[0],     PNat[1],    PNat[2], Check1, Label23,
                        Text2,  Label27, OpenMsn, CopyCommand, Label22Box, Text3,   Label17};
    // Qt takes the order in pairs, so the calls must run front to back: each one hangs a widget
    // behind the one placed before it.
    for (std::size_t k = 1; k < std::size(order); ++k)
        setTabOrder(order[k - 1], order[k]);

    // Most names are fixed, and updateUi puts the changing text of Image2, Label20 and Label9 into
    // their descriptions. The status line differs: announceStatus puts its message into the name.
    setAccessibleName(tr("Aircraft page"));
    Image2->setAccessibleName(tr("Aircraft and options"));
    Label19->setAccessibleName(tr("Currently selecting"));
    Label20->setAccessibleName(tr("Currently selecting"));
    Label9->setAccessibleName(tr("Mission summary"));
    Frame5->setAccessibleName(tr("Nation"));
    for (QRadioButton* nation : PNat) {
        nation->setAccessibleName(nation->text());
        nation->setAccessibleDescription(nation->toolTip());
    }
    Check1->setAccessibleName(tr("Groundstart"));
    Text2->setAccessibleName(tr("Mission title"));
    Text3->setAccessibleName(tr("Mission file name"));
    Label22Box->setAccessibleName(tr("Last mission report"));
    status->setAccessibleName(tr("Status"));
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Text2, Text3})
        w->setAccessibleDescription(w->toolTip());
    // A label-button's description is its tooltip as it is at the time.
    for (LabelButton* b : {Label12, Label16, Label17, Label23, Label27, OpenMsn, CopyCommand})
        b->setAccessibleName(b->text().simplified());
}

void AircraftPageWidget::showCursor(const PageChanges& changes) {
    // The frame follows the page's cursor as the caller's action left it. With no cursor the old
    // frame stays where it was.
    updateUi(changes);
    if (std::optional<Zone> zone = page_.cursor()) {
        const CellRect r = ZoneRect(page_.metrics(), *zone);
        Image2->setCursorFrame(PxRect(r.left, r.top, r.width, r.height));
    }
}

void AircraftPageWidget::announceStatus() {
    // The tooltip has the whole message where the label may show it shortened, so it is read out
    // first. A cleared status gets its plain name back.
    const QString said = status->toolTip().isEmpty() ? status->text() : status->toolTip();
    const QString name = said.isEmpty() ? tr("Status") : said;
    if (status->accessibleName() != name) {
        status->setAccessibleName(name);
    }
    // Also when the same words come again: a second write is news too.
    QAccessibleEvent event(status, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void AircraftPageWidget::makeMission() {
    MissionWrite outcome = session_.MakeMission();
    // The path goes along separately from the sentence, so that showStatus can shorten it inside
    // the text.
    showStatus(CoreText(outcome.said).toStdString(), outcome.path, !outcome.written);
}

void AircraftPageWidget::showStatus(const std::string& text, const std::string& path, bool failed) {
    QFontMetrics metrics(status->font());
    QRect room = status->contentsRect();
    auto fits = [&](const std::string& candidate) {
        // The height of 1 << 20 stands for no limit, so the text wraps to its full height before
        // that is compared with the room. The width test catches a word too long to wrap.
        QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap,
                                            QString::fromStdString(candidate));
        return needed.width() <= room.width() && needed.height() <= room.height();
    };
    // The label gets the shortened text, the tooltip the whole. Empty text and path clear the
    // line.
    setStatus(QString::fromStdString(ShortenPathInStatus(text, path, fits)),
              QString::fromStdString(text), failed);
}

void AircraftPageWidget::setStatus(const QString& shown, const QString& whole, bool failed) {
    // Every text of the status line is set here, so the flag matches what is on show. The tooltip
    // must be set before announceStatus, which reads it.
    statusFailed_ = failed;
    status->setText(shown);
    status->setToolTip(whole);
    SetColours(status, {}, failed ? kFailureColour : palette().color(QPalette::WindowText));
    announceStatus();
}

void AircraftPageWidget::layOutColumn() {
    // QRect::bottom() is the last row inside, so one is added: a box at 74 with height 26 ends at
    // 99 and the column goes on at 100.
    const int top = Label20->geometry().bottom() + 1;
    auto place = [](QWidget* w, int y, int height) {
        w->setGeometry(kColumnLeft, y, kColumnWidth, height);
        return y + height;
    };
    auto fixedPart = [&](const QFont& summary) {
        QFontMetrics metrics(summary);
        QRect needed = metrics.boundingRect(QRect(0, 0, kColumnWidth, 1 << 20),
                                            Qt::TextWordWrap | Qt::AlignLeft, Label9->text());
        // The heights and gaps of the placing below, with the report box at its least height of
        // 18; a change in one place needs the same change in the other. They add up to 206, so
        // from a top of 100 the summary may take 616 - 100 - 206 = 310 pixels before its font
        // shrinks.
        return needed.height() + 2 + 40 + 1 + 20 + 17 + 22 + 4 + kFileButtonsHeight + 2 +
               kCopyButtonHeight + 4 + 18 + 2 + 22;
    };
    // Long names wrap: the summary's font gives way before any line is lost.
    QFont summary = Label9->font();
    // Starts again from 11 each time, so a shorter summary gets its size back; 8 is the smallest.
    summary.setPixelSize(11);
    while (top + fixedPart(summary) > kColumnBottom && summary.pixelSize() > 8)
        summary.setPixelSize(summary.pixelSize() - 1);
    Label9->setFont(summary);

    // Measured after the font is set, since the wrapped height depends on it.
    int y = place(Label9, top, Label9->heightForWidth(kColumnWidth) + 2);
    y = place(Frame5, y, 40) + 1;
    y = place(Check1, y, 20);
    y = place(Label23, y, 17);
    y = place(Text2, y, 22) + 4;
    Label27->setGeometry(kColumnLeft, y, kFileButtonWidth, kFileButtonsHeight);
    OpenMsn->setGeometry(kColumnLeft + kColumnWidth - kFileButtonWidth, y, kFileButtonWidth,
                         kFileButtonsHeight);
    y += kFileButtonsHeight + 2;
    y = place(CopyCommand, y, kCopyButtonHeight) + 4;
    // The report as tall as its lines, while there is room for it and the
    // file-name box; it scrolls only beyond that.
    const bool report = page_.reportOnShow();
    // What is left above the file-name box (22 high) and its gap of 2, but at least 18. After a
    // summary of 310 pixels y is 574 here, and 616 - 2 - 22 - 574 = 18.
    int room = std::max(18, kColumnBottom - 2 - 22 - y);
    int frame = 2 * Label22Box->frameWidth();
    // The frame takes width from the text and adds to the height, so it counts in both. Without a
    // report the box keeps 18 pixels.
    int wanted = report ? Label22->heightForWidth(kColumnWidth - frame) + frame : 18;
    // A scroll bar that is not needed would narrow the text and wrap it anew.
    Label22Box->setVerticalScrollBarPolicy(report && wanted > room ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    y = place(Label22Box, y, std::min(wanted, room)) + 2;
    place(Text3, y, 22);
}

bool AircraftPageWidget::eventFilter(QObject* watched, QEvent* event) {
    // Qt first asks the focused widget by ShortcutOverride whether it wants the key. Returning
    // true keeps the question from the text box, which would claim it.
    if (event->type() == QEvent::ShortcutOverride && IsHistoryKey(static_cast<QKeyEvent*>(event))) {
        // Left unaccepted, the key goes to the window's shortcut.
        event->ignore();
        return true;
    }
    // Plain Escape alone; with a modifier it stays the box's. The focus reason is neither a
    // window's nor a popup's, so PicturePanel emits focused and the cursor is placed.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Out of the box, back to the picture; the text stays as typed.
        Image2->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AircraftPageWidget::showMission(const PageChanges& changes) {
    const mission::MissionSelections& s = session_.mission().selections;
    {
        // Without the blockers, filling in the boxes would run their handlers, which write into
        // the session and start the typing timer. The inner braces end the blocking before
        // updateUi.
        QSignalBlocker blockTitle(Text2), blockFile(Text3), blockTick(Check1);
        const QString title = QString::fromStdString(s.title);
        // setText moves the text cursor to the end, so an unchanged box is left alone.
        if (Text2->text() != title)
            Text2->setText(title);
        const QString file = QString::fromStdString(s.fileName);
        if (Text3->text() != file)
            Text3->setText(file);
        Check1->setChecked(s.groundStart);
    }
    // A pause still pending belongs to typing done before this mission was shown.
    typingPause_.stop();
    updateUi(changes);
}

bool AircraftPageWidget::openMission(const std::filesystem::path& file) {
    auto opened = session_.openMission(file);
    // A failed opening changes nothing but the status line, and the caller learns of it from the
    // result.
    if (!opened) {
        showStatus(CoreText(opened.error().said()).toStdString(), opened.error().file, true);
        return false;
    }
    showMission(opened->changes);
    showStatus(CoreText(opened->said).toStdString(), opened->path, false);
    // Sent last, when the page already shows the new mission.
    emit missionReplaced();
    return true;
}

void AircraftPageWidget::copyCommand() {
    const std::string command = session_.missionCommandLine();
    QGuiApplication::clipboard()->setText(QString::fromStdString(command));
    // As many lines of the command as the status line holds, the last cut at
    // its end; the tooltip and the clipboard have all of it. The lines are
    // broken here, at a blank where one is near, since a quoted path may be
    // wider than the line.
    const QString whole = tr("Copied: %1").arg(QString::fromStdString(command));
    const QFontMetrics metrics(status->font());
    const int width = status->contentsRect().width();
    // At least one, so that the test for the last line below is met even if a line is taller than
    // the room.
    const int lines = std::max(1, status->contentsRect().height() / metrics.lineSpacing());
    QStringList shownLines;
    QString rest = whole;
    while (!rest.isEmpty()) {
        if (static_cast<int>(shownLines.size()) == lines - 1) {
            shownLines << metrics.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        qsizetype n = rest.size();
        // Drops characters until the piece fits, but keeps one, so each round takes something off
        // rest and the loop ends.
        while (n > 1 && metrics.horizontalAdvance(rest.left(n)) > width)
            --n;
        // Looks back from the last character that fits. If 10 characters of "Copied: abcdefgh"
        // fit, the blank is at 7 and n becomes 8: "Copied:" is shown and "abcdefgh" is left.
        // Without a blank the word is cut at n.
        const qsizetype blank = rest.lastIndexOf(' ', n - 1);
        if (n < rest.size() && blank > 0)
            n = blank + 1;
        shownLines << rest.left(n).trimmed();
        rest = rest.mid(n);
    }
    setStatus(shownLines.join('\n'), whole, false);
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
    // A second batch before the first is looked at returns here, so results at 10:05 and 10:20
    // keep the tooltip's 10:05.
    if (fresh == newResults_)
        return;
    if (fresh) {
        QFont bold = label23Font_;
        bold.setBold(true);
        Label23->setFont(bold);
        Label23->setToolTip(
            tr("New results since %1 (Ctrl+R)").arg(QTime::currentTime().toString("HH:mm")));
    } else {
        Label23->setFont(label23Font_);
        Label23->setToolTip(label23Tip_);
    }
    newResults_ = fresh;
}

void AircraftPageWidget::showPicture() {
    std::optional<int> entry = page_.picture();
    // No entry leaves the last picture up, and the same entry again does not go to the cache.
    if (!entry || entry == shownPicture_)
        return;
    shownPicture_ = entry;
    Image2->setPicture(pictures_.get(session_.picturePath(*entry), Image2->size()));
}

void AircraftPageWidget::showLabel22() {
    const bool report = page_.reportOnShow();
    if (report) {
        QString text = CoreText(gamedata::kResultsTitle) + "\n\n";
        for (const gamedata::ReportSentence& sentence : session_.reportShown())
            text += CoreText(sentence.phrase) + QString::fromStdString(sentence.value) + '\n';
        // trimmed() takes off the newline after the last sentence, which would make the label a
        // line too tall.
        Label22->setText(text.trimmed());
    } else {
        Label22->setText(CoreText(page_.report()));
    }
    // layOutColumn reads the frame's width, so this has to run before it.
    Label22Box->setFrameStyle(report ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    // A new text starts at its top, not where the old one was scrolled to.
    Label22Box->verticalScrollBar()->setValue(0);
}

// The changes say which parts to redraw, not what to show: the values are read from page_ and
// session_, which must be up to date before the call.
void AircraftPageWidget::updateUi(const PageChanges& changes) {
    for (int i = 0; i < 32; ++i) {
        // Bit i stands for cell i: a value of 5 redraws cells 0 and 2 and leaves the rest as they
        // are.
        if ((changes.aircraftCells >> i) & 1u) {
            ShowCaption(Label18[i], page_.aircraftCellCaption(i), true, 9.75);
            Label18[i]->setVisible(page_.aircraftCellVisible(i));
        }
    }
    for (int r = 0; r < 11; ++r) {
        if ((changes.optionCells >> r) & 1u) {
            ShowCaption(Label21[r], page_.optionCellCaption(r), false, 12);
            Label21[r]->setVisible(page_.optionCellVisible(r));
        }
    }
    if (changes.heading) {
        Label20->setText(CoreText(page_.heading()));
        Label20->setVisible(page_.headingVisible());
    }
    if (changes.picture)
        showPicture();
    if (changes.summary) {
        // Must be set before layOutColumn, which measures this text.
        Label9->setText(SummaryText(session_.mission().text));
        // A new choice makes an old failure stale.
        if (statusFailed_)
            showStatus({}, {}, false);
    }
    if (changes.nation) {
        int nation = page_.nation();
        for (int k = 0; k < 3; ++k) {
            QSignalBlocker block(PNat[k]);
            // Qt refuses to untick the marked button of an exclusive group; ticking another one
            // unticks it. From nation 0 to 2, the call for button 0 does nothing and the call for
            // button 2 moves the mark.
            PNat[k]->setChecked(k == nation);
        }
    }
    if (changes.report)
        showLabel22();
    // The column's boxes follow the summary's and the report's heights.
    if (changes.summary || changes.report)
        layOutColumn();
    if (changes.heading || changes.hoverText || changes.aircraftCells || changes.optionCells) {
        // Only a hover onto another zone or a new caption changes the help.
        QString help = CoreText(page_.hoverHelp());
        // A changed description is reported to screen readers, so the same words are not set again
        // on each move.
        if (help != hoverHelp_) {
            hoverHelp_ = std::move(help);
            Image2->setAccessibleDescription(hoverHelp_);
        }
    }
    // Copied from the label, so these two come after the texts are set above.
    if (changes.heading)
        Label20->setAccessibleDescription(Label20->text());
    if (changes.summary)
        Label9->setAccessibleDescription(Label9->text());
}

}  // namespace sortie::app
