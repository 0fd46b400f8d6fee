/*
 * Runs the player's animation-end script on a chosen finished sprite and checks the state it
 * leaves: the next sprite, the stopped animation, the side flag, the mask and its progress
 * entries, and the instances made or destroyed. Tests call Ready first, which builds the world,
 * swaps two achievement scripts for recorders and stores the player in m_player; End then puts a
 * sprite on that player and runs the script once. Values are set beforehand to something other
 * than the expected result, so that a write by the script can be told from a leftover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/PlayerAnimationEnd.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "tests/game/scripts/combat/AttackWorld.h"

namespace {

using namespace attacktest;
using gml::Global;

class AnimationEnd : public AttackWorld {
protected:
    // The speed starts at 0.5, so a later reading of 0 must come from the script. End uses
    // m_player, which is null until this has run.
    gml::GMLObjectInstance* Ready(int32_t room = rm_1)
    {
        BuildWorld(room);
        RecordStubs({"scr_check_achievement_animals_fighting", "scr_save_achievement_progress"});
        m_player = MakePlayer();
        Slot(m_player, gml::kSlot_image_speed) = 0.5;
        return m_player;
    }
    // Sets the sprite anew on each call, because the script usually replaces it: after spr_40 the
    // player shows spr_57, and a second End has to start from spr_40 again. The player is passed
    // as both self and other.
    void End(const gml::GMLVarHandle& sprite)
    {
        Slot(m_player, gml::kSlot_sprite_index) = sprite;
        gml::scr_player_animation_end(m_player, m_player);
    }

    gml::GMLObjectInstance* m_player = nullptr;
};

TEST_F(AnimationEnd, AGunShotEndsInItsWalkAndKeepsTheSide)
{
    Ready();
    End(gml::spr_40);
    EXPECT_EQ(Sprite(m_player), spr_57);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), 0.0);
    End(gml::spr_40);
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), 1.0) << "sprite 40 does not alternate";
}

// The flag goes from 1 to -1 on the first swing and back to 1 on the second, while the walking
// sprite stays the same for both sides.
TEST_F(AnimationEnd, AnAlternatingSwingFlipsTheSideEachTime)
{
    Ready();
    End(gml::spr_18);
    EXPECT_EQ(Sprite(m_player), spr_22);
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), -1.0);
    End(gml::spr_18);
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), 1.0) << "twice: back to the first side";
}

// Kept as specified: the swing of weapon 23 leaves weapon 24's walk, not sprite 1285.
TEST_F(AnimationEnd, TheSwingOf1285LeavesWeapon24InHand)
{
    Ready();
    // In the attack tests walk 1285 starts attack 1281, so a plain round trip would lead back to
    // 1285. The end row gives 1286 instead, and the side still flips to -1.
    End(gml::spr_1281);
    EXPECT_EQ(Sprite(m_player), spr_1286);
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), -1.0);
}

// Sprite 57 is a walking sprite that no end row takes. The speed still drops to 0, so stopping the
// animation does not depend on finding a row.
TEST_F(AnimationEnd, AnUnlistedSpriteOnlyStops)
{
    Ready();
    End(gml::spr_57);
    EXPECT_EQ(Sprite(m_player), spr_57);
    EXPECT_EQ(Real(m_player, gml::kSlot_image_speed), 0.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_player_flag_84), 1.0);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(AnimationEnd, Sprite667BecomesAFreshPlayerWithTheRoundsAndAMask)
{
    Ready();
    Slot(m_player, gml::kSlot_x) = 40;
    Slot(m_player, gml::kSlot_y) = 60;
    Slot(m_player, gml::kSlot_ammo) = 7;
    Global(gml::kGlobal_mask_chosen) = 0;
    End(gml::spr_667);
    // The script replaces the player, and the flush completes the removal of the old one before
    // the players are counted. From here on m_player serves only as an address to compare.
    gml::instance_destroy_flush();
    const std::vector<gml::GMLObjectInstance*> players = All(obj_player);
    ASSERT_EQ(players.size(), 1u);
    EXPECT_NE(players[0], m_player);
    EXPECT_EQ(Real(players[0], gml::kSlot_x), 40.0);
    EXPECT_EQ(Real(players[0], gml::kSlot_y), 60.0);
    EXPECT_EQ(Real(players[0], gml::kSlot_ammo), 7.0);
    EXPECT_EQ(Real(players[0], gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToReal(), 1.0);
}

TEST_F(AnimationEnd, Sprite715EndsTheSceneAndSignals)
{
    Ready();
    gml::GMLObjectInstance* controller = Make(obj_level_controller);
    // Two of them, so that setting the alarm on just the first one found would fail.
    gml::GMLObjectInstance* npcs[] = {Make(obj_npc_391), Make(obj_npc_391)};
    End(gml::spr_715);
    gml::instance_destroy_flush();
    // Unlike sprite 667, this ending leaves no player behind.
    EXPECT_TRUE(All(obj_player).empty());
    EXPECT_EQ(Real(controller, gml::kSlot_controller_signal), 10.0);
    for (gml::GMLObjectInstance* npc : npcs)
        EXPECT_EQ(npc->GetAlarms()->Get(0)->GetCountdown(), 100);
}

// Putting on a mask (sprite 269): unarmed with the mask on, then the mask's effect, its progress entry and save.
struct MaskCase {
    const char* name;
    int32_t mask;
    // Matters for mask 6, whose sprite is 640 in rm_52 and 109 in rm_1.
    int32_t room;
    int32_t sprite;   // after
    double ammo;      // after (the player starts with 5)
    double hitTimer;  // after (-1: untouched)
    bool gunsEntry8;
};

class MaskEnds : public AnimationEnd, public testing::WithParamInterface<MaskCase> {};

TEST_P(MaskEnds, ApplyTheMaskOnce)
{
    const MaskCase& c = GetParam();
    Ready(c.room);
    Global(gml::kGlobal_mask_number) = c.mask;
    Global(gml::kGlobal_mask_chosen) = 0;
    Slot(m_player, gml::kSlot_ammo) = 5;
    End(gml::spr_269);
    EXPECT_EQ(Sprite(m_player), c.sprite);
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), c.ammo);
    // An untouched timer is checked by type: the slot must still hold no value, whereas comparing
    // with 0 would also accept a written 0.
    if (c.hitTimer < 0)
        EXPECT_EQ(Slot(m_player, gml::kSlot_hit_timer).GetType(), gml::eGMLVarType_Undefined);
    else
        EXPECT_EQ(Real(m_player, gml::kSlot_hit_timer), c.hitTimer);
    EXPECT_EQ(Real(m_player, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToReal(), 1.0);
    EXPECT_EQ(Entry(gml::kGlobal_ach_guns_for_show_progress, 8), c.gunsEntry8 ? 1.0 : 0.0);
    // The entry index is the mask number itself, and mask 0 counts too although it has no other
    // effect.
    EXPECT_EQ(Entry(gml::kGlobal_ach_animals_fighting_progress, c.mask), 1.0);
    // Both run once and in this order, the check before the save.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"scr_check_achievement_animals_fighting",
                                                 "scr_save_achievement_progress"}));
}

// The player starts with 5 rounds: masks 9, 21 and 0 leave them, 6 and 23 take them away, and 25
// replaces them with 30. Mask 25 also puts sprite 1422 in hand, the gun whose own progress entry
// in the attack tests is 8, hence the extra entry.
INSTANTIATE_TEST_SUITE_P(Masks, MaskEnds,
                         testing::Values(MaskCase{"Mask9", 9, rm_1, spr_1, 5, 1, false},
                                         MaskCase{"Mask21", 21, rm_1, spr_1, 5, 2, false},
                                         MaskCase{"Mask6InRoom52", 6, rm_52, spr_640, 0, -1, false},
                                         MaskCase{"Mask6Elsewhere", 6, rm_1, spr_109, 0, -1, false},
                                         MaskCase{"Mask23", 23, rm_1, spr_1100, 0, -1, false},
                                         MaskCase{"Mask25", 25, rm_1, spr_1422, 30, -1, true},
                                         MaskCase{"Mask0WithoutEffect", 0, rm_1, spr_1, 5, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Masks 3 and 17 re-arm the floor weapons of exactly obj_debris_7, each with its own draw.
TEST_F(AnimationEnd, Mask3GivesEachFloorWeaponAGunWithItsRounds)
{
    Ready();
    Global(gml::kGlobal_mask_number) = 3;
    gml::GMLObjectInstance* weapons[] = {Make(obj_debris_7), Make(obj_debris_7), Make(obj_debris_7)};
    gml::GMLObjectInstance* child = Make(kDebrisChild);
    Slot(child, gml::kSlot_image_index) = 3;
    // One draw per weapon, used in creation order: 0 gives kind 0 with 24 rounds, one raw step
    // above a third gives kind 1 with 6, and 0.99 gives kind 6 with 2. The child gets no draw.
    ScriptRandom({0, Draw(1 / 3.0) + 1, Draw(0.99)});
    End(gml::spr_269);
    const double kinds[] = {0, 1, 6}, rounds[] = {24, 6, 2};
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Real(weapons[i], gml::kSlot_image_index), kinds[i]) << i;
        EXPECT_EQ(Real(weapons[i], gml::kSlot_ammo), rounds[i]) << i;
    }
    EXPECT_EQ(Real(child, gml::kSlot_image_index), 3.0) << "a child of obj_debris_7 is left alone";
    EXPECT_EQ(Sprite(m_player), spr_1);
}

TEST_F(AnimationEnd, Mask17GivesEachFloorWeaponAMeleeWeaponWithoutRounds)
{
    Ready();
    Global(gml::kGlobal_mask_number) = 17;
    gml::GMLObjectInstance* weapons[] = {Make(obj_debris_7), Make(obj_debris_7)};
    // Starting from 9 rounds shows that the script writes the 0 rather than leaving the slot
    // alone.
    for (gml::GMLObjectInstance* weapon : weapons)
        Slot(weapon, gml::kSlot_ammo) = 9;
    ScriptRandom({0, Draw(0.99)});
    End(gml::spr_269);
    EXPECT_EQ(Real(weapons[0], gml::kSlot_image_index), 2.0);
    EXPECT_EQ(Real(weapons[1], gml::kSlot_image_index), 5.0);
    for (gml::GMLObjectInstance* weapon : weapons)
        EXPECT_EQ(Real(weapon, gml::kSlot_ammo), 0.0);
}

TEST_F(AnimationEnd, Sprite365PutsTheMaskOnWithoutEffectOrProgress)
{
    Ready();
    // Mask 25 would show any effect clearly: by way of sprite 269 it leaves sprite 1422, 30 rounds
    // and a progress entry, so sprite 1 with the same 5 rounds proves that the effect was skipped.
    Global(gml::kGlobal_mask_number) = 25;
    Global(gml::kGlobal_mask_chosen) = 0;
    Slot(m_player, gml::kSlot_ammo) = 5;
    gml::GMLObjectInstance* weapon = Make(obj_debris_7);
    Slot(weapon, gml::kSlot_image_index) = 4;
    End(gml::spr_365);
    EXPECT_EQ(Sprite(m_player), spr_1);
    EXPECT_EQ(Real(m_player, gml::kSlot_has_mask), 1.0);
    EXPECT_EQ(Global(gml::kGlobal_mask_chosen).ToReal(), 1.0);
    EXPECT_EQ(Real(m_player, gml::kSlot_ammo), 5.0);
    EXPECT_EQ(Real(weapon, gml::kSlot_image_index), 4.0);
    EXPECT_EQ(Entry(gml::kGlobal_ach_animals_fighting_progress, 25), 0.0);
    EXPECT_TRUE(m_calls.empty());
}

} // namespace
