/*
 * Checks the option groups from three sides: stepping to the next option, writing one group's byte
 * after a click, and rebuilding the whole image from the selections. The last two must agree,
 * since either may be the latest to touch the image.
 */
#include <gtest/gtest.h>

#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

TEST(OptionGroupsTest, cyclingVisitsEveryOptionThenComesBack) {
    std::vector<std::string_view> seen;
    int index = 0;  // weather starts at "Random"
    // Weather has five options, so the fifth step goes from index 4 back to 0.
    for (int step = 0; step < 5; ++step) {
        index = NextOption(Group::Weather, index);
        seen.push_back(GroupInfo(Group::Weather).captions[index]);
    }
    EXPECT_EQ(seen, (std::vector<std::string_view>{"Clear", "Broken clouds", "Heavy cloud",
                                                   "Overcast", "Random"}));
    EXPECT_EQ(NextOption(Group::Altitude, 3), 0);
    EXPECT_EQ(NextOption(Group::MissionType, 1), 2);
    EXPECT_EQ(NextOption(Group::MissionType, 4), 0);
}

TEST(OptionGroupsTest, clickRuleWritesTheGroupByteAndRebuildAgrees) {
    auto aircraftList = fixture::SampleAircraftList();
    MissionSelections s = fixture::StartUpSelections(aircraftList);
    MissionImage image;
    ChoiceText text;
    InitMissionImage(image);
    ShowChoice(s, aircraftList, image, text);

    s.option(Group::Weather) = 4;
    // This changes the image alone, so the selection is set as well; otherwise the next rebuild
    // would put the old option back.
    WriteGroupByte(image, Group::Weather, 4);
    EXPECT_EQ(image[281], 4);
    MissionImage afterClick = image;
    ShowChoice(s, aircraftList, image, text);
    EXPECT_EQ(image, afterClick);
    EXPECT_EQ(fixture::CaptionLines(text.summary)[9], "Weather: Overcast");

    // No byte is written directly this time: the rebuild alone must take it from the start-up
    // value 1, "Sweep", to 0.
    s.option(Group::MissionType) = 0;
    ShowChoice(s, aircraftList, image, text);
    EXPECT_EQ(image[285], 0);
    EXPECT_EQ(fixture::CaptionLines(text.summary)[8], "Mission type: Escort");
}

TEST(OptionGroupsTest, everyGroupWritesItsOwnByteOnly) {
    auto aircraftList = fixture::SampleAircraftList();
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        MissionSelections s = fixture::StartUpSelections(aircraftList);
        MissionImage base, changed;
        ChoiceText text;
        ShowChoice(s, aircraftList, base, text);
        Group group = static_cast<Group>(g);
        // The highest index of the group, as options count from 0. Both images are built anew for
        // each group, so changes do not add up.
        s.option(group) = GroupInfo(group).count - 1;
        ShowChoice(s, aircraftList, changed, text);
        for (int n = 1; n <= 400; ++n) {
            if (n == GroupInfo(group).byte) {
                EXPECT_EQ(changed[n], GroupInfo(group).count - 1);
            } else {
                EXPECT_EQ(changed[n], base[n]) << GroupInfo(group).code << " byte " << n;
            }
        }
    }
}

TEST(OptionGroupsTest, rowCategoriesFollowTheAircraftPage) {
    // Rows have their own order and wording: the summary calls this "Number of aircraft" and lists
    // it second.
    EXPECT_EQ(OptionRowCategory(0), "Number of planes");
    EXPECT_EQ(OptionRowCategory(3), "Weather");
    EXPECT_EQ(OptionRowCategory(8), "Enemy Activity");
    EXPECT_EQ(OptionRowCategory(10), "AAA");
}

}  // namespace
}  // namespace sortie::mission
