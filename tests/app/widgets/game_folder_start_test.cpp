#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>

#include "app/widgets/aircraft_page_widget.h"
#include "app/widgets/built_in_pictures.h"
#include "app/widgets/command_line.h"
#include "tests/app/widgets/widget_fixture.h"

namespace sortie::fixture {
namespace {

namespace fs = std::filesystem;

QString Text(const fs::path& path) {
    return QString::fromStdString(path.string());
}

// The demo game folder, the program started from another folder, and
// settings of the test's own.
class GameFolderStartTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        ASSERT_TRUE(settings.isValid());
        // Both formats are redirected, and before a QSettings object is made, so that a folder
        // kept by the user can neither steer a test nor be overwritten by one.
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, settings.path());
        fs::create_directories(elsewhere);
    }

    app::GameFolderSearch find(const std::optional<fs::path>& argument, const fs::path& current) {
        // No function for start-up notices is passed here, so what is wrong has to show in the
        // dialog's caption or, without a dialog, in failure.
        return app::FindGameFolders(argument, current, ask,
                                    [this](const QString& m) { failure = m; });
    }

    // The dialog: records its captions and answers from a list, then cancels.
    app::FolderDialog ask = [this](const QString& caption) {
        captions << caption;
        // An empty string stands for cancelling, so a test that sets no answers gets one dialog
        // and then the end of the search.
        return answers.isEmpty() ? QString() : answers.takeFirst();
    };

    QTemporaryDir settings;
    TempDir other;
    fs::path elsewhere = other / "elsewhere";
    QStringList captions;
    QStringList answers;
};

TEST_F(GameFolderStartTest, aNamedGameFolderStartsThereAndTakesItsMissions) {
    app::GameFolderSearch search = find(dir.path(), elsewhere);
    ASSERT_TRUE(search.folders) << failure.toStdString();
    // A folder named by the caller is marked to be kept for later starts, unlike one that came
    // from the settings, as the next test shows.
    EXPECT_TRUE(search.keep);
    EXPECT_TRUE(captions.isEmpty());
    // Set before start(), so that the checks below are about a window opened on what the search
    // found.
    folders = *search.folders;
    EXPECT_EQ(folders.gameDir, dir.path());
    ASSERT_TRUE(start()) << failure.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->session().folders().gameDir, dir.path());
    EXPECT_TRUE(fs::exists(dir / "MyWorld.bmp"));
    EXPECT_TRUE(window->session().makeMission().written);
    EXPECT_EQ(ReadFile(dir / "Savedata" / "MyNewMission.msn").size(), 400u);
    // The folder the program was started from must stay untouched: pictures and missions go into
    // the game folder.
    EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(GameFolderStartTest, theKeptFolderIsUsedWhereTheCurrentOneIsNoGameFolder) {
    app::KeepGameFolder(dir.path());
    EXPECT_EQ(app::KeptGameFolder(), dir.path());
    app::GameFolderSearch search = find(std::nullopt, elsewhere);
    ASSERT_TRUE(search.folders);
    EXPECT_EQ(search.folders->gameDir, dir.path());
    // It came from the settings, so there is nothing new to keep.
    EXPECT_FALSE(search.keep);
    EXPECT_TRUE(captions.isEmpty());
    // A game folder where the program starts wins over the kept one.
    app::KeepGameFolder(elsewhere);
    // The kept folder was switched to a different one first. Were both the same, the result could
    // not tell which of them had been used.
    EXPECT_EQ(find(std::nullopt, dir.path()).folders->gameDir, dir.path());
}

TEST_F(GameFolderStartTest, noGameFolderAsksForOneThatSaysWhatItLooksFor) {
    app::GameFolderSearch search = find(std::nullopt, elsewhere);
    EXPECT_FALSE(search.folders);
    EXPECT_TRUE(search.cancelled);
    ASSERT_EQ(captions.size(), 1);
    EXPECT_TRUE(captions[0].contains("the folder that holds eaw.exe, pnames.str, targets.dat"))
        << captions[0].toStdString();
    // Cancelling is the user's choice and not a failure, so no message is reported.
    EXPECT_TRUE(failure.isEmpty());
}

