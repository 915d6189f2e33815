/*
 * Builds a bash completion script and manual sections out of the CLI::App tree, so both follow the
 * options that the commands declare. BashCompletion writes one case arm per visible command, with
 * the kinds in OptionValues deciding what is offered after an option. Names that live in the game
 * folder are not written into the script: it calls sortie-cli back with the "complete" command,
 * and CompleteCommand prints the matches one a line. The kind words therefore have to agree in
 * three places: kindWord, the script, and the check on KIND.
 */
#include <set>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/name_lookup.h"
#include "gamedata/name_folding.h"
#include "gamedata/visible_text.h"
#include "mission/mission_selections.h"

namespace sortie::cli {

namespace {

// A word for bash in single quotes, which keep everything but a quote as it is.
std::string shellWord(std::string_view word) {
    // A quote inside the word closes the string, adds an escaped quote and opens the string again:
    // it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : word) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

// The names an option is written with: "--weather", "-h".
std::vector<std::string> spellings(const CLI::Option& option) {
    // CLI11 keeps the names without their dashes, so they are put back here. Long names come
    // first, an order that the script's patterns and the manual take over.
    std::vector<std::string> names;
    for (const std::string& name : option.get_lnames())
        names.push_back("--" + name);
    for (const std::string& name : option.get_snames())
        names.push_back("-" + name);
    return names;
}

bool takesValue(const CLI::Option& option) {
    // A flag expects no items, so its maximum is 0: it gets no value case in the script and no
    // value name in the manual.
    return option.get_items_expected_max() > 0;
}

// These words travel through the script as the KIND argument of "complete", so they must stay
// among the words its check accepts. The empty default is not reached from offerLine, which passes
// just the three kinds named here.
const char* kindWord(ValueKind kind) {
    switch (kind) {
        case ValueKind::OwnAircraft:
            return "own-aircraft";
        case ValueKind::Aircraft:
            return "aircraft";
        case ValueKind::Target:
            return "targets";
        default:
            return "";
    }
}

// The shell lines that offer the values of kind to the word $cur.
std::string offerLine(const OptionValue& value) {
    // Each result is a complete shell command, since it may be the whole body of an else branch,
    // which bash does not allow to be empty. Free text has nothing to offer, so it gives a plain
    // return.
    switch (value.kind) {
        case ValueKind::Text:
            return "return";
        case ValueKind::Words: {
            // Words are quoted one by one: the values "a" and "b c" give _sortie_cli_offer "$cur"
            // 'a' 'b c', which the helper sees as two words after the first.
            std::string line = "_sortie_cli_offer \"$cur\"";
            for (const std::string& word : value.words)
                line += " " + shellWord(word);
            return line;
        }
        case ValueKind::Folder:
            return "_sortie_cli_paths -d \"$cur\"";
        case ValueKind::File:
            return "_sortie_cli_paths -f \"$cur\"";
        case ValueKind::OwnAircraft:
        case ValueKind::Aircraft:
        case ValueKind::Target:
            return std::string("_sortie_cli_live ") + kindWord(value.kind) + " \"$cur\"";
    }
    // Reached for a kind outside the cases above; the script then offers nothing but stays valid
    // shell.
    return "return";
}

// The script's fixed part: how words are offered, and how the game folder's
// names come back from sortie-cli itself.
constexpr std::string_view kHelpers =
    R"sh(# bash completion for sortie-cli, made by "sortie-cli completion bash".

# Offers the words after the first that start with it, in any letter case,
# as the parser takes them; each quoted for the command line.
_sortie_cli_offer() {
    local cur=${1#[\"\']} word
    shift
    for word in "$@"; do
        if [[ ${word,,} == "${cur,,}"* ]]; then
            COMPREPLY+=("$(printf '%q' "$word")")
        fi
    done
}

# Folders (-d) or files (-f) that start with $2.
_sortie_cli_paths() {
    compopt -o filenames 2>/dev/null
    local path
    while IFS= read -r path; do
        COMPREPLY+=("$path")
    done < <(compgen "$1" -- "$2")
}

# The game folder's names of kind $1 for the word $2: sortie-cli reads them
# from the folder of --game-dir earlier on the line, or the current one, and
# picks those that start with the word, or else contain it, ignoring letter
# case and accents as the window's search does.
_sortie_cli_live() {
    local i dir= program=${COMP_WORDS[0]/#\~/$HOME} name word=${2#[\"\']}
    local -a names=()
    for ((i = 1; i < COMP_CWORD - 1; i++)); do
        case ${COMP_WORDS[i]} in
        --game-dir)
            dir=${COMP_WORDS[i + 1]}
            if [[ $dir == = ]]; then
                dir=${COMP_WORDS[i + 2]}
            fi
            ;;
        --game-dir=*)
            dir=${COMP_WORDS[i]#--game-dir=}
            ;;
        esac
    done
    dir=${dir#[\"\']}
    dir=${dir%[\"\']}
    dir=${dir//\\ / }
    dir=${dir/#\~/$HOME}
    local -a args=(complete "$1")
    if [[ -n $dir ]]; then
        args+=(--game-dir "$dir")
    fi
    # The word as typed, its backslashes taken off.
    word=${word//\\/}
    while IFS= read -r name; do
        COMPREPLY+=("$(printf '%q' "$name")")
    done < <("$program" "${args[@]}" -- "$word" 2>/dev/null)
}

)sh";

}  // namespace

// Joins the fixed helpers, a function with one case arm per command, and the line that registers
// it. What is generated goes between raw string pieces, so the indentation and the closing words
// of each piece must fit what the loops append.
std::string BashCompletion(const CLI::App& root, const OptionValues& values) {
    std::string script(kHelpers);
    // For --weather=x bash hands over the words --weather, = and x. With the cursor on x, prev is
    // "=" and is moved back two words to --weather; with the cursor right after the "=", cur is
    // "=" and is emptied, while prev is --weather already. Either way the value cases below see
    // the option's name in prev.
    script += R"sh(_sortie_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev= command= i
    COMPREPLY=()
    if ((COMP_CWORD > 0)); then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi
    # bash splits --option=value at the "=".
    if [[ $cur == = ]]; then
        cur=
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi
    for ((i = 1; i < COMP_CWORD; i++)); do
        if [[ ${COMP_WORDS[i]} != -* ]]; then
            command=${COMP_WORDS[i]}
            break
        fi
    done
    case $command in
    '')
        if [[ $cur == -* ]]; then
            _sortie_cli_offer "$cur")sh";
    // Until a command stands on the line, a word with a dash is matched against the program's own
    // options, and other words against the command names.
    for (const CLI::Option* option : root.get_options()) {
        for (const std::string& name : spellings(*option))
            script += " " + shellWord(name);
    }
    script += R"sh(
        else
            _sortie_cli_offer "$cur")sh";
    for (const CLI::App* command : VisibleCommands(root))
        script += " " + shellWord(command->get_name());
    script += R"sh(
        fi
        ;;
)sh";

    // An arm first looks at the word before the cursor for an option that wants a value, and only
    // then offers option names or the argument.
    for (const CLI::App* command : VisibleCommands(root)) {
        script += "    " + shellWord(command->get_name()) + ")\n";
        std::string valueCases;
        std::string names;
        const CLI::Option* positional = nullptr;
        for (const CLI::Option* option : command->get_options()) {
            // An option with a dashed name counts as nonpositional. Of those without one, the
            // first alone decides what the script offers for the argument.
            if (!option->nonpositional()) {
                if (!positional)
                    positional = option;
                continue;
            }
            std::vector<std::string> written = spellings(*option);
            for (const std::string& name : written)
                names += " " + shellWord(name);
            // The name of a flag has been added to the offered names by now; it just needs no
            // value case.
            if (!takesValue(*option))
                continue;
            // All spellings share one arm: an option written --out and -o gives the pattern
            // '--out'|'-o'.
            std::string pattern;
            for (const std::string& name : written)
                pattern += (pattern.empty() ? "" : "|") + shellWord(name);
            // The return keeps the script from going on to offer option names where a value is
            // due.
            valueCases += "        " + pattern + ")\n            " + offerLine(values.of(option)) +
                          "\n            return\n            ;;\n";
        }
        if (!valueCases.empty())
            script += "        case $prev in\n" + valueCases + "        esac\n";
        // names begins with a space for each entry, so it can follow "$cur" directly, and an empty
        // list still leaves a valid line.
        std::string offerOptions = "_sortie_cli_offer \"$cur\"" + names;
        if (positional) {
            // A word without a dash is the command's argument.
            script += "        if [[ $cur == -* ]]; then\n            " + offerOptions +
                      "\n        else\n            " + offerLine(values.of(positional)) +
                      "\n        fi\n";
        } else {
            script += "        " + offerOptions + "\n";
        }
        script += "        ;;\n";
    }
    script += R"sh(    esac
}
complete -F _sortie_cli sortie-cli
)sh";
    return script;
}

// The tree is walked in run, not here, so commands added to the parent after this one are in the
// script as well.
CompletionCommand::CompletionCommand(CLI::App& parent, const OptionValues& values)
    : root_(parent), values_(values) {
    command_ = parent.add_subcommand(
        "completion",
        "Prints the completion script for SHELL (bash): the commands, their options and the "
        "values they take; source it, or install it as bash-completion/completions/sortie-cli.");
    // With bash as the only word listed, run has no need to look at shell_.
    command_->add_option("SHELL", shell_, "The shell: bash")
        ->required()
        ->check(OneOf({"bash"}, "a shell that sortie-cli completes"));
}

int CompletionCommand::run(const Io& io) const {
    io.out << BashCompletion(root_, values_);
    return kExitOk;
}

// The script's way back into the program. The empty group keeps the command out of CLI11's help.
CompleteCommand::CompleteCommand(CLI::App& parent, OptionValues& values) {
    command_ = parent.add_subcommand("complete", "");
    command_->group("");
    command_->add_option("KIND", kind_)
        ->required()
        ->check(OneOf({"own-aircraft", "aircraft", "targets"}, "a kind of name"));
    // Not required, so a call without it is accepted. The script puts "--" before the word, so
    // that one starting with a dash is still read as WORD and not as an option.
    command_->add_option("WORD", word_);
    AddGameDirOption(*command_, gameDir_, values);
}

// Filters the names of one kind, sorts the matches into two lists and prints one of them. When the
// game folder does not load it fails like other commands; the script discards standard error, so
// the user just sees no completions.
int CompleteCommand::run(const Io& io) const {
    Result<gamedata::GameData> game = io.game(gameDir_);
    if (!game) {
        return io.fail(game.error().describe());
    }
    // Only names that the mission command takes back as they are: one a line,
    // so no line break, and not a number, which would be taken for an index;
    // none with a control character, which the terminal would obey.
    auto offerable = [](std::string_view name) {
        return !name.empty() && name.find_first_of("\r\n") == std::string_view::npos &&
               gamedata::MakeControlsVisible(name) == name && ParseIndex(name) < 0;
    };
    // The names that start with the word come first; when none does, those
    // that contain it, so that a word from the middle of a name finds it too.
    const std::string folded = gamedata::FoldForSearch(word_);
    std::vector<std::string> starting;
    std::vector<std::string> containing;
    std::set<std::string> seen;
    // The set drops a name met before, while the two vectors keep the order of the game's lists.
    auto offer = [&](std::string_view name) {
        if (!seen.emplace(name).second)
            return;
        // Both sides are folded the same way before the search. An empty folded word is found at 0
        // in any name, so then every name offered counts as starting with it.
        const std::size_t at = gamedata::FoldForSearch(name).find(folded);
        if (at == 0)
            starting.emplace_back(name);
        else if (at != std::string::npos)
            containing.emplace_back(name);
    };
    // The lists are not mixed: for the word "an", "Anton" hides "Lancer", which is printed only
    // when no name starts with "an".
    auto printOffered = [&] {
        for (const std::string& name : starting.empty() ? containing : starting)
            io.out << name << '\n';
        return kExitOk;
    };
    if (kind_ == "targets") {
        for (const gamedata::Target& t : game->targets.targets) {
            // A name is offered only if it leads back to the record it came from. Where two
            // targets share a name, it can stand for one record at most, and the set in offer
            // keeps it from being printed twice.
            Result<int> back = ResolveTarget(t.name, game->targets.targets);
            if (offerable(t.name) && back && *back == t.record)
                offer(t.name);
        }
        return printOffered();
    }
    // Flight 0 is the player's own; 1 stands for the other flights, whose names are resolved under
    // the same number below and which may also be None or Random.
    const int flight = kind_ == "own-aircraft" ? 0 : 1;
    const std::vector<std::string>& list = game->lists.aircraftList;
    // Cut at the number of cells a mission has for aircraft; the min keeps the end iterator inside
    // a shorter list.
    std::vector<std::string> names(
        list.begin(),
        list.begin() + std::min<std::ptrdiff_t>(list.size(), mission::kAircraftCells));
    if (flight > 0) {
        names.emplace_back(gamedata::kNoneName);
        names.emplace_back(gamedata::kRandomName);
    }
    for (const std::string& name : names) {
        if (offerable(name) && ResolveAircraft(name, flight, list))
            offer(name);
    }
    return printOffered();
}

namespace {

// Text for a roff line: backslashes and dashes written out, and no line
// starting with a control character.
std::string roff(std::string_view text) {
    // The leading character is tested after the escapes, when a first dash has become a backslash.
    // ".a-b" comes out as "\&.a\-b", where \& prints nothing but stops roff from reading a
    // request. Only the start of the text is tested, so it has to be a single line.
    std::string out;
    for (char c : text) {
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    if (!out.empty() && (out[0] == '.' || out[0] == '\''))
        out.insert(0, "\\&");
    return out;
}

}  // namespace

ManualCommand::ManualCommand(CLI::App& parent) : root_(parent) {
    command_ = parent.add_subcommand("manual", "");
    command_->group("");
}

// Writes two sections in roff, each under its name in brackets, from the same visible commands
// that the completion script offers.
std::string ManualSections(const CLI::App& root) {
    std::string text = "[COMMANDS]\n";
    for (const CLI::App* command : VisibleCommands(root)) {
        std::string usage = "sortie-cli " + command->get_name();
        // Arguments belong to the heading, so inspect is headed "sortie-cli inspect FILE"; the
        // loop further down lists the dashed options.
        for (const CLI::Option* option : command->get_options()) {
            if (!option->nonpositional())
                usage += " " + option->get_name();
        }
        text += ".SS \"" + roff(usage) + "\"\n" + roff(command->get_description()) + "\n";
        for (const CLI::Option* option : command->get_options()) {
            // Arguments are in the heading already, and an option whose only long name is "help"
            // would otherwise be repeated under each command.
            if (!option->nonpositional() ||
                option->get_lnames() == std::vector<std::string>{"help"})
                continue;
            // The tag of a .TP entry has to be one line: names in bold, then the value in italics,
            // as in \fB\-\-game\-dir\fR \fIDIR\fR. The description on the next line becomes the
            // indented body.
            std::string names;
            for (const std::string& name : spellings(*option))
                names += (names.empty() ? "" : ", ") + std::string("\\fB") + roff(name) + "\\fR";
            if (takesValue(*option))
                names += " \\fI" + roff(option->get_type_name()) + "\\fR";
            text += ".TP\n" + names + "\n" + roff(option->get_description()) + "\n";
        }
    }
    text += "[EXIT STATUS]\n";
    // The numbers come from the constants the commands return, so the manual cannot drift from
    // them; the wording beside them has to be kept by hand.
    text += ".TP\n" + std::to_string(kExitOk) + "\nSuccess.\n";
    text += ".TP\n" + std::to_string(kExitDamaged) +
            "\ninspect: the mission file has the wrong size or CRC.\n";
    text += ".TP\n" + std::to_string(kExitError) +
            "\nAn error: one line starting with \"sortie\\-cli: \" on standard error says "
            "which.\n";
    return text;
}

int ManualCommand::run(const Io& io) const {
    io.out << ManualSections(root_);
    return kExitOk;
}

}  // namespace sortie::cli
