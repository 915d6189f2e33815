#include "app/widgets/map_page_widget.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "app/widgets/core_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/main_window.h"
#include "app/widgets/path_text.h"
#include "map/route.h"
#include "map/world.h"

namespace sortie::app {

namespace {

QPixmap FromPicture(const map::Picture& picture) {
    QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                 QImage::Format_RGB888);
    return QPixmap::fromImage(image.copy());
}

// "Arial Black" where the system has it, else a heavy sans-serif.
QFont FloatingNameFont(int points) {
    QFont font("Arial Black");
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setPointSize(points);
    return font;
}

// Return or Enter, also from the keypad, without a modifier.
bool IsEnter(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Qt sends the DescriptionChanged event of the accessibility interface
// itself: set only when the text differs, so that a screen reader hears
// each change once.
void Describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

// After the view has its model.
void SetUpGrid(QTableView* view, const gamedata::Grid& grid) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control rather than walking its cells.
    view->setTabKeyNavigation(false);
    // Rows of one fixed height: the view finds a row's place without asking
    // the model, whatever the number of rows.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(18);
    QFont small = view->font();
    small.setPixelSize(11);
    view->setFont(small);
    view->setItemDelegate(new CellPictureDelegate(view));
    // The header marks no selected section, so it needs no word of the
    // selection: told of each row taken, it repaints every section.
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setSelectionModel(
        new QItemSelectionModel(view->model(), view->horizontalHeader()));
    for (int c = 0; c < grid.columns(); ++c) {
        if (grid.columnWidth(c) > 0)
            view->setColumnWidth(c, Px(grid.columnWidth(c)));
    }
}

}  // namespace

bool TargetGrid::event(QEvent* event) {
    // Enter belongs to the table while it has the focus, whatever shortcut
    // the window holds for it.
    if (event->type() == QEvent::ShortcutOverride && IsEnter(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTableView::event(event);
}

void TargetGrid::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event)) {
        event->accept();
        emit entered();
        return;
    }
    const QScopedValueRollback moving(keyMoving_, true);
    QTableView::keyPressEvent(event);
}

QModelIndex TargetGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // Home and End go to the first and the last row, as in a list: the rows
    // are what the table is for. The column stays, and the names with it.
    if ((action == MoveHome || action == MoveEnd) && model()) {
        const int rows = model()->rowCount(rootIndex());
        if (rows == 0)
            return {};
        const int column =
            currentIndex().isValid() ? currentIndex().column() : std::max(0, columnAt(0));
        return model()->index(action == MoveHome ? 0 : rows - 1, column, rootIndex());
    }
    return QTableView::moveCursor(action, modifiers);
}

MapPicture::MapPicture(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::CrossCursor);
}

void MapPicture::setPicture(const QPixmap& terrain, const map::Picture& markers) {
    // A MyWorld.bmp of another size is shown in the map's own place, so that
    // it covers no other control and every target stays in reach.
    const QSize place(map::world::kPictureWidth, map::world::kPictureHeight);
    terrain_ = terrain.size() == place
                   ? terrain
                   : terrain.scaled(place, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    setFixedSize(place);
    setMarkers(markers);
}

void MapPicture::setMarkers(const map::Picture& markers) {
    shown_ = terrain_;
    if (markers.channels == 4 && markers.width == shown_.width() &&
        markers.height == shown_.height()) {
        // The core's overlay as it is: its bytes are red, green, blue, alpha.
        const QImage overlay(markers.rgb.data(), markers.width, markers.height, markers.width * 4,
                             QImage::Format_RGBA8888);
        QPainter painter(&shown_);
        painter.drawImage(0, 0, overlay);
    }
    drawRoute();
}

void MapPicture::setRoute(std::optional<QLineF> line) {
    if (route_ == line) {
        return;
    }
    route_ = line;
    drawRoute();
}

void MapPicture::drawRoute() {
    painted_ = shown_;
    if (route_ && !painted_.isNull() && route_->length() > 0) {
        QPainter painter(&painted_);
        const map::Rgb c = map::kRouteColour;
        painter.setPen(
            QPen(QColor(c.red, c.green, c.blue), map::kRouteWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(*route_);
    }
    update();
}

void MapPicture::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (painted_.isNull()) {
        painter.fillRect(rect(), QColor(0, 128, 128));
    } else {
        painter.drawPixmap(event->rect(), painted_, event->rect());
    }
}

void MapPicture::mouseMoveEvent(QMouseEvent* event) {
    QPointF at = event->position();
    emit moved(static_cast<float>(map::world::WorldX(at.x(), width())),
               static_cast<float>(map::world::WorldZ(at.y(), height())));
}

void MapPicture::mousePressEvent(QMouseEvent* event) {
    // Qt hands the second press of a double-click here too: a double-click
    // is one pick, not a target and then a home base at the same place.
    pressed_ = event->button() == Qt::LeftButton && event->type() != QEvent::MouseButtonDblClick;
}

void MapPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        emit clicked();
    }
    pressed_ = false;
}