TEST_F(GameFolderStartTest, aWrongPickIsSaidAndAskedAgainThenTheChoiceIsToBeKept) {
    answers << Text(elsewhere) << Text(dir.path());
    // The named folder is wrong, so the first dialog opens. Its answer is the same wrong folder,
    // so a second one opens, and that answer is accepted. This makes two captions, and both begin
    // with the same folder.
    app::GameFolderSearch search = find(elsewhere, elsewhere);
    ASSERT_TRUE(search.folders);
    EXPECT_EQ(search.folders->gameDir, dir.path());
    EXPECT_TRUE(search.keep);
    ASSERT_EQ(captions.size(), 2);
    for (const QString& caption : captions) {
        EXPECT_TRUE(caption.startsWith(Text(elsewhere) + " is not a game folder"))
            << caption.toStdString();
        EXPECT_TRUE(caption.contains("eaw.exe")) << caption.toStdString();
    }
}

TEST_F(GameFolderStartTest, withoutADialogTheReasonIsReportedInstead) {
    // An empty function tells the search that it has no dialog to ask with.
    ask = nullptr;
    // First no folder is named and the current one is refused, then the same folder is refused as
    // the named one. Both messages must say which folder was meant.
    for (const std::optional<fs::path>& argument :
         {std::optional<fs::path>(), std::optional(elsewhere)}) {
        // Otherwise the second round could pass on the message left by the first.
        failure.clear();
        EXPECT_FALSE(find(argument, elsewhere).folders);
        EXPECT_TRUE(failure.contains("is not a game folder")) << failure.toStdString();
        EXPECT_TRUE(failure.contains(Text(elsewhere))) << failure.toStdString();
    }
}

TEST_F(GameFolderStartTest, theWindowAndTheSplashShowTheProgramsIcon) {
    ASSERT_TRUE(start());
    EXPECT_FALSE(app::ProgramIcon().isNull());
    // QIcon may hand out a smaller pixmap than asked for but does not enlarge one, so this size
    // shows that the icon really holds a picture this large.
    EXPECT_EQ(app::ProgramIcon().pixmap(256).size(), QSize(256, 256));
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_FALSE(splash->windowIcon().isNull());
    // QIcon has no comparison of its own, so the icons are compared by the pixels they give at one
    // size.
    const QImage icon = app::ProgramIcon().pixmap(64).toImage();
    EXPECT_EQ(window->windowIcon().pixmap(64).toImage(), icon);
    EXPECT_EQ(splash->windowIcon().pixmap(64).toImage(), icon);
}

// Image2's copy, stretched beside the start-up, is the one stretched on the
// spot; a copy never asked for is no matter.
TEST(TitlePictureTest, aCopyStretchedAheadIsTheOneStretchedOnTheSpot) {
    const QSize size = app::AircraftPageWidget::picturePlace().size();
    // Made while no TitlePictureAhead exists, so it can serve as the measure for the copy fetched
    // below.
    const QImage onTheSpot = app::TitlePicture(size, Qt::SmoothTransformation).toImage();
    QImage ahead;
    {
        // Two copies are ordered but just the second is fetched before the block ends, so the
        // object must also cope with being destroyed while one is unclaimed.
        app::TitlePictureAhead stretching(
            {{QSize(64, 48), Qt::FastTransformation}, {size, Qt::SmoothTransformation}});
        ahead = app::TitlePicture(size, Qt::SmoothTransformation).toImage();
    }
    EXPECT_EQ(ahead.size(), size);
    EXPECT_EQ(ahead, onTheSpot);
    // With the object gone, both sizes must still be available by the direct way.
    EXPECT_EQ(app::TitlePicture(size, Qt::SmoothTransformation).toImage(), onTheSpot);
    EXPECT_EQ(app::TitlePicture(QSize(64, 48), Qt::FastTransformation).size(), QSize(64, 48));
}

