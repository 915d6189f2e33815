#include <QApplication>
#include <QTest>
#include <string>
#include <vector>

#include "app/widgets/file_text.h"
#include "app/widgets/translation.h"
#include "gamedata/string_table.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tools/game_file_builders.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Texts of files that would drive a terminal or turn a label's text around,
// and what the window shows of them.
struct HostileText {
    const char* raw;
    const char* shown;
};
constexpr HostileText kHostileTexts[] = {
    {"\x1b]52;c;aGk=\x07Spitfire", "\\x1b]52;c;aGk=\\x07Spitfire"},  // a clipboard write
    {"\x1b[2J\x1b[HMe 109", "\\x1b[2J\\x1b[HMe 109"},                // a screen clear
    {"Ju 88\x7f", "Ju 88\\x7f"},
    {"\xe2\x80\xaegsm.exe", "\\u202egsm.exe"},  // shown "exe.msg"
    {"Hurri\tcane", "Hurri\tcane"},             // a tab stays
};

TEST(FileTextTest, showsControlsAndOverridesOfFileTextAsEscapes) {
    for (const HostileText& text : kHostileTexts)
        EXPECT_EQ(app::FileText(std::string_view(text.raw)).toStdString(), text.shown) << text.raw;
    EXPECT_EQ(app::FileText(QStringLiteral("two\nlines")), "two\nlines");
}

// Every aircraft name of pnames.str hostile in turn: the cells, the summary
// and the status line show the escapes, never the bytes.
class HostileNamesTest : public WidgetTest {};

TEST_F(HostileNamesTest, labelsAndTheStatusLineShowControlsFromFilesVisibly) {
    auto names = gamedata::ParseStringTable(ReadFile(dir / "pnames.str"), "pnames.str");
    ASSERT_TRUE(names) << names.error().describe();
    tools::StringTableBuilder hostile;
    // The file's text is Windows-1252: its three hostile ones of the table.
    for (std::size_t i = 0; i < names->size(); ++i)
        hostile.add(i < 3 ? std::string(kHostileTexts[i].raw) : (*names)[i]);
    WriteFile(dir / "pnames.str", hostile.bytes());
    ASSERT_TRUE(start()) << failure.toStdString();
    app::AircraftPageWidget* page = window->aircraftPage;

    const QString summary = page->summary->text();
    EXPECT_FALSE(summary.contains(QChar(0x1b)));
    EXPECT_FALSE(summary.contains(QChar(0x7f)));
    for (QLabel* cell : page->aircraftCells) {
        EXPECT_FALSE(cell->text().contains(QChar(0x1b))) << cell->objectName().toStdString();
        EXPECT_FALSE(cell->text().contains(QChar(0x07))) << cell->objectName().toStdString();
    }

    for (const HostileText& text : kHostileTexts) {
        page->statusLine->say(QString::fromUtf8(text.raw), {}, false);
        EXPECT_EQ(page->statusLine->toolTip().toStdString(), text.shown);
        EXPECT_EQ(page->statusLine->text().toStdString(), text.shown);
    }
}

// A damaged MyWorld.bmp that may not be written, as on a read-only game
// folder: the window starts with the map drawn in memory, says once why it
// was not saved, and writes missions as ever.
TEST_F(WidgetTest, aReadOnlyTerrainPictureStillGivesAWindowThatWritesMissions) {
    const std::vector<std::uint8_t> damaged(100, 7);
    WriteFile(dir / "MyWorld.bmp", damaged);
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(start()) << failure.toStdString();
    fs::permissions(dir / "MyWorld.bmp", fs::perms::owner_all);
    app::AircraftPageWidget* page = window->aircraftPage;
    EXPECT_TRUE(page->statusLine->toolTip().contains(
        "is read-only; the map is shown from memory and drawn anew at the next start"))
        << page->statusLine->toolTip().toStdString();
    EXPECT_FALSE(page->statusFailed()) << "a note, not a failure";
    EXPECT_EQ(ReadFile(dir / "MyWorld.bmp"), damaged);
    // The terrain's pixels are taken on the map page's first show.
    window->showMapPage();
    EXPECT_FALSE(window->mapPage->mapPicture->picture().isNull()) << "the map from memory";
    window->showAircraftPage();

    page->makeMission();
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "MyNewMission.msn"));
    EXPECT_FALSE(page->statusFailed()) << page->statusLine->toolTip().toStdString();
}

// A targets.dat of 10 records: the start-up target 127 and home base 95 are
// none of them.
class MissingPickTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        tools::TargetsBuilder ten;
        for (int k = 0; k < 10; ++k)
            ten.add(k * 262144, -400000000, static_cast<std::uint16_t>(k));
        WriteFile(dir / "targets.dat", ten.bytes());
        ASSERT_TRUE(start()) << failure.toStdString();
    }
};

TEST_F(MissingPickTest, theSummaryShowsThePickMissingInRedAndMakeSaysWhyItWritesNothing) {
    app::AircraftPageWidget* page = window->aircraftPage;
    EXPECT_EQ(page->summary->textFormat(), Qt::RichText);
    const QString summary = page->summary->text();
    EXPECT_TRUE(summary.contains("color:#c00000\">My current target: missing (127)</span>"))
        << summary.toStdString();
    EXPECT_FALSE(summary.contains("My home base: missing")) << "the first missing pick only";

    page->makeMission();
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "MyNewMission.msn"));
    EXPECT_TRUE(page->statusFailed());
    EXPECT_EQ(page->statusLine->toolTip().toStdString(),
              "Nothing written: targets.dat holds records 0 to 9: the start-up target 127 is none "
              "of them");
}

TEST_F(MissingPickTest, theMapPageShowsThePickMissingInRedUntilOneIsPicked) {
    window->showMapPage();
    app::MapPageWidget* map = window->mapPage;
    EXPECT_EQ(map->placeNames[0]->text(), "missing (127)");
    EXPECT_EQ(map->placeNames[0]->palette().color(QPalette::WindowText), QColor(0xC0, 0, 0));
    // A real target: the home base is the missing one now.
    map->pickModes[0]->click();
    map->targetGrid->setFocus();
    map->targetGrid->selectRow(4);
    QTest::keyClick(map->targetGrid, Qt::Key_Return);
    EXPECT_EQ(map->placeNames[0]->text().toStdString(),
              window->session().mission().selections.placeNames[0]);
    EXPECT_EQ(map->placeNames[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(map->placeNames[1]->text(), "missing (95)");
}

TEST_F(MissingPickTest, theReasonIsSaidInTheWindowsLanguage) {
    app::InstallTranslation("de");
    window->aircraftPage->makeMission();
    const std::string said = window->aircraftPage->statusLine->toolTip().toStdString();
    app::InstallTranslation("en");
    EXPECT_EQ(said,
              "Nichts geschrieben: targets.dat enthält die Einträge 0 bis 9: das Startziel 127 "
              "gehört nicht dazu");
}

}  // namespace
}  // namespace sortie::fixture
