#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/set_pieces/PersonTakenAlong.h"
#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/game/objects/set_pieces/ScenePieceWorld.h"

namespace person_taken_along_test {
namespace {

using namespace scenepiecetest;
using gml::Global;

constexpr double kPersonX = 200, kPersonY = 200;

class PersonWorld : public ScenePieceWorld {
protected:
    void BuildPersonRoom(const std::vector<std::string>& art)
    {
        BuildScenePieces(art);
        FakeStub("scr_player_weapon_index", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(6);
        });
        FakeStub("scr_pad_left_bumper_or_pickup_held", [this](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle(m_padHeld);
        });
    }

    gml::GMLObjectInstance* Person(double x = kPersonX, double y = kPersonY)
    {
        return Create(obj_scene_215, x, y)->instance;
    }

    // A person after its talk, waiting for the interaction.
    gml::GMLObjectInstance* Waiting(double x = kPersonX, double y = kPersonY)
    {
        gml::GMLObjectInstance* person = Person(x, y);
        Slot(person, gml::kSlot_show_talk_indicator) = 1;
        Slot(person, gml::kSlot_wait_timer) = 0;
        Slot(person, gml::kSlot_phase) = 2;
        return person;
    }

    void Step215(gml::GMLObjectInstance* person, int32_t count = 1) { Steps(person, &gml::obj_scene_215_step, count); }

    // The mouse buttons as this frame's input gives them (a press is the frame the button goes down).
    void Mouse(bool left, bool right)
    {
        if (!Devices().mouse.inside) {
            Devices().mouse.inside = true;
            InputPass();
        }
        Devices().mouse.left = left;
        Devices().mouse.right = right;
        InputPass();
    }

    int32_t m_padHeld = 0;
};

// Inert until it is drawn while an execution 195 runs, held while one exists, then 180 steps of waiting before it
// reacts to the player.
TEST_F(PersonWorld, WakesWithTheExecutionThenWaits)
{
    BuildPersonRoom({"........", "........"});
    gml::GMLObjectInstance* person = Person();
    Player(kPersonX + 10, kPersonY);
    Step215(person, 300);
    gml::obj_scene_215_draw(person, person);
    EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), 0) << "never activated: never reacts";
    EXPECT_TRUE(Conversations().empty());

    gml::GMLObjectInstance* execution = Create(obj_execution_195, 40, 8)->instance;
    gml::obj_scene_215_draw(person, person);
    EXPECT_EQ(Int(person, gml::kSlot_show_talk_indicator), 1);
    Step215(person, 50);
    EXPECT_EQ(Int(person, gml::kSlot_wait_timer), 180) << "held while the execution runs";
    gml::instance_destroy(execution);
    gml::instance_destroy_flush();
    Step215(person, 180);
    EXPECT_TRUE(Conversations().empty());
    Step215(person);
    EXPECT_EQ(Conversations(), std::vector<std::string>{"scr_start_dialogue 3"});
}

struct PersonNearCase {
    const char* name;
    double x, y; // the player
    std::string conversation; // empty: not near
};

class PersonNear : public PersonWorld, public testing::WithParamInterface<PersonNearCase> {};

// Near: the corner (x < 128 and y > 456, both strict) from any distance, with conversation 2; otherwise within 64 px,
// with conversation 3. The player is handed to scene control wearing global.mask_number; while the box is open the
// person talks in sprite 447 at 0.1; when it closes, phase 2 with frame 0 still and every player form shown.
TEST_P(PersonNear, CornerOrDistance)
{
    const PersonNearCase& c = GetParam();
    BuildPersonRoom({"........", "........"});
    gml::GMLObjectInstance* person = Person();
    Slot(person, gml::kSlot_show_talk_indicator) = 1;
    Slot(person, gml::kSlot_wait_timer) = 0;
    Player(c.x, c.y);
    Step215(person);
    if (c.conversation.empty()) {
        EXPECT_TRUE(Conversations().empty());
        EXPECT_EQ(Int(person, gml::kSlot_phase), 0);
        return;
    }
    EXPECT_EQ(Conversations(), std::vector<std::string>{c.conversation});
    EXPECT_EQ(Int(person, gml::kSlot_phase), 1);
    EXPECT_EQ(Int(person, gml::kSlot_sprite_index), spr_447);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.1);
    gml::instance_destroy_flush();
    ASSERT_EQ(Count(obj_player_variant_67), 1u);
    gml::GMLObjectInstance* talking = First(obj_player_variant_67);
    EXPECT_EQ(Int(talking, gml::kSlot_worn_mask), 5);
    EXPECT_EQ(Int(talking, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Int(talking, gml::kSlot_show_talk_indicator), 0);
    CloseConversation();
    Slot(person, gml::kSlot_image_index) = 3.5;
    Global(gml::kGlobal_execution_mode) = 1;
    Step215(person);
    EXPECT_EQ(Int(person, gml::kSlot_phase), 2);
    EXPECT_EQ(Real(person, gml::kSlot_image_index), 0.0);
    EXPECT_EQ(Real(person, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Int(talking, gml::kSlot_show_talk_indicator), 1);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0) << "forced to 0 in phase 2";
}