// The program itself.
class ProgramTest : public GameFolderStartTest {
protected:
    // Settings and run-time folder of the test's own; no display at all
    // unless the offscreen platform is asked for.
    QProcessEnvironment environment(bool offscreen) {
        // Starts from the system's environment, since the child still needs such things as its
        // search paths.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            env.remove(name);
        }
        if (offscreen) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        }
        // QSettings::setPath() works inside this process alone. The child has to be led to the
        // same folder through its environment.
        env.insert("XDG_CONFIG_HOME", settings.path());
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        return env;
    }

    struct Run {
        // A value that matches neither success nor the status 1 expected of a wrong start.
        int status = -1;
        QString out;
        QString err;
    };
    // Runs the program to its end and returns its status and output. It blocks for up to 30
    // seconds, so it suits starts that end by themselves; one that opens the window has to be
    // watched in another way.
    Run run(const QStringList& args, const fs::path& folder, bool offscreen,
            const QString& language = {}) {
        QProcess program;
        program.setWorkingDirectory(Text(folder));
        QProcessEnvironment env = environment(offscreen);
        if (!language.isEmpty()) {
            // LC_ALL outranks LC_MESSAGES and LANG, and LANGUAGE can outrank them for
            // translations. All four are set so that an inherited one cannot win over the language
            // under test.
            for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES", "LANGUAGE"})
                env.insert(name, language);
        }
        program.setProcessEnvironment(env);
        program.start(SORTIE_PROGRAM, args);
        EXPECT_TRUE(program.waitForFinished(30000));
        // The exit code means something just after a normal exit, so a crash is told apart here.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        Run r{program.exitCode(), QString::fromLocal8Bit(program.readAllStandardOutput()),
              QString::fromLocal8Bit(program.readAllStandardError())};
#ifdef _WIN32
        // Windows ends the lines of a program's text output with CR LF.
        r.out.replace("\r\n", "\n");
        r.err.replace("\r\n", "\n");
#endif
        return r;
    }

    QTemporaryDir runtime;
};

