/*
 * Checks object 653, which talks once after the player has walked past it, and then the table rows
 * of a wider group of people. The PasserBy tests set the global interaction state and the player's
 * x, run frames and read back the person's frame index, the talk indicator and the recorded
 * conversations. The state must be 1 for the conversation to start and becomes 2 when it does. The
 * two table tests build no room: they compare event handlers, player swaps and controller changes
 * with rows written out here, so a change to those tables needs the same change in this code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/objects/effects/SharedDrawWithSmallShadow.h"
#include "game/objects/level_scenes/SharedDrawWithSmallShadowByDirection.h"
#include "game/objects/level_scenes/SharedSceneBodies.h"
#include "game/objects/level_scenes/scenes/BossEncounterPeople.h"
#include "game/objects/level_scenes/scenes/MeetingScene.h"
#include "game/objects/level_scenes/scenes/PasserBy.h"
#include "game/objects/level_scenes/scenes/ReleasedCompanion.h"
#include "game/objects/level_scenes/scenes/WaitingPersonScene.h"
#include "game/objects/set_pieces/MaskHandOver.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/tables/InstanceCreationCode.h"
#include "tests/game/objects/level_scenes/SwappingPeopleWorld.h"

namespace passerbytest {
namespace {

using namespace swappingpeopletest;

class PasserBy : public SwappingPeopleWorld {
protected:
    // Puts the player at the person's height, so x alone decides who is past whom. The indicator
    // starts at 1, which makes the person's switching it off visible.
    gml::GMLObjectInstance* Player(double x)
    {
        gml::GMLObjectInstance* player = Make(obj_player, x, 100);
        Slot(player, gml::kSlot_show_talk_indicator) = 1;
        return player;
    }
};

// The start: interaction state 1 and the player's x beyond the person's (strictly); then state 2, conversation 1 and
// the talk indicator off.
struct PasserStartCase {
    const char* name;
    // The global interaction state before the step. When nothing starts, the same value must still
    // be there afterwards.
    int32_t state;
    double playerX; // the person stands at x 200
    bool starts;
};

class PasserByStart : public PasserBy, public testing::WithParamInterface<PasserStartCase> {};

TEST_P(PasserByStart, WhenThePlayerHasWalkedPast)
{
    const PasserStartCase& c = GetParam();
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_653, 200, 100);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.0) << "its create";
    gml::GMLObjectInstance* player = Player(c.playerX);
    // A second player form, at x 50 and so behind the person. Its indicator has to go off with the
    // other one although this form has not walked past.
    gml::GMLObjectInstance* form = Make(obj_player_variant_67, 50, 300);
    Slot(form, gml::kSlot_show_talk_indicator) = 1;
    // Set after the instances are made and just before the one frame, so the step sees exactly
    // this state.
    gml::Global(gml::kGlobal_interaction_state) = c.state;
    Frame();
    EXPECT_EQ(gml::Global(gml::kGlobal_interaction_state).ToInt(), c.starts ? 2 : c.state);
    EXPECT_EQ(m_peopleConversations, c.starts ? std::vector<int32_t>{1} : std::vector<int32_t>{});
    EXPECT_EQ(Slot(player, gml::kSlot_show_talk_indicator).ToInt(), c.starts ? 0 : 1);
    EXPECT_EQ(Slot(form, gml::kSlot_show_talk_indicator).ToInt(), c.starts ? 0 : 1) << "every player instance";
    // The step that opens the conversation also makes the first 0.2 move. Without a start the
    // frame stays at 0 and does not sink below it.
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), c.starts ? 0.2 : 0, 1e-9) << "lifting at once while talking";
}

// 200.5 against 200 is the smallest case past the person and 200 itself must fail, so the two fix
// the comparison as strict. The last case has the player well past at 300, which leaves the state
// 0 as the one reason not to start.
INSTANTIATE_TEST_SUITE_P(Cases, PasserByStart,
                         testing::Values(PasserStartCase{"PlayerPast", 1, 200.5, true},
                                         PasserStartCase{"PlayerLevel", 1, 200, false},
                                         PasserStartCase{"PlayerBefore", 1, 150, false},
                                         PasserStartCase{"StateNotOne", 0, 300, false}),
                         [](const testing::TestParamInfo<PasserStartCase>& info) { return std::string(info.param.name); });

// The frame rises to 5 during its conversation and falls back after; the indicator is held on afterwards, every
// step; the conversation never starts again.
TEST_F(PasserBy, TalksOnceAndKeepsTheIndicatorOn)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_653, 200, 100);
    gml::GMLObjectInstance* player = Player(300);
    gml::Global(gml::kGlobal_interaction_state) = 1;
    // 30 steps of 0.2 would make 6, so the frame has to stop on its own at about step 25. Repeated
    // adding of 0.2 is not exact and may take one step more, hence the accepted range from 5 to
    // just over 5.2.
    Frames(30);
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 5, 0.2 + 1e-9) << "up to 5 in steps of 0.2";
    EXPECT_GE(Real(person, gml::kSlot_image_index), 5.0);
    EXPECT_EQ(Slot(player, gml::kSlot_show_talk_indicator).ToInt(), 0);
    CloseBox();
    Frame();
    EXPECT_EQ(Slot(player, gml::kSlot_show_talk_indicator).ToInt(), 1);
    // Clears the indicator by hand. If the person set it once at the end of the conversation, it
    // would stay 0 after the next frame.
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    Frame();
    EXPECT_EQ(Slot(player, gml::kSlot_show_talk_indicator).ToInt(), 1) << "held on every step";
    // Falling from 5 takes about 25 steps, so 30 are enough to reach the bottom. As on the way up,
    // rounding may cost one extra step, so the frame may end a little below 0 but not by a whole
    // 0.2.
    Frames(30);
    EXPECT_LE(Real(person, gml::kSlot_image_index), 0.0 + 1e-9);
    EXPECT_GT(Real(person, gml::kSlot_image_index), -0.2);
    // The player has stood at x 300, past the person, the whole time, so it is not the position
    // that prevents a second start.
    EXPECT_EQ(m_peopleConversations, std::vector<int32_t>{1}) << "no second start";
}

// A box opened by someone else while the state is not 2 lowers the frame.
TEST_F(PasserBy, AnotherConversationLowersTheFrame)
{
    BuildPeople();
    gml::GMLObjectInstance* person = Make(obj_npc_653, 200, 100);
    // Left of the person at 200, so the person cannot start its own conversation here.
    Player(100);
    // Starts above 0 to leave room to fall: 2 - 0.2 = 1.8 after one step. An open box alone would
    // otherwise look the same as the person's own conversation, in which the frame rises.
    Slot(person, gml::kSlot_image_index) = 2;
    gml::Global(gml::kGlobal_interaction_state) = 0;
    Make(obj_dialogue_box, 0, 0);
    Frame();
    EXPECT_NEAR(Real(person, gml::kSlot_image_index), 1.8, 1e-9);
}

// The people's rows in the program's tables.
TEST(SwappingPeopleTables, EveryRowIsInTheTables)
{
    constexpr int32_t kCreate = gml::eGMLEvent_Create, kStep = gml::eGMLEvent_Step, kDraw = gml::eGMLEvent_Draw,
                      kAlarm = gml::eGMLEvent_Alarm, kOther = gml::eGMLEvent_Other;
    // A null handler is an expectation too: the lookup must find nothing for that object and
    // event. The subevent is the alarm number for alarms and 4 for the room start among the other
    // events; the remaining kinds use 0.
    const struct {
        int32_t object, kind, subevent;
        gml::GMLEventHandler handler;
    } rows[] = {
        {obj_scene_677, kCreate, 0, &gml::obj_scene_677_create},
        {obj_scene_677, kStep, 0, &gml::obj_scene_677_step},
        {obj_scene_677, kDraw, 0, &gml::shared_draw_with_small_shadow_by_direction},
        {kReleasedPerson728, kCreate, 0, &gml::obj_npc_728_create},
        {kReleasedPerson728, kStep, 0, &gml::obj_npc_728_step},
        {kReleasedPerson728, kDraw, 0, nullptr},
        {kReleasedPerson728, kAlarm, 0, &gml::shared_alarm0_start_dialogue},
        {kReleasedPerson728, kOther, 4, &gml::obj_npc_728_room_start},
        {obj_npc_729, kCreate, 0, &gml::obj_npc_729_create},
        {obj_npc_729, kStep, 0, &gml::obj_npc_729_step},
        {obj_npc_729, kDraw, 0, &gml::shared_draw_self},
        {obj_scene_731, kCreate, 0, &gml::obj_scene_731_create},
        {obj_scene_731, kStep, 0, &gml::obj_scene_731_step},
        {obj_scene_731, kDraw, 0, &gml::shared_draw_with_small_shadow_by_direction},
        {obj_npc_732, kCreate, 0, &gml::obj_npc_732_create},
        {obj_npc_732, kStep, 0, &gml::obj_npc_732_step},
        {obj_npc_732, kDraw, 0, &gml::shared_draw_with_small_shadow},
        {obj_npc_732, kAlarm, 0, &gml::shared_alarm0_start_dialogue},
        {obj_npc_739, kCreate, 0, &gml::obj_npc_739_create},
        {obj_npc_739, kStep, 0, &gml::obj_npc_739_step},
        {obj_npc_739, kDraw, 0, &gml::shared_draw_with_small_shadow_by_direction},
        {obj_npc_698, kCreate, 0, &gml::obj_npc_698_create},
        {obj_npc_698, kStep, 0, &gml::obj_npc_698_step},
        {obj_npc_698, kDraw, 0, nullptr},
        {obj_npc_653, kCreate, 0, &gml::shared_create_stop_animation},
        {obj_npc_653, kStep, 0, &gml::obj_npc_653_step},
        {obj_npc_653, kDraw, 0, &gml::shared_draw_self},
    };
    // The message names object, kind and subevent, because a failed comparison of two function
    // pointers would not tell which row is wrong.
    for (const auto& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.subevent), row.handler)
            << "object " << row.object << " kind " << row.kind << " " << row.subevent;
}

// The scene-control rows of these people side by side.
TEST(SwappingPeopleTables, SceneControlRowsDiffer)
{
    // The expected contents of each swap row. A null source belongs to the two rows that name no
    // object to replace, and the hook column records whether a function is set, not which one.
    const struct {
        const gml::ScenePlayerSwap* row;
        const gml::GMLVarHandle* from;
        const gml::GMLVarHandle* to;
        size_t copied;
        int32_t show;
        bool chooses, putsOn;
        gml::SceneWornMask worn;
        bool hook;
    } swaps[] = {
        {&gml::kScene677HandOff, &gml::obj_player, &gml::obj_player_variant_67, 2, 0, true, true,
         gml::SceneWornMask::Untouched, true},
        {&gml::kScene677HandBack, &gml::obj_player_variant_67, &gml::obj_player, 2, 0, false, true,
         gml::SceneWornMask::GlobalMaskNumber, false},
        {&gml::kScene731HandOff, &gml::obj_player_variant_589, &gml::obj_player_variant_656, 0, -1, false, false,
         gml::SceneWornMask::Untouched, true},
        {&gml::kScene728ToVariant, nullptr, &gml::obj_player_variant_656, 0, -1, false, false,
         gml::SceneWornMask::Untouched, false},
        {&gml::kScene739ToPlayer, nullptr, &gml::obj_player_variant_589, 0, -1, false, false,
         gml::SceneWornMask::Untouched, false},
    };
    for (const auto& s : swaps) {
        SCOPED_TRACE(s.row->user);
        // Source and target are compared as addresses of the shared object handles, so a row
        // pointing at another handle with an equal value would fail.
        EXPECT_EQ(s.row->from, s.from);
        EXPECT_EQ(s.row->to, s.to);
        EXPECT_EQ(s.row->copied.size(), s.copied);
        EXPECT_EQ(s.row->showTalkIndicator, s.show);
        EXPECT_EQ(s.row->chosesMask, s.chooses);
        EXPECT_EQ(s.row->putsMaskOn, s.putsOn);
        EXPECT_EQ(s.row->wornMask, s.worn);
        EXPECT_EQ(s.row->beforeRemoval != nullptr, s.hook);
        // Kept in a local so that begin and end belong to the same list. The search is by address
        // and makes sure the row is also registered in the list, not just defined.
        const auto listed = gml::ScenePlayerSwapRows();
        EXPECT_NE(std::find(listed.begin(), listed.end(), s.row), listed.end());
    }
    // The expected controller changes. Slide 180 and counter 0 are the values the meeting tests
    // read from the slots of the controllers made by 731 and 732. Only the 732 row is limited to a
    // room with no controller left, which is why a remaining one is kept at its hand-back.
    const struct {
        const gml::SceneControllerChange* row;
        const gml::GMLVarHandle* to;
        double slide, counter;
        bool title, onlyWhenNone;
    } changes[] = {
        {&gml::kScene677ToScene, &gml::obj_level_controller_69, 180, 0, false, false},
        {&gml::kScene731ToScene, &gml::obj_level_controller_69, 180, 0, true, false},
        {&gml::kScene732Controller, &gml::obj_level_controller, 180, 0, true, true},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.row->user);
        EXPECT_FALSE(c.row->eachInPlace) << "one new controller at the caller";
        EXPECT_FALSE(c.row->keepsView);
        EXPECT_EQ(c.row->to, c.to);
        EXPECT_EQ(c.row->slideProgress, c.slide);
        EXPECT_EQ(c.row->screenCounter, c.counter);
        // Tests that a title is given, not what it says; a null title and an empty one are
        // different here.
        EXPECT_EQ(c.row->levelTitle != nullptr, c.title);
        EXPECT_EQ(c.row->onlyWhenNone, c.onlyWhenNone);
        const auto listed = gml::SceneControllerChangeRows();
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.row), listed.end());
    }
}

} // namespace
} // namespace passerbytest
