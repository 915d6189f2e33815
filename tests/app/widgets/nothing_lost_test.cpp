#include <QApplication>
#include <QCheckBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "app/widgets/settings.h"
#include "gamedata/game_data.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tests/support/everything_changed.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Nothing is replaced or lost without asking: an older mission of the same
// name, or changes not yet written when the program ends.
class NothingLostTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        app::ProgramSettings().remove("askBeforeReplacing");
        ASSERT_TRUE(start()) << failure.toStdString();
        page = window->aircraftPage;
    }

    // A mission written days ago, as another run of Sortie wrote it.
    std::vector<std::uint8_t> writeOlder(const std::string& name, const std::string& title) {
        auto data = gamedata::LoadGameData(folders);
        EXPECT_TRUE(data);
        mission::MissionSelections s = fixture::EverythingChanged(data->lists, title);
        mission::MissionImage image;
        mission::ChoiceText text;
        mission::InitMissionImage(image);
        mission::ShowChoice(s, data->lists.aircraftList, image, text);
        EXPECT_TRUE(mission::WriteMissionFile(image, folders, name));
        return ReadFile(dir / "Savedata" / name);
    }

    void make() { Click(page->makeButton, Qt::LeftButton, Centre(page->makeButton)); }

    // The question on show, if any.
    QMessageBox* question(const char* name) {
        QApplication::processEvents();
        return window->findChild<QMessageBox*>(name);
    }

    // Answers the question with the button of that text.
    void answer(QMessageBox* box, const QString& button, bool dontAskAgain = false) {
        ASSERT_TRUE(box);
        if (dontAskAgain)
            box->checkBox()->setChecked(true);
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                QApplication::processEvents();
                return;
            }
        }
        FAIL() << "no button " << button.toStdString();
    }

    app::AircraftPageWidget* page = nullptr;
};

TEST_F(NothingLostTest, aNameWithoutExtensionGetsMsnShownInTheBox) {
    page->fileName->setText("Raid");
    make();
    EXPECT_EQ(page->fileName->text(), "Raid.msn");
    EXPECT_EQ(ReadFile(dir / "Savedata" / "Raid.msn").size(), 400u);
    EXPECT_FALSE(fs::exists(dir / "Savedata" / "Raid"));
    // A name with an extension of its own is the player's choice.
    page->fileName->setText("Raid.bak");
    make();
    EXPECT_TRUE(fs::exists(dir / "Savedata" / "Raid.bak"));
}

TEST_F(NothingLostTest, anOlderMissionIsReplacedOnlyWhenThePlayerSaysSo) {
    const std::vector<std::uint8_t> older = writeOlder("MyNewMission.msn", "Dawn raid");
    make();
    QMessageBox* box = question("replaceQuestion");
    ASSERT_TRUE(box) << "asked before replacing";
    EXPECT_TRUE(box->text().contains("MyNewMission.msn")) << box->text().toStdString();
    EXPECT_TRUE(box->text().contains("Dawn raid")) << "the old mission's title";
    answer(box, "Cancel");
    EXPECT_EQ(ReadFile(dir / "Savedata" / "MyNewMission.msn"), older);

    make();
    answer(question("replaceQuestion"), "Replace");
    EXPECT_NE(ReadFile(dir / "Savedata" / "MyNewMission.msn"), older);
    EXPECT_TRUE(page->statusLine->text().startsWith("Written")) << "replaced as asked";

    // A file this run wrote is its own: written again without a word.
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    make();
    EXPECT_FALSE(question("replaceQuestion"));
}

TEST_F(NothingLostTest, dontAskAgainIsKeptInTheSettings) {
    writeOlder("MyNewMission.msn", "One");
    writeOlder("Other.msn", "Two");
    make();
    answer(question("replaceQuestion"), "Replace", true);
    EXPECT_FALSE(app::ProgramSettings().value("askBeforeReplacing", true).toBool());
    page->fileName->setText("Other.msn");
    make();
    EXPECT_FALSE(question("replaceQuestion"));
    EXPECT_TRUE(page->statusLine->text().startsWith("Written"));
}

TEST_F(NothingLostTest, quittingWithChangesNotWrittenAsksFirst) {
    window->quit();
    EXPECT_FALSE(question("quitQuestion")) << "nothing to lose at start";

    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    window->commands().exit->trigger();
    QMessageBox* box = question("quitQuestion");
    ASSERT_TRUE(box);
    answer(box, "Cancel");
    EXPECT_TRUE(window->isVisible());

    // Written, nothing is lost; undone back to what is written, neither.
    make();
    window->quit();
    EXPECT_FALSE(question("quitQuestion"));
    Click(page->groundStart, Qt::LeftButton, QPoint(8, page->groundStart->height() / 2));
    window->undo();
    window->quit();
    EXPECT_FALSE(question("quitQuestion"));
}

}  // namespace
}  // namespace sortie::fixture
