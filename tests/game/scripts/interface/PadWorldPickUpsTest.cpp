#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "tests/game/scripts/interface/PadWorldKit.h"

namespace {
namespace pad_world_pick_ups_test {

using namespace padworldtest;
using gml::Global;

using Script = void (*)(GMLObjectInstance*, GMLObjectInstance*);

constexpr double kX = 100;
constexpr double kY = 100;
constexpr int32_t kArmed = spr_4;    // the walk-sprite fake calls every sprite but this one unarmed
constexpr int32_t kWeaponShown = 7;  // what the weapon table's fake gives

class PadWorldPickUps : public PadWorldKit {
protected:
    void Build(int32_t room = rm_1)
    {
        BuildRoom(room);
        FakeStub("scr_is_player_walk_sprite", [](GMLObjectInstance*, GMLObjectInstance*, auto arguments) {
            return GMLVarHandle(arguments.begin()[0].ToInt() == kArmed ? 0 : 1);
        });
        FakeStub("scr_weapon_from_sprite", [](GMLObjectInstance*, GMLObjectInstance*, auto) {
            return GMLVarHandle(kWeaponShown);
        });
        for (int32_t global : std::initializer_list<int32_t>{gml::kGlobal_hud_flag_609, gml::kGlobal_prop_flag_680, gml::kGlobal_level_active,
                               gml::kGlobal_mask_chosen})
            Global(global) = 0;
    }
    GMLObjectInstance* Player(int32_t object, double x, double y, int32_t sprite = spr_1, double facing = 0)
    {
        GMLObjectInstance* player = Make(object, x, y);
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_facing) = facing;
        Slot(player, gml::kSlot_ammo) = 3;
        return player;
    }
    GMLObjectInstance* Self(int32_t object)
    {
        GMLObjectInstance* self = Make(object, kX, kY);
        Slot(self, gml::kSlot_hud_flag_171) = 0;
        return self;
    }
    void Hold(bool held, bool pickUpInput)
    {
        (pickUpInput ? m_pickUpInput : m_pickUpButtonHeld) = held;
        m_buttons = m_pickUpButtonHeld ? std::vector<int32_t>{kPickUpButton} : std::vector<int32_t>{};
    }
    bool m_pickUpButtonHeld = false;
};

struct PickUpCase {
    const char* name;
    Script script;
    int32_t object;
    bool pickUpInput;   // the pick-up input (secondary or pick-up button); else the pick-up button alone
    bool press;         // once per press; else every step held
    int32_t character;
    double atX, atY;    // where the player must stand (facing 0, or the row's sprite)
    int32_t playerSprite;
    std::function<void(GMLObjectInstance*)> ready;      // self's flags that let it act
    std::function<bool(GMLObjectInstance*)> acted;
};

bool Taken(GMLObjectInstance* self)
{
    const gml::InstanceRecord* record = self->GetRecord();
    return !record || record->destroyed;
}

const std::vector<PickUpCase>& PickUpCases()
{
    auto none = [](GMLObjectInstance*) {};
    auto mode1 = [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_mode) = 1; };
    static const std::vector<PickUpCase> cases = {
        {"WeaponPickup", gml::scr_pad_take_weapon_pickup, obj_weapon_pickup, true, true, obj_player, kX, kY, spr_1,
         none, Taken},
        {"PickUp366", gml::scr_pad_pick_up_366, obj_pickup_260, false, true, obj_player, kX - 16, kY, spr_1, none,
         Taken},
        {"PickUp328", gml::scr_pad_pick_up_328, obj_pickup_260, false, true, obj_player_variant_310, kX, kY, spr_1,
         none, Taken},
        {"PickUp260", gml::scr_pad_pick_up_260, obj_pickup_260, false, true, obj_player_variant_67, kX - 16, kY,
         spr_1, mode1,
         [](GMLObjectInstance* self) { return Taken(self) && Global(gml::kGlobal_prop_flag_680) == 1; }},
        {"PickUp581", gml::scr_pad_pick_up_581, obj_pickup_581, true, true, obj_player, kX, kY, spr_1,
         none, Taken},
        {"PickUp231", gml::scr_pad_pick_up_231, obj_pickup_231, true, true, obj_player, kX, kY, spr_1,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_image_index) = 0; },
         [](GMLObjectInstance* self) { return *self->GetVariable(gml::kSlot_image_index) == 1; }},
        {"CollectItem", gml::scr_pad_collect_item, obj_pickup_427, false, false, obj_player, kX - 16, kY, spr_1,
         mode1, Taken},
        {"Door329", gml::scr_pad_open_door_329, obj_door_329, false, false, obj_player, kX - 14, kY, spr_561,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_solid) = 1; },
         [](GMLObjectInstance* self) { return *self->GetVariable(gml::kSlot_solid) == 0; }},
        {"Door360", gml::scr_pad_open_door_360, obj_door_329, false, false, obj_player, kX, kY + 14, spr_1,
         [](GMLObjectInstance* self) { *self->GetVariable(gml::kSlot_solid) = 1; },
         [](GMLObjectInstance* self) { return *self->GetVariable(gml::kSlot_solid) == 0; }},
    };
    return cases;
}

