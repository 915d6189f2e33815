#include "app/widgets/aircraft_page_widget.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <optional>
#include <system_error>

#include "app/widgets/form_units.h"
#include "app/widgets/path_text.h"
#include "app/widgets/splash_window.h"
#include "mission/mission_selections.h"

namespace sortie::app {

namespace {

// Captions break their lines with a carriage return alone.
QString CaptionText(const std::string& caption) {
    return QString::fromStdString(caption).replace(QChar('\r'), QChar('\n'));
}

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

bool IsPageButton(Qt::MouseButton b) {
    return b == Qt::LeftButton || b == Qt::RightButton || b == Qt::MiddleButton;
}

// The free column beside the picture, in pixels of the page.
constexpr int kColumnLeft = 782;
constexpr int kColumnWidth = 210;

}  // namespace

PicturePanel::PicturePanel(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // The picture covers the whole panel: nothing beneath needs painting.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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
    if (picture_.size() == size()) {
        painter.drawPixmap(dirty, picture_, dirty);
    } else if (!picture_.isNull()) {
        painter.drawPixmap(rect(), picture_);
    } else {
        painter.fillRect(dirty, palette().color(QPalette::Window));
    }
}

void PicturePanel::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = event->position();
    emit moved(static_cast<float>(ToFormUnits(at.x())), static_cast<float>(ToFormUnits(at.y())));
}

void PicturePanel::mouseReleaseEvent(QMouseEvent* event) {
    if (IsPageButton(event->button()))
        emit released(event->button());
}

