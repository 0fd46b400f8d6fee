/*
 * Handles what the player character takes from the room and throws away. The click script tries
 * hidden letters, then lying masks, then mask carriers, and runs the weapon step only when none of
 * them yields anything; the long-press script lays the held weapon down and searches for another.
 * Both save the held weapon's index and rounds before the floor-weapon search overwrites the
 * family's sprite and ammo, so the click's throw still carries the old weapon.
 * global.execution_mode links the steps: it must be 0 when the search starts, turns 1 on a
 * pick-up, and then selects the throw.
 */
#include "game/scripts/combat/PlayerWeapons.h"

#include <string>

#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kFloorWeaponReach = 32;
constexpr int32_t kRightButton = 2;
constexpr int32_t kBonusPoints = 60;
constexpr int32_t kBonusStatsText = 1525;
constexpr int32_t kFloorWeaponTaken = 2; // elements of global.game_array_625
constexpr int32_t kWeaponThrown = 3;

// The outcomes of the click's weapon step in global.execution_mode.
constexpr int32_t kThrowHeld = 0;
// Equals the 1 that FloorWeaponPickUp writes on a pick-up; WeaponStep compares the raw value, so
// the two must change together.
constexpr int32_t kThrowHeldKeepTaken = 1;
constexpr int32_t kThrowItem = 2;
constexpr int32_t kUnarmed = 4;

constexpr MaskCarrierRow kMaskCarrierRows[] = {
    {&obj_follower_535, 24, true, 0},
    {&obj_follower_536, 23, false, 0},
    {&obj_follower_537, 21, false, 8},
};

// The floor-weapon pick-up's steps that differ between the long press (A) and the click (B).
struct PickUpVariant {
    bool marksPickedUp;         // global.weapon_picked_up := 1 first
    bool clearsRightButton;     // mouse_clear (2) where B sets the mode, and the mode set last
    bool marksFloorWeaponTaken; // element 2 of global.game_array_625
};
constexpr PickUpVariant kSwapVariant{false, true, false};
constexpr PickUpVariant kClickVariant{true, false, true};

bool ShowsOneOf(const GMLVarHandle& sprite, std::initializer_list<const GMLVarHandle*> sprites)
{
    for (const GMLVarHandle* candidate : sprites) {
        if (sprite == *candidate)
            return true;
    }
    return false;
}

void SetOnPlayerFamily(int32_t slot, const GMLVarHandle& value)
{
    With(obj_player_parent, [&](GMLObjectInstance* member) { Var(member, slot) = value; });
}

// A popup's text: the text between two double quotes.
GMLVarHandle QuotedText(const GMLVarHandle& text) { return u"\"" + text + u"\""; }

// One bonus per pick-up of a loaded weapon while enemies in AI state 1 have not given theirs; each enemy gives
// it once (its bit of flags stays set). Enemies without a weapon are woken and give nothing.
void LoadedWeaponBonus(GMLObjectInstance* weapon)
{
    GMLVarHandle& found = Global(kGlobal_pickup_bonus_found);
    found = 0;
    const GMLVarHandle& bonusBit = Global(kGlobal_player_value_649);
    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        // An enemy in one of these sprites is only set active; the return leaves its bit clear, so
        // it can still give the bonus once its sprite has changed.
        if (ShowsOneOf(Var(enemy, kSlot_sprite_index), {&spr_34, &spr_1408})) {
            Var(enemy, kSlot_active) = 1;
            return;
        }
        GMLVarHandle& flags = Var(enemy, kSlot_flags);
        if (Var(enemy, kSlot_ai_state) == 1 && (flags & bonusBit) == 0) {
            found = 1;
            flags = flags | bonusBit;
        }
    });
    // However many enemies qualified, the award is paid once: with a combo multiplier of 3 it is
    // 60 * 3 = 180 points.
    if (found != 1)
        return;
    const GMLVarHandle popup = CreateScorePopup(weapon);
    const GMLVarHandle points = kBonusPoints * Global(kGlobal_combo_multiplier);
    SetScorePopupPoints(popup, points);
    Global(kGlobal_score) += points;
    AddStatsText(kBonusStatsText);
}

