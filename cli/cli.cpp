#include "cli/cli.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "gamedata/game_data.h"
#include "gamedata/visible_text.h"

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
    // Names and titles from the game's files may hold terminal controls.
    err << "sortie-cli: " << gamedata::MakeControlsVisible(line) << '\n' << std::flush;
    return kExitError;
}

std::string TabField(std::string_view text) {
    std::string shown = gamedata::MakeControlsVisible(text, gamedata::LineEnds::Show);
    for (char& c : shown) {
        if (c == '\t')
            c = ' ';
    }
    return shown;
}

void Io::printCaption(std::string_view caption) const {
    std::size_t start = 0;
    while (start < caption.size()) {
        std::size_t end = caption.find('\r', start);
        if (end == std::string_view::npos)
            end = caption.size();
        out << gamedata::MakeControlsVisible(caption.substr(start, end - start)) << '\n';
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
    Result<GameAt> found = gameAt(gameDir);
    if (!found) {
        return found.error();
    }
    return std::move(found->data);
}

Result<Io::GameAt> Io::gameAt(const std::string& gameDir) const {
    Result<gamedata::GameFolders> found = folders(gameDir);
    if (!found) {
        return found.error();
    }
    Result<gamedata::GameData> data = gamedata::LoadGameData(*found);
    if (!data) {
        return data.error();
    }
    return GameAt{std::move(*found), std::move(*data)};
}

namespace {

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

}  // namespace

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

CLI::Validator NumberFromTo(std::int64_t low, std::int64_t high) {
    return CLI::Validator(
        [low, high](std::string& text) -> std::string {
            // Digits only here: a number longer than the highest is out of range too.
            const std::size_t digits = std::to_string(high).size();
            if (text.size() > digits || std::stoll(text) < low || std::stoll(text) > high) {
                return text + " is not " + std::to_string(low) + " to " + std::to_string(high);
            }
            return "";
        },
        "", "");
}

CLI::Validator OneOf(std::vector<std::string> words, std::string what) {
    return CLI::Validator(
        [words = std::move(words), what = std::move(what)](std::string& text) -> std::string {
            std::string list;
            for (const std::string& word : words) {
                if (word == text)
                    return "";
                list += (list.empty() ? "" : ", ") + word;
            }
            return inQuotes(text) + " is not " + what + ": " + list;
        },
        "", "");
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

bool isHelpWord(std::string_view word) {
    return word == "--help" || word == "-h";
}

// The option word's name: "--title" of "--title=Raid".
std::string_view optionName(std::string_view word) {
    return word.substr(0, word.find('='));
}

const CLI::Option* findOption(const CLI::App& command, std::string_view name) {
    for (const CLI::Option* option : command.get_options()) {
        if (option->nonpositional() && option->check_name(std::string(name)))
            return option;
    }
    return nullptr;
}

// "mission" or "mission and inspect": the commands that have an option called name.
std::string commandsWith(const CLI::App& root, std::string_view name) {
    std::vector<std::string> found;
    for (const CLI::App* command : VisibleCommands(root)) {
        if (findOption(*command, name))
            found.push_back(command->get_name());
    }
    std::string list;
    for (std::size_t k = 0; k < found.size(); ++k) {
        list += (k == 0 ? "" : k + 1 == found.size() ? " and " : ", ") + found[k];
    }
    return list;
}

bool takesValue(const CLI::Option& option) {
    return option.get_items_expected_max() > 0;
}

// The values CLI11 reads as a flag's true or false.
bool isFlagValue(std::string_view value) {
    std::string lower(value);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::string_view known :
         {"true", "false", "yes", "no", "on", "off", "enable", "disable", "1", "0"}) {
        if (lower == known)
            return true;
    }
    return false;
}

// The command line with the options written before the command moved behind
// it, where the parser takes them: "--game-dir . mission" is "mission
// --game-dir .". What the parser would misread is refused in Sortie's words.
struct Arranged {
    std::vector<std::string> words;
    std::string refusal;  // empty when the words can be parsed
};

Arranged arrangeGlobalOptions(const CLI::App& root, std::span<const std::string> args) {
    Arranged result;
    std::vector<std::string> gameDir;  // "--game-dir" and its value, or "--game-dir=DIR"
    std::size_t at = 0;
    for (; at < args.size(); ++at) {
        const std::string& word = args[at];
        if (!word.starts_with("-") || word == "-")
            break;  // the command
        if (word == "--game-dir") {
            if (at + 1 == args.size()) {
                result.refusal = "--game-dir needs a value: the game folder";
                return result;
            }
            gameDir = {word, args[++at]};
        } else if (word.starts_with("--game-dir=")) {
            gameDir = {word};
        } else if (isHelpWord(word) || word == "--version") {
            result.words.push_back(word);
        } else {
            const std::string name(optionName(word));
            const std::string owners = commandsWith(root, name);
            result.refusal = owners.empty()
                                 ? "unknown option " + name +
                                       "; before the command sortie-cli takes --help, --version "
                                       "and --game-dir DIR"
                                 : name + " is an option of " + owners +
                                       ": write it after the command (sortie-cli " +
                                       owners.substr(0, owners.find_first_of(" ,")) + " " + name +
                                       " ...)";
            return result;
        }
    }
    if (at == args.size()) {
        if (!gameDir.empty() && result.words.empty()) {
            result.refusal =
                "--game-dir needs a command after it; the commands are " + commandList(root);
        }
        return result;  // --help or --version alone; --game-dir has no use there
    }
    const std::string& name = args[at];
    std::vector<const CLI::App*> named = root.get_subcommands(
        [&name](const CLI::App* command) { return command->get_name() == name; });
    if (named.empty()) {
        result.refusal = "unknown command '" + name + "'; the commands are " + commandList(root);
        return result;
    }
    if (!gameDir.empty() && !findOption(*named.front(), "--game-dir")) {
        result.refusal = name + " takes no --game-dir";
        return result;
    }
    result.words.push_back(name);
    result.words.insert(result.words.end(), gameDir.begin(), gameDir.end());
    result.words.insert(result.words.end(), args.begin() + static_cast<long>(at) + 1, args.end());
    return result;
}

// Whether the words ask for help: --help or -h before any "--".
bool asksForHelp(std::span<const std::string> args) {
    for (const std::string& word : args) {
        if (word == "--")
            return false;
        if (isHelpWord(word))
            return true;
    }
    return false;
}

// Why the words after a command cannot be parsed, in Sortie's words, or
// nothing: the parser then reads them as they are (the values' own checks
// speak for themselves). A value-taking option takes the next word, whatever
// it is, as the parser does.
std::string refuseCommandWords(const CLI::App& root, const CLI::App& command,
                               std::span<const std::string> words) {
    if (asksForHelp(words))
        return "";  // the help is printed, whatever else the line holds
    const std::string& name = command.get_name();
    std::vector<const CLI::Option*> positionals;
    for (const CLI::Option* option : command.get_options()) {
        if (!option->nonpositional())
            positionals.push_back(option);
    }
    std::map<const CLI::Option*, int> given;  // how often each option stands
    std::vector<const CLI::Option*> inOrder;  // each option once, as the line gives them

    std::size_t positionalsGiven = 0;
    bool onlyArguments = false;
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string& word = words[k];
        const bool isOption = !onlyArguments && word.size() > 1 && word.starts_with("-");
        if (!isOption) {
            if (!onlyArguments && word == "--") {
                onlyArguments = true;
                continue;
            }
            if (positionalsGiven == positionals.size()) {
                return positionals.empty()
                           ? name + " takes no argument, only options: " + inQuotes(word) +
                                 " is none (sortie-cli " + name + " --help lists them)"
                           : name + " takes one " + positionals.front()->get_name() + ": " +
                                 inQuotes(word) + " is one word too many";
            }
            ++positionalsGiven;
            continue;
        }
        if (word == "--") {
            onlyArguments = true;
            continue;
        }
        const std::string_view optionWord = optionName(word);
        const CLI::Option* option = findOption(command, optionWord);
        if (!option) {
            const std::string owners = commandsWith(root, optionWord);
            return owners.empty() ? name + " has no option " + std::string(optionWord) +
                                        " (sortie-cli " + name + " --help lists them)"
                                  : std::string(optionWord) + " is an option of " + owners +
                                        ", not of " + name;
        }
        const bool inlineValue = word.size() > optionWord.size();
        const int times = ++given[option];
        if (times == 1)
            inOrder.push_back(option);
        if (!takesValue(*option)) {
            if (inlineValue && !isFlagValue(word.substr(optionWord.size() + 1))) {
                return std::string(optionWord) + " takes no value: write it alone";
            }
            continue;
        }
        if (!inlineValue) {
            if (k + 1 == words.size()) {
                return std::string(optionWord) + " needs a value: " + option->get_type_name();
            }
            ++k;
        }
        if (times == 2) {
            return std::string(optionWord) + " is given twice; give it once";
        }
    }
    if (positionalsGiven < positionals.size() && positionals[positionalsGiven]->get_required()) {
        const CLI::Option* missing = positionals[positionalsGiven];
        std::string what = missing->get_description();
        if (!what.empty())
            what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
        return name + " needs " + missing->get_name() + (what.empty() ? "" : " (" + what + ")") +
               ": sortie-cli " + name + " " + missing->get_name();
    }
    // The pair in the order of the line, not of where the options lie in memory.
    for (const CLI::Option* option : inOrder) {
        for (const CLI::Option* other : option->get_excludes()) {
            if (given.contains(other))
                return option->get_name() + " and " + other->get_name() + " exclude each other";
        }
        for (const CLI::Option* other : option->get_needs()) {
            if (!given.contains(other))
                return option->get_name() + " needs " + other->get_name() + ": write both";
        }
    }
    return "";
}

