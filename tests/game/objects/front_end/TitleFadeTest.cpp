/*
 * Checks the title's fade-in and fade-out through pulse_angle, which the draws move between 0 and
 * 180. The fade-out cases skip the menu: they write the page, the highlighted row, the lock and a
 * nearly finished angle straight into the controller, then go on frame by frame. The sound log,
 * the recorded script calls and the current room show what leaving did. The fake
 * scr_title_menu_goto_room only records its call, so the room change seen here does not come from
 * that script.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/objects/front_end/TitleWorld.h"

namespace {

using namespace titletest;
using gml::Global;

// sounds is the whole log of the four frames after the confirmation, empty where the music is left
// alone; newGame also tells whether the title room is left.
struct FadeCase {
    const char* name;
    int32_t page;             // item_sprites
    int32_t highlightedItem;  // the item whose row is highlighted
    std::vector<std::string> sounds;
    bool newGame;
};

class TitleFade : public TitleWorld, public testing::WithParamInterface<FadeCase> {};

// Confirmed with pulse_angle 15: three draws fade it to 0, the fourth ends the fade.
TEST_P(TitleFade, RunsOutThenLeavesForTheItem)
{
    const FadeCase& c = GetParam();
    BuildTitle();
    Frames(20); // the fade-in is over
    gml::GMLObjectInstance* title = Controller();
    gml::Var(title, gml::kSlot_item_sprites) = c.page;
    gml::Var(title, gml::kSlot_menu_selection) = m_page[size_t(c.highlightedItem)].row;
    gml::Var(title, gml::kSlot_menu_locked) = 1;
    gml::Var(title, gml::kSlot_pulse_angle) = 15;
    SoundLog().Take();
    std::vector<double> angles;
    for (int32_t frame = 0; frame < 3; ++frame) {
        Frame();
        angles.push_back(Real(title, gml::kSlot_pulse_angle));
    }
    EXPECT_EQ(angles, (std::vector<double>{10, 5, 0})) << "5 less per draw";
    EXPECT_TRUE(CallsStartingWith("scr_title_menu_goto_room").empty()) << "not before the frame after 0";
    Frame();
    EXPECT_EQ(SoundLog().Take(), c.sounds);
    EXPECT_EQ(CallsStartingWith("scr_title_menu_goto_room").size(), 1u) << "in every case, after the new game's part";
    Frame();
    EXPECT_EQ(gml::room == gml::rm_131, c.newGame) << "the room change comes with the next frame";
    EXPECT_EQ(InstancesOf(obj_startup_controller).empty(), c.newGame);
}

// The new game's gains are the angle over 180: 10 / 180 = 0.0556, 5 / 180 = 0.0278, then 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, TitleFade,
    testing::Values(FadeCase{"NewGameFadesTheMusicAndEntersRoom131",
                             0,
                             0,
                             // The track's start sets the gain back to global.music_volume (1).
                             {"music gain 0.055555556", "music gain 0.027777778", "music gain 0", "music stop",
                              "music gain 0", "music gain 1", "music Music/Crevane.ogg"},
                             true},
                    FadeCase{"AnotherMainItemOnlyRunsTheRoomScript", 0, 1, {}, false},
                    FadeCase{"OptionsItem0OnlyRunsTheRoomScript", 1, 0, {}, false}),
    [](const testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(TitleWorld, TheFadeInRaisesThePulseTenPerDrawTo180)
{
    BuildTitle();
    gml::GMLObjectInstance* title = Controller();
    EXPECT_EQ(Real(title, gml::kSlot_pulse_angle), 10) << "the first frame's draw";
    Frames(16);
    EXPECT_EQ(Real(title, gml::kSlot_pulse_angle), 170);
    // One more draw reaches 180; without the upper limit the five would give 220.
    Frames(5);
    EXPECT_EQ(Real(title, gml::kSlot_pulse_angle), 180);
}

} // namespace