// The first floor weapon in reach of the family's first instance, in instance-list order, arms the player with
// its weapon and rounds; global.execution_mode, 0 on entry, turns 1 and ends the search.
void FloorWeaponPickUp(GMLObjectInstance* player, const PickUpVariant& variant)
{
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    With(obj_debris_7, [&](GMLObjectInstance* weapon) {
        // With goes on visiting the remaining weapons after one is taken; this test makes those
        // visits do nothing, so one weapon at most is picked up.
        if (executionMode != 0)
            return;
        if (point_distance(Var(weapon, kSlot_x).ToReal(), Var(weapon, kSlot_y).ToReal(),
                           obj_player_parent.Member(kSlot_x).ToReal(),
                           obj_player_parent.Member(kSlot_y).ToReal()) >= kFloorWeaponReach)
            return;
        if (Var(weapon, kSlot_ammo) > 0)
            LoadedWeaponBonus(weapon);
        if (variant.marksPickedUp)
            Global(kGlobal_weapon_picked_up) = 1;
        scr_player_equip_floor_weapon(weapon, player);
        if (variant.clearsRightButton)
            mouse_clear(kRightButton);
        else
            executionMode = 1;
        // The equip script leaves ammo alone, so the rounds are copied here; until this line the
        // family still has the old weapon's rounds.
        SetOnPlayerFamily(kSlot_ammo, Var(weapon, kSlot_ammo));
        if (variant.marksFloorWeaponTaken)
            Global(kGlobal_game_array_625).Index(kFloorWeaponTaken) = 1;
        sound_play(snd_9.ToSound());
        instance_destroy(weapon);
        if (variant.clearsRightButton)
            executionMode = 1;
    });
}

// The click's throw: a thrown weapon or item at the player, within 5 degrees of its facing, carrying the
// player's weapon index less the base and the rounds held when the step began.
GMLVarHandle ThrowFromPlayer(GMLObjectInstance* player, const GMLVarHandle& object, int32_t speed, int32_t frameBase)
{
    GMLVarHandle thrown;
    instance_create(thrown, Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(), object.ToObject());
    Var(player, kSlot_new_instance) = thrown;
    sound_play(snd_14.ToSound());
    thrown.Member(kSlot_speed) = speed;
    // random_real(10) adds 0 to 10, so a facing of 90 gives a direction between 85 and 95.
    const double direction = Var(player, kSlot_facing).ToReal() - 5 + random_real(10);
    thrown.Member(kSlot_direction) = direction;
    // Taken from the saved weapon_ammo, as the frame below is from weapon_kind, because ammo and
    // sprite may already belong to the weapon just picked up.
    thrown.Member(kSlot_ammo) = Var(player, kSlot_weapon_ammo);
    // A frame base of 0 keeps the weapon index as the frame; with kThrowableItemBase, an index of
    // base + 2 becomes frame 2.
    thrown.Member(kSlot_image_index) = Var(player, kSlot_weapon_kind) - frameBase;
    return thrown;
}

bool TakeHiddenLetters(GMLObjectInstance* self, GMLObjectInstance*)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    if (!place_meeting(self, self, x, y, obj_scene_638))
        return false;
    With(obj_scene_638, [&](GMLObjectInstance* letter) {
        // The letter's position and text are still read further down, so this relies on a
        // destroyed instance staying readable for the rest of the block.
        instance_destroy(letter);
        sound_play(snd_58.ToSound());
        Global(kGlobal_screen_flag_642) = 1;
        GMLVarHandle popup;
        instance_create(popup, Var(letter, kSlot_x).ToReal(), Var(letter, kSlot_y).ToReal(),
                        obj_text_popup_802.ToObject());
        Var(letter, kSlot_new_instance) = popup;
        popup.Member(kSlot_title_text) =
            QuotedText(scr_hidden_letter(letter, self, Var(letter, kSlot_screen_text_123)));
        const uint32_t number = Var(letter, kSlot_screen_text_123).ToUInt();
        Global(kGlobal_ach_eye_for_details_progress).Index(int32_t(number)) = 1;
    });
    return true;
}

} // namespace

void AnnounceMask(GMLObjectInstance* self, GMLObjectInstance* giver, const GMLVarHandle& mask)
{
    GMLVarHandle& count = Global(kGlobal_hud_counter_587);
    // The counter is the next free index: at 2 the mask goes into element 2 and the counter
    // becomes 3. Counting up first would leave a gap.
    Global(kGlobal_hud_array_607).Index(count.ToInt()) = mask;
    count += 1;
    sound_play(snd_58.ToSound());
    GMLVarHandle popup;
    instance_create(popup, Var(giver, kSlot_x).ToReal(), Var(giver, kSlot_y).ToReal(),
                    obj_text_popup_802.ToObject());
    Var(giver, kSlot_new_instance) = popup;
    popup.Member(kSlot_title_text) = QuotedText(scr_mask_name(giver, self, mask));
}