class PadPickUpInputs : public PadWorldPickUps, public testing::WithParamInterface<PickUpCase> {};

// Each script's input and position test: nothing without the input; with the input and the player elsewhere
// nothing, and a press is used up (walking on while holding takes nothing) where a held input acts as soon as the
// player arrives; a new press then acts.
TEST_P(PadPickUpInputs, InputAndPosition)
{
    const PickUpCase& c = GetParam();
    Build();
    GMLObjectInstance* keeper = Make(obj_pickup_715, 300, 200);
    Slot(keeper, gml::kSlot_can_interact) = 1;
    GMLObjectInstance* self = Self(c.object);
    c.ready(self);
    GMLObjectInstance* player = Player(c.character, c.atX, c.atY, c.playerSprite);
    Slot(player, gml::kSlot_x) = 250;
    Slot(player, gml::kSlot_y) = 200;
    ScriptRandom({}); // nothing here draws

    c.script(self, self);
    EXPECT_FALSE(c.acted(self)) << "no input";
    Hold(true, c.pickUpInput);
    c.script(self, self);
    EXPECT_FALSE(c.acted(self)) << "player elsewhere";
    Slot(player, gml::kSlot_x) = c.atX;
    Slot(player, gml::kSlot_y) = c.atY;
    c.script(self, self);
    EXPECT_EQ(c.acted(self), !c.press) << "held on while the player arrives";
    if (c.press) {
        Hold(false, c.pickUpInput);
        c.script(self, self);
        Hold(true, c.pickUpInput);
        c.script(self, self);
        EXPECT_TRUE(c.acted(self)) << "a new press";
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, PadPickUpInputs, testing::ValuesIn(PickUpCases()),
                         [](const testing::TestParamInfo<PickUpCase>& info) { return info.param.name; });

// The weapon pickup goes through the players in order and stops at the first armed one: those before it have
// thrown out their weapon (none for sprites 1, 133 and 145), and the pickup stays.
TEST_F(PadWorldPickUps, WeaponPickupStopsAtTheFirstArmedPlayer)
{
    Build();
    GMLObjectInstance* self = Self(obj_weapon_pickup);
    GMLObjectInstance* bare = Player(obj_player, kX, kY, spr_133);
    GMLObjectInstance* holding = Player(obj_player, kX, kY, spr_22);
    GMLObjectInstance* armed = Player(obj_player, kX, kY, kArmed);
    ScriptRandom({0, 0}); // the one weapon thrown: direction and speed
    Hold(true, true);
    gml::scr_pad_take_weapon_pickup(self, self);
    EXPECT_FALSE(Gone(self));
    EXPECT_EQ(Slot(bare, gml::kSlot_busy).ToInt(), 1);
    EXPECT_EQ(Slot(holding, gml::kSlot_busy).ToInt(), 0);
    EXPECT_EQ(Slot(armed, gml::kSlot_sprite_index).ToInt(), kArmed);
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    EXPECT_EQ(Real(First(obj_thrown_weapon), gml::kSlot_speed), 2);
    EXPECT_EQ(Slot(holding, gml::kSlot_sprite_index).ToInt(), spr_22);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 0);
}

