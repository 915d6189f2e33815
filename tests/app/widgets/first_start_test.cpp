/*
 * Runs the search for the game folder with nobody at the screen and checks what the user would be
 * told, and in what order. A timer clicks OK on the start-up boxes while a function in place of
 * the folder dialog takes its answers from a list. Both write to one list, so the order of its
 * entries is the order in which boxes and dialogs came up. A test fills the answers, calls find()
 * and then reads that list. The cases at the end need no window and check how command-line words
 * are sorted into folder, mission and error.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <string>
#include <vector>

#include "app/widgets/command_line.h"
#include "app/widgets/messages.h"
#include "app/widgets/translation.h"
#include "tests/app/widgets/widget_fixture.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

// Answers every start-up box as it comes up, as the user would, and keeps
// what each said.
class BoxAnswerer : public QObject {
public:
    // The list belongs to the caller and must outlive this object.
    explicit BoxAnswerer(QStringList& said) : said_(said) {
        // A timer also fires inside an event loop that a box runs for itself, so a box that blocks
        // its caller can still be answered from here.
        connect(&timer_, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                // The visibility check passes over a box that was answered but not yet destroyed,
                // so its text is not recorded twice.
                if (box && box->isVisible() && box->objectName() == "startUpNotice") {
                    said_ << "box: " + box->text();
                    box->button(QMessageBox::Ok)->click();
                }
            }
        });
        timer_.start(5);
    }

private:
    QStringList& said_;
    QTimer timer_;
};

// No game folder anywhere the program looks: the first start, with settings
// of the test's own.
class FirstStartTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(settings.isValid());
        // This has to come before a search reads the settings, because setPath() does not affect
        // QSettings objects that already exist.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        fs::create_directories(elsewhere);
    }
    void TearDown() override {
        // A translation holds for the whole application, so without this the German test would
        // change the language of the tests after it.
        app::InstallTranslation("en");
        WidgetTest::TearDown();
    }

    app::GameFolderSearch find(const std::optional<fs::path>& argument = std::nullopt) {
        // Boxes are answered just for the length of this call, since the timer ends with the
        // answerer.
        BoxAnswerer answerer(said);
        return app::FindGameFolders(
            argument, elsewhere, ask, [this](const QString& m) { failure = m; }, std::nullopt,
            [](const QString& text) { app::ShowStartUpNotice(nullptr, text); });
    }

    // The dialog: answers from a list, then cancels.
    app::FolderDialog ask = [this](const QString& caption) {
        said << "dialog: " + caption;
        // An empty string stands for a cancelled dialog. With no answers set, the first dialog is
        // therefore cancelled and the search ends.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };

    QTemporaryDir settings;
    TempDir other;
    // Built from the member above, so it must stay declared after it.
    fs::path elsewhere = other / "elsewhere";
    QStringList said;
    QStringList answers;
};

TEST_F(FirstStartTest, saysWhatSortieNeedsThenAsksAndACancelSaysHowToStartLater) {
    const app::GameFolderSearch search = find();
    EXPECT_TRUE(search.cancelled);
    EXPECT_FALSE(search.folders);
    // An assertion, because the lines below index the list.
    ASSERT_EQ(said.size(), 3) << said.join("\n").toStdString();
    EXPECT_TRUE(said[0].startsWith(
        "box: Sortie needs the folder of the game: it holds eaw.exe, targets.dat"))
        << said[0].toStdString();
    EXPECT_TRUE(said[1].startsWith("dialog: ")) << said[1].toStdString();
    EXPECT_TRUE(said[2].startsWith("box: No game folder was chosen")) << said[2].toStdString();
    EXPECT_TRUE(said[2].contains("sortie GAMEDIR")) << said[2].toStdString();
}

TEST_F(FirstStartTest, aFolderThatIsNoGameFolderIsSaidInABoxAndAskedForAgain) {
    answers << QString::fromStdString(elsewhere.string())
            << QString::fromStdString(dir.path().string());
    const app::GameFolderSearch search = find();
    ASSERT_TRUE(search.folders);
    EXPECT_EQ(search.folders->gameDir, dir.path());
    // The opening box, the dialog answered with the wrong folder, the box that refuses it, and the
    // second dialog. Its answer is accepted, so no closing box follows.
    ASSERT_EQ(said.size(), 4) << said.join("\n").toStdString();
    EXPECT_TRUE(said[2].startsWith("box: " + QString::fromStdString(elsewhere.string()) +
                                   " is not a game folder"))
        << said[2].toStdString();
    EXPECT_TRUE(said[2].contains("Sortie needs the folder of the game")) << said[2].toStdString();
    EXPECT_TRUE(said[3].startsWith("dialog: ")) << said[3].toStdString();
}

TEST_F(FirstStartTest, aNamedFolderThatIsNoneIsSaidBeforeTheDialog) {
    find(elsewhere);
    ASSERT_GE(said.size(), 2);
    EXPECT_TRUE(said[0].startsWith("box: " + QString::fromStdString(elsewhere.string()) +
                                   " is not a game folder"))
        << said[0].toStdString();
}

TEST_F(FirstStartTest, theBoxesSpeakTheWindowsLanguage) {
    app::InstallTranslation("de");
    find();
    ASSERT_EQ(said.size(), 3);
    // The German wording is not pinned: the English must be gone, while the file name has to
    // survive translation.
    EXPECT_FALSE(said[0].contains("Sortie needs")) << said[0].toStdString();
    EXPECT_TRUE(said[0].contains("eaw.exe")) << said[0].toStdString();
    EXPECT_FALSE(said[2].contains("No game folder was chosen")) << said[2].toStdString();
}

#ifndef _WIN32
// Windows names its files in UTF-16, so a name that is no UTF-8 is one of
// the other systems only.
// A folder whose name is no UTF-8 is the game folder by its exact bytes,
// named on the command line and kept for the next start.
TEST_F(FirstStartTest, aFolderNameThatIsNoUtf8KeepsItsBytes) {
    // The bytes ff and fe occur nowhere in valid UTF-8, so a detour through QString would lose
    // them.
    const fs::path odd = other / std::string("Spiel\xff\xfe ordner");
    auto made = tools::MakeDemoGame(odd, SORTIE_ZOT_DIR);
    ASSERT_TRUE(made) << made.error().describe();

    // The words go in as std::string, since a QStringList would have to decode them first.
    const app::CommandLine line =
        app::ParseProgramArguments(std::vector<std::string>{odd.native()});
    ASSERT_TRUE(line.error.isEmpty()) << line.error.toStdString();
    ASSERT_TRUE(line.gameDir);
    EXPECT_EQ(line.gameDir->native(), odd.native());
    const app::GameFolderSearch search = find(line.gameDir);
    ASSERT_TRUE(search.folders) << failure.toStdString();
    EXPECT_EQ(search.folders->gameDir.native(), odd.native());
    EXPECT_TRUE(said.isEmpty());

    // In UTF-8 the byte e4 must be followed by two continuation bytes. Here a dot follows, so this
    // name is invalid too.
    const fs::path mission = odd / "Savedata" / std::string("Raid\xe4.msn");
    const app::CommandLine open =
        app::ParseProgramArguments(std::vector<std::string>{"--open=" + mission.native()});
    ASSERT_TRUE(open.mission);
    EXPECT_EQ(open.mission->native(), mission.native());

    app::KeepGameFolder(odd);
    ASSERT_TRUE(app::KeptGameFolder());
    EXPECT_EQ(app::KeptGameFolder()->native(), odd.native());
}
#endif

// sortie FILE.msn opens the mission as --open does; a folder stays the game
// folder.
TEST(CommandLineTest, aMissionFileNamedWithoutOpenIsOpened) {
    struct Case {
        std::vector<std::string> words;
        std::optional<std::string> gameDir;
        std::optional<std::string> mission;
        // Last and with a default, so that rows without an error can leave it out.
        bool error = false;
    };
    TempDir dir;
    fs::create_directories(dir / "game");
    // An existing file without the .msn ending, for the row that goes by what is on the disk.
    WriteFile(dir / "Raid.bak", std::string(400, '\0'));
    const std::string game = (dir / "game").string(), bak = (dir / "Raid.bak").string();
    const Case cases[] = {
        {{"Savedata/Raid.msn"}, std::nullopt, "Savedata/Raid.msn"},
        {{"RAID.MSN"}, std::nullopt, "RAID.MSN"},
        {{game}, game, std::nullopt},
        {{game, "Raid.msn"}, game, "Raid.msn"},
        {{bak}, std::nullopt, bak},  // a file, whatever its name
        {{"--open", "a.msn", "b.msn"}, std::nullopt, "a.msn", true},
        {{game, game}, std::nullopt, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = app::ParseProgramArguments(c.words);
        const std::string words = c.words.front() + (c.words.size() > 1 ? " ..." : "");
        EXPECT_EQ(!line.error.isEmpty(), c.error) << words;
        // After an error the other fields are not compared, so the "a.msn" in the row with two
        // missions is not checked.
        if (c.error)
            continue;
        EXPECT_EQ(line.gameDir ? std::optional(line.gameDir->string()) : std::nullopt, c.gameDir)
            << words;
        EXPECT_EQ(line.mission ? std::optional(line.mission->string()) : std::nullopt, c.mission)
            << words;
    }
}

}  // namespace
}  // namespace sortie::fixture