namespace {

// Every mask in the room not yet unlocked, once one lies 10 px ahead or touches; an unlocked one stays.
bool TakeMasks(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    // Screen y grows downward, so with a facing of 90 the first test is made at (x, y - 10); the
    // second is made on the spot.
    if (!place_meeting(self, self, x + lengthdir_x(10, facing), y + lengthdir_y(10, facing), obj_effect_813) &&
        !place_meeting(self, self, x, y, obj_effect_813))
        return false;
    bool found = false;
    With(obj_effect_813, [&](GMLObjectInstance* mask) {
        const GMLVarHandle number = Var(mask, kSlot_image_index);
        GMLVarHandle unlocked = Global(kGlobal_masks_unlocked).Index(int32_t(number.ToUInt()));
        if (unlocked != 0)
            return;
        found = true;
        unlocked = 1;
        // AnnounceMask reads the mask's position and stores the popup in its new_instance, so it
        // comes before the destruction.
        AnnounceMask(self, mask, number);
        instance_destroy(mask);
    });
    return found;
}

// The first carrier of the first row that applies and still holds its mask hands it over; the carrier stays.
bool TakeCarriedMask(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double facing = Var(self, kSlot_facing).ToReal();
    GMLVarHandle& unlocked = Global(kGlobal_masks_unlocked);
    for (const MaskCarrierRow& row : kMaskCarrierRows) {
        // Just the first row consults the unlocked list; the other two depend on the carrier's own
        // flag alone, so they can hand over a mask that is already unlocked.
        if (row.onlyWhileLocked && unlocked.Index(row.mask) != 0)
            continue;
        if (!place_meeting(self, self, x + lengthdir_x(row.ahead, facing), y + lengthdir_y(row.ahead, facing),
                           *row.carrier))
            continue;
        bool handed = false;
        // The touch was tested against the object, not one instance, so the carrier served is the
        // first in With's order whose flag is 0, not necessarily the one touched.
        With(*row.carrier, [&](GMLObjectInstance* carrier) {
            GMLVarHandle& taken = Var(carrier, kSlot_setpiece_flag_225);
            if (handed || taken != 0)
                return;
            handed = true;
            taken = 1;
            unlocked.Index(row.mask) = 1;
            AnnounceMask(self, carrier, GMLVarHandle(row.mask));
        });
        if (handed)
            return true;
    }
    return false;
}

// The click's weapon step: a floor weapon in reach is taken, and what the player held before is thrown.
void WeaponStep(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_hud_flag_338) != 0)
        return;
    // Cleared before the timer test, so a click blocked by the timer does not keep the 1 of an
    // earlier throw; it turns 1 again when something is thrown.
    Var(self, kSlot_weapon_flag) = 0;
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    // A live reference: after FloorWeaponPickUp it shows the newly taken weapon, so tests on what
    // was held before must be made ahead of that call.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (ShowsOneOf(sprite, {&spr_364, &spr_281, &spr_984, &spr_365, &spr_439}))
        return;
    GMLVarHandle& weaponKind = Var(self, kSlot_weapon_kind);
    weaponKind = scr_weapon_from_sprite(self, other, sprite);
    Var(self, kSlot_weapon_ammo) = Var(self, kSlot_ammo);
    Global(kGlobal_weapon_picked_up) = 0;
    Global(kGlobal_player_flag_619) = 1;
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    executionMode = 0;
    GMLVarHandle& busy = Var(self, kSlot_busy);
    busy = ShowsOneOf(sprite, {&spr_1, &spr_133}) ? 1 : 0;

    FloorWeaponPickUp(self, kClickVariant);

    // Unarmed overrides the 1 of a pick-up, and 4 matches neither throw branch, so a player who
    // held nothing keeps the weapon just taken and throws nothing.
    if (busy == 1)
        executionMode = kUnarmed;
    else if (weaponKind > kThrowableItemBase - 1)
        executionMode = kThrowItem;
    if (weaponKind < 0)
        return;
    if (sprite == spr_1)
        return;
    Global(kGlobal_game_array_625).Index(kWeaponThrown) = 1;

    if (executionMode == kThrowHeld || executionMode == kThrowHeldKeepTaken) {
        Global(kGlobal_temp_angle) = Var(self, kSlot_facing);
        // After a pick-up the new weapon's sprite must stay; without one the hands are empty once
        // the weapon has flown, so the sprite goes back to spr_1.
        const bool keepsTaken = executionMode == kThrowHeldKeepTaken;
        ThrowFromPlayer(self, obj_thrown_weapon, 8, 0);
        if (!keepsTaken)
            sprite = spr_1;
        Var(self, kSlot_weapon_flag) = 1;
    } else if (executionMode == kThrowItem) {
        // With a facing of 90, a player_flag_84 of 1 gives 70 and one of 0 leaves 90.
        Global(kGlobal_temp_angle) = Var(self, kSlot_facing) + Var(self, kSlot_player_flag_84) * -20;
        const GMLVarHandle item = ThrowFromPlayer(self, obj_thrown_object_63, 10, kThrowableItemBase);
        Global(kGlobal_ach_pitcher_progress).Index(int32_t(item.Member(kSlot_image_index).ToUInt())) = 1;
        scr_check_achievement_pitcher(self, other);
        // Mode 2 has overwritten the 1 of a pick-up, so weapon_picked_up is what tells whether a
        // new weapon's sprite must be kept.
        if (Global(kGlobal_weapon_picked_up) == 0)
            sprite = spr_1;
        Var(self, kSlot_weapon_flag) = 1;
    }
}

} // namespace

