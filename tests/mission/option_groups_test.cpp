#include <gtest/gtest.h>

#include "mission/mission_image.h"
#include "tests/mission/mission_fixture.h"

namespace sortie::mission {
namespace {

TEST(OptionGroupsTest, cyclingVisitsEveryOptionThenComesBack) {
    std::vector<std::string_view> seen;
    int index = 0;  // weather starts at "Random"
    for (int step = 0; step < 5; ++step) {
        index = NextOption(Group::W, index);
        seen.push_back(GroupInfo(Group::W).captions[index]);
    }
    EXPECT_EQ(seen, (std::vector<std::string_view>{"Clear", "Broken clouds", "Heavy cloud",
                                                   "Overcast", "Random"}));
    EXPECT_EQ(NextOption(Group::HT, 3), 0);
    EXPECT_EQ(NextOption(Group::MT, 1), 2);
    EXPECT_EQ(NextOption(Group::MT, 4), 0);
}

TEST(OptionGroupsTest, clickRuleWritesTheGroupByteAndRebuildAgrees) {
    auto PList = testing::SampleAircraftList();
    MissionSelections s = testing::StartUpSelections(PList);
    MissionImage image;
    ChoiceText text;
    InitMissionImage(image);
    ShowChoice(s, PList, image, text);

    s.option(Group::W) = 4;
    WriteGroupByte(image, Group::W, 4);
    EXPECT_EQ(image[281], 4);
    MissionImage afterClick = image;
    ShowChoice(s, PList, image, text);
    EXPECT_EQ(image, afterClick);
    EXPECT_EQ(testing::CaptionLines(text.Label9)[9], "Weather: Overcast");

    s.option(Group::MT) = 0;
    ShowChoice(s, PList, image, text);
    EXPECT_EQ(image[285], 0);
    EXPECT_EQ(testing::CaptionLines(text.Label9)[8], "Mission type: Escort");
}

TEST(OptionGroupsTest, everyGroupWritesItsOwnByteOnly) {
    auto PList = testing::SampleAircraftList();
    for (std::size_t g = 0; g < kGroupCount; ++g) {
        MissionSelections s = testing::StartUpSelections(PList);
        MissionImage base, changed;
        ChoiceText text;
        ShowChoice(s, PList, base, text);
        Group group = static_cast<Group>(g);
        s.option(group) = GroupInfo(group).count - 1;
        ShowChoice(s, PList, changed, text);
        for (int n = 1; n <= 400; ++n) {
            if (n == GroupInfo(group).byte) {
                EXPECT_EQ(changed[n], GroupInfo(group).count - 1);
            } else {
                EXPECT_EQ(changed[n], base[n]) << GroupInfo(group).array << " byte " << n;
            }
        }
    }
}

TEST(OptionGroupsTest, rowCategoriesFollowTheAircraftPage) {
    EXPECT_EQ(OptionRowCategory(0), "Number of planes");
    EXPECT_EQ(OptionRowCategory(3), "Weather");
    EXPECT_EQ(OptionRowCategory(8), "Enemy Activity");
    EXPECT_EQ(OptionRowCategory(10), "AAA");
}

}  // namespace
}  // namespace sortie::mission
