#include "app/widgets/map_page_widget.h"

#include <QAction>
#include <QCompleter>
#include <QHeaderView>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <cmath>

#include "app/widgets/about_box.h"
#include "app/widgets/accessible_names.h"
#include "app/widgets/cell_picture_delegate.h"
#include "app/widgets/core_text.h"
#include "app/widgets/file_text.h"
#include "app/widgets/form_units.h"
#include "app/widgets/found_targets.h"
#include "app/widgets/messages.h"
#include "app/widgets/page_style.h"
#include "app/widgets/path_text.h"
#include "map/route.h"
#include "map/world.h"
#include "mission/mission_selections.h"

namespace sortie::app {

namespace {

// The page's places, in pixels.
constexpr QSize kPageSize(993, 687);                        // Frame4
constexpr QRect kNewMapButtonPlace(16, 6, 130, 31);         // Label4
constexpr QRect kAircraftPageButtonPlace(154, 6, 110, 31);  // Label13
constexpr QRect kFlyButtonPlace(828, 6, 41, 31);            // Label14
constexpr QRect kEndButtonPlace(932, 6, 51, 31);            // Label15
constexpr QRect kAboutButtonPlace(890, 6, 31, 31);          // "?"
constexpr QRect kPointedCaptionPlace(270, 12, 120, 20);     // Label7
constexpr QRect kPointedNamePlace(392, 10, 330, 24);        // Label6
constexpr QPoint kMapPicturePlace(16, 44);                  // Picture1, 960 x 480
// Targo(k) and Label2(k) beside it, one row each.
constexpr QRect kPickModePlace(16, 527, 170, 20);
constexpr QPoint kPlaceNamePlace(190, 527);
constexpr int kPickRowStep = 21;
constexpr QRect kSearchPlace(16, 570, 600, 22);          // targetSearch
constexpr QRect kTargetGridPlace(16, 596, 600, 86);      // Tg
constexpr QRect kAirfieldGridPlace(624, 534, 354, 148);  // ADat

// In the format the screen shows, converted once from the picture's bytes.
QPixmap FromPicture(const map::Picture& picture) {
    const QImage image(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                       QImage::Format_RGB888);
    return QPixmap::fromImage(image.convertToFormat(QImage::Format_RGB32));
}

// "Arial Black" where the system has it, else a heavy sans-serif.
QFont FloatingNameFont(int points) {
    QFont font("Arial Black");
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Black);
    font.setPointSize(points);
    return font;
}

// Qt sends the DescriptionChanged event of the accessibility interface
// itself: set only when the text differs, so that a screen reader hears
// each change once.
void Describe(QWidget* widget, const QString& description) {
    if (widget->accessibleDescription() != description)
        widget->setAccessibleDescription(description);
}

// Gives the view its model.
void SetUpGrid(QTableView* view, GridModel* model, const gamedata::Grid& grid) {
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control rather than walking its cells.
    view->setTabKeyNavigation(false);
    // Rows of one fixed height: the view finds a row's place without asking
    // the model, whatever the number of rows. Set before the rows come, so
    // that no row is resized one by one.
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(18);
    view->setModel(model);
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

QSize MapPageWidget::pageSize() {
    return kPageSize;
}

MapPageWidget::MapPageWidget(Session& session, const Commands& commands, QWidget* parent)
    : QWidget(parent),
      session_(session),
      page_(session.mapPage()),
      targets_(session.data().targets),
      airfields_(session.data().airfields) {
    initializeUi(commands);
}

void MapPageWidget::initializeUi(const Commands& commands) {
    setObjectName("Frame4");
    resize(kPageSize);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, DesignColour(0x00C0C000));
    setPalette(p);

    const QColor teal = DesignColour(0x00C0C000).darker(115);
    // The buttons' tooltips name their commands' keys.
    newMapButton =
        MakeButton(tr("Make a new map"), this, kNewMapButtonPlace, teal, Qt::black, 9.75);
    newMapButton->setObjectName("Label4");
    newMapButton->setToolTip(
        WithKeys(tr("Draws the terrain map anew from the game's files."), commands.newMap));
    newMapButton->setAction(commands.newMap);
    aircraftPageButton =
        MakeButton(tr("Aircraft Page"), this, kAircraftPageButtonPlace, teal, Qt::black, 9.75);
    aircraftPageButton->setObjectName("Label13");
    aircraftPageButton->setToolTip(WithKeys(tr("Shows the aircraft page."), commands.otherPage));
    aircraftPageButton->setAction(commands.otherPage);
    flyButton =
        MakeButton(tr("FLY!"), this, kFlyButtonPlace, DesignColour(0x00C0C000), Qt::black, 9.75);
    flyButton->setObjectName("Label14");
    flyButton->setToolTip(
        WithKeys(tr("Starts the game, eaw.exe in the game folder."), commands.fly));
    flyButton->setAction(commands.fly);
    aboutButton = MakeAboutButton(this, kAboutButtonPlace, teal, commands.about);
    endButton =
        MakeButton(tr("END"), this, kEndButtonPlace, DesignColour(0x00000080), Qt::white, 9.75);
    endButton->setObjectName("Label15");
    endButton->setToolTip(WithKeys(tr("Ends the program."), commands.exit));
    endButton->setAction(commands.exit);

    pointedCaption = new QLabel(tr("The mouse is over"), this);
    pointedCaption->setObjectName("Label7");
    pointedCaption->setGeometry(kPointedCaptionPlace);
    pointedName = new ShapedLabel(this);
    pointedName->setObjectName("Label6");
    // Of a fixed size, and filling its own ground in the page's colour: a
    // new name repaints the label alone, neither the page beneath it nor
    // asks the page for a new layout.
    pointedName->move(kPointedNamePlace.topLeft());
    pointedName->setFixedSize(kPointedNamePlace.size());
    pointedName->setFrameStyle(QFrame::Box | QFrame::Plain);
    pointedName->setAutoFillBackground(true);

    mapPicture = new MapPicture(this);
    mapPicture->setObjectName("Picture1");
    mapPicture->setToolTip(
        tr("Click: the target under the pointer becomes the target or the home base, as chosen "
           "below."));
    mapPicture->move(kMapPicturePlace);
    mapPicture->setFixedSize(map::world::kPictureWidth, map::world::kPictureHeight);
    connect(mapPicture, &MapPicture::moved, this,
            [this](float x, float y) { updateUi(page_.pointerMoved(x, y)); });
    connect(mapPicture, &MapPicture::left, this, [this] { updateUi(page_.pointerLeft()); });
    connect(mapPicture, &MapPicture::clicked, this, &MapPageWidget::pickCurrentRow);
    // Its tooltip is only for where no name floats beside the pointer.
    mapPicture->installEventFilter(this);

    floatingName = new ShapedLabel(mapPicture);
    floatingName->setObjectName("Label10");
    floatingName->setAttribute(Qt::WA_TransparentForMouseEvents);
    floatingName->setFont(FloatingNameFont(page_.pointerLabelFontSize()));
    floatingNameFontSize_ = page_.pointerLabelFontSize();
    floatingName->hide();

    // The route's ends: small names that let the clicks through to the map.
    for (QLabel** end : {&routeHome, &routeTarget}) {
        *end = new QLabel(mapPicture);
        (*end)->setAttribute(Qt::WA_TransparentForMouseEvents);
        SetColours(*end, QColor(0, 0, 0, 150), Qt::white);
        (*end)->setContentsMargins(2, 0, 2, 0);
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
        pickModes[k] = new QRadioButton(modes[k], this);
        pickModes[k]->setObjectName(QString("Targo_%1").arg(k));
        pickModes[k]->setToolTip(k == 0 ? tr("A click on the map picks the mission's target.")
                                        : tr("A click on the map picks the home base."));
        pickModes[k]->setGeometry(kPickModePlace.translated(0, kPickRowStep * k));
        connect(pickModes[k], &QRadioButton::clicked, this,
                [this, k] { updateUi(session_.selectPickMode(k)); });
        placeNames[k] = new QLabel(this);
        placeNames[k]->setObjectName(QString("Label2_%1").arg(k));
        placeNames[k]->move(kPlaceNamePlace + QPoint(0, kPickRowStep * k));
        placeNames[k]->setFrameStyle(QFrame::Box | QFrame::Plain);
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
    targetSearch->setGeometry(kSearchPlace);
    targetSearch->installEventFilter(this);
    connect(targetSearch, &QLineEdit::textChanged, this, [this](const QString& text) {
        const bool started = page_.search().empty() && !text.isEmpty();
        updateUi(page_.setSearch(text.toStdString()));
        // The names are the last column: a search brings them into sight.
        if (started)
            targetGrid->horizontalScrollBar()->setValue(
                targetGrid->horizontalScrollBar()->maximum());
    });
    connect(targetSearch, &QLineEdit::returnPressed, this, &MapPageWidget::pickEnteredRow);
    makeSearchList();

    targetGrid = new TargetGrid(this);
    targetGrid->setObjectName("Tg");
    targetGrid->setToolTip(
        tr("A click on a target, or Enter on the current one, picks it as a click on the map "
           "would."));
    targetGrid->setGeometry(kTargetGridPlace);
    connect(targetGrid, &TargetGrid::entered, this, &MapPageWidget::pickEnteredRow);
    connect(targetGrid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            updateUi(page_.setCurrentRow(targets_.gridRow(index.row())));
            pickCurrentRow();
        }
    });
    // Over the view, not in its viewport, whose children scroll with the rows.
    noMatch = new QLabel(targetGrid);
    noMatch->setObjectName("noMatch");
    noMatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    noMatch->hide();
    // Named by its text once a search finds nothing.
    noMatch->setAccessibleName(tr("No target found"));
    airfieldGrid = new QTableView(this);
    airfieldGrid->setObjectName("ADat");
    airfieldGrid->setGeometry(kAirfieldGridPlace);

