#include "cli/cli.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>
#include <string_view>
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
    // The pictures come from the game folder's ZOT or from Sortie's install.
    return gamedata::ProgramFolders(dir);
}

Result<gamedata::GameData> Io::game(const std::string& gameDir) const {
    Result<gamedata::GameFolders> found = folders(gameDir);
    if (!found) {
        return found.error();
    }
    return gamedata::LoadGameData(*found);
}

const OptionValue& OptionValues::of(const CLI::Option* option) const {
    static const OptionValue text;
    auto found = values_.find(option);
    return found == values_.end() ? text : found->second;
}

const CLI::Validator& DecimalNumber() {
    static const CLI::Validator decimal(
        [](std::string& text) -> std::string {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
                return text + " is not a whole number in decimal digits";
            }
            text.erase(0, std::min(text.find_first_not_of('0'), text.size() - 1));
            return "";
        },
        "", "DECIMAL");
    return decimal;
}

CLI::Option* AddGameDirOption(CLI::App& command, std::string& gameDir, OptionValues& values) {
    CLI::Option* option =
        command.add_option("--game-dir", gameDir, "The game folder (default: the current folder)")
            ->type_name("DIR");
    values.set(option, {ValueKind::Folder, {}});
    return option;
}

std::vector<const CLI::App*> VisibleCommands(const CLI::App& root) {
    // A command without a group is hidden from the help, and so from the user.
    return root.get_subcommands(
        [](const CLI::App* command) { return !command->get_group().empty(); });
}

namespace {

// "mission, targets, inspect, map, results, completion".
std::string commandList(const CLI::App& root) {
    std::string list;
    for (const CLI::App* command : VisibleCommands(root)) {
        list += (list.empty() ? "" : ", ") + command->get_name();
    }
    return list;
}

// What a command that stopped on an exception was doing: its name and the
// words it was given, which name its files.
std::string stoppedText(const CLI::App& root, std::span<const std::string> args,
                        std::string_view reason) {
    std::string command = "sortie-cli";
    for (const CLI::App* c : VisibleCommands(root)) {
        if (c->parsed()) {
            command = c->get_name();
        }
    }
    std::string words;
    for (const std::string& word : args) {
        words += (words.empty() ? "" : " ") + word;
    }
    return command + " stopped: " + std::string(reason) + " (command line: " + words + ")";
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const Environment& env) {
    Io io{out, err, env};
    CLI::App app{"Builds single missions for eaw.exe from the command line.", "sortie-cli"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "sortie-cli " SORTIE_VERSION, "Print the version and exit");
    app.footer("Each command takes --help for its options: sortie-cli COMMAND --help");
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    OptionValues values;
    MissionCommand mission(app, values);
    TargetsCommand targets(app, values);
    InspectCommand inspect(app, values);
    MapCommand map(app, values);
    ResultsCommand results(app, values);
    ListCommand list(app, values);
    LogCommand log(app, values);
    CompletionCommand completion(app, values);
    CompleteCommand complete(app, values);
    ManualCommand manual(app);
    for (CLI::App* command :
         app.get_subcommands([](CLI::App* c) { return !c->get_group().empty(); }))
        command->group("Commands");

    // The first word that is no option names the command; CLI11 would take an
    // unknown one for a stray argument.
    for (const std::string& word : args) {
        if (word.starts_with("-"))
            continue;
        std::vector<CLI::App*> named =
            app.get_subcommands([&word](CLI::App* command) { return command->get_name() == word; });
        if (named.empty()) {
            return io.fail("unknown command '" + word + "'; the commands are " + commandList(app));
        }
        break;
    }

    // CLI11 takes the words last first. It reads "--title=" as "--title"
    // alone and would take the next word for its value: the empty value is
    // made a word of its own.
    std::vector<std::string> words;
    for (auto word = args.rbegin(); word != args.rend(); ++word) {
        if (word->starts_with("--") && word->find('=') == word->size() - 1) {
            words.emplace_back();
            words.push_back(word->substr(0, word->size() - 1));
        } else {
            words.push_back(*word);
        }
    }
    try {
        app.parse(words);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
            app.exit(e, out, err);  // --help
            return kExitOk;
        }
        return io.fail(e.what());
    } catch (const std::exception& e) {
        return io.fail(stoppedText(app, args, e.what()));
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
        if (list.chosen())
            return list.run(io);
        if (log.chosen())
            return log.run(io);
        if (completion.chosen())
            return completion.run(io);
        if (complete.chosen())
            return complete.run(io);
        if (manual.chosen())
            return manual.run(io);
    } catch (const std::bad_alloc&) {
        return io.fail(stoppedText(app, args, "memory ran out: a file it reads is too large"));
    } catch (const std::exception& e) {
        // The core reports failures as values; this catches the rest (the
        // file system's own exceptions) so that they still end in one line.
        return io.fail(stoppedText(app, args, e.what()));
    } catch (...) {
        return io.fail(stoppedText(app, args, "an unknown failure"));
    }
    return io.fail("no command given; the commands are " + commandList(app) +
                   " (sortie-cli COMMAND --help for one)");
}

}  // namespace sortie::cli