INSTANTIATE_TEST_SUITE_P(
    Places, PersonNear,
    testing::Values(PersonNearCase{"CornerFarAway", 100, 500, "scr_start_dialogue 2"},
                    PersonNearCase{"CornerLeftEdgeIsOut", 128, 500, ""},
                    PersonNearCase{"CornerTopEdgeIsOut", 100, 456, ""},
                    PersonNearCase{"WithinSixtyFour", kPersonX + 63, kPersonY, "scr_start_dialogue 3"},
                    PersonNearCase{"AtSixtyFourIsOut", kPersonX + 64, kPersonY, ""}),
    [](const testing::TestParamInfo<PersonNearCase>& info) { return std::string(info.param.name); });

struct TakeAlongCase {
    const char* name;
    bool left, right; // the buttons of this frame (the right one down since the last frame when `heldRight`)
    bool heldRight;
    bool pad;
    int32_t sprite; // the player's
    bool takes;
};

class PersonTakeAlong : public PersonWorld, public testing::WithParamInterface<TakeAlongCase> {};

// The interaction: left held or right pressed (the pad's left bumper or pick-up in pad mode), with the point 12 px
// ahead of the player on the person. Taken: the player in sprite 446 (an armed one drops a debris 7 showing the first
// player's weapon, 45 degrees right of its direction at 1 to 2 with friction 0.2; sprites 1 and 133 drop nothing and
// are busy), the marker 542 at the player, the doors open, global.execution_mode 1 and the person gone.
TEST_P(PersonTakeAlong, InputAndTheDrop)
{
    const TakeAlongCase& c = GetParam();
    BuildPersonRoom({"d.......", "........"});
    gml::GMLObjectInstance* person = Waiting(100, 40);
    gml::GMLObjectInstance* player = Player(88, 40, c.sprite, obj_player, 0);
    Slot(player, gml::kSlot_direction) = 100;
    Global(gml::kGlobal_gamepad_mode) = c.pad ? 1 : 0;
    m_padHeld = c.pad ? 1 : 0;
    if (c.heldRight)
        Mouse(false, true);
    Mouse(c.left, c.right);
    if (c.takes)
        ScriptRandom(c.sprite == spr_94 ? std::vector<int32_t>{DrawOf(0.5, 1), 0} : std::vector<int32_t>{0});
    Step215(person);
    EXPECT_EQ(Int(person, gml::kSlot_interact_pressed), c.left || (c.right && !c.heldRight) || c.pad ? 1 : 0);
    if (!c.takes) {
        EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
        EXPECT_EQ(Int(player, gml::kSlot_sprite_index), c.sprite);
        return;
    }
    EXPECT_EQ(Int(player, gml::kSlot_sprite_index), spr_446);
    EXPECT_EQ(Int(player, gml::kSlot_busy), c.sprite == spr_94 ? 0 : 1);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 1);
    EXPECT_EQ(Int(First(obj_door_parent), gml::kSlot_solid), 0);
    ASSERT_EQ(Count(obj_marker_542), 1u);
    EXPECT_EQ(Position(First(obj_marker_542)), "(88, 40)");
    gml::instance_destroy_flush();
    EXPECT_EQ(Count(obj_scene_215), 0u);
    EXPECT_EQ(Count(obj_player), 1u) << "the player stays";
    if (c.sprite != spr_94) {
        EXPECT_EQ(Count(obj_debris_7), 0u);
        return;
    }
    ASSERT_EQ(Count(obj_debris_7), 1u);
    gml::GMLObjectInstance* weapon = First(obj_debris_7);
    EXPECT_EQ(Position(weapon), "(88, 40)");
    EXPECT_EQ(Real(weapon, gml::kSlot_direction), 55.0);
    EXPECT_EQ(Real(weapon, gml::kSlot_speed), 1.5);
    EXPECT_EQ(Real(weapon, gml::kSlot_friction), 0.2);
    EXPECT_EQ(Int(weapon, gml::kSlot_image_index), 6);
}