    setUpKeyboard();
    showPicks();
    updateUi({.labels = true, .pointerLabelPlace = true, .currentRow = true, .pickMode = true});
}

void MapPageWidget::buildTables() {
    if (tablesBuilt_)
        return;
    tablesBuilt_ = true;
    // Its icon is looked up in the desktop's theme, which under X takes
    // longer than the rest of the page: not before the first frame.
    targetSearch->setClearButtonEnabled(true);
    SetUpGrid(targetGrid, &targets_, session_.data().targets);
    fitTargetColumns();
    connect(
        targetGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            if (!current.isValid())
                return;
            const int row = targets_.gridRow(current.row());
            updateUi(targetGrid->keyMoving() ? page_.keyMovedTo(row) : page_.setCurrentRow(row));
        });
    SetUpGrid(airfieldGrid, &airfields_, session_.data().airfields);
    showCurrentRow();
}

void MapPageWidget::setUpKeyboard() {
    // Top to bottom, left to right. The map is for the pointer: the
    // keyboard names and picks its targets through the target table.
    const QList<QWidget*> order = {newMapButton, aircraftPageButton, flyButton,    aboutButton,
                                   endButton,    pickModes[0],       pickModes[1], targetSearch,
                                   targetGrid,   airfieldGrid};
    for (qsizetype k = 1; k < order.size(); ++k)
        QWidget::setTabOrder(order[k - 1], order[k]);

    // A label-button's description is its tooltip as it is at the time, with
    // the key the main window adds to it.
    for (QWidget* shown : std::initializer_list<QWidget*>{
             newMapButton, aircraftPageButton, flyButton, aboutButton, endButton, pointedCaption})
        NameByText(shown);
    NameByCaption(pointedName, pointedCaption->text());
    mapPicture->setAccessibleName(tr("Target map"));
    floatingName->setAccessibleName(tr("Name beside the pointer"));
    routeHome->setAccessibleName(tr("Home base on the map"));
    routeTarget->setAccessibleName(tr("Mission target on the map"));
    for (int k = 0; k < 2; ++k) {
        NameByText(pickModes[k]);
        pickModes[k]->setAccessibleDescription(pickModes[k]->toolTip());
        NameByCaption(placeNames[k], pickModes[k]->text());
    }
    NameByCaption(routeBearing, tr("Bearing"));
    targetSearch->setAccessibleName(tr("Find a target"));
    targetSearch->setAccessibleDescription(targetSearch->toolTip());
    targetGrid->setAccessibleName(tr("Targets"));
    targetGrid->setAccessibleDescription(
        tr("Every target of the game, one a row, the name last. Moving the current row names "
           "its target on the map; Enter picks it as a click on the map would."));
    airfieldGrid->setAccessibleName(tr("Airfields"));
    airfieldGrid->setAccessibleDescription(tr("Every airfield of the game, one a row."));
}

