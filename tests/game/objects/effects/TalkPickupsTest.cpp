/*
 * Checks a family of nine talkable pickups, from their event table entries and parameter rows to
 * what happens during and after their dialogue. The table tests need no room. The others build one
 * through the shared fixture, whose fake for the dialogue script records the conversation number
 * and leaves a dialogue box object behind. The members' follow-up work depends on that box, so a
 * test starts a dialogue, checks the state while the box exists, then removes it and lets a frame
 * or a direct handler call run the next stage. Ready must come first in each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/effects/SharedLeftPressToRightPress.h"
#include "game/objects/effects/TalkPickups.h"
#include "game/tables/EventTables.h"
#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/runtime/values/GMLMath.h"
#include "tests/game/objects/world/WorldPiecesWorld.h"
#include "tests/support/KitPickups.h"

namespace {

using namespace worldtest;

// The members have no resource constant of their own.
constexpr int32_t kTalk271 = 271, kTalk277 = 277, kTalk283 = 283, kTalk292 = 292, kTalk378 = 378, kTalk379 = 379,
                  kTalk548 = 548, kTalk632 = 632, kTalk654 = 654;
// Ready registers an object record with a collision box for each id in this list, so a member
// added to the tests has to be added here as well.
constexpr int32_t kTalkMembers[] = {kTalk271, kTalk277, kTalk283, kTalk292, kTalk378,
                                    kTalk379, kTalk548, kTalk632, kTalk654};

TEST(TalkPickupsLookup, TheTablesNameTheHandlers)
{
    using gml::GMLEventHandler;
    struct Row {
        int32_t object;
        GMLEventHandler create, step, right, draw;
    };
    // Several members share handlers: 379 takes its create from 271, 378 its step from 277, 292
    // its press from 277, 548 its step and press from 283, and 378 and 654 draw with 292's
    // handler. A change to one of these handlers therefore reaches the other members that use it.
    const Row rows[] = {
        {kTalk271, &gml::obj_pickup_271_create, &gml::obj_pickup_271_step, &gml::obj_pickup_271_mouse54,
         &gml::obj_pickup_271_draw},
        {kTalk379, &gml::obj_pickup_271_create, &gml::obj_pickup_379_step, &gml::obj_pickup_379_mouse54,
         &gml::obj_pickup_379_draw},
        {kTalk632, &gml::obj_pickup_632_create, &gml::obj_pickup_632_step, &gml::obj_pickup_632_mouse54,
         &gml::obj_pickup_632_draw},
        {kTalk277, &gml::obj_pickup_277_create, &gml::obj_pickup_277_step, &gml::obj_pickup_277_mouse54,
         &gml::obj_pickup_277_draw},
        {kTalk378, &gml::obj_pickup_378_create, &gml::obj_pickup_277_step, &gml::obj_pickup_378_mouse54,
         &gml::obj_pickup_292_draw},
        {kTalk292, &gml::obj_pickup_292_create, &gml::obj_pickup_292_step, &gml::obj_pickup_277_mouse54,
         &gml::obj_pickup_292_draw},
        {kTalk654, &gml::obj_pickup_654_create, &gml::obj_pickup_654_step, &gml::obj_pickup_654_mouse54,
         &gml::obj_pickup_292_draw},
        {kTalk283, &gml::obj_pickup_283_create, &gml::obj_pickup_283_step, &gml::obj_pickup_283_mouse54,
         &gml::obj_pickup_283_draw},
        {kTalk548, &gml::obj_pickup_548_create, &gml::obj_pickup_283_step, &gml::obj_pickup_283_mouse54,
         &gml::obj_pickup_548_draw},
    };
    for (const Row& row : rows) {
        const auto look = [&row](int32_t kind, int32_t sub) {
            return gml::LookUpEvent(gml::g_eventTables, row.object, kind, sub);
        };
        EXPECT_EQ(look(gml::eGMLEvent_Create, 0), row.create) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Step, 0), row.step) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Mouse, 54), row.right) << row.object;
        // The nine members have the same left press handler, which leads on to their own right
        // press. That is why the press tests can send sub-event 53 and still see the effects of
        // each member's mouse54 handler.
        EXPECT_EQ(look(gml::eGMLEvent_Mouse, 53), &gml::shared_left_press_to_right_press) << row.object;
        EXPECT_EQ(look(gml::eGMLEvent_Draw, 0), row.draw) << row.object;
    }
    // Of the nine, 292 is the one checked for this event; its drop test performs the same event by
    // hand to reach the final sprite.
    EXPECT_EQ(gml::LookUpEvent(gml::g_eventTables, kTalk292, gml::eGMLEvent_Other, 7), &gml::obj_pickup_292_other7);
}

// The nine rows: image_speed, press side and indicator angles.
TEST(TalkPickupsLookup, NineRows)
{
    std::vector<std::vector<double>> seen;
    for (const gml::TalkPickupRow& row : gml::TalkPickupRows())
        seen.push_back({double(row.object), row.imageSpeed, row.side, row.theta, row.rho});
    // The comparison is exact and includes the row order. Side is the direction from the member to
    // the player who may press: 90 is above, 270 below and 0 to the right. Theta places the
    // indicator around the member and rho is its rotation, so 277 with -90 and 180 has it below,
    // turned by 180.
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{271, 0.15, 90, 90, 0},
                                                      {379, 0.15, 90, 90, 0},
                                                      {632, 0.15, 90, 90, 0},
                                                      {277, 0.1, 270, -90, 180},
                                                      {378, 0.1, 270, -90, 180},
                                                      {292, 0.1, 270, -90, 180},
                                                      {654, 0.1, 270, -90, 180},
                                                      {283, 0.2, 0, 0, -90},
                                                      {548, 0.125, 0, 0, -90}}));
}

std::vector<std::vector<double>>& TalkIndicators()
{
    // The draw hook is a plain function pointer and cannot capture a test's own data, so the
    // recorded calls live in a function static. It outlasts a single test, which is why it is
    // cleared before each draw whose calls are examined.
    static std::vector<std::vector<double>> queued;
    return queued;
}

void RecordTalkIndicator(gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle x, gml::GMLVarHandle y,
                         gml::GMLVarHandle, gml::GMLVarHandle, gml::GMLVarHandle rotation, gml::GMLVarHandle,
                         gml::GMLVarHandle)
{
    // Of the nine arguments, just the position and the rotation are kept, in the order x, y,
    // rotation that the indicator test indexes.
    TalkIndicators().push_back({x.ToReal(), y.ToReal(), rotation.ToReal()});
}

// The nine members (16 x 16), the variants 67 and 656 under the player parent, the dialogue box, the pickups they
// enable or drop, the scene parts and the controllers as records without events. scr_start_dialogue is a fake that
// records its conversation and makes a dialogue box.
class TalkPickups : public WorldPiecesWorld {
protected:
    void Ready()
    {
        m_moreRecords = [](kit::FixtureWorld& world) {
            for (int32_t sprite : {spr_1079, spr_1080, spr_1277, spr_1320, spr_1443, spr_533})
                world.AddSprite({sprite, "spr_" + std::to_string(sprite), kCell, kCell, 30, kCell / 2, kCell / 2});
            world.AddSprite({spr_184, "spr_184", 8, 8, 1, 4, 4});
            for (int32_t member : kTalkMembers) {
                world.Object(member, -1, 0, kBox);
                // LastObject refers to the record added just before, so the flag has to be set
                // before the next Object call.
                world.LastObject().collides = 1;
            }
            for (int32_t player : {obj_player_variant_67, obj_player_variant_656}) {
                world.Object(player, obj_player_parent, 0, kBox);
                world.LastObject().collides = 1;
            }
            world.Object(obj_level_controller, -1, 0, -1);
            // Registered as a child of the level controller, so code that addresses the parent
            // object also finds an instance of 69.
            world.Object(obj_level_controller_69, obj_level_controller, 0, -1);
            for (int32_t plain : {obj_dialogue_box, obj_pickup_427, obj_pickup_428, obj_pickup_770, obj_pickup_771,
                                  obj_pickup_772, obj_scene_380, obj_marker_381, obj_scene_844, obj_scene_part_840,
                                  obj_scene_part_842, obj_scene_part_843, obj_scene_part_845})
                world.Object(plain, -1, 0, -1);
            world.Sound(snd_30, "snd_30");
        };
        kit::UsePickups();
        BuildRoom({"........", "........", "........", "........"});
        // With their create, step and draw events removed, these objects cannot change their own
        // state or remove themselves. A change to a pickup's mode or a controller's signal in a
        // test then comes from the member under test.
        for (int32_t kind : {gml::eGMLEvent_Create, gml::eGMLEvent_Step, gml::eGMLEvent_Draw})
            for (int32_t plain : {obj_player_variant_67, obj_player_variant_656, obj_level_controller,
                                  obj_level_controller_69, obj_dialogue_box, obj_pickup_427, obj_pickup_428,
                                  obj_pickup_770, obj_pickup_771, obj_pickup_772})
                Without(plain, kind);
        FakeStub("scr_start_dialogue", [this](gml::GMLObjectInstance* self, gml::GMLObjectInstance*, auto arguments) {
            m_conversations.push_back(arguments.begin()->ToInt());
            Create(obj_dialogue_box, Real(self, gml::kSlot_x), Real(self, gml::kSlot_y));
            return gml::GMLVarHandle();
        });
        // Starting from 0 makes the later checks meaningful: the press on 632 is expected to raise
        // the last two to 1, and globals could otherwise still hold what an earlier test left.
        gml::Global(gml::kGlobal_gamepad_mode) = 0;
        gml::Global(gml::kGlobal_level_active) = 0;
        gml::Global(gml::kGlobal_room_flag_588) = 0;
    }
    // The member stands at (48, 32), and the expected positions in the tests below are worked out
    // from there. The single 0 is the random draw handed to its create event.
    gml::GMLObjectInstance* Member(int32_t object) { return Make(object, 48, 32, {0}); }
    // Frame 3 is a marker: a dialogue that starts sets the player's frame to 0, so a frame still
    // at 3 shows that the press was refused. The talk indicator starts at 0 because 379 refuses a
    // press while it is on.
    gml::GMLObjectInstance* Player(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* player = Make(object, x, y);
        Slot(player, gml::kSlot_sprite_index) = gml::spr_1;
        Slot(player, gml::kSlot_mask_index) = gml::spr_4;
        Slot(player, gml::kSlot_image_index) = 3;
        Slot(player, gml::kSlot_show_talk_indicator) = 0;
        return player;
    }
    // Ends the dialogue and gives the members one frame without a box. If that frame starts
    // another conversation, the fake opens a new box straight away, so one call moves a staged
    // member on by one stage.
    void CloseBox()
    {
        for (gml::GMLObjectInstance* box : All(obj_dialogue_box))
            gml::instance_destroy(gml::GMLVarHandle(box));
        Frame();
    }
    std::vector<int32_t> m_conversations;
};

// A press from a side (player placed 32 px from the member at 48, 32); whether the dialogue starts.
struct TalkPressCase {
    const char* name;
    int32_t member;
    int32_t player;
    // Offset of the player from the member. As y grows downwards, (0, -32) puts the player at (48,
    // 0), above the member, and (0, 32) puts it at (48, 64), below.
    double dx, dy;
    bool used;
    bool starts;
    // A started dialogue leaves the member at frame 1, except 378, which stays at 0.
    int32_t frame; // the member's frame afterwards
};

class TalkPress : public TalkPickups, public testing::WithParamInterface<TalkPressCase> {};

TEST_P(TalkPress, StartsOnlyFromItsSide)
{
    const TalkPressCase& c = GetParam();
    Ready();
    gml::GMLObjectInstance* member = Member(c.member);
    if (c.used)
        Slot(member, gml::kSlot_can_interact) = 1;
    gml::GMLObjectInstance* player = Player(c.player, 48 + c.dx, 32 + c.dy);
    gml::event_perform(gml::GMLVarHandle(member), gml::GMLVarHandle(member), gml::eGMLEvent_Mouse, 53);
    EXPECT_EQ(m_conversations, c.starts ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    EXPECT_EQ(Int(member, gml::kSlot_image_index), c.frame);
    EXPECT_EQ(Int(player, gml::kSlot_image_index), c.starts ? 0 : 3);
    if (c.member != kTalk632) {
        // The condition groups as (starts or used), so a member that was already used is expected
        // to keep its 1 although no new dialogue starts.
        EXPECT_EQ(Int(member, gml::kSlot_can_interact), c.starts || c.used ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Members, TalkPress,
    testing::Values(TalkPressCase{"From271sSideAbove", kTalk271, obj_player_variant_67, 0, -32, false, true, 1},
                    TalkPressCase{"WrongSideOf271", kTalk271, obj_player_variant_67, 0, 32, false, false, 0},
                    TalkPressCase{"From277sSideBelow", kTalk277, obj_player_variant_67, 0, 32, false, true, 1},
                    TalkPressCase{"From283sSideRight", kTalk283, obj_player_variant_67, 32, 0, false, true, 1},
                    TalkPressCase{"From548sSideRight", kTalk548, obj_player_variant_67, 32, 0, false, true, 1},
                    TalkPressCase{"NoVariant67", kTalk277, obj_player_variant_656, 0, 32, false, false, 0},
                    TalkPressCase{"AlreadyUsed", kTalk292, obj_player_variant_67, 0, 32, true, false, 0},
                    TalkPressCase{"Keeps378sFrame", kTalk378, obj_player_variant_67, 0, 32, false, true, 0},
                    TalkPressCase{"Needs656For632", kTalk632, obj_player_variant_67, 0, -32, false, false, 0}),
    CaseName<TalkPressCase>);

// The indicator bobs on the member's side until the use; from the first draw after it, it is gone and facing stops;
// with no box the 67 gets its talk indicator and 277 enables every 428.
TEST_F(TalkPickups, IndicatorGoesAndTheTalkIndicatorComesBack)
{
    Ready();
    gml::GMLObjectInstance* member = Member(kTalk277);
    gml::GMLObjectInstance* item = Make(obj_pickup_428, 100, 100);
    gml::GMLObjectInstance* player = Player(obj_player_variant_67, 48, 64);
    // The hook is shared by the whole program, so the previous function is kept and put back once
    // the last draw is done.
    auto kept = gml::DrawRoutineHooks().queueDeferredSprite;
    gml::DrawRoutineHooks().queueDeferredSprite = &RecordTalkIndicator;
    Slot(member, gml::kSlot_facing) = 90; // d = 16
    TalkIndicators().clear();
    gml::obj_pickup_277_draw(member, member);
    ASSERT_EQ(TalkIndicators().size(), 1u);
    EXPECT_NEAR(TalkIndicators()[0][0], 48, 1e-9);
    // With d = 16 and an angle of -90 the offset is (0, 16), which gives (48, 48). The tolerance
    // absorbs the rounding of the sine and cosine.
    EXPECT_NEAR(TalkIndicators()[0][1], 32 + 16, 1e-9);
    EXPECT_EQ(TalkIndicators()[0][2], 180);
    // One draw adds 8 to facing, 90 to 98. The draw after the use must leave it at 98.
    EXPECT_EQ(Real(member, gml::kSlot_facing), 98);
    gml::obj_pickup_277_mouse54(member, member);
    TalkIndicators().clear();
    gml::obj_pickup_277_draw(member, member);
    EXPECT_TRUE(TalkIndicators().empty());
    EXPECT_EQ(Real(member, gml::kSlot_facing), 98);
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 0); // the box is open
    EXPECT_EQ(Int(item, gml::kSlot_mode), 0);
    for (gml::GMLObjectInstance* box : All(obj_dialogue_box))
        gml::instance_destroy(gml::GMLVarHandle(box));
    // No frame runs here, so the flush is what completes the removal of the boxes before the draw
    // looks for one.
    gml::instance_destroy_flush();
    gml::obj_pickup_277_draw(member, member);
    gml::DrawRoutineHooks().queueDeferredSprite = kept;
    EXPECT_EQ(Int(player, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Int(item, gml::kSlot_mode), 1);
}

// 632: the player shows 1320 and the member 1080 during the dialogue, its globals and sound 30; 1079, frame 0,
// still once the box is gone.
TEST_F(TalkPickups, Member632ChangesSpritesAndGlobals)
{
    Ready();
    gml::GMLObjectInstance* member = Member(kTalk632);
    gml::GMLObjectInstance* player = Player(obj_player_variant_656, 48, 0);
    gml::obj_pickup_632_mouse54(member, member);
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_1320);
    EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_1080);
    EXPECT_EQ(gml::Global(gml::kGlobal_interaction_state).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_room_flag_588).ToInt(), 1);
    ASSERT_FALSE(SoundLines().empty());
    // Tests for a prefix, so whatever the log adds after the sound's name does not matter.
    EXPECT_EQ(SoundLines().back().rfind("sound play 30 snd_30", 0), 0u);
    // The box made by the press still exists, so this draw must not yet switch the member back to
    // its resting sprite.
    gml::obj_pickup_632_draw(member, member);
    EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_1080);
    CloseBox();
    EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_1079);
    EXPECT_EQ(Real(member, gml::kSlot_image_speed), 0);
    EXPECT_EQ(Int(member, gml::kSlot_image_index), 0);
}

// 271 after its dialogue enables 771 and 772, removes 840, 842, 843 and 845 and turns 844 to 1443.
TEST_F(TalkPickups, Member271ChangesTheSceneAfterItsDialogue)
{
    Ready();
    gml::GMLObjectInstance* member = Member(kTalk271);
    std::vector<gml::GMLObjectInstance*> items{Make(obj_pickup_771, 0, 0), Make(obj_pickup_772, 0, 0)};
    for (int32_t part : {obj_scene_part_840, obj_scene_part_842, obj_scene_part_843, obj_scene_part_845})
        Make(part, 0, 0);
    gml::GMLObjectInstance* scene = Make(obj_scene_844, 0, 0);
    // Puts the member straight into its used state and adds a box by hand, without a press or a
    // player. The frame with the box present must leave the pickups alone; the change may come
    // once it is gone.
    Slot(member, gml::kSlot_can_interact) = 1;
    Make(obj_dialogue_box, 0, 0);
    Frame();
    EXPECT_EQ(Int(items[0], gml::kSlot_mode), 0);
    CloseBox();
    Frame();
    for (gml::GMLObjectInstance* item : items)
        EXPECT_EQ(Int(item, gml::kSlot_mode), 1);
    for (int32_t part : {obj_scene_part_840, obj_scene_part_842, obj_scene_part_843, obj_scene_part_845})
        EXPECT_EQ(Count(part), 0u) << part;
    EXPECT_EQ(Int(scene, gml::kSlot_sprite_index), spr_1443);
}

// 292 after its dialogue plays its drop, makes one 770 at (x - 10, y + 14) at frame 21, then shows 533.
TEST_F(TalkPickups, Member292DropsOnePickup)
{
    Ready();
    gml::GMLObjectInstance* member = Member(kTalk292);
    Slot(member, gml::kSlot_can_interact) = 1;
    gml::obj_pickup_292_step(member, member);
    EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_1277);
    EXPECT_EQ(Int(member, gml::kSlot_image_index), 0);
    // 20.9 must not count as 21, so the threshold is compared without rounding up. At 21 the step
    // runs twice and still yields one pickup, at (48 - 10, 32 + 14) = (38, 46).
    Slot(member, gml::kSlot_image_index) = 20.9;
    gml::obj_pickup_292_step(member, member);
    EXPECT_EQ(Count(obj_pickup_770), 0u);
    Slot(member, gml::kSlot_image_index) = 21;
    gml::obj_pickup_292_step(member, member);
    gml::obj_pickup_292_step(member, member);
    ASSERT_EQ(Count(obj_pickup_770), 1u);
    EXPECT_EQ(Position(First(obj_pickup_770)), "(38, 46)");
    gml::event_perform(gml::GMLVarHandle(member), gml::GMLVarHandle(member), gml::eGMLEvent_Other, 7);
    EXPECT_EQ(Int(member, gml::kSlot_sprite_index), spr_533);
}

// 379: its stages 0 to 4 (guards: no box, the first player's talk indicator), then only random signals that raise
// the controller's value.
TEST_F(TalkPickups, Member379RunsItsStages)
{
    Ready();
    gml::GMLObjectInstance* member = Member(kTalk379);
    gml::GMLObjectInstance* scene = Make(obj_scene_380, 0, 0);
    gml::GMLObjectInstance* marker = Make(obj_marker_381, 0, 0);
    Slot(marker, gml::kSlot_visible) = 0;
    gml::GMLObjectInstance* controller = Make(obj_level_controller_69, 0, 0);
    Slot(controller, gml::kSlot_controller_signal) = 0;
    gml::GMLObjectInstance* player = Player(obj_player_variant_67, 48, 0);
    Slot(player, gml::kSlot_show_talk_indicator) = 1;
    gml::obj_pickup_379_mouse54(member, member); // the player shows its talk indicator
    EXPECT_TRUE(m_conversations.empty());
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    gml::obj_pickup_379_mouse54(member, member);
    EXPECT_EQ(m_conversations, std::vector<int32_t>{0});
    EXPECT_EQ(Int(member, gml::kSlot_can_interact), 1);
    EXPECT_EQ(Int(member, gml::kSlot_image_index), 0);
    // Closing the box for conversation 0 starts conversation 1 without a press, and closing that
    // one starts 2. Conversation 3 is different: closing the box for 2 starts nothing, and it
    // waits for a press.
    CloseBox(); // stage 1
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1}));
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 1);
    CloseBox(); // stage 2
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(Int(scene, gml::kSlot_phase), 2);
    EXPECT_EQ(Int(member, gml::kSlot_can_interact), 3);
    CloseBox(); // block 3: the scene goes, the controller's signal and the marker
    EXPECT_EQ(Count(obj_scene_380), 0u);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 10);
    EXPECT_EQ(Int(marker, gml::kSlot_visible), 1);
    // Cleared again because the press is refused while the player shows its talk indicator, as the
    // first press of this test showed.
    Slot(player, gml::kSlot_show_talk_indicator) = 0;
    gml::obj_pickup_379_mouse54(member, member); // stage 3 by press
    EXPECT_EQ(m_conversations, (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(Int(member, gml::kSlot_can_interact), 4);
    gml::obj_pickup_379_mouse54(member, member); // refused above 3
    EXPECT_EQ(m_conversations.size(), 4u);
    // From 4 on: the lucky draw (2 of 140), then the value; a value below the controller's leaves it alone.
    Slot(controller, gml::kSlot_controller_signal) = 5;
    // The first number wins the draw and the second picks the value. Here 0.25 gives 4, below the
    // controller's 5, so the controller keeps 5; next, 0.9 gives 9, which is higher and replaces
    // it. The box from conversation 3 is still open, so this stage does not wait for it.
    ScriptRandom({DrawOf(2.0 / 140), DrawOf(0.25)}); // signal 4
    gml::obj_pickup_379_step(member, member);
    EXPECT_EQ(Int(member, gml::kSlot_controller_signal), 4);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 5);
    ScriptRandom({DrawOf(2.0 / 140), DrawOf(0.9)}); // signal 9
    gml::obj_pickup_379_step(member, member);
    EXPECT_EQ(Int(controller, gml::kSlot_controller_signal), 9);
    // One scripted number is enough because a lost draw ends there, and the member keeps its 9
    // from the step before.
    ScriptRandom({0}); // not lucky: no value drawn
    gml::obj_pickup_379_step(member, member);
    EXPECT_EQ(Int(member, gml::kSlot_controller_signal), 9);
}

} // namespace