MapPageWidget::MapPageWidget(Session& session, QWidget* parent)
    : QWidget(parent),
      session_(session),
      page_(session.mapPage()),
      targets_(session.data().targets),
      airfields_(session.data().airfields) {
    initializeUi();
}

void MapPageWidget::initializeUi() {
    setObjectName("Frame4");
    resize(Px(14895), Px(10305));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, DesignColour(0x00C0C000));
    setPalette(p);

    const QColor teal = DesignColour(0x00C0C000).darker(115);
    Label4 = MakeButton(tr("Make a new map"), this, QRect(16, 6, 130, 31), teal, Qt::black, 9.75);
    Label4->setObjectName("Label4");
    Label4->setToolTip(tr("Draws the terrain map anew from the game's files."));
    connect(Label4, &LabelButton::clicked, this, &MapPageWidget::makeNewMap);
    Label13 = MakeButton(tr("Aircraft Page"), this, QRect(154, 6, 110, 31), teal, Qt::black, 9.75);
    Label13->setObjectName("Label13");
    Label13->setToolTip(tr("Shows the aircraft page."));
    connect(Label13, &LabelButton::clicked, this, &MapPageWidget::aircraftPageWanted);
    Label14 = MakeButton(tr("FLY!"), this, PxRect(12420, 90, 615, 465), DesignColour(0x00C0C000),
                         Qt::black, 9.75);
    Label14->setObjectName("Label14");
    Label14->setToolTip(tr("Starts the game, eaw.exe in the game folder."));
    connect(Label14, &LabelButton::clicked, this, &MapPageWidget::flyWanted);
    Label15 = MakeButton(tr("END"), this, PxRect(13980, 90, 765, 465), DesignColour(0x00000080),
                         Qt::white, 9.75);
    Label15->setObjectName("Label15");
    Label15->setToolTip(tr("Ends the program."));
    connect(Label15, &LabelButton::clicked, this, &MapPageWidget::exitWanted);

    Label7 = new QLabel(tr("The mouse is over"), this);
    Label7->setObjectName("Label7");
    Label7->setGeometry(280, 12, 110, 20);
    Label6 = new QLabel(this);
    Label6->setObjectName("Label6");
    Label6->setGeometry(392, 10, 330, 24);
    Label6->setFrameStyle(QFrame::Box | QFrame::Plain);

    Picture1 = new MapPicture(this);
    Picture1->setObjectName("Picture1");
    Picture1->setToolTip(
        tr("Click: the target under the pointer becomes the target or the home base, as chosen "
           "below."));
    Picture1->move(16, 44);
    Picture1->setFixedSize(map::world::kPictureWidth, map::world::kPictureHeight);
    connect(Picture1, &MapPicture::moved, this,
            [this](float x, float y) { updateUi(page_.pointerMoved(x, y)); });
    connect(Picture1, &MapPicture::clicked, this, &MapPageWidget::pickCurrentRow);

    Label10 = new QLabel(Picture1);
    Label10->setObjectName("Label10");
    Label10->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label10->setFont(FloatingNameFont(page_.pointerLabelFontSize()));
    labelFontSize_ = page_.pointerLabelFontSize();
    Label10->hide();

    // The route's ends: small names that let the clicks through to the map.
    for (QLabel** end : {&routeHome, &routeTarget}) {
        *end = new QLabel(Picture1);
        (*end)->setAttribute(Qt::WA_TransparentForMouseEvents);
        (*end)->setStyleSheet(
            "QLabel { color: white; background: rgba(0, 0, 0, 150); "
            "padding: 0px 2px; }");
        QFont small = (*end)->font();
        small.setPixelSize(11);
        small.setBold(true);
        (*end)->setFont(small);
        (*end)->hide();
    }
    routeHome->setObjectName("routeHome");
    routeTarget->setObjectName("routeTarget");

    const QString modes[] = {tr("My Mission Target"), tr("My Home Base")};
    for (int k = 0; k < 2; ++k) {
        Targo[k] = new QRadioButton(modes[k], this);
        Targo[k]->setObjectName(QString("Targo_%1").arg(k));
        Targo[k]->setToolTip(k == 0 ? tr("A click on the map picks the mission's target.")
                                    : tr("A click on the map picks the home base."));
        Targo[k]->setGeometry(16, 527 + 21 * k, 140, 20);
        connect(Targo[k], &QRadioButton::clicked, this, [this, k] {
            updateUi(page_.selectPickMode(k));
            session_.recordPickMode();  // the new mode is a step of the history
        });
        Label2[k] = new QLabel(this);
        Label2[k]->setObjectName(QString("Label2_%1").arg(k));
        Label2[k]->move(160, 527 + 21 * k);
        Label2[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
    }
    routeBearing = new QLabel(this);
    routeBearing->setObjectName("routeBearing");
    routeBearing->setToolTip(tr("The bearing from the home base to the mission target."));

    targetSearch = new QLineEdit(this);
    targetSearch->setObjectName("targetSearch");
    targetSearch->setPlaceholderText(tr("Find a target"));
    targetSearch->setToolTip(
        tr("Shows the targets whose names hold the text; Enter picks the current one as a click on "
           "the map would, Escape shows them all again."));
    targetSearch->setClearButtonEnabled(true);
    targetSearch->setGeometry(16, 570, 600, 22);
    targetSearch->installEventFilter(this);
    connect(targetSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool started = page_.search().empty() && !text.isEmpty();
        updateUi(page_.setSearch(text.toStdString()));
        // The names are the last column: a search brings them into sight.
        if (started)
            Tg->horizontalScrollBar()->setValue(Tg->horizontalScrollBar()->maximum());
    });
    connect(targetSearch, &QLineEdit::returnPressed, this, &MapPageWidget::pickEnteredRow);

    Tg = new TargetGrid(this);
    Tg->setObjectName("Tg");
    Tg->setToolTip(
        tr("A click on a target, or Enter on the current one, picks it as a click on the map "
           "would."));
    Tg->setModel(&targets_);
    SetUpGrid(Tg, session_.data().targets);
    Tg->setGeometry(16, 596, 600, 86);
    connect(Tg->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (!current.isValid())
                    return;
                const int row = targets_.gridRow(current.row());
                updateUi(Tg->keyMoving() ? page_.keyMovedTo(row) : page_.setCurrentRow(row));
            });
    connect(Tg, &TargetGrid::entered, this, &MapPageWidget::pickEnteredRow);
    connect(Tg, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            updateUi(page_.setCurrentRow(targets_.gridRow(index.row())));
            pickCurrentRow();
        }
    });
    // Over the view, not in its viewport, whose children scroll with the rows.
    noMatch = new QLabel(Tg);
    noMatch->setObjectName("noMatch");
    noMatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    noMatch->hide();
    ADat = new QTableView(this);
    ADat->setObjectName("ADat");
    ADat->setModel(&airfields_);
    SetUpGrid(ADat, session_.data().airfields);
    ADat->setGeometry(624, 534, 354, 148);

    setUpKeyboard();
    showPicks();
    updateUi({.labels = true, .pointerLabelPlace = true, .currentRow = true, .pickMode = true});
}