void MapPageWidget::describeShown() {
    // What the map names, under the pointer or on the keyboard's row.
    Describe(mapPicture, pointedName->text());
    Describe(pointedName, pointedName->text());
    for (int k = 0; k < 2; ++k)
        Describe(placeNames[k], placeNames[k]->text());
    Describe(routeBearing, routeBearing->text());
}

bool MapPageWidget::TerrainReadable(Session& session) {
    if (session.builtTerrain())
        return true;
    QImageReader reader(PathText(session.terrainMapPath()));
    return reader.canRead() && reader.size().isValid();
}

bool MapPageWidget::showTerrain() {
    if (!isVisible()) {
        // The start-up shows the aircraft page alone: the header says whether
        // the picture can be read, its pixels wait for this page.
        if (!TerrainReadable(session_))
            return false;
        waitForTerrain();
        return true;
    }
    return loadTerrain();
}

bool MapPageWidget::loadTerrain() {
    terrainWaits_ = false;
    QPixmap terrain;
    if (const auto& built = session_.builtTerrain()) {
        terrain = FromPicture(*built);
    } else {
        terrain.load(PathText(session_.terrainMapPath()));
    }
    if (terrain.isNull())
        return false;
    // The markers are drawn for the size shown, not the file's.
    mapPicture->setPicture(terrain, page_.MarkerOverlay());
    return true;
}