TEST_F(ProgramTest, versionAndHelpAnswerWithoutAnyDisplay) {
    Run version = run({"--version"}, elsewhere, false);
    EXPECT_EQ(version.status, 0) << version.err.toStdString();
    EXPECT_EQ(version.out, QString("sortie ") + SORTIE_VERSION + "\n");
    // A complaint about a missing display would show up here even if the version were printed.
    EXPECT_EQ(version.err, "");
    Run help = run({"--help"}, elsewhere, false);
    EXPECT_EQ(help.status, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: sortie [options] [GAMEDIR] [FILE.msn]\n"))
        << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version"));
    EXPECT_EQ(help.err, "");
}

// --lang names the window's language; without it the system's is taken, and
// a language Sortie has no translation for is English.
TEST(CommandLineTest, langNamesTheLanguage) {
    struct Case {
        QStringList words;
        QString language;
        bool error;
    };
    // An empty language means that none was named. The parser passes on "xx" without an error,
    // since whether a translation exists is not its concern; a missing value is an error.
    const Case cases[] = {
        {{}, "", false},
        {{"--lang", "de"}, "de", false},
        {{"--lang=en", "/games/eaw"}, "en", false},
        {{"--lang", "xx"}, "xx", false},
        {{"--lang"}, "", true},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = app::ParseCommandLine(c.words);
        EXPECT_EQ(line.language, c.language) << c.words.join(' ').toStdString();
        EXPECT_EQ(!line.error.isEmpty(), c.error) << c.words.join(' ').toStdString();
    }
    EXPECT_TRUE(app::ParseCommandLine({}).helpText.contains("--lang <LANG>"));
}

// --scale caps the pages' factor; a word that is no factor in range is
// refused with the range.
TEST(CommandLineTest, scaleTakesAFactorInItsRange) {
    struct Case {
        QStringList words;
        std::optional<double> scale;
        bool error;
    };
    // The ends of the range belong to it: 0.25 and 8 are taken, 0 and 9 refused. "nan" has a row
    // of its own because it can be read as a number, yet compares false with both limits, so a
    // plain test for too small or too large would let it through.
    const Case cases[] = {
        {{}, std::nullopt, false},
        {{"--scale", "1"}, 1.0, false},
        {{"--scale=1.5"}, 1.5, false},
        {{"--scale", "8"}, 8.0, false},
        {{"--scale", "0.25"}, 0.25, false},
        {{"--scale", "0"}, std::nullopt, true},
        {{"--scale", "9"}, std::nullopt, true},
        {{"--scale", "nan"}, std::nullopt, true},
        {{"--scale", "big"}, std::nullopt, true},
        {{"--scale"}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        const app::CommandLine line = app::ParseCommandLine(c.words);
        // Exact comparison is sound here, as 0.25, 1, 1.5 and 8 have exact binary values.
        EXPECT_EQ(line.scale, c.scale) << c.words.join(' ').toStdString();
        EXPECT_EQ(!line.error.isEmpty(), c.error) << c.words.join(' ').toStdString();
    }
    EXPECT_TRUE(app::ParseCommandLine({"--scale", "9"}).error.contains("from 0.25 to 8"));
}

TEST_F(ProgramTest, theHelpIsInTheLanguageAskedForElseTheSystems) {
    struct Case {
        QStringList args;
        QString system;
        bool german;
    };
    // The option outranks the system's language in both directions, and an unknown language gives
    // English rather than an error.
    const Case cases[] = {
        {{"--help"}, "C", false},
        {{"--lang", "de", "--help"}, "C", true},
        {{"--help"}, "de_DE.UTF-8", true},
        {{"--lang", "en", "--help"}, "de_DE.UTF-8", false},
        {{"--lang", "xx", "--help"}, "C", false},
    };
    for (const Case& c : cases) {
        const std::string what = (c.args.join(' ') + " under " + c.system).toStdString();
        Run help = run(c.args, elsewhere, false, c.system);
        EXPECT_EQ(help.status, 0) << what;
        // Qt's own words ("Usage:") follow where the system has Qt's translations.
        const bool qtGerman =
            c.german &&
            QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm");
        // The heading and the option texts can differ in language: without Qt's German file, a
        // German help still begins with "Usage:".
        EXPECT_TRUE(help.out.startsWith(qtGerman
                                            ? "Aufruf: sortie [Optionen] [GAMEDIR] [FILE.msn]\n"
                                            : "Usage: sortie [options] [GAMEDIR] [FILE.msn]\n"))
            << what;
        // Both languages are tested, so a help text that mixes or repeats them fails as well.
        EXPECT_EQ(help.out.contains("Zeigt diese Hilfe und endet."), c.german) << what;
        EXPECT_EQ(help.out.contains("Displays this help and ends."), !c.german) << what;
    }
}

// Each ends with status 1 and one "sortie: ..." line naming what is wrong.
TEST_F(ProgramTest, onTheOffscreenPlatformAWrongStartEndsWithOneLine) {
    // The folder still passes as a game folder but lacks a file the program needs, which the two
    // "pnames.str" rows rely on.
    fs::remove(dir / "pnames.str");
    struct Case {
        QStringList args;
        fs::path folder;
        QString said;
    };
    // Each row must end without a dialog. Nobody could answer one here, and run() would give up
    // after 30 seconds.
    const std::vector<Case> cases = {
        {{}, elsewhere, Text(elsewhere) + " is not a game folder"},
        {{Text(elsewhere)}, dir.path(), Text(elsewhere) + " is not a game folder"},
        {{Text(other / "missing")}, dir.path(), "no such folder"},
        // A broken game folder is reported as such, not asked about.
        {{Text(dir.path())}, elsewhere, "pnames.str"},
        {{}, dir.path(), "pnames.str"},
        {{"--bogus"}, dir.path(), "bogus"},
        {{"a", "b"}, dir.path(), "one game folder at most"},
    };
    for (const Case& c : cases) {
        Run r = run(c.args, c.folder, true);
        const std::string what = c.args.join(' ').toStdString() + ": " + r.err.toStdString();
        EXPECT_EQ(r.status, 1) << what;
        EXPECT_TRUE(r.err.startsWith("sortie: ")) << what;
        // Exactly one line break, so an extra warning on the error output fails the row too.
        EXPECT_EQ(r.err.count('\n'), 1) << what;
        EXPECT_TRUE(r.err.contains(c.said)) << what;
    }
}

// Started from another folder with a game folder that has no ZOT of its
// own: the build's pictures serve, the terrain picture goes into the game
// folder and the folder is kept for the next start.
TEST_F(ProgramTest, aNamedGameFolderWithoutZotStartsFromAnywhere) {
    fs::remove_all(dir / "ZOT");
    // run() would not do, because a successful start keeps running. The test watches for the kept
    // folder from outside instead.
    QProcess program;
    program.setWorkingDirectory(Text(elsewhere));
    program.setProcessEnvironment(environment(true));
    program.start(SORTIE_PROGRAM, {Text(dir.path())});
    ASSERT_TRUE(program.waitForStarted());
#ifdef _WIN32
    // The program keeps its settings in the registry there (under wine, the
    // test prefix's own); the folder kept before is put back afterwards.
    QSettings written("HKEY_CURRENT_USER\\Software\\Sortie\\sortie", QSettings::NativeFormat);
    const QVariant before = written.value("gameFolder");
    // Removed first, so that its return can come from nobody but the program started above.
    written.remove("gameFolder");
    written.sync();
    auto isKept = [&] {
        // Another process writes the value, so it has to be fetched anew for each look.
        written.sync();
        return written.contains("gameFolder");
    };
#else
    // This lies below the folder given to the child as XDG_CONFIG_HOME. It does not exist until
    // the program writes its settings.
    const QString kept = settings.filePath("Sortie/sortie.conf");
    auto isKept = [&] { return QFile::exists(kept); };
#endif
    // Waits at most 300 times 100 ms, that is 30 seconds, and stops early once the folder is kept
    // or the program has ended.
    for (int waited = 0; waited < 300 && !isKept() && program.state() == QProcess::Running;
         ++waited) {
        program.waitForFinished(100);
    }
    // A program that has ended by now failed to start properly, and its error output says why.
    EXPECT_EQ(program.state(), QProcess::Running) << program.readAllStandardError().toStdString();
    program.kill();
    // Waits for the end of the process, so that nothing is still being written while the results
    // are read.
    program.waitForFinished();
    // The wait ended with the kept folder, so this also requires the picture to be written before
    // the folder is kept.
    EXPECT_TRUE(fs::exists(dir / "MyWorld.bmp"));
    EXPECT_TRUE(fs::is_empty(elsewhere));
#ifdef _WIN32
    written.sync();
    EXPECT_EQ(written.value("gameFolder").toString(), Text(dir.path()));
    // An invalid value means that nothing was kept before, so the entry is removed rather than set
    // to an empty one.
    if (before.isValid())
        written.setValue("gameFolder", before);
    else
        written.remove("gameFolder");
#else
    // Opened by its path after the program has ended, so it reads what is really in the file.
    QSettings written(kept, QSettings::IniFormat);
    EXPECT_EQ(written.value("gameFolder").toString(), Text(dir.path()));
#endif
}

}  // namespace
}  // namespace sortie::fixture