// The --game-dir of the words, wherever it stands, or empty.
std::string gameDirWord(std::span<const std::string> args) {
    for (std::size_t k = 0; k < args.size(); ++k) {
        if (args[k] == "--game-dir" && k + 1 < args.size())
            return args[k + 1];
        if (args[k].starts_with("--game-dir="))
            return args[k].substr(std::string_view("--game-dir=").size());
    }
    return "";
}

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err,
           const Environment& env) {
    Io io{out, err, env};
    // The help names the defaults by the game folder's names, when it has them.
    std::optional<gamedata::NameLists> names;
    if (asksForHelp(args)) {
        if (Result<gamedata::GameFolders> found = io.folders(gameDirWord(args))) {
            if (Result<gamedata::NameLists> lists = gamedata::LoadNameLists(*found))
                names = std::move(lists).value();
        }
    }
    CLI::App app{"Builds single missions for eaw.exe from the command line.", "sortie-cli"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version", "sortie-cli " SORTIE_VERSION, "Print the version and exit");
    app.footer(
        "Each command takes --help for its options: sortie-cli COMMAND --help. --game-dir DIR may "
        "also stand before the command.");
    app.get_formatter()->label("SUBCOMMAND", "COMMAND");
    OptionValues values;
    MissionCommand mission(app, values, names ? &*names : nullptr);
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
    // unknown one for a stray argument, and an option before it for its own.
    Arranged arranged = arrangeGlobalOptions(app, args);
    if (!arranged.refusal.empty()) {
        return io.fail(arranged.refusal);
    }
    const std::vector<std::string>& given = arranged.words;
    for (std::size_t k = 0; k < given.size(); ++k) {
        if (isHelpWord(given[k]))
            break;  // the help before the command is printed, whatever follows
        if (given[k].starts_with("-"))
            continue;
        const CLI::App* command = app.get_subcommand(given[k]);
        std::string refusal =
            refuseCommandWords(app, *command, std::span<const std::string>(given).subspan(k + 1));
        if (!refusal.empty()) {
            return io.fail(refusal);
        }
        break;
    }

    // CLI11 takes the words last first. It reads "--title=" as "--title"
    // alone and would take the next word for its value: the empty value is
    // made a word of its own.
    std::vector<std::string> words;
    for (auto word = given.rbegin(); word != given.rend(); ++word) {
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
        if (asksForHelp(given)) {
            // CLI11 stopped at a fault before it reached the help: the help
            // still wins, the command's own when one is named.
            const CLI::App* command = &app;
            for (const std::string& word : given) {
                if (!word.starts_with("-")) {
                    command = app.get_subcommand(word);
                    break;
                }
            }
            out << (command == &app ? app.help() : command->help(app.get_name()));
            return kExitOk;
        }
        // The checks of the values are Sortie's own; the rest was refused
        // above, and a parser failure left over says only where to look.
        if (dynamic_cast<const CLI::ValidationError*>(&e)) {
            return io.fail(e.what());
        }
        return io.fail(
            "this command line cannot be read; sortie-cli --help and sortie-cli "
            "COMMAND --help say what each command takes");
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