std::span<const MaskCarrierRow> MaskCarrierRows() { return kMaskCarrierRows; }

void scr_player_throw_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A registered fake replaces the whole script: nothing below runs, the reset of weapon_flag
    // included.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_throw_weapon")) {
        (*fake)(self, other, {});
        return;
    }
    Var(self, kSlot_weapon_flag) = 0;
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    // Two tests read the family's first instance and two the player itself.
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (obj_player_parent.Member(kSlot_sprite_index) == spr_364 || sprite == spr_984 ||
        obj_player_parent.Member(kSlot_sprite_index) == spr_365 || sprite == spr_439)
        return;
    Var(self, kSlot_weapon_kind) = scr_player_weapon_index(self, other);
    Var(self, kSlot_weapon_ammo) = Var(self, kSlot_ammo);
    Global(kGlobal_player_flag_619) = 0;
    if (ShowsOneOf(sprite, {&spr_1, &spr_133})) {
        Var(self, kSlot_active) = 1;
    } else {
        DropPlayerWeapon(self);
        sprite = spr_1;
        mouse_clear(kRightButton);
    }
    // Needed before the search: a nonzero value left by an earlier click would make
    // FloorWeaponPickUp pass over every weapon.
    Global(kGlobal_execution_mode) = 0;
    FloorWeaponPickUp(self, kSwapVariant);
}

void scr_player_pick_up(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_pick_up")) {
        (*fake)(self, other, {});
        return;
    }
    // The short circuit matters: once one step takes something the rest are skipped, so a click
    // that collects a mask does not also throw the weapon.
    if (TakeHiddenLetters(self, other) || TakeMasks(self) || TakeCarriedMask(self))
        return;
    WeaponStep(self, other);
}

void scr_player_equip_floor_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_equip_floor_weapon")) {
        (*fake)(self, other, {});
        return;
    }
    const GMLVarHandle& weapon = Var(self, kSlot_image_index);
    for (const WeaponRow& row : WeaponRows()) {
        if (weapon == row.weapon)
            SetOnPlayerFamily(kSlot_sprite_index, *row.playerWalk);
    }
    // Items from kThrowableItemBase up share spr_162, and the override tells them apart: an index
    // of base + 2 gives 2.
    if (weapon > kThrowableItemBase - 1) {
        SetOnPlayerFamily(kSlot_sprite_index, spr_162);
        SetOnPlayerFamily(kSlot_weapon_index_override, weapon - kThrowableItemBase);
    }
    if (weapon >= 0)
        Global(kGlobal_player_array_667).Index(int32_t(weapon.ToUInt())) = 1;
    Global(kGlobal_screen_flag_648) = 0;
}

} // namespace gml