bool MapPageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mapPicture && event->type() == QEvent::ToolTip && floatingName->isVisible()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    if (watched == targetSearch && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        targetSearch->clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void MapPageWidget::fitTargetColumns() {
    // The record number and the name are what a player reads: the number
    // whole, the name as long as the longest while the table has the room.
    const QFontMetrics metrics(targetGrid->font());
    constexpr int kPadding = 12;
    targetGrid->setColumnWidth(0, metrics.horizontalAdvance("65535") + kPadding);
    // Measured are only the names longest in characters, however many there
    // are: kept in a short list, longest first, without a copy of them all.
    constexpr std::size_t kMeasured = 16;
    std::array<std::string_view, kMeasured> names{};
    std::size_t kept = 0;
    for (const MapTarget& target : page_.targets()) {
        const std::string_view name = target.name;
        if (kept == kMeasured && name.size() <= names[kMeasured - 1].size())
            continue;
        std::size_t at = kept < kMeasured ? kept++ : kMeasured - 1;
        for (; at > 0 && names[at - 1].size() < name.size(); --at)
            names[at] = names[at - 1];
        names[at] = name;
    }
    int longest = 0;
    for (std::size_t k = 0; k < kept; ++k)
        longest = std::max(longest, metrics.horizontalAdvance(QString::fromUtf8(
                                        names[k].data(), static_cast<qsizetype>(names[k].size()))));
    const int name = targets_.columnCount() - 1;
    // The viewport is laid out only once shown: its room beside the scroll bar.
    const int room = targetGrid->width() - 2 * targetGrid->frameWidth() -
                     targetGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) -
                     targetGrid->columnWidth(0);
    targetGrid->setColumnWidth(
        name, std::max(targetGrid->columnWidth(name), std::min(room, longest + kPadding)));
}