// Taken: every player shows sprite 364, the popup reads text 1513, the level goes on and the pick-up effect
// appears where the pickup was.
TEST_F(PadWorldPickUps, WeaponPickupTaken)
{
    Build();
    GMLObjectInstance* self = Self(obj_weapon_pickup);
    Player(obj_player, kX, kY, spr_145);
    Hold(true, true);
    gml::scr_pad_take_weapon_pickup(self, self);
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(Slot(First(obj_player), gml::kSlot_sprite_index).ToInt(), spr_364);
    EXPECT_EQ(Count(obj_thrown_weapon), 0u);
    ASSERT_EQ(Count(obj_text_popup_174), 1u);
    const std::u16string* text = Slot(First(obj_text_popup_174), gml::kSlot_title_text).ToString();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(*text, u"TAKEN");
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    ASSERT_EQ(Count(obj_pickup_effect_303), 1u);
    EXPECT_EQ(Real(First(obj_pickup_effect_303), gml::kSlot_x), kX);
}

// 581 throws out every player's weapon but for sprites 1, 133 and 145, with the weapon shown and the ammo held.
TEST_F(PadWorldPickUps, PickUp581ThrowsOutWeaponsOfArmedSpritesOnly)
{
    Build();
    Make(obj_pickup_715, 300, 200);
    Slot(First(obj_pickup_715), gml::kSlot_can_interact) = 1;
    GMLObjectInstance* self = Self(obj_pickup_581);
    for (int32_t sprite : {spr_1, spr_133, spr_145})
        Player(obj_player, kX, kY, sprite);
    GMLObjectInstance* armed = Player(obj_player, kX, kY, kArmed);
    Slot(armed, gml::kSlot_ammo) = 9;
    ScriptRandom({16384, 16384});
    Global(gml::kGlobal_level_active) = 1;
    Hold(true, true);
    gml::scr_pad_pick_up_581(self, self);
    EXPECT_TRUE(Gone(self));
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    GMLObjectInstance* thrown = First(obj_thrown_weapon);
    EXPECT_EQ(Real(thrown, gml::kSlot_direction), 180);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 2.5);
    EXPECT_EQ(Real(thrown, gml::kSlot_image_index), kWeaponShown);
    EXPECT_EQ(Real(thrown, gml::kSlot_ammo), 9);
    EXPECT_TRUE(Slot(armed, gml::kSlot_new_instance) == Slot(thrown, gml::kSlot_id));
    for (gml::InstanceRecord* player : InstancesOf(obj_player))
        EXPECT_EQ(Slot(player->instance, gml::kSlot_sprite_index).ToInt(), spr_984);
    EXPECT_EQ(Played(), std::vector<int32_t>{snd_9});
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 0);
}

TEST_F(PadWorldPickUps, PickUp581DoesNothingInRoom128)
{
    Build(rm_128);
    Make(obj_pickup_715, 300, 200);
    Slot(First(obj_pickup_715), gml::kSlot_can_interact) = 1;
    GMLObjectInstance* self = Self(obj_pickup_581);
    Player(obj_player, kX, kY);
    Hold(true, true);
    gml::scr_pad_pick_up_581(self, self);
    EXPECT_FALSE(Gone(self));
}

// Door 360 stays shut while an enemy or a knocked-down enemy is left; then it opens once: the player sits as
// character 67 5 px lower (an armed one throws its weapon to its side first), and the door, no longer solid, does
// nothing more.
TEST_F(PadWorldPickUps, Door360WaitsForTheLastEnemyAndOpensOnce)
{
    Build();
    GMLObjectInstance* self = Self(obj_door_329);
    Slot(self, gml::kSlot_solid) = 1;
    GMLObjectInstance* player = Player(obj_player, kX, kY + 14, kArmed, 90);
    Slot(player, gml::kSlot_ammo) = 4;
    Hold(true, false);
    for (int32_t enemy : {obj_enemy_parent, obj_enemy_knocked_down}) {
        GMLObjectInstance* left = Make(enemy, 250, 200);
        gml::scr_pad_open_door_360(self, self);
        EXPECT_EQ(Slot(self, gml::kSlot_solid).ToInt(), 1) << enemy;
        gml::instance_destroy(left);
        gml::instance_destroy_flush();
    }
    ScriptRandom({0, 0});
    gml::scr_pad_open_door_360(self, self);
    EXPECT_EQ(Slot(self, gml::kSlot_solid).ToInt(), 0);
    EXPECT_EQ(Played(), std::vector<int32_t>{snd_9});
    EXPECT_TRUE(Gone(player));
    ASSERT_EQ(Count(obj_thrown_weapon), 1u);
    GMLObjectInstance* thrown = First(obj_thrown_weapon);
    EXPECT_NEAR(Real(thrown, gml::kSlot_x), kX - 8, 1e-9);
    EXPECT_NEAR(Real(thrown, gml::kSlot_y), kY + 14, 1e-9);
    EXPECT_EQ(Real(thrown, gml::kSlot_direction), 160);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 1);
    EXPECT_EQ(Real(thrown, gml::kSlot_ammo), 4);
    GMLObjectInstance* seated = First(obj_player_variant_67);
    ASSERT_NE(seated, nullptr);
    EXPECT_EQ(Real(seated, gml::kSlot_y), kY + 19);
    EXPECT_EQ(Slot(seated, gml::kSlot_sprite_index).ToInt(), spr_667);
    EXPECT_EQ(Real(seated, gml::kSlot_image_speed), 0.15);
    EXPECT_EQ(Real(seated, gml::kSlot_ammo), 0);
    EXPECT_EQ(Real(seated, gml::kSlot_has_mask), 1);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToInt(), 1);

    gml::scr_pad_open_door_360(self, self);
    EXPECT_EQ(Count(obj_player_variant_67), 1u);
    EXPECT_TRUE(Played().empty());
}