void MapPageWidget::setUpKeyboard() {
    // Top to bottom, left to right. Picture1 is for the pointer: the
    // keyboard names and picks its targets through Tg.
    const QList<QWidget*> order = {Label4,   Label13,      Label14, Label15, Targo[0],
                                   Targo[1], targetSearch, Tg,      ADat};
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);

    // A label-button's description is its tooltip as it is at the time, with
    // the key the main window adds to it.
    Label4->setAccessibleName(tr("Make a new map"));
    Label13->setAccessibleName(tr("Aircraft page"));
    Label14->setAccessibleName(tr("Fly"));
    Label15->setAccessibleName(tr("End"));
    Label7->setAccessibleName(tr("Caption of the named target"));
    Label6->setAccessibleName(tr("Target named"));
    Picture1->setAccessibleName(tr("Target map"));
    Label10->setAccessibleName(tr("Name beside the pointer"));
    routeHome->setAccessibleName(tr("Home base on the map"));
    routeTarget->setAccessibleName(tr("Mission target on the map"));
    for (int k = 0; k < 2; ++k) {
        Targo[k]->setAccessibleName(Targo[k]->text());
        Targo[k]->setAccessibleDescription(Targo[k]->toolTip());
    }
    Label2[0]->setAccessibleName(tr("Mission target"));
    Label2[1]->setAccessibleName(tr("Home base"));
    routeBearing->setAccessibleName(tr("Bearing from the home base to the mission target"));
    targetSearch->setAccessibleName(tr("Find a target"));
    targetSearch->setAccessibleDescription(targetSearch->toolTip());
    Tg->setAccessibleName(tr("Targets"));
    Tg->setAccessibleDescription(
        tr("Every target of the game, one a row, the name last. Moving the current row names "
           "its target on the map; Enter picks it as a click on the map would."));
    noMatch->setAccessibleName(tr("No target found"));
    ADat->setAccessibleName(tr("Airfields"));
    ADat->setAccessibleDescription(tr("Every airfield of the game, one a row."));
}