namespace {

// The completer makes its list as tall as its rows and a frame of three
// pixels a side; the list's frame is thinner, which showed a slice of the
// row after the last. Only whole rows, with the list's edge at the box as
// the completer placed it: below the box or, with no room there, above it.
void ShowWholeRows(QAbstractItemView* list, const QWidget* box) {
    const int row = list->sizeHintForRow(0);
    if (row <= 0)
        return;
    const QScrollBar* across = list->horizontalScrollBar();
    const int edges =
        2 * list->frameWidth() + (across && across->isVisible() ? across->sizeHint().height() : 0);
    QRect place = list->geometry();
    const int height = std::max(1, (place.height() - edges) / row) * row + edges;
    if (height == place.height())
        return;
    if (place.bottom() < box->mapToGlobal(QPoint(0, 0)).y())
        place.setTop(place.bottom() + 1 - height);
    else
        place.setHeight(height);
    list->setGeometry(place);
}

}  // namespace

void MapPageWidget::makeSearchList() {
    // The list's keys are the completer's: the arrows move in it while the
    // box keeps the typing, Enter or a click picks, Escape closes it. It is
    // set on the box without being its completer, so a pick leaves the text
    // as typed.
    found_ = new FoundTargets(page_, this);
    searchList_ = new QCompleter(found_, this);
    searchList_->setWidget(targetSearch);
    searchList_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    searchList_->setMaxVisibleItems(8);
    QAbstractItemView* list = searchList_->popup();
    list->setObjectName("searchList");
    list->setAccessibleName(tr("Targets found"));
    connect(searchList_, qOverload<const QModelIndex&>(&QCompleter::highlighted), this,
            [this](const QModelIndex& index) {
                if (index.isValid())
                    updateUi(page_.keyMovedTo(found_->pageRow(index.row())));
            });
    connect(searchList_, qOverload<const QModelIndex&>(&QCompleter::activated), this,
            [this](const QModelIndex& index) {
                if (!index.isValid())
                    return;
                // As Enter on a row of the table picks it.
                updateUi(page_.setCurrentRow(found_->pageRow(index.row())));
                pickCurrentRow();
            });
}

QAbstractItemView* MapPageWidget::searchList() const {
    return searchList_->popup();
}

void MapPageWidget::showSearchList() {
    found_->showRows(page_.searching() ? page_.matchingRows() : std::vector<int>{});
    if (found_->rowCount() == 0 || !targetSearch->hasFocus()) {
        searchList_->popup()->hide();
        return;
    }
    // Below the box, as wide as it, and no row current until the keys choose one.
    searchList_->complete(QRect(0, 0, targetSearch->width(), targetSearch->height()));
    ShowWholeRows(searchList_->popup(), targetSearch);
    searchList_->popup()->setCurrentIndex({});
}

void MapPageWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    buildTables();
    // A picture whose header read well at start-up but whose pixels do not
    // now (changed or cut meanwhile) is said, not shown as an empty map.
    if (terrainWaits_ && !loadTerrain()) {
        ShowMessage(this, tr("Target map"),
                    tr("%1 could not be read: \"Make a new map\" draws it anew")
                        .arg(PathText(session_.terrainMapPath())));
    }
    // The other page may have changed the picks while this one was hidden.
    showPicks();
}

void MapPageWidget::pickCurrentRow() {
    if (session_.pickOnMap()) {
        showPicks();
        updateUi({.pickMode = true});
        emit missionChanged();
    }
}

void MapPageWidget::pickEnteredRow() {
    // Enter on a row of the list below the search picks that row, once.
    if (searchList_->popup()->isVisible() && searchList_->popup()->currentIndex().isValid())
        return;
    if (const int row = page_.searchPickRow(); row > 0) {
        updateUi(page_.setCurrentRow(row));
        pickCurrentRow();
    }
}