// Prop 406 answers once shown and its delay run out: the players stand up (sprite 1), 407 and self go, the level
// controller hears signal 10 and overlay 23 replaces 313.
TEST_F(PadWorldPickUps, Interactive406WhenShownAndReady)
{
    Build();
    GMLObjectInstance* self = Self(obj_interactive_406);
    GMLObjectInstance* player = Player(obj_player_variant_67, 250, 200, spr_667);
    GMLObjectInstance* controller = Make(obj_level_controller, 0, 0);
    Make(obj_interactive_407, 250, 100);
    Make(obj_overlay_313, 0, 0);
    struct Gate {
        int32_t visible;
        double delay;
    };
    for (Gate gate : {Gate{0, 0}, Gate{1, 1}}) {
        Slot(self, gml::kSlot_visible) = gate.visible;
        Slot(self, gml::kSlot_delay_timer) = gate.delay;
        Hold(true, false);
        gml::scr_pad_use_interactive_406(self, self);
        Hold(false, false);
        gml::scr_pad_use_interactive_406(self, self);
        EXPECT_FALSE(Gone(self)) << gate.visible;
    }
    Slot(self, gml::kSlot_delay_timer) = 0;
    Hold(true, false);
    gml::scr_pad_use_interactive_406(self, self);
    EXPECT_TRUE(Gone(self));
    EXPECT_EQ(Slot(player, gml::kSlot_sprite_index).ToInt(), spr_1);
    EXPECT_EQ(Global(gml::kGlobal_level_active).ToInt(), 1);
    EXPECT_EQ(Count(obj_interactive_407), 0u);
    EXPECT_EQ(Real(controller, gml::kSlot_controller_signal), 10);
    EXPECT_EQ(Count(obj_overlay_313), 0u);
    ASSERT_EQ(Count(obj_overlay_23), 1u);
    EXPECT_EQ(Real(First(obj_overlay_23), gml::kSlot_x), kX);
}

// Prop 405 answers only in room 113: character 67 facing it, the prop ready, hides 406 and 407 no more.
class PadInteractive405 : public PadWorldPickUps, public testing::WithParamInterface<int32_t> {};

TEST_P(PadInteractive405, OpensOnlyInRoom113)
{
    const int32_t room = GetParam();
    Build(room);
    GMLObjectInstance* self = Self(obj_interactive_405);
    Slot(self, gml::kSlot_interact_ready) = 1;
    for (int32_t hidden : {obj_interactive_406, obj_interactive_407})
        Slot(Make(hidden, 250, 200), gml::kSlot_visible) = 0;
    Player(obj_player_variant_67, kX - 16, kY);
    Hold(true, false);
    gml::scr_pad_use_interactive_405(self, self);
    const bool opened = room == rm_113;
    EXPECT_EQ(Slot(self, gml::kSlot_interact_ready).ToInt(), opened ? 0 : 1);
    EXPECT_EQ(Slot(First(obj_interactive_406), gml::kSlot_visible).ToInt(), opened ? 1 : 0);
    EXPECT_EQ(Slot(First(obj_interactive_407), gml::kSlot_visible).ToInt(), opened ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PadInteractive405, testing::Values(rm_1, rm_113));

} // namespace pad_world_pick_ups_test
} // namespace