INSTANTIATE_TEST_SUITE_P(Inputs, PersonTakeAlong,
                         testing::Values(TakeAlongCase{"LeftHeld", true, false, false, false, spr_94, true},
                                         TakeAlongCase{"RightPressed", false, true, false, false, spr_94, true},
                                         TakeAlongCase{"RightHeldOnly", false, true, true, false, spr_94, false},
                                         TakeAlongCase{"NoButton", false, false, false, false, spr_94, false},
                                         TakeAlongCase{"PadButton", false, false, false, true, spr_94, true},
                                         TakeAlongCase{"UnarmedSprite1", true, false, false, false, spr_1, true},
                                         TakeAlongCase{"UnarmedSprite133", true, false, false, false, spr_133, true}),
                         [](const testing::TestParamInfo<TakeAlongCase>& info) {
                             return std::string(info.param.name);
                         });

// The input with the player not facing the person (the point 12 px ahead misses it) takes nothing.
TEST_F(PersonWorld, FacingAwayTakesNothing)
{
    BuildPersonRoom({"........", "........"});
    gml::GMLObjectInstance* person = Waiting(100, 40);
    Player(88, 40, spr_94, obj_player, 180);
    Mouse(true, false);
    Step215(person);
    EXPECT_EQ(Global(gml::kGlobal_execution_mode).ToInt(), 0);
    EXPECT_EQ(Count(obj_marker_542), 0u);
}

// The draw: the shadow pass at the person's own place (not offset), then the person; the prompt only after the talk,
// 20 px left swinging by facing, turned 90 degrees; facing + 8 every drawn frame.
TEST_F(PersonWorld, TheDraw)
{
    BuildPersonRoom({"........", "........"});
    gml::GMLObjectInstance* person = Person(60, 20);
    Slot(person, gml::kSlot_image_index) = 2.9;
    {
        SpriteItemLog log;
        gml::obj_scene_215_draw(person, person);
        ASSERT_EQ(log.items.size(), 2u);
        EXPECT_EQ(log.items[0].x, log.items[1].x) << "the shadow is not offset";
        EXPECT_EQ(log.items[0].subimage, 2);
        EXPECT_EQ(log.items[0].alpha, 0.5f);
        EXPECT_EQ(log.items[0].red, 0.0f);
        EXPECT_EQ(log.items[1].red, 1.0f);
    }
    EXPECT_EQ(Int(person, gml::kSlot_facing), 8);
    Slot(person, gml::kSlot_phase) = 2;
    Slot(person, gml::kSlot_facing) = 0;
    Global(gml::kGlobal_gamepad_mode) = 0; // no button prompt under it
    // The queued prompt is drawn once the pass reaches a depth below -99: the marker's.
    ScriptRandom({0});
    Create(obj_marker_542, 0, 0);
    SpriteItemLog log;
    DrawPass();
    std::string sprites;
    for (const gml::GMLSpriteDraw& item : log.items)
        sprites += std::to_string(item.spriteIndex) + " ";
    ASSERT_EQ(log.items.size(), 3u) << "the prompt queued above the scene: " << sprites;
    EXPECT_EQ(log.items[2].spriteIndex, spr_184);
    EXPECT_EQ(log.items[2].rotation, 90.0f);
    EXPECT_EQ(log.items[2].x, log.items[1].x - 20 + 4);
    EXPECT_EQ(Int(person, gml::kSlot_facing), 8);
}

} // namespace
} // namespace person_taken_along_test