void MapPageWidget::makeNewMap() {
    QString kept = newMapButton->text();
    newMapButton->setText(tr("..building.."));
    newMapButton->repaint();
    auto built = session_.makeNewMap();
    if (built) {
        showTerrain();
        updateUi({.labels = true, .pointerLabelPlace = true, .currentRow = true, .pickMode = true});
    } else {
        ShowMessage(this, tr("Make a new map"),
                    tr("The map was not rebuilt: %1").arg(CoreText(built.error().said())));
    }
    newMapButton->setText(kept);
}

void MapPageWidget::showPicks() {
    const auto& s = session_.mission().selections;
    // A start-up pick past the end of targets.dat names nothing: said as
    // missing, in red, until one is picked.
    const std::optional<mission::MissingPick> missing = session_.missingPick();
    for (int k = 0; k < 2; ++k) {
        const auto kind =
            k == 0 ? mission::MissingPick::Kind::Target : mission::MissingPick::Kind::HomeBase;
        const bool isMissing = missing && missing->kind == kind;
        placeNames[k]->setText(isMissing ? tr("missing (%1)").arg(s.places[k])
                                         : FileText(s.placeNames[k]));
        SetColours(placeNames[k], {}, isMissing ? QColor(0xC0, 0, 0) : Qt::black);
        placeNames[k]->adjustSize();
    }
    showRoute();
}

void MapPageWidget::showRoute() {
    const std::optional<MapRoute> route =
        page_.route(session_.mission().selections, mapPicture->width(), mapPicture->height());
    routeBearing->setText(route && route->bearing ? tr("Bearing %1\u00B0")
                                                        .arg(QString::fromStdString(
                                                            map::BearingDigits(*route->bearing)))
                                                  : QString());
    routeBearing->adjustSize();
    describeShown();
    routeBearing->move(placeNames[0]->geometry().right() + 12,
                       placeNames[0]->y() + (placeNames[0]->height() - routeBearing->height()) / 2);
    if (!route) {
        mapPicture->setRoute(std::nullopt);
        routeHome->hide();
        routeTarget->hide();
        return;
    }
    mapPicture->setRoute(QLineF(route->home.x, route->home.y, route->target.x, route->target.y));
    struct End {
        QLabel* label;
        const std::string& name;
        map::PixelPoint at;
        map::PixelPoint other;
    };
    const double gap = map::world::PixelLength(map::kMarkerRadius, mapPicture->width()) + 2;
    for (const End& end : {End{routeHome, route->homeName, route->home, route->target},
                           End{routeTarget, route->targetName, route->target, route->home}}) {
        // Short: a long name is cut with an ellipsis.
        end.label->setText(
            end.label->fontMetrics().elidedText(FileText(end.name), Qt::ElideRight, 160));
        end.label->adjustSize();
        Describe(end.label, end.label->text());
        const map::PixelPoint place =
            map::RouteLabelPlace(end.at, end.other, end.label->width(), end.label->height(),
                                 mapPicture->width(), mapPicture->height(), gap);
        end.label->move(static_cast<int>(std::lround(place.x)),
                        static_cast<int>(std::lround(place.y)));
        end.label->setVisible(!end.name.empty());
    }
    // The floating name of the hover stays on top.
    floatingName->raise();
}

void MapPageWidget::showSearch() {
    if (page_.searching()) {
        targets_.showRows(page_.matchingRows());
    } else {
        targets_.showRows(std::nullopt);
    }
    const bool none = page_.noMatch();
    noMatch->setText(CoreText(page_.noMatchText()));
    if (!noMatch->text().isEmpty())
        NameByText(noMatch);
    noMatch->adjustSize();
    noMatch->move(targetGrid->viewport()->geometry().topLeft() + QPoint(6, 4));
    noMatch->setVisible(none);
    noMatch->raise();
    showSearchList();
    mapPicture->setMarkers(page_.MarkerOverlay(mapPicture->width(), mapPicture->height()));
}

