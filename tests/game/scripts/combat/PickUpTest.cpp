/*
 * Drives scr_player_pick_up, which looks for collectables (hidden letters, masks, masks held by
 * carriers) before its weapon step, where a floor weapon is taken and the held one thrown. A call
 * that yields a collectable ends before the weapon step, so tests that want both call the script
 * twice. A throw uses up one random number, which has to be queued with ScriptRandom before the
 * call. The first suite covers the weapon step case by case, and the second covers the
 * collectables and the states that block weapons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scripts/combat/PlayerWeapons.h"
#include "tests/game/scripts/combat/PlayerActionWorld.h"

namespace {

using namespace gml::res;
using gml::Global;

// Stands in the object column of the table, and makes the test queue no random number and skip the
// checks on a thrown instance.
constexpr int32_t kNothingTaken = -1;

// ---- The weapon step: what is taken, what is thrown ----

struct ThrowCase {
    const char* name;
    const gml::GMLVarHandle* sprite; // the player's, with weapon_index_override 3 and 4 rounds
    bool floorWeapon;                // weapon 2 with 5 rounds beside the player
    // In the table this is 0 for a weapon thrown with nothing taken, 1 for a weapon thrown while
    // another is taken, 2 for a thrown item either way, and 4 when nothing was held.
    int32_t mode;                    // global.execution_mode afterwards
    int32_t spriteAfter;
    int32_t thrownObject; // kNothingTaken: nothing thrown
    int32_t thrownFrame;
    int32_t thrownSpeed;
    std::vector<int32_t> sounds;
};

std::string ThrowCaseName(const testing::TestParamInfo<ThrowCase>& info) { return info.param.name; }

class PickUpThrow : public combattest::PlayerActionWorld, public testing::WithParamInterface<ThrowCase> {};

// Facing 30, throwing hand +1; a throw draws one number, here the middle of its 10 degrees.
TEST_P(PickUpThrow, TakesTheFloorWeaponAndThrowsWhatWasHeld)
{
    const ThrowCase& c = GetParam();
    BuildWorld();
    gml::GMLObjectInstance* player = MakePlayer(*c.sprite, 100, 100, 30, 4);
    // Differs from the 7 of the weapon sprites, so the thrown frame shows which number was used: 7
    // from the sprite for a weapon, 3 for an item. The entry of game_array_625 is 3 in both cases.
    gml::Var(player, gml::kSlot_weapon_index_override) = 3;
    gml::Var(player, gml::kSlot_player_flag_84) = 1;
    // Starts at a value the script does not leave here, so both outcomes show as a change: 1 after
    // a throw, 0 without one.
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    gml::GMLObjectInstance* floor = c.floorWeapon ? MakeFloorWeapon(110, 100, 2, 5) : nullptr;
    if (c.thrownObject != kNothingTaken)
        ScriptRandom({16384});

    gml::scr_player_pick_up(player, player);

    EXPECT_EQ(GlobalReal(gml::kGlobal_execution_mode), c.mode);
    EXPECT_EQ(SpriteOf(player), c.spriteAfter);
    EXPECT_EQ(SoundsPlayed(), c.sounds);
    // Set only when the player held nothing, even if a floor weapon was then taken.
    EXPECT_EQ(Int(player, gml::kSlot_busy), c.mode == 4 ? 1 : 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_player_flag_619), 1);
    EXPECT_EQ(GlobalReal(gml::kGlobal_weapon_picked_up), c.floorWeapon ? 1 : 0);
    if (floor) {
        EXPECT_FALSE(Alive(floor, obj_debris_7));
        EXPECT_EQ(Int(player, gml::kSlot_ammo), 5) << "the rounds of the weapon taken";
        EXPECT_EQ(Element(gml::kGlobal_game_array_625, 2), 1);
    }
    const std::vector<gml::GMLObjectInstance*> thrown =
        c.thrownObject == kNothingTaken ? std::vector<gml::GMLObjectInstance*>{} : Live(c.thrownObject);
    // The other kind of thrown object must not appear, so a throw cannot produce both a weapon and
    // an item.
    EXPECT_TRUE(Live(c.thrownObject == obj_thrown_weapon ? obj_thrown_object_63 : obj_thrown_weapon).empty());
    if (c.thrownObject == kNothingTaken) {
        EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0);
        EXPECT_EQ(Element(gml::kGlobal_game_array_625, 3), 0);
        return;
    }
    ASSERT_EQ(thrown.size(), 1u);
    EXPECT_EQ(gml::Var(player, gml::kSlot_new_instance).ToInstance(), thrown[0]);
    EXPECT_EQ(Real(thrown[0], gml::kSlot_x), 100);
    EXPECT_EQ(Real(thrown[0], gml::kSlot_y), 100);
    EXPECT_EQ(Int(thrown[0], gml::kSlot_image_index), c.thrownFrame);
    EXPECT_EQ(Real(thrown[0], gml::kSlot_speed), c.thrownSpeed);
    // The throw covers 10 degrees starting 5 below the facing; the queued number stands for one
    // half, so 25 + 5 gives 30 again.
    EXPECT_DOUBLE_EQ(Real(thrown[0], gml::kSlot_direction), 30 - 5 + 10 * 0.5);
    // The held rounds must be read before the taken weapon's 5 go into the same ammo variable; the
    // other way round the thrown weapon would carry 5.
    EXPECT_EQ(Int(thrown[0], gml::kSlot_ammo), 4) << "the rounds held before the pick-up";
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 1);
    EXPECT_EQ(Element(gml::kGlobal_game_array_625, 3), 1);
    const bool item = c.thrownObject == obj_thrown_object_63;
    // An item shifts the angle by 20 degrees times player_flag_84, here 30 - 20 = 10, while the
    // instance itself still flies at 30.
    EXPECT_EQ(GlobalReal(gml::kGlobal_temp_angle), item ? 30 + 1 * -20 : 30);
    if (item) {
        EXPECT_EQ(Element(gml::kGlobal_ach_pitcher_progress, 3), 1);
        // An item's throw runs the achievement check exactly once, with the player as self.
        EXPECT_EQ(m_calls, std::vector<std::string>{"scr_check_achievement_pitcher self " +
                                                    std::to_string(player->GetId())});
    }
}

// Each held sprite appears alone and beside weapon 2, except the attack pose and the punch. Taking
// plays snd_9 and throwing snd_14, in that order, so the row with both also fixes which comes
// first. The player ends as spr_22 whenever weapon 2 is taken and as spr_1 otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, PickUpThrow,
    testing::Values(
        ThrowCase{"Weapon7Alone", &gml::spr_137, false, 0, spr_1, obj_thrown_weapon, 7, 8, {snd_14}},
        ThrowCase{"Weapon7BesideWeapon2", &gml::spr_137, true, 1, spr_22, obj_thrown_weapon, 7, 8, {snd_9, snd_14}},
        ThrowCase{"AttackPoseOfWeapon7", &gml::spr_139, false, 0, spr_1, obj_thrown_weapon, 7, 8, {snd_14}},
        ThrowCase{"Item3Alone", &gml::spr_162, false, 2, spr_1, obj_thrown_object_63, 3, 10, {snd_14}},
        ThrowCase{"Item3BesideWeapon2", &gml::spr_162, true, 2, spr_22, obj_thrown_object_63, 3, 10, {snd_9, snd_14}},
        ThrowCase{"UnarmedAlone", &gml::spr_1, false, 4, spr_1, kNothingTaken, 0, 0, {}},
        ThrowCase{"UnarmedBesideWeapon2", &gml::spr_1, true, 4, spr_22, kNothingTaken, 0, 0, {snd_9}},
        ThrowCase{"PunchBesideWeapon2", &gml::spr_133, true, 4, spr_22, kNothingTaken, 0, 0, {snd_9}}),
    ThrowCaseName);

// ---- Letters, masks and carriers come first ----

class PickUpCollectables : public combattest::PlayerActionWorld {
protected:
    // An armed player at (100, 100) facing right, with a floor weapon beside it.
    gml::GMLObjectInstance* ArmedPlayerBesideAWeapon()
    {
        BuildWorld();
        gml::GMLObjectInstance* player = MakePlayer(gml::spr_137, 100, 100, 0, 4);
        // Close enough to be taken, so if a call reaches the weapon step it shows, and
        // ExpectWeaponsUntouched has something to detect.
        m_floor = MakeFloorWeapon(104, 100, 2, 5);
        return player;
    }
    gml::GMLObjectInstance* Letter(double x, double y, int32_t number)
    {
        gml::GMLObjectInstance* letter = Make(obj_scene_638, x, y);
        // The letter's number lives in this variable; it picks the achievement entry and the popup
        // title, so 7 gives "L7".
        gml::Var(letter, gml::kSlot_screen_text_123) = number;
        return letter;
    }
    gml::GMLObjectInstance* Mask(double x, double y, int32_t number)
    {
        gml::GMLObjectInstance* mask = Make(obj_effect_813, x, y);
        // A mask's number is its frame: image_index 5 unlocks entry 5 and gives the title "M5".
        gml::Var(mask, gml::kSlot_image_index) = number;
        return mask;
    }
    gml::GMLObjectInstance* Carrier(int32_t object, double x, double y)
    {
        gml::GMLObjectInstance* carrier = Make(object, x, y);
        // 0 means the mask has not been handed over; the script sets it to 1 when it is.
        gml::Var(carrier, gml::kSlot_setpiece_flag_225) = 0;
        return carrier;
    }
    std::vector<std::u16string> PopupTitles() const
    {
        std::vector<std::u16string> titles;
        for (gml::GMLObjectInstance* popup : Live(obj_text_popup_802))
            titles.push_back(*gml::Var(popup, gml::kSlot_title_text).ToString());
        return titles;
    }
    std::vector<int32_t> MasksFound() const
    {
        std::vector<int32_t> found;
        // hud_counter_587 is the length of the list of found masks held in hud_array_607, so
        // entries past it are not read.
        for (int32_t i = 0; i < Global(gml::kGlobal_hud_counter_587).ToInt(); ++i)
            found.push_back(Element(gml::kGlobal_hud_array_607, i));
        return found;
    }
    // Nothing of the weapon step happened.
    void ExpectWeaponsUntouched(gml::GMLObjectInstance* player)
    {
        EXPECT_TRUE(Alive(m_floor, obj_debris_7));
        EXPECT_TRUE(Live(obj_thrown_weapon).empty());
        EXPECT_EQ(SpriteOf(player), spr_137);
        // A variable that was never assigned reads as undefined, so this covers the earlier calls
        // on this player too, not just the last one.
        EXPECT_EQ(gml::Var(player, gml::kSlot_weapon_kind).GetType(), gml::eGMLVarType_Undefined);
    }

    gml::GMLObjectInstance* m_floor = nullptr;
};

TEST_F(PickUpCollectables, TouchingOneHiddenLetterTakesEveryLetterAndStops)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    // Well out of the player's reach and made first, so its popup comes first although the other
    // letter is the one touched.
    gml::GMLObjectInstance* far = Letter(250, 150, 7);
    gml::GMLObjectInstance* near = Letter(108, 100, 3);
    gml::scr_player_pick_up(player, player);
    EXPECT_FALSE(Alive(far, obj_scene_638));
    EXPECT_FALSE(Alive(near, obj_scene_638));
    EXPECT_EQ(PopupTitles(), (std::vector<std::u16string>{u"\"L7\"", u"\"L3\""}));
    gml::GMLObjectInstance* farPopup = Live(obj_text_popup_802)[0];
    // The popup is recorded on the letter, not on the player, and stands at the letter's own
    // position.
    EXPECT_EQ(gml::Var(far, gml::kSlot_new_instance).ToInstance(), farPopup);
    EXPECT_EQ(Real(farPopup, gml::kSlot_x), 250);
    EXPECT_EQ(Real(farPopup, gml::kSlot_y), 150);
    EXPECT_EQ(Element(gml::kGlobal_ach_eye_for_details_progress, 7), 1);
    EXPECT_EQ(Element(gml::kGlobal_ach_eye_for_details_progress, 3), 1);
    // Not a letter in this room, so its entry has to stay 0.
    EXPECT_EQ(Element(gml::kGlobal_ach_eye_for_details_progress, 4), 0);
    EXPECT_EQ(GlobalReal(gml::kGlobal_screen_flag_642), 1);
    EXPECT_EQ(SoundsPlayed(), (std::vector<int32_t>{snd_58, snd_58}));
    ExpectWeaponsUntouched(player);
}

TEST_F(PickUpCollectables, AMaskTenPixelsAheadIsReachedAndEveryNewMaskIsTakenInListOrder)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    gml::GMLObjectInstance* ahead = Mask(118, 100, 5); // its box starts 6 px past the player's
    gml::GMLObjectInstance* behind = Mask(60, 100, 8);
    // Pretends two masks were found earlier; the new ones must go in at entries 2 and 3 and bring
    // the counter to 4.
    Global(gml::kGlobal_hud_counter_587) = 2;
    gml::scr_player_pick_up(player, player);
    EXPECT_FALSE(Alive(ahead, obj_effect_813));
    EXPECT_FALSE(Alive(behind, obj_effect_813)) << "every mask not yet unlocked goes once one is reached";
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 5), 1);
    EXPECT_EQ(Element(gml::kGlobal_hud_array_607, 2), 5);
    EXPECT_EQ(Element(gml::kGlobal_hud_array_607, 3), 8);
    EXPECT_EQ(GlobalReal(gml::kGlobal_hud_counter_587), 4);
    EXPECT_EQ(PopupTitles(), (std::vector<std::u16string>{u"\"M5\"", u"\"M8\""}));
    ExpectWeaponsUntouched(player);
}

TEST_F(PickUpCollectables, AMaskOnlyBehindThePlayerIsOutOfReach)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    // The reach follows the facing: turned left, the player probes away from the mask at x 118,
    // which the previous test reached when facing right.
    gml::Var(player, gml::kSlot_facing) = 180;
    gml::GMLObjectInstance* mask = Mask(118, 100, 5);
    // Needed because no collectable is in reach, so the call goes on to throw the held weapon.
    ScriptRandom({16384});
    gml::scr_player_pick_up(player, player);
    EXPECT_TRUE(Alive(mask, obj_effect_813));
    EXPECT_EQ(Live(obj_thrown_weapon).size(), 1u) << "the weapon step ran";
}

TEST_F(PickUpCollectables, TwoMasksOfOneNumberTheFirstInTheListIsTakenTheSecondLaterGivesNothing)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    gml::GMLObjectInstance* first = Mask(250, 150, 6);
    // This is the one touched, but the distant mask before it in the list unlocks number 6, and by
    // its own turn that number is no longer new.
    gml::GMLObjectInstance* second = Mask(100, 100, 6);
    gml::scr_player_pick_up(player, player);
    EXPECT_FALSE(Alive(first, obj_effect_813));
    EXPECT_TRUE(Alive(second, obj_effect_813));
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{6});
    ExpectWeaponsUntouched(player);

    ScriptRandom({16384});
    // The player still touches the second mask, but an unlocked number no longer counts as a find,
    // so it does not stop the call.
    gml::scr_player_pick_up(player, player);
    EXPECT_TRUE(Alive(second, obj_effect_813));
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{6});
    EXPECT_EQ(SpriteOf(player), spr_22) << "on to the weapon step: the floor weapon is taken";
    EXPECT_EQ(Live(obj_thrown_weapon).size(), 1u);
}

TEST_F(PickUpCollectables, AMaskTakenWhileTheDelayRunsAndTheBlockedWeaponStep)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    // The delay holds back only the weapon step, so the first call still takes the mask.
    gml::Var(player, gml::kSlot_delay_timer) = 5;
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    gml::GMLObjectInstance* mask = Mask(100, 100, 12);
    gml::scr_player_pick_up(player, player);
    EXPECT_FALSE(Alive(mask, obj_effect_813));
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{12});

    // With the mask gone, this call gets to the weapon step and is stopped there by the delay.
    gml::scr_player_pick_up(player, player);
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 0) << "cleared before the delay is tested";
    ExpectWeaponsUntouched(player);
}

TEST_F(PickUpCollectables, ThePadsPickUpButtonLeavesWeaponsAlone)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    gml::Var(player, gml::kSlot_hud_flag_338) = 1;
    gml::Var(player, gml::kSlot_weapon_flag) = 20;
    gml::scr_player_pick_up(player, player);
    ExpectWeaponsUntouched(player);
    // Still 20, unlike in the delay test: this flag ends the call before weapon_flag is cleared.
    EXPECT_EQ(Int(player, gml::kSlot_weapon_flag), 20);
    EXPECT_TRUE(SoundLines().empty());
}

TEST_F(PickUpCollectables, BlockingPosesTakeNoWeapon)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    // One world serves these poses in turn, since a blocked call leaves the floor weapon in place
    // for the next one.
    for (const gml::GMLVarHandle* pose : {&gml::spr_364, &gml::spr_281, &gml::spr_984, &gml::spr_365, &gml::spr_439}) {
        gml::Var(player, gml::kSlot_sprite_index) = *pose;
        gml::scr_player_pick_up(player, player);
        EXPECT_TRUE(Alive(m_floor, obj_debris_7)) << "sprite " << pose->ToSprite()->GetIndex();
        EXPECT_EQ(gml::Var(player, gml::kSlot_sprite_index), *pose);
    }
    EXPECT_TRUE(Live(obj_thrown_weapon).empty());
}

// Carrier 535 is passed over while mask 24 is unlocked; 536 hands over 23 once, and stays.
TEST_F(PickUpCollectables, ACarriersMaskIsHandedOverOnce)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    gml::GMLObjectInstance* unlockedCarrier = Carrier(obj_follower_535, 100, 100);
    gml::GMLObjectInstance* carrier = Carrier(obj_follower_536, 100, 106);
    // Carrier 535 holds mask 24, so unlocking it beforehand leaves that carrier nothing to give,
    // though the player touches it.
    Global(gml::kGlobal_masks_unlocked).Index(24) = 1;
    gml::scr_player_pick_up(player, player);
    EXPECT_EQ(Int(unlockedCarrier, gml::kSlot_setpiece_flag_225), 0);
    EXPECT_EQ(Int(carrier, gml::kSlot_setpiece_flag_225), 1);
    EXPECT_TRUE(Alive(carrier, obj_follower_536));
    EXPECT_EQ(Element(gml::kGlobal_masks_unlocked, 23), 1);
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{23});
    EXPECT_EQ(PopupTitles(), std::vector<std::u16string>{u"\"M23\""});
    EXPECT_EQ(gml::Var(carrier, gml::kSlot_new_instance).ToInstance(), Live(obj_text_popup_802)[0]);
    EXPECT_EQ(SoundsPlayed(), std::vector<int32_t>{snd_58});
    ExpectWeaponsUntouched(player);

    // The carrier is still there but has nothing left to give, so this call throws the weapon and
    // needs its random number.
    ScriptRandom({16384});
    gml::scr_player_pick_up(player, player);
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{23}) << "no second hand-over";
    EXPECT_EQ(Live(obj_thrown_weapon).size(), 1u);
}

// Carrier 537 is reached 8 px ahead; with mask 24 locked, 535 comes first.
TEST_F(PickUpCollectables, CarriersAreTestedInTheirOrder)
{
    gml::GMLObjectInstance* player = ArmedPlayerBesideAWeapon();
    Carrier(obj_follower_537, 118, 100); // touches only 8 px ahead
    gml::scr_player_pick_up(player, player);
    EXPECT_EQ(MasksFound(), std::vector<int32_t>{21});
    // Carrier 537 is still in reach but has already given mask 21, so the second call adds only 24
    // and the list keeps the order of the finds.
    Carrier(obj_follower_535, 96, 100);
    gml::scr_player_pick_up(player, player);
    EXPECT_EQ(MasksFound(), (std::vector<int32_t>{21, 24}));
    ExpectWeaponsUntouched(player);
}

} // namespace
