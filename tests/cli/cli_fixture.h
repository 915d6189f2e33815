#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "tests/support/temp_dir.h"
#include "tools/demo_game/demo_game.h"

namespace sortie::fixture {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// One sortie-cli command line run in-process.
inline CliRun RunCli(const std::vector<std::string>& args, const std::filesystem::path& currentDir,
                     bool errIsTerminal = false, int errColumns = cli::kDefaultColumns) {
    std::ostringstream out;
    std::ostringstream err;
    cli::Environment env{currentDir, errIsTerminal, errColumns};
    CliRun run;
    run.status = cli::RunCli(args, out, err, env);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The lines of a text whose lines end with '\n'.
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A demo game folder of its own for every test.
class DemoGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto made = tools::MakeDemoGame(dir.path(), dir / "no-data-folder");
        ASSERT_TRUE(made) << made.error().describe();
    }

    CliRun run(std::vector<std::string> args) const {
        args.push_back("--game-dir");
        args.push_back(dir.path().string());
        return RunCli(args, "/nonexistent-current-folder");
    }

    std::filesystem::path savedata(std::string_view name = "MyNewMission.msn") const {
        return dir / "Savedata" / name;
    }

    TempDir dir;
};

// An error run: the status for errors and one "sortie-cli: " line holding text.
inline void ExpectErrorLine(const CliRun& run, const std::string& text) {
    EXPECT_EQ(run.status, cli::kExitError);
    std::vector<std::string> lines = Lines(run.err);
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_EQ(lines[0].rfind("sortie-cli: ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(text), std::string::npos) << lines[0];
}

}  // namespace sortie::fixture
