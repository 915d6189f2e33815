#include "cli/cli.h"

#include <exception>
#include <vector>

#include "cli/commands.h"

namespace sortie::cli {

int Io::fail(std::string_view message) const {
    std::string line(message);
    // One line whatever the message holds, so that scripts can read it.
    for (char& c : line) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    err << "sortie-cli: " << line << '\n' << std::flush;
    return kExitError;
}

void Io::printCaption(std::string_view caption) const {
    std::size_t start = 0;
    while (start < caption.size()) {
        std::size_t end = caption.find('\r', start);
        if (end == std::string_view::npos)
            end = caption.size();
        out << caption.substr(start, end - start) << '\n';
        start = end + 1;
    }
}

std::filesystem::path Io::resolve(const std::string& path) const {
    std::filesystem::path p = gamedata::PathFromUtf8(path);
    return p.is_absolute() ? p : env.currentDir / p;
}

Result<gamedata::GameFolders> Io::folders(const std::string& gameDir) const {
    std::filesystem::path dir = gameDir.empty() ? env.currentDir : resolve(gameDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return Error{"", std::nullopt, "no game folder " + gamedata::PathToUtf8(dir),
                     ErrorKind::Missing};
    }
    return gamedata::FoldersFor(dir);
}

Result<gamedata::GameData> Io::game(const std::string& gameDir) const {
    Result<gamedata::GameFolders> found = folders(gameDir);
    if (!found) {
        return found.error();
    }
    return gamedata::LoadGameData(*found);
}

CLI::Option* AddGameDirOption(CLI::App& command, std::string& gameDir) {
    return command
        .add_option("--game-dir", gameDir, "The game folder (default: the current folder)")
        ->type_name("DIR");
}

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const Environment& env) {
    Io io{out, err, env};
    CLI::App app{"Builds single missions for eaw.exe from the command line.", "sortie-cli"};
    app.require_subcommand(1);
    MissionCommand mission(app);
    TargetsCommand targets(app);
    InspectCommand inspect(app);
    MapCommand map(app);
    ResultsCommand results(app);

    // CLI11 takes the words last first.
    std::vector<std::string> words(args.rbegin(), args.rend());
    try {
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out, err);  // --help
            return kExitOk;
        }
        return io.fail(e.what());
    }

    try {
        if (mission.chosen())
            return mission.run(io);
        if (targets.chosen())
            return targets.run(io);
        if (inspect.chosen())
            return inspect.run(io);
        if (map.chosen())
            return map.run(io);
        if (results.chosen())
            return results.run(io);
    } catch (const std::exception& e) {
        // The core reports failures as values; this catches the rest (memory,
        // the file system's own exceptions) so that they still end in one line.
        return io.fail(e.what());
    }
    return io.fail("no command given (--help lists them)");
}

}  // namespace sortie::cli