void MapPageWidget::describeShown() {
    // What the map names, under the pointer or on the keyboard's row.
    Describe(Picture1, Label6->text());
    Describe(Label6, Label6->text());
    for (int k = 0; k < 2; ++k)
        Describe(Label2[k], Label2[k]->text());
    Describe(routeBearing, routeBearing->text());
}

bool MapPageWidget::showTerrain() {
    QPixmap terrain;
    if (const auto& built = session_.builtTerrain()) {
        terrain = FromPicture(*built);
    } else {
        terrain.load(PathText(session_.terrainMapPath()));
    }
    if (terrain.isNull())
        return false;
    // The markers are drawn for the size shown, not the file's.
    Picture1->setPicture(terrain, page_.MarkerOverlay());
    return true;
}

bool MapPageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == targetSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        targetSearch->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MapPageWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The other page may have changed the picks while this one was hidden.
    showPicks();
}

void MapPageWidget::pickCurrentRow() {
    if (session_.mapClicked()) {
        showPicks();
        updateUi({.pickMode = true});
        emit missionChanged();
    }
}

void MapPageWidget::pickEnteredRow() {
    if (const int row = page_.searchPickRow(); row > 0) {
        updateUi(page_.setCurrentRow(row));
        pickCurrentRow();
    }
}

void MapPageWidget::makeNewMap() {
    QString kept = Label4->text();
    Label4->setText(tr("..building.."));
    Label4->repaint();
    auto built = session_.MakeNewMap();
    if (built) {
        showTerrain();
        updateUi({.labels = true, .pointerLabelPlace = true, .currentRow = true, .pickMode = true});
    } else {
        ShowMessage(this, tr("Make a new map"),
                    tr("The map was not rebuilt: %1").arg(CoreText(built.error().said())));
    }
    Label4->setText(kept);
}

void MapPageWidget::showPicks() {
    const auto& s = session_.mission().selections;
    for (int k = 0; k < 2; ++k) {
        Label2[k]->setText(QString::fromStdString(s.placeNames[k]));
        Label2[k]->adjustSize();
    }
    showRoute();
}

void MapPageWidget::showRoute() {
    const std::optional<MapRoute> route =
        page_.route(session_.mission().selections, Picture1->width(), Picture1->height());
    routeBearing->setText(route && route->bearing ? tr("Bearing %1\u00B0")
                                                        .arg(QString::fromStdString(
                                                            map::BearingDigits(*route->bearing)))
                                                  : QString());
    routeBearing->adjustSize();
    describeShown();
    routeBearing->move(Label2[0]->geometry().right() + 12,
                       Label2[0]->y() + (Label2[0]->height() - routeBearing->height()) / 2);
    if (!route) {
        Picture1->setRoute(std::nullopt);
        routeHome->hide();
        routeTarget->hide();
        return;
    }
    Picture1->setRoute(QLineF(route->home.x, route->home.y, route->target.x, route->target.y));
    struct End {
        QLabel* label;
        const std::string& name;
        map::PixelPoint at;
        map::PixelPoint other;
    };
    const double gap = map::world::PixelLength(map::kMarkerRadius, Picture1->width()) + 2;
    for (const End& end : {End{routeHome, route->homeName, route->home, route->target},
                           End{routeTarget, route->targetName, route->target, route->home}}) {
        // Short: a long name is cut with an ellipsis.
        end.label->setText(end.label->fontMetrics().elidedText(QString::fromStdString(end.name),
                                                               Qt::ElideRight, 160));
        end.label->adjustSize();
        const map::PixelPoint place =
            map::RouteLabelPlace(end.at, end.other, end.label->width(), end.label->height(),
                                 Picture1->width(), Picture1->height(), gap);
        end.label->move(static_cast<int>(std::lround(place.x)),
                        static_cast<int>(std::lround(place.y)));
        end.label->setVisible(!end.name.empty());
    }
    // The floating name of the hover stays on top.
    Label10->raise();
}