void MapPageWidget::showCurrentRow() {
    // The view hears of the change and repaints the row left and the row
    // taken; its echo to the page model is the row it already has.
    // A row that the search hides is current for the map but shown nowhere.
    if (!tablesBuilt_)
        return;  // the tables show it when they are built
    const int row = targets_.viewRow(page_.currentRow());
    QItemSelectionModel* selection = targetGrid->selectionModel();
    if (row < 0) {
        selection->clear();
        return;
    }
    if (targetGrid->currentIndex().row() == row) {
        // The view went there itself, on a click or a key: it selects the
        // row and scrolls as it does, and a click on a row partly in sight
        // is not moved away from under the pointer before its release.
        return;
    }
    const QModelIndex index = targets_.index(row, std::max(0, targetGrid->columnAt(0)));
    // Only a row out of sight scrolls the view. The rows left and taken are
    // then the most of what is in sight: the whole is painted anew once,
    // without repainting the two rows first nor moving the rows kept within
    // the window's picture.
    const QRect place = targetGrid->visualRect(index);
    const bool scrolls = place.top() < 0 || place.bottom() >= targetGrid->viewport()->height();
    if (scrolls)
        targetGrid->viewport()->setUpdatesEnabled(false);
    // The view would scroll to the new current cell itself, the column at
    // its left edge brought whole into sight too: the scroll bars stay while
    // the row is in view.
    targetGrid->setAutoScroll(false);
    selection->setCurrentIndex(index,
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    targetGrid->setAutoScroll(true);
    if (scrolls) {
        targetGrid->scrollTo(index);
        targetGrid->viewport()->setUpdatesEnabled(true);
    }
}

void MapPageWidget::updateUi(const MapPageChanges& changes) {
    if (changes.labels) {
        pointedName->setShapedText(FileText(page_.pointedName()));
        if (floatingNameFontSize_ != page_.pointerLabelFontSize()) {
            floatingNameFontSize_ = page_.pointerLabelFontSize();
            floatingName->setFont(FloatingNameFont(floatingNameFontSize_));
        }
        floatingName->setShapedText(FileText(page_.pointerLabel()));
        // Its size is its shaped text's (adjustSize would ask the same of it,
        // and more).
        floatingName->resize(floatingName->sizeHint());
        floatingName->setVisible(!page_.pointerLabel().empty());
        // A tip shown before the pointer reached a target would cover its name.
        if (floatingName->isVisibleTo(mapPicture) && QToolTip::isVisible())
            QToolTip::hideText();
        // The name's width decides on which side of the pointer it fits.
        page_.setPointerLabelWidth(floatingName->width() * static_cast<double>(map::world::kWidth) /
                                   mapPicture->width());
    }
    if (changes.pointerLabelPlace || changes.labels) {
        WorldPoint at = page_.pointerLabelPlace();
        floatingName->move(static_cast<int>(map::world::PixelX(at.x, mapPicture->width())),
                           static_cast<int>(map::world::PixelY(at.y, mapPicture->height())));
    }
    if (changes.labels) {
        describeShown();
    }
    if (changes.search) {
        showSearch();
    } else if (changes.markers) {
        mapPicture->setMarkers(page_.MarkerOverlay(mapPicture->width(), mapPicture->height()));
    }
    if (changes.currentRow || changes.search) {
        showCurrentRow();
    }
    if (changes.pickMode) {
        for (int k = 0; k < 2; ++k) {
            QSignalBlocker block(pickModes[k]);
            pickModes[k]->setChecked(page_.pickMode() == k);
        }
        // Tab stops at one button of the pair, the one last focused: a
        // mode flipped by a pick moves the stop to the button now checked.
        for (int k = 0; k < 2; ++k) {
            const int tab = page_.pickMode() == k ? Qt::TabFocus : 0;
            pickModes[k]->setFocusPolicy(
                static_cast<Qt::FocusPolicy>((pickModes[k]->focusPolicy() & ~Qt::TabFocus) | tab));
        }
    }
}

}  // namespace sortie::app
