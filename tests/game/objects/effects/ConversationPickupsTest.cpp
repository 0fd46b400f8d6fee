/*
 * Checks two conversation pickups, 233 and 715, from their countdown to the end of the talk. Two
 * tests compare the event table and the row of settings with fixed values; the rest build a small
 * room with an inert player, controller and dialogue box, so that changes in those come from the
 * pickup. Frames drive the countdown and the alarms, while presses and draws are mostly sent
 * straight to the handlers. The faked dialogue script ties the halves together: it makes a box at
 * the press, and the removal of that box lets the pickup hand the player back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/ConversationPickups.h"
#include "game/objects/effects/SharedLeftPressToRightPress.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitPickups.h"
#include "tests/support/ThrownAndFloorWeapons.h"

namespace {

using namespace worldtest;

// Both objects share two handlers, alarm 1 of 233 and the Mouse 53 one, so a change to either
// function reaches both pickups.
TEST(ConversationPickupsLookup, TheTablesNameTheHandlers)
{
    using gml::GMLEventHandler;
    // sub is the alarm index or the mouse event number; the create, step and draw rows leave it at
    // 0.
    struct Row {
        int32_t object, kind, sub;
        GMLEventHandler handler;
    };
    const Row rows[] = {
        {obj_pickup_233, gml::eGMLEvent_Create, 0, &gml::obj_pickup_233_create},
        {obj_pickup_233, gml::eGMLEvent_Alarm, 0, &gml::obj_pickup_233_alarm0},
        {obj_pickup_233, gml::eGMLEvent_Alarm, 1, &gml::obj_pickup_233_alarm1},
        {obj_pickup_233, gml::eGMLEvent_Step, 0, &gml::obj_pickup_233_step},
        {obj_pickup_233, gml::eGMLEvent_Mouse, 53, &gml::shared_left_press_to_right_press},
        {obj_pickup_233, gml::eGMLEvent_Mouse, 54, &gml::obj_pickup_233_mouse54},
        {obj_pickup_233, gml::eGMLEvent_Draw, 0, &gml::obj_pickup_233_draw},
        {obj_pickup_715, gml::eGMLEvent_Create, 0, &gml::obj_pickup_715_create},
        {obj_pickup_715, gml::eGMLEvent_Alarm, 0, &gml::obj_pickup_715_alarm0},
        {obj_pickup_715, gml::eGMLEvent_Alarm, 1, &gml::obj_pickup_233_alarm1},
        {obj_pickup_715, gml::eGMLEvent_Step, 0, &gml::obj_pickup_715_step},
        {obj_pickup_715, gml::eGMLEvent_Mouse, 53, &gml::shared_left_press_to_right_press},
        {obj_pickup_715, gml::eGMLEvent_Mouse, 54, &gml::obj_pickup_715_mouse54},
        {obj_pickup_715, gml::eGMLEvent_Draw, 0, &gml::obj_pickup_715_draw},
    };
    // The rows share one EXPECT line, so the streamed object, kind and sub are what tell a failing
    // row from the others.
    for (const Row& row : rows)
        EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, row.object, row.kind, row.sub), row.handler)
            << row.object << " kind " << row.kind << " " << row.sub;
}

// The two columns: used and started slots, wait, alarm times, conversation.
TEST(ConversationPickupsLookup, TwoColumns)
{
    const auto rows = gml::ConversationPickupRows();
    // An ASSERT, as the lines below index rows[0] and rows[1] and must not run on a shorter table.
    ASSERT_EQ(rows.size(), 2u);
    // Comparing the four numbers as one vector prints the whole row on a mismatch. The later tests
    // count on them: 160 free draws of waiting, then alarms after 1 and 90 ticks.
    EXPECT_EQ((std::vector<double>{rows[0].wait, rows[0].alarm0, rows[0].alarm1, rows[0].conversation}),
              (std::vector<double>{160, 1, 90, 0}));
    EXPECT_EQ((std::vector<double>{rows[1].wait, rows[1].alarm0, rows[1].alarm1, rows[1].conversation}),
              (std::vector<double>{180, 60, 150, 4}));
    // The two pickups give the same slot different jobs. prop_flag_325 is the started flag of 233,
    // but 715 keeps that in mode and has prop_flag_325 raised by its first alarm 0.
    EXPECT_EQ(rows[0].usedSlot, gml::kSlot_prop_flag_340);
    EXPECT_EQ(rows[0].startedSlot, gml::kSlot_prop_flag_325);
    EXPECT_EQ(rows[1].usedSlot, gml::kSlot_can_interact);
    EXPECT_EQ(rows[1].startedSlot, gml::kSlot_mode);
}

// The draw hook is a plain function pointer and can't capture a test object, so its records go to
// this static list. It outlives a test and has to be cleared before use.
std::vector<std::vector<double>>& TalkSpotIndicators()
{
    static std::vector<std::vector<double>> queued;
    return queued;
}

// Stands in for the deferred sprite routine, so its nine parameters have to match the hook's
// signature. It keeps the third, fourth and seventh and draws nothing.
void RecordTalkSpotIndicator(gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle x, gml::GMLVarHandle y,
                             gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle rotation, gml::GMLVarHandle,
                             gml::GMLVarHandle)
{
    TalkSpotIndicators().push_back({x.ToReal(), y.ToReal(), rotation.ToReal()});
}

// The pickups (16 x 16), obj_player and the variant 67 under the player parent, the controllers 1 and 69 (child of
// 1), the dialogue box, 581 and the marker 426 as records without events. scr_start_dialogue is a fake that
// records its conversation and makes a dialogue box.
class ConversationPickups : public WorldPiecesWorld {
protected:
    // Has to be called first in a test. The extra records and the kits are set before BuildRoom;
    // the events are removed and the script is faked after it.
    void Ready()
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            world.AddSprite({spr_439, "spr_439", kCell, kCell, 2, kCell / 2, kCell / 2});
            world.AddSprite({spr_184, "spr_184", 8, 8, 1, 4, 4});
            for (int32_t pickup : {obj_pickup_233, obj_pickup_715}) {
                world.Object(pickup, -1, 0, kBox);
                world.LastObject().collides = 1;
            }
            for (int32_t player : {obj_player, obj_player_variant_67}) {
                world.Object(player, obj_player_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            world.Object(obj_level_controller, -1, 0, -1);
            // GameMaker lookups of an object also find its children, so code that asks for
            // controller 1 can still find the 69 that replaces it.
            world.Object(obj_level_controller_69, obj_level_controller, 0, -1);
            for (int32_t plain : {obj_dialogue_box, obj_pickup_581, obj_marker_426})
                world.Object(plain, -1, 0, -1);
            for (int32_t sound : {snd_30, snd_38})
                world.Sound(sound, "snd_" + std::to_string(sound));
        };
        kit::UseThrownAndFloorWeapons();
        kit::UsePickups();
        BuildRoom({"........", "........", "........"});
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_thrown_weapon, obj_player, obj_player_variant_67, obj_level_controller,
                                  obj_level_controller_69, obj_dialogue_box, obj_pickup_581})
                Without(plain, kind);
        // A GameMaker instance has twelve alarms, 0 to 11, so this clears them all. No alarm code
        // of the players or controllers can then change a slot that the tests compare.
        for (int32_t plain : {obj_player, obj_player_variant_67, obj_level_controller, obj_level_controller_69})
            for (int32_t alarm = 0; alarm < 12; ++alarm)
                Without(plain, gml::eGMLEvent_Alarm, alarm);
        // The box is made at the caller's place and stays until a test destroys it, which lets the
        // test choose the frame in which the conversation ends.
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_conversations.push_back(arguments.begin()->ToInt());
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        // Starting from 0 makes the change visible: the handover has to turn mask_chosen to 1, and
        // the press has to turn level_active to 1.
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_level_active) = 0;
        gml::Global(gml::kGlobal_mask_chosen) = 0;
    }
    // The list scripts one random draw of 0 for the create event, which keeps the new pickup the
    // same in each run.
    gml::GMLObjectInstance* Pickup(int32_t object) { return Make(object, 40, 24, {0}); }
    // A player at (x, 24) facing right, toward a pickup at 40 from x 24.
    gml::GMLObjectInstance* Player(int32_t object, double x, int32_t sprite = spr_1)
    {
        gml::GMLObjectInstance* player = Make(object, x, 24);
        // The argument just picks between two sprites: spr_34 gives spr_34, and any other value
        // gives spr_1.
        Slot(player, gml::kSlot_sprite_index) = sprite == spr_34 ? gml::spr_34 : gml::spr_1;
        Slot(player, gml::kSlot_mask_index) = gml::spr_4;
        Slot(player, gml::kSlot_facing) = 0;
        // 6 is a marker value. Finding it on the instance made by a handover shows that the slot
        // was copied from the old player.
        Slot(player, gml::kSlot_worn_mask) = 6;
        return player;
    }
    // Matches by substring, so "snd_38" finds one sound while "snd_3" finds both 30 and 38, in the
    // order they were logged.
    std::vector<std::string> SoundsOf(const std::string& name)
    {
        std::vector<std::string> seen;
        for (const std::string& line : SoundLines())
            if (line.find(name) != std::string::npos)
                seen.push_back(line.substr(0, line.find(" gain")));
        return seen;
    }
    // The first argument of each faked dialogue call, in order; its size tells how many
    // conversations have started.
    std::vector<int32_t> m_conversations;
};

// The wait runs only in drawn frames with no enemy left: it pauses while one is back, then the pickup hands the
// player to 67 and the controller to 69; sound 38 comes one step later.
TEST_F(ConversationPickups, WaitsForTheTriggerThenHandsOver)
{
    Ready();
    gml::GMLObjectInstance* pickup = Pickup(obj_pickup_233);
    gml::GMLObjectInstance* player = Player(obj_player, 100, spr_34);
    Make(obj_level_controller, 0, 0);
    gml::GMLObjectInstance* enemy = Make(obj_enemy_28, 120, 40);
    Frames(5);
    // Five frames with the enemy in the room leave the countdown at its full 160.
    EXPECT_EQ(Int(pickup, gml::kSlot_wait_timer), 160);
    gml::instance_destroy(gml::GMLVarHandle(enemy));
    Frames(100);
    // 100 free frames bring it to 60. The ten with the new enemy then take nothing off, and the
    // count goes on from 60 instead of starting again.
    EXPECT_EQ(Int(pickup, gml::kSlot_wait_timer), 60);
    enemy = Make(obj_enemy_28, 120, 40);
    Frames(10);
    EXPECT_EQ(Int(pickup, gml::kSlot_wait_timer), 60);
    gml::instance_destroy(gml::GMLVarHandle(enemy));
    Frames(60);
    EXPECT_EQ(Int(pickup, gml::kSlot_wait_timer), 0);
    // Reaching 0 doesn't start anything by itself. The 160th free draw takes the timer to 0, and
    // the 161st finds it there and hands over.
    EXPECT_EQ(Int(pickup, gml::kSlot_prop_flag_325), 0);
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    Frame();
    EXPECT_EQ(Int(pickup, gml::kSlot_prop_flag_325), 1);
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* variant = First(obj_player_variant_67);
    EXPECT_EQ(Position(variant), "(100, 24)");
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_34);
    EXPECT_EQ(Int(variant, gml::kSlot_worn_mask), 6);
    EXPECT_EQ(Int(variant, gml::kSlot_has_mask), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_mask_chosen).ToInt(), 1);
    EXPECT_EQ(Count(obj_player), 0u);
    (void)player;
    ASSERT_EQ(Count(obj_level_controller_69), 1u);
    gml::GMLObjectInstance* controller = First(obj_level_controller_69);
    EXPECT_EQ(Count(obj_level_controller), 1u);
    // The old controller was made at (0, 0), so (100, 24) shows that the new one is placed at the
    // player's position.
    EXPECT_EQ(Position(controller), "(100, 24)");
    EXPECT_EQ(Real(controller, gml::kSlot_slide_progress), 180);
    EXPECT_EQ(Real(controller, gml::kSlot_screen_counter_104), 0);
    EXPECT_EQ(Real(controller, gml::kSlot_setpiece_flag_161), 0);
    // Alarm 0 at 1 rings in the alarm tick after this draw: one step later, then every 200.
    EXPECT_EQ(SoundsOf("snd_38"), std::vector<std::string>{"sound play 38 snd_38"});
    // Alarm 1 is set to 90 and takes its first tick in the handover frame. These 88 frames make 89
    // ticks, and the next one rings it.
    Frames(88);
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 0);
    Frame();
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 1);

}

// A press by a 67 from the front once active: drop, sprite 439, frame 1, dialogue 0, 38 stopped, 30 played, level
// active; a second press nothing. When the box is gone the 67 is handed back as an obj_player in sprite 1.
TEST_F(ConversationPickups, PressStartsTheConversationAndTheBoxHandsBack)
{
    Ready();
    gml::GMLObjectInstance* pickup = Pickup(obj_pickup_233);
    gml::GMLObjectInstance* variant = Player(obj_player_variant_67, 24, spr_34);
    // The started flag is written by hand here, which saves running the 160 frames of the wait.
    Slot(pickup, gml::kSlot_prop_flag_325) = 0;
    gml::obj_pickup_233_mouse54(pickup, pickup); // not active yet
    EXPECT_TRUE(m_conversations.empty());
    Slot(pickup, gml::kSlot_prop_flag_325) = 1;
    Slot(variant, gml::kSlot_facing) = 180; // turned away
    gml::obj_pickup_233_mouse54(pickup, pickup);
    EXPECT_TRUE(m_conversations.empty());
    Slot(variant, gml::kSlot_facing) = 0;
    // Fixes the random draws for the press that follows, in which the held weapon is dropped.
    ScriptRandom({kHalf, kHalf});
    // Sent as Mouse 53 and not straight to the Mouse 54 handler, so the route through the shared
    // handler is checked too.
    gml::event_perform(gml::GMLVarHandle(pickup), gml::GMLVarHandle(pickup), gml::eGMLEvent_Mouse, 53);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Int(variant, gml::kSlot_sprite_index), spr_439);
    EXPECT_EQ(Int(pickup, gml::kSlot_image_index), 1);
    EXPECT_EQ(Int(pickup, gml::kSlot_prop_flag_340), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    // The search text takes in sounds 30 and 38 at once, so the comparison also fixes their order:
    // 38 stops before 30 plays.
    EXPECT_EQ(SoundsOf("snd_3"), (std::vector<std::string>{"sound stop 38 snd_38", "sound play 30 snd_30"}));
    gml::obj_pickup_233_mouse54(pickup, pickup);
    EXPECT_EQ(m_conversations.size(), 1u);
    Frame(); // the box is there: no hand-back
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    // Nothing is pressed here: removing the box is enough for the next frame to swap the variant
    // for an obj_player.
    gml::instance_destroy(gml::GMLVarHandle(First(obj_dialogue_box)));
    Frame();
    EXPECT_EQ(Count(obj_player_variant_67), 0u);
    ASSERT_EQ(Count(obj_player), 1u);
    gml::GMLObjectInstance* player = First(obj_player);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1);
    // The 6 given to the variant comes through the swap, while the sprite doesn't: the new player
    // has spr_1 and not spr_439.
    EXPECT_EQ(Int(player, gml::kSlot_worn_mask), 6);
    EXPECT_EQ(Int(player, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(pickup, gml::kSlot_image_index), 0);
}

// 715 waits for the last 581, starts with its alarms 60 and 150, and shows its indicator below itself only with a
// marker 426 and from its first alarm 0 on.
TEST_F(ConversationPickups, Pickup715WaitsFor581AndShowsItsIndicatorWithTheMarker)
{
    Ready();
    gml::GMLObjectInstance* pickup = Pickup(obj_pickup_715);
    Player(obj_player, 100);
    gml::GMLObjectInstance* weapon = Make(obj_pickup_581, 120, 40);
    Frames(3);
    EXPECT_EQ(Int(pickup, gml::kSlot_wait_timer), 180);
    gml::instance_destroy(gml::GMLVarHandle(weapon));
    Frames(180);
    // As with 233, the draw that takes the timer from 1 to 0 doesn't start the pickup; the 181st
    // free one does.
    EXPECT_EQ(Int(pickup, gml::kSlot_mode), 0);
    Frame();
    EXPECT_EQ(Int(pickup, gml::kSlot_mode), 1);
    gml::GMLObjectInstance* variant = First(obj_player_variant_67);
    // Alarm 0 is set to 60 and ticks once in the starting frame. 1 + 58 = 59 keeps it silent, and
    // the next frame rings it.
    Frames(58);
    EXPECT_TRUE(SoundsOf("snd_38").empty());
    EXPECT_EQ(Int(pickup, gml::kSlot_prop_flag_325), 0);
    Frame();
    EXPECT_EQ(SoundsOf("snd_38").size(), 1u);
    EXPECT_EQ(Int(pickup, gml::kSlot_prop_flag_325), 1);
    // The ticks so far are 60; 89 more make 149, one short of alarm 1's 150.
    Frames(89);
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 0);
    Frame();
    EXPECT_EQ(Int(variant, gml::kSlot_show_talk_indicator), 1);
    // The hook is shared state, so it is kept here and put back after the second draw. The checks
    // in between have to stay EXPECTs: a failing ASSERT would return early and leave the recorder
    // installed.
    auto kept = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordTalkSpotIndicator;
    TalkSpotIndicators().clear();
    Slot(pickup, gml::kSlot_prop_flag_325) = 1;
    Slot(pickup, gml::kSlot_facing) = 0;
    gml::obj_pickup_715_draw(pickup, pickup);
    EXPECT_TRUE(TalkSpotIndicators().empty());
    EXPECT_EQ(Real(pickup, gml::kSlot_facing), 4);
    Make(obj_marker_426, 0, 0);
    // facing serves as the indicator's phase. It grows by 4 in a draw without the marker and by 8
    // with it, so it goes back to 0 to measure the second draw alone.
    Slot(pickup, gml::kSlot_facing) = 0;
    gml::obj_pickup_715_draw(pickup, pickup);
    gml::DrawRoutineHooks().queueDeferredSprite = kept;
    // One entry, at the pickup's own x of 40 and 15 px under its y of 24, so at 39, turned by 180
    // degrees.
    EXPECT_EQ(TalkSpotIndicators(), (std::vector<std::vector<double>>{{40, 24 + 12 + 3, 180}}));
    EXPECT_EQ(Real(pickup, gml::kSlot_facing), 8);
}

} // namespace