const QPixmap& PictureCache::get(const std::filesystem::path& path, QSize size) {
    std::error_code ec;
    auto modified = std::filesystem::last_write_time(path, ec);
    if (ec)
        return none_;
    auto found = entries_.find(path);
    if (found != entries_.end() && found->second.modified == modified &&
        (found->second.picture.isNull() || found->second.picture.size() == size)) {
        return found->second.picture;
    }
    QPixmap decoded(PathText(path));
    if (!decoded.isNull()) {
        decoded = decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return entries_.insert_or_assign(path, Entry{modified, decoded}).first->second.picture;
}

AircraftPageWidget::AircraftPageWidget(Session& session, QWidget* parent)
    : QWidget(parent), session_(session), page_(session.aircraftPage()) {
    initializeUi();
    updateUi({.aircraftCells = kAllAircraftCells,
              .optionCells = kAllOptionCells,
              .heading = true,
              .hoverText = true,
              .summary = true,
              .nation = true,
              .report = true});
}

void AircraftPageWidget::initializeUi() {
    setObjectName("Frame2");
    setAccessibleName("Aircraft");
    resize(Px(14985), Px(10845));
    setAutoFillBackground(true);
    SetColours(this, DesignColour(0x00808000), Qt::black);

    Image2 = new PicturePanel(this);
    Image2->setObjectName("Image2");
    const ZoneMetrics& m = page_.metrics();
    Image2->setGeometry(PxRect(kAircraftPictureLeft, kAircraftPictureTop, m.W, m.H));
    Image2->setPicture(
        TitlePicture().scaled(Image2->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    connect(Image2, &PicturePanel::moved, this,
            [this](float x, float y) { updateUi(page_.pointerMoved(x, y)); });
    connect(Image2, &PicturePanel::released, this,
            [this](Qt::MouseButton b) { updateUi(page_.pictureReleased(ButtonOf(b))); });

    auto placeOf = [](const CellRect& r) { return PxRect(r.left, r.top, r.width, r.height); };
    for (int i = 0; i < 32; ++i) {
        auto* cell = MakeButton("", this, placeOf(page_.aircraftCellPlace(i)), {}, Qt::red, 9.75);
        cell->setObjectName(QString("Label18_%1").arg(i));
        cell->setCursor(Qt::ArrowCursor);
        cell->hide();
        connect(cell, &LabelButton::pressed, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(page_.aircraftCellPressed(i, ButtonOf(b)));
        });
        connect(cell, &LabelButton::released, this, [this, i](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(page_.aircraftCellReleased(i, ButtonOf(b)));
        });
        Label18[i] = cell;
    }
    for (int r = 0; r < 11; ++r) {
        auto* cell = MakeButton("", this, placeOf(page_.optionCellPlace(r)), {}, Qt::blue, 12);
        cell->setObjectName(QString("optionCaptions_%1").arg(r));
        cell->setCursor(Qt::ArrowCursor);
        cell->hide();
        connect(cell, &LabelButton::released, this, [this](Qt::MouseButton b) {
            if (IsPageButton(b))
                updateUi(page_.optionCellReleased(ButtonOf(b)));
        });
        Label21[r] = cell;
    }

    const QColor teal = DesignColour(0x00C0C000);
    Label12 =
        MakeButton("Target Map Page", this, QRect(kColumnLeft, 8, 114, 41), teal, Qt::black, 9.75);
    Label12->setObjectName("Label12");
    Label12->setWordWrap(true);
    connect(Label12, &LabelButton::clicked, this, &AircraftPageWidget::mapPageWanted);
    Label16 = MakeButton("FLY!", this, PxRect(13560, 120, 1155, 615), teal, Qt::black, 12);
    Label16->setObjectName("Label16");
    connect(Label16, &LabelButton::clicked, this, &AircraftPageWidget::flyWanted);
    Label17 = MakeButton("EXIT", this, PxRect(13470, 9270, 1275, 1365), DesignColour(0x00000080),
                         Qt::white, 24);
    Label17->setObjectName("Label17");
    connect(Label17, &LabelButton::clicked, this, &AircraftPageWidget::exitWanted);

    Label19 = new QLabel("Currently selecting", this);
    Label19->setObjectName("Label19");
    Label19->setGeometry(kColumnLeft, 56, kColumnWidth, 18);
    Label20 = new QLabel(this);
    Label20->setObjectName("Label20");
    Label20->setGeometry(kColumnLeft, 74, kColumnWidth, 26);
    Label20->setFrameStyle(QFrame::Box | QFrame::Plain);
    Label20->setFont(SansSerif(12, true));
    Label20->setAlignment(Qt::AlignCenter);

    Label9 = new QLabel(this);
    Label9->setObjectName("Label9");
    // Room for the 18 lines and a few long names wrapped onto a second line.
    Label9->setGeometry(kColumnLeft, 100, kColumnWidth, 272);
    Label9->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label9->setWordWrap(true);
    QFont summary = font();
    summary.setPixelSize(11);
    Label9->setFont(summary);

    Frame5 = new QGroupBox("Nation", this);
    Frame5->setObjectName("Frame5");
    Frame5->setGeometry(kColumnLeft, 372, kColumnWidth, 40);
    auto* nations = new QHBoxLayout(Frame5);
    nations->setContentsMargins(6, 2, 6, 2);
    for (int k = 0; k < 3; ++k) {
        PNat[k] = new QRadioButton(QString::fromUtf8(mission::kNationCaptions[k].data(),
                                                     mission::kNationCaptions[k].size()),
                                   Frame5);
        PNat[k]->setObjectName(QString("PNat_%1").arg(k));
        nations->addWidget(PNat[k]);
        connect(PNat[k], &QRadioButton::clicked, this,
                [this, k] { updateUi(page_.nationClicked(k)); });
    }

    Check1 = new QCheckBox("Groundstart", this);
    Check1->setObjectName("Check1");
    Check1->setGeometry(kColumnLeft, 413, kColumnWidth, 20);
    connect(Check1, &QCheckBox::toggled, this, [this](bool ticked) {
        session_.setGroundStart(ticked);
        updateUi({.aircraftCells = kAllAircraftCells, .summary = true});
    });

    Label23 = new LabelButton("Mission description", this);
    Label23->setObjectName("Label23");
    Label23->setGeometry(kColumnLeft, 433, kColumnWidth, 17);
    Label23->setCursor(Qt::PointingHandCursor);
    connect(Label23, &LabelButton::clicked, this, [this] {
        auto shown = session_.showLastMission();
        if (!shown) {
            status->setText(QString::fromStdString(shown.error().describe()));
            return;
        }
        updateUi(*shown);
    });
    Text2 = new QLineEdit(this);
    Text2->setObjectName("Text2");
    Text2->setGeometry(kColumnLeft, 450, kColumnWidth, 22);
    Text2->setMaxLength(static_cast<int>(mission::kTitleBytes));
    Text2->setText(QString::fromStdString(session_.mission().selections.title));
    connect(Text2, &QLineEdit::textChanged, this, [this](const QString& text) {
        session_.setTitle(text.toStdString());
        updateUi({.aircraftCells = kAllAircraftCells, .summary = true});
    });

    Label27 = MakeButton("Make *.msn mission", this, QRect(kColumnLeft, 476, kColumnWidth, 32),
                         teal, Qt::black, 12);
    Label27->setObjectName("Label27");
    connect(Label27, &LabelButton::clicked, this, [this] {
        MissionWrite outcome = session_.MakeMission();
        status->setText(QString::fromStdString(outcome.status));
    });

    // Label22 sits in a box that scrolls once the report is longer than the
    // room between it and "EXIT", so the report covers no other control.
    Label22Box = new QScrollArea(this);
    Label22Box->setObjectName("Label22Box");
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
    Text3->setText(QString::fromStdString(session_.mission().selections.fileName));
    connect(Text3, &QLineEdit::textChanged, this,
            [this](const QString& text) { session_.setFileName(text.toStdString()); });

    status = new QLabel(this);
    status->setObjectName("status");
    status->setGeometry(kColumnLeft, 620, 110, 100);
    status->setWordWrap(true);
    status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = font();
    small.setPixelSize(11);
    status->setFont(small);
    status->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void AircraftPageWidget::showPicture() {
    std::optional<int> entry = page_.picture();
    if (!entry)
        return;
    Image2->setPicture(pictures_.get(session_.picturePath(*entry), Image2->size()));
}

void AircraftPageWidget::showLabel22() {
    const std::string& caption = page_.report();
    bool report = caption.find('\r') != std::string::npos;
    Label22->setText(CaptionText(caption).trimmed());
    Label22Box->setFrameStyle(report ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    Label22Box->setVerticalScrollBarPolicy(report ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // At its place (782, 512): one line for the caption, the room down to
    // the file-name box above "EXIT" for a report.
    constexpr int kTop = 512;
    constexpr int kReportHeight = 80;
    int height = report ? kReportHeight : 18;
    Label22Box->setGeometry(kColumnLeft, kTop, kColumnWidth, height);
    Label22Box->verticalScrollBar()->setValue(0);
    Text3->setGeometry(kColumnLeft, kTop + height + 2, kColumnWidth, 22);
}

void AircraftPageWidget::updateUi(const PageChanges& changes) {
    for (int i = 0; i < 32; ++i) {
        if ((changes.aircraftCells >> i) & 1u) {
            Label18[i]->setText(CaptionText(page_.aircraftCellCaption(i)));
            Label18[i]->setVisible(page_.aircraftCellVisible(i));
        }
    }
    for (int r = 0; r < 11; ++r) {
        if ((changes.optionCells >> r) & 1u) {
            Label21[r]->setText(CaptionText(page_.optionCellCaption(r)));
            Label21[r]->setVisible(page_.optionCellVisible(r));
        }
    }
    if (changes.heading) {
        Label20->setText(QString::fromStdString(page_.heading()));
        Label20->setVisible(page_.headingVisible());
    }
    if (changes.picture)
        showPicture();
    if (changes.summary)
        Label9->setText(CaptionText(page_.summary()));
    if (changes.nation) {
        int nation = page_.nation();
        for (int k = 0; k < 3; ++k) {
            QSignalBlocker block(PNat[k]);
            PNat[k]->setChecked(k == nation);
        }
    }
    if (changes.report)
        showLabel22();
}

}  // namespace sortie::app
