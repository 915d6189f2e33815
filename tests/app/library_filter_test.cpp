#include "app/logic/library_filter.h"

#include <gtest/gtest.h>

namespace sortie::app {
namespace {

mission::LibraryEntry Row(std::string fileName, gamedata::LoggedMission mission) {
    mission::LibraryEntry entry;
    entry.fileName = std::move(fileName);
    entry.mission = std::move(mission);
    return entry;
}

TEST(LibraryFilterTest, typedTextIsFoundInAnyNamedColumnIgnoringCaseAndAccents) {
    std::vector<mission::LibraryEntry> rows = {
        Row("Ruhr.msn", {"Ruhr.msn", "Nacht über Essen", "Bf 110", 2, "Krupp works", "Grünberg"}),
        Row("dover.msn", {"dover.msn", "Channel sweep", "Spitfire I", 4, "Dover", "Manston"}),
        Row("Œuvre.msn", {"Œuvre.msn", "Big Week", "P-51 Mustang", 8, "Leipzig", "Debden"}),
    };
    mission::LibraryEntry damaged;
    damaged.fileName = "broken Spitfire.msn";
    damaged.refusal = Say("not a mission file: it holds %1 bytes, a mission file 400", "3");
    rows.push_back(damaged);

    struct Case {
        const char* filter;
        std::vector<std::size_t> shown;
    };
    const Case cases[] = {
        {"", {0, 1, 2, 3}},   {"UBER", {0}},  // the title, without its accent
        {"grunberg", {0}},                    // the home base
        {"SPITFIRE", {1, 3}},                 // my aircraft, and a damaged file by its name
        {"oeuvre", {2}},                      // the file name
        {"leipzig", {2}},                     // the target
        {"DOVER.MSN", {1}},   {"4", {}},      // the number of aircraft is no text to find
        {"Mosquito", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FilterLibrary(rows, c.filter), c.shown) << c.filter;
    }
}

}  // namespace
}  // namespace sortie::app
