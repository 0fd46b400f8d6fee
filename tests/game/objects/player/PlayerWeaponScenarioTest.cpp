#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "platform/Input.h"
#include "tests/game/objects/player/PlayerWorld.h"

namespace {

using namespace playertest;
using gml::Global;

// The player's right button and Space key running the real weapon and execution scripts: the player in the
// middle of a small room, a floor weapon 16 px to its right ('w'), the thrown weapons (showing the box, whose
// frame keeps their weapon), the execution objects and a knocked-down enemy's lying sprite with an 8 x 8 mask.
class PlayerWeaponScenario : public PlayerWorld {
protected:
    gml::GMLObjectInstance* Ready(const std::vector<std::string>& art, const gml::GMLVarHandle& sprite, int32_t ammo)
    {
        m_extraSprites = {spr_22, spr_137, spr_97};
        m_extraObjects = {{obj_thrown_weapon, -1, kBoxSprite}, {obj_score_popup, -1, -1},
                          {obj_execution_53, -1, -1},  {obj_execution_204, -1, -1},
                          {obj_execution_112, -1, -1}, {obj_gore_399, -1, -1}};
        BuildRoom(art);
        gml::GMLObjectInstance* player = MakePlayer();
        Global(gml::kGlobal_gamepad_mode) = 0;
        // Space runs the real execution script; the achievement check it asks is a later script's.
        gml::GMLStubRegistry::Remove("scr_player_execute_downed_enemy");
        FakeStub("scr_check_achievement_always_on_top", [](gml::GMLObjectInstance*, gml::GMLObjectInstance*, auto) {
            return gml::GMLVarHandle();
        });
        Slot(player, gml::kSlot_sprite_index) = sprite;
        Slot(player, gml::kSlot_ammo) = ammo;
        Slot(player, gml::kSlot_delay_timer) = 0;
        // The pointer over the window first: a button counts only once the pointer is known to be inside.
        Devices().mouse.inside = true;
        InputPass();
        return player;
    }
    void RightButton(bool down)
    {
        Devices().mouse.right = down;
        InputPass();
    }
    static int32_t SpriteOf(gml::GMLObjectInstance* instance)
    {
        const gml::GMLSpriteRef* sprite = Slot(instance, gml::kSlot_sprite_index).ToSprite();
        return sprite ? sprite->GetIndex() : -1;
    }
    std::vector<gml::GMLObjectInstance*> Live(int32_t object) const
    {
        std::vector<gml::GMLObjectInstance*> live;
        for (gml::InstanceRecord* record : InstancesOf(object))
            live.push_back(record->instance);
        return live;
    }
};

// Held for 21 steps, the button swaps the gun for the knife on the floor; the swap clears the hold
// count, so the release that ends the press reads as a click and throws the knife just taken, as the Parts have it.
TEST_F(PlayerWeaponScenario, ALongPressSwapsForTheFloorWeapon)
{
    gml::GMLObjectInstance* player = Ready({".....", ".Pw..", "....."}, gml::spr_137, 3);
    gml::GMLObjectInstance* floor = First(obj_debris_7);
    Slot(floor, gml::kSlot_image_index) = 2;
    Slot(floor, gml::kSlot_ammo) = 5;
    ScriptRandom({0, 0});
    for (int32_t step = 0; step < 21; ++step)
        RightButton(true);
    EXPECT_EQ(SpriteOf(player), spr_22);
    EXPECT_EQ(Int(player, gml::kSlot_ammo), 5);
    EXPECT_TRUE(InstancesOf(obj_debris_7).empty());
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 1u) << "the gun laid down";
    EXPECT_EQ(Int(Live(obj_thrown_weapon)[0], gml::kSlot_image_index), 7);

    ScriptRandom({16384});
    RightButton(false);
    EXPECT_EQ(SpriteOf(player), spr_1);
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 2u);
    EXPECT_EQ(Int(Live(obj_thrown_weapon)[1], gml::kSlot_image_index), 2);
}

TEST_F(PlayerWeaponScenario, AShortClickThrowsTheHeldWeapon)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, gml::spr_137, 4);
    ScriptRandom({16384});
    RightButton(true);
    RightButton(false);
    EXPECT_EQ(SpriteOf(player), spr_1);
    ASSERT_EQ(Live(obj_thrown_weapon).size(), 1u);
    gml::GMLObjectInstance* thrown = Live(obj_thrown_weapon)[0];
    EXPECT_EQ(Int(thrown, gml::kSlot_image_index), 7);
    EXPECT_EQ(Int(thrown, gml::kSlot_ammo), 4);
    EXPECT_EQ(Real(thrown, gml::kSlot_speed), 8);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0) << "the release clears the throw's 1";
}

TEST_F(PlayerWeaponScenario, SpaceOverAKnockedDownEnemyLeavesAnExecutionObjectAndNoPlayer)
{
    gml::GMLObjectInstance* player = Ready({".....", ".P...", "....."}, gml::spr_22, 0);
    gml::InstanceRecord* enemy = Create(obj_enemy_knocked_down, Real(player, gml::kSlot_x) + 10,
                                        Real(player, gml::kSlot_y));
    ASSERT_NE(enemy, nullptr);
    Slot(enemy->instance, gml::kSlot_sprite_index) = gml::spr_97;
    SetKey(Platform::Scancode::Space, true);
    InputPass();
    SetKey(Platform::Scancode::Space, false);
    InputPass();
    EXPECT_TRUE(InstancesOf(obj_player).empty());
    EXPECT_TRUE(InstancesOf(obj_enemy_knocked_down).empty());
    ASSERT_EQ(Live(obj_execution_204).size(), 1u);
    EXPECT_EQ(SpriteOf(Live(obj_execution_204)[0]), spr_430) << "the knife's finishing move";
    EXPECT_TRUE(Live(obj_thrown_weapon).empty()) << "the execution takes the knife along";
}

} // namespace