void MapPageWidget::showSearch() {
    if (page_.searching()) {
        targets_.showRows(page_.matchingRows());
    } else {
        targets_.showRows(std::nullopt);
    }
    const bool none = page_.noMatch();
    noMatch->setText(CoreText(page_.noMatchText()));
    noMatch->adjustSize();
    noMatch->move(Tg->viewport()->geometry().topLeft() + QPoint(6, 4));
    noMatch->setVisible(none);
    noMatch->raise();
    Picture1->setMarkers(page_.MarkerOverlay(Picture1->width(), Picture1->height()));
}

void MapPageWidget::showCurrentRow() {
    // The view hears of the change and repaints the row left and the row
    // taken; its echo to the page model is the row it already has.
    // A row that the search hides is current for the map but shown nowhere.
    const int row = targets_.viewRow(page_.currentRow());
    QItemSelectionModel* selection = Tg->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    if (Tg->currentIndex().row() == row) {
        // The view went there itself, on a click or a key: it selects the
        // row and scrolls as it does, and a click on a row partly in sight
        // is not moved away from under the pointer before its release.
        return;
    }
    const QModelIndex index = targets_.index(row, std::max(0, Tg->columnAt(0)));
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Only a row out of sight scrolls the view.
    const QRect place = Tg->visualRect(index);
    if (place.top() < 0 || place.bottom() >= Tg->viewport()->height()) {
        Tg->scrollTo(index);
    }
}

void MapPageWidget::updateUi(const MapPageChanges& changes) {
    if (changes.labels) {
        Label6->setText(QString::fromStdString(page_.pointedName()));
        Label10->setText(QString::fromStdString(page_.pointerLabel()));
        if (labelFontSize_ != page_.pointerLabelFontSize()) {
            labelFontSize_ = page_.pointerLabelFontSize();
            Label10->setFont(FloatingNameFont(labelFontSize_));
        }
        Label10->adjustSize();
        Label10->setVisible(!page_.pointerLabel().empty());
        // The name's width decides on which side of the pointer it fits.
        page_.setPointerLabelWidth(Label10->width() * static_cast<double>(map::world::kWidth) /
                                   Picture1->width());
    }
    if (changes.pointerLabelPlace || changes.labels) {
        WorldPoint at = page_.pointerLabelPlace();
        Label10->move(static_cast<int>(map::world::PixelX(at.x, Picture1->width())),
                      static_cast<int>(map::world::PixelY(at.y, Picture1->height())));
    }
    if (changes.labels) {
        describeShown();
    }
    if (changes.search) {
        showSearch();
    } else if (changes.markers) {
        Picture1->setMarkers(page_.MarkerOverlay(Picture1->width(), Picture1->height()));
    }
    if (changes.currentRow || changes.search) {
        showCurrentRow();
    }
    if (changes.pickMode) {
        for (int k = 0; k < 2; ++k) {
            QSignalBlocker block(Targo[k]);
            Targo[k]->setChecked(page_.pickMode() == k);
        }
        // Tab stops at one button of the pair, the one last focused: a
        // mode flipped by a pick moves the stop to the button now checked.
        for (int k = 0; k < 2; ++k) {
            const int tab = page_.pickMode() == k ? Qt::TabFocus : 0;
            Targo[k]->setFocusPolicy(
                static_cast<Qt::FocusPolicy>((Targo[k]->focusPolicy() & ~Qt::TabFocus) | tab));
        }
    }
}

}  // namespace sortie::app
