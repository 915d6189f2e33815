/*
 * Turns the words of the mission command into a mission file. The constructor declares the
 * options, binds them to members and records in OptionValues what kind of value several of them
 * take; run reads those members, so it needs a finished parse. It builds one set of selections in
 * layers: start-up values, then --from, then --random, then the single options, a later layer
 * overriding an earlier one. The result is checked for picks that name nothing, turned into an
 * image and written. A refused option returns before the write, and io.out is used only after the
 * write has succeeded.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/mission_options.h"
#include "cli/name_lookup.h"
#include "gamedata/game_data.h"
#include "gamedata/visible_text.h"
#include "gamedata/windows1252.h"
#include "mission/mission_decode.h"
#include "mission/mission_file.h"
#include "mission/mission_image.h"
#include "mission/mission_selections.h"
#include "mission/quick_mission.h"

namespace sortie::cli {

namespace {

using mission::Group;

// "Spitfire Mk I (9)" when the game folder named it, else what (its number
// alone, "aircraft 9").
std::string namedDefault(const std::vector<std::string>* list, int entry, const std::string& what) {
    // A missing list and a blank entry both give an empty name, so both fall through to the
    // number. The conditional yields a temporary string, which the const reference keeps alive
    // until the function returns.
    const std::string& name = list ? mission::EntryOrEmpty(*list, entry) : std::string();
    if (!name.empty())
        return name + " (" + std::to_string(entry) + ")";
    return what + " " + std::to_string(entry);
}

std::string placeHelp(int place, const gamedata::NameLists* names) {
    // The default shown is that of a default-constructed MissionSelections, so the help can be
    // built without any game data.
    const mission::MissionSelections defaults;
    const std::string byDefault = "; default: " + namedDefault(names ? &names->targetList : nullptr,
                                                               defaults.places[place], "record");
    return place == mission::kTargetPlace
               ? "Mission target: a record number of targets.dat or a target name (any case)" +
                     byDefault
               : "Home base: a record number or a target name, as --target; its name gets \" "
                 "(Airfield)\" as a pick on the map gives it" +
                     byDefault;
}

std::string groupHelp(Group g) {
    const mission::OptionGroup& group = mission::GroupInfo(g);
    // Indices start at 0, so a group of 5 captions offers 0 to 4. The default is given both ways,
    // as its caption and as its index, since ResolveOption takes either.
    return std::string(group.frameCaption) + ": " + OptionCaptionList(g) + " (any case), or 0 to " +
           std::to_string(group.count - 1) +
           "; default: " + std::string(group.captions[group.defaultIndex]) + " (" +
           std::to_string(group.defaultIndex) + ")";
}

std::string aircraftHelp(int flight, const gamedata::NameLists* names) {
    const mission::MissionSelections defaults;
    std::string text = std::string(mission::kFlightCaptions[flight]) + ": ";
    // Flight 0 is the own flight, for which ResolveAircraft refuses None (30) and Random (31); its
    // help therefore stops at 29.
    text += flight == 0 ? "an aircraft list index 0 to 29 or an aircraft name (any case)"
                        : "an aircraft list index 0 to 31 or an aircraft name (any case), "
                          "None (30) or Random (31)";
    return text + "; default: " +
           namedDefault(names ? &names->aircraftList : nullptr, defaults.aircraft[flight],
                        "aircraft");
}

}  // namespace

// names may be null, when no game folder could be read. It serves only the help texts and the
// footer: run loads the game data itself, so a null here does not stop the command from being
// declared.
MissionCommand::MissionCommand(CLI::App& parent, OptionValues& values,
                               const gamedata::NameLists* names) {
    command_ = parent.add_subcommand(
        "mission",
        "Writes a mission file into DIR/Savedata as \"Make *.msn mission\" does, from the "
        "start-up selections (or those of --from) changed by the options; prints its path, "
        "the seed of --random, and the summary.");
    command_->footer(names ? "The defaults are named from the game folder (--game-dir, or the "
                             "current folder)."
                           : "No game folder could be read (--game-dir, or the current folder), "
                             "so the default aircraft and targets are given by number.");
    AddGameDirOption(*command_, gameDir_, values);
    command_->add_option("--file", file_, "The file name inside DIR/Savedata, used as typed")
        ->type_name("NAME")
        ->capture_default_str();
    fromOption_ = command_
                      ->add_option("--from", from_,
                                   "Start from the selections of this mission file instead of "
                                   "the start-up ones")
                      ->type_name("FILE.msn");
    values.set(fromOption_, {ValueKind::File, {}});
    for (int f = 0; f < 4; ++f) {
        aircraftOption_[f] =
            command_->add_option(kAircraftOptions[f], aircraft_[f], aircraftHelp(f, names))
                ->type_name("INDEX|NAME")
                ->group("Aircraft");
        // The own flight gets a kind of its own because it accepts fewer entries than the other
        // three.
        values.set(aircraftOption_[f], {f == 0 ? ValueKind::OwnAircraft : ValueKind::Aircraft, {}});
    }
    // CLI11 runs the transform ahead of the check, so the range test sees the text that
    // DecimalNumber leaves. The default of 4 is only told in the help; without the option, run
    // keeps the number the selections already hold.
    planesOption_ =
        command_->add_option("--planes", planes_, "Number of aircraft, 1 to 12; default: 4")
            ->type_name("1..12")
            ->transform(DecimalNumber())
            ->check(NumberFromTo(1, mission::kMaxPlanes))
            ->group("Aircraft");
    for (int p = 0; p < 2; ++p) {
        placeOption_[p] = command_->add_option(kPlaceOptions[p], places_[p], placeHelp(p, names))
                              ->type_name("RECORD|NAME")
                              ->group("Map");
        values.set(placeOption_[p], {ValueKind::Target, {}});
    }
    CLI::Option* ground = command_->add_flag("--ground-start", groundStart_,
                                             "Start on the ground (default: air start)");
    // CLI11 makes the exclusion work in both directions, so at most one of the two flags is set
    // after parsing. run relies on this when it takes the start from groundStart_ alone.
    command_
        ->add_flag("--air-start", airStart_,
                   "Start in the air (for a --from file that starts on the ground)")
        ->excludes(ground);
    titleOption_ =
        command_
            ->add_option("--title", title_,
                         "Mission title, at most 260 characters; default: \"New Mission\"")
            ->type_name("TEXT");
    for (std::size_t g = 0; g < mission::kGroupCount; ++g) {
        optionOption_[g] =
            command_->add_option(kGroupOptions[g], options_[g], groupHelp(static_cast<Group>(g)))
                ->type_name("CAPTION|INDEX")
                ->group("Option groups");
        const mission::OptionGroup& group = mission::GroupInfo(static_cast<Group>(g));
        // Only the first count captions belong to the group; the array behind them may be longer.
        values.set(optionOption_[g], {ValueKind::Words, std::vector<std::string>(
                                                            group.captions.begin(),
                                                            group.captions.begin() + group.count)});
    }
    CLI::Option* random =
        command_
            ->add_flag("--random", random_,
                       "Quick mission: the aircraft of the four flights (by the nation rules), "
                       "the number of aircraft, every option group, a target and an airfield as "
                       "home base chosen at random, after --from and before the other options; "
                       "prints the seed")
            ->group("Quick mission");
    // Needing --random means a seed on its own is a parse error rather than silently ignored. The
    // upper bound is 2^32 - 1, so the cast to a 32-bit seed in run loses nothing.
    seedOption_ = command_
                      ->add_option("--seed", seed_,
                                   "The seed of --random, 0 to 4294967295: the same seed and "
                                   "game files give the same mission (default: a new one)")
                      ->type_name("N")
                      ->transform(DecimalNumber())
                      ->check(NumberFromTo(0, 4294967295))
                      ->needs(random)
                      ->group("Quick mission");
}

// Reads the --from file for run, which puts the option's name before an error returned here.
// Things the file held that could not be kept are reported on io.err, one line each, and do not
// make the command fail.
Result<mission::MissionSelections> MissionCommand::openFrom(
    const Io& io, const std::vector<std::string>& aircraftList,
    const std::vector<std::string>& targetList) const {
    const std::filesystem::path path = io.resolve(from_);
    const std::string label = gamedata::PathToUtf8(path);
    Result<mission::OpenedMission> opened =
        mission::OpenMissionFile(path, aircraftList, targetList);
    if (!opened) {
        return opened.error();
    }
    for (const Phrase& line : opened->notKept)
        io.err << "sortie-cli: --from: " << gamedata::MakeControlsVisible(label) << ": "
               << gamedata::MakeControlsVisible(line.english()) << '\n';
    // The selections are a member of opened, not a local of their own, so without the move they
    // would be copied.
    return std::move(opened->selections);
}

int MissionCommand::run(const Io& io) const {
    // What needs no game data is checked first.
    if (std::optional<Phrase> refusal = mission::RefuseMissionFileName(file_)) {
        return io.fail("--file \"" + file_ + "\": " + refusal->english());
    }
    // count() tells a title that was given from one that was not, so --title= with nothing after
    // it still sets an empty title. The limit is held against Utf8Length and not title_.size(), in
    // which an é would count as two.
    if (titleOption_->count() > 0) {
        std::size_t length = gamedata::Utf8Length(title_);
        if (length > mission::kTitleBytes) {
            return io.fail("--title: the title has " + std::to_string(length) +
                           " characters; a mission file holds at most 260");
        }
    }
    // The captions are built in, so a wrong one is refused before the game folder is read. The
    // indices wait here until --random has run, which would otherwise overwrite them. -1 marks a
    // group without an option, because 0 is a valid index.
    std::array<int, mission::kGroupCount> chosenOptions{};
    for (std::size_t g = 0; g < mission::kGroupCount; ++g) {
        chosenOptions[g] = -1;
        if (optionOption_[g]->count() == 0)
            continue;
        Result<int> index = ResolveOption(options_[g], static_cast<Group>(g));
        if (!index) {
            return io.fail(std::string(kGroupOptions[g]) + ": " + index.error().message);
        }
        chosenOptions[g] = *index;
    }

    Result<Io::GameAt> found = io.gameAt(gameDir_);
    if (!found) {
        return io.fail(found.error().describe());
    }
    // These references point into found, which therefore has to live until run returns.
    const gamedata::GameFolders& folders = found->folders;
    const gamedata::GameData& game = found->data;
    const std::vector<std::string>& aircraftList = game.lists.aircraftList;
    const std::vector<std::string>& targetList = game.lists.targetList;

    mission::MissionSelections s = mission::StartUpSelections(aircraftList, targetList);
    if (fromOption_->count() > 0) {
        Result<mission::MissionSelections> opened = openFrom(io, aircraftList, targetList);
        if (!opened) {
            return io.fail("--from: " + opened.error().describe());
        }
        s = std::move(opened).value();
    }
    // Stays empty without --random, which is how the output below knows whether to print a seed. A
    // fresh seed is kept here too, so that the user can repeat the mission by passing it to
    // --seed.
    std::optional<std::uint32_t> seed;
    if (random_) {
        seed = seedOption_->count() > 0 ? static_cast<std::uint32_t>(seed_) : mission::FreshSeed();
        s = mission::QuickMission(s, *seed, game);
    }
    for (int f = 0; f < mission::kFlights; ++f) {
        if (aircraftOption_[f]->count() == 0)
            continue;
        Result<int> index = ResolveAircraft(aircraft_[f], f, aircraftList);
        if (!index) {
            return io.fail(std::string(kAircraftOptions[f]) + ": " + index.error().message);
        }
        mission::PickAircraft(s, f, *index, aircraftList);
    }
    if (planesOption_->count() > 0) {
        s.planes = planes_;
    }
    for (int p = 0; p < 2; ++p) {
        if (placeOption_[p]->count() == 0)
            continue;
        Result<int> record = ResolveTarget(places_[p], game.targets.targets);
        if (!record) {
            return io.fail(std::string(kPlaceOptions[p]) + ": " + record.error().message);
        }
        // The record is checked against the table of targets, while its name comes from the
        // separate list of names; EntryOrEmpty covers a record that has no entry there.
        mission::PickPlace(s, p, *record, mission::EntryOrEmpty(targetList, *record));
    }
    // With neither flag the start of the earlier layers stands. With --air-start groundStart_ is
    // false, which turns a ground start from a --from file into an air start.
    if (groundStart_ || airStart_) {
        s.groundStart = groundStart_;
    }
    if (titleOption_->count() > 0) {
        s.title = title_;
    }
    for (std::size_t g = 0; g < mission::kGroupCount; ++g) {
        if (chosenOptions[g] >= 0)
            s.options[g] = chosenOptions[g];
    }
    // Set without a condition, so the output name comes from --file or its default, and never from
    // the file opened by --from.
    s.fileName = file_;

    // A pick that names nothing would write a mission the game cannot fly.
    if (std::optional<mission::MissingPick> missing =
            mission::FindMissingPick(s, aircraftList.size() - 2, game.targets.targets.size())) {
        // Leads from the missing pick back to the option that sets it, for example a missing
        // target to --target. The flight is read only when the pick is an aircraft.
        const char* option = missing->kind == mission::MissingPick::Kind::Aircraft
                                 ? kAircraftOptions[missing->flight]
                                 : kPlaceOptions[missing->kind == mission::MissingPick::Kind::Target
                                                     ? mission::kTargetPlace
                                                     : mission::kHomeBasePlace];
        return io.fail(missing->reason.english() + "; choose one with " + option);
    }

    mission::MissionImage image;
    mission::ChoiceText text;
    // The image is initialised before ShowChoice puts the selections into it. The same call fills
    // text, whose summary is printed after the file is written.
    mission::InitMissionImage(image);
    mission::ShowChoice(s, aircraftList, image, text);
    Result<mission::WrittenMission> written = mission::WriteMissionFile(image, folders, s.fileName);
    if (!written) {
        return io.fail("no mission written: " + written.error().describe());
    }

    io.out << gamedata::PathToUtf8(written->path) << '\n';
    if (seed) {
        io.out << mission::QuickMissionSaid(*seed).english() << '\n';
    }
    io.printCaption(text.summary);
    return kExitOk;
}

}  // namespace sortie::cli
