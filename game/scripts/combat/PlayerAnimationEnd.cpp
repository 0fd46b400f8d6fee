/*
 * Settles what becomes of a player instance once its animation has run out, going by the sprite it
 * shows. Two sprites end in self being destroyed and an early return; otherwise the rows swap a
 * finished attack sprite for the walking sprite from which scr_player_attack can start again, and
 * the two mask sprites are tested after that. The tests share one reference to sprite_index, so
 * each sees what the ones before it wrote. A mask's effect runs on top of the common mask state
 * and may replace its sprite.
 */
#include "game/scripts/combat/PlayerAnimationEnd.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kSceneSignal = 10;
constexpr int32_t kNpcAlarm = 100;

constexpr AnimationEndRow kAnimationEndRows[] = {
    {&spr_1129, &spr_1128, true},  {&spr_40, &spr_57, false},    {&spr_41, &spr_64, false},
    {&spr_95, &spr_100, false},    {&spr_96, &spr_100, false},   {&spr_139, &spr_137, false},
    {&spr_178, &spr_177, false},   {&spr_1423, &spr_1422, false}, {&spr_176, &spr_175, false},
    {&spr_174, &spr_173, false},   {&spr_324, &spr_323, false},  {&spr_134, &spr_1411, true},
    {&spr_1295, &spr_1294, true},  {&spr_303, &spr_301, true},   {&spr_304, &spr_302, false},
    {&spr_321, &spr_322, true},    {&spr_1284, &spr_1292, true}, {&spr_1283, &spr_1286, true},
    // Kept as the game has it: the swing of weapon 23 (sprite 1285) leaves weapon 24 in hand.
    {&spr_1281, &spr_1286, true},  {&spr_1282, &spr_1293, true}, {&spr_4, &spr_109, true},
    {&spr_167, &spr_168, true},    {&spr_87, &spr_19, true},     {&spr_18, &spr_22, true},
    {&spr_5, &spr_15, true},       {&spr_133, &spr_1, true},     {&spr_281, &spr_364, true},
    {&spr_1101, &spr_1100, true},  {&spr_954, &spr_956, true},   {&spr_641, &spr_640, true},
    {&spr_171, &spr_1, false},
};

// Every floor weapon of exactly obj_debris_7 (not of a child) gets a weapon chosen from the mask's set.
template <class F>
void ForEachFloorWeapon(F body)
{
    With(obj_debris_7, [&](GMLObjectInstance* weapon) {
        if (Var(weapon, kSlot_object_index) == obj_debris_7)
            body(weapon);
    });
}

// An effect runs after PutOnMask, so a sprite set here replaces spr_1. A mask number without a row
// leaves the player with spr_1 and ammo as it was.
constexpr MaskEffect kMaskEffects[] = {
    {9, [](GMLObjectInstance* self) { Var(self, kSlot_hit_timer) = 1; }},
    {21, [](GMLObjectInstance* self) { Var(self, kSlot_hit_timer) = 2; }},
    {6,
     [](GMLObjectInstance* self) {
         Var(self, kSlot_sprite_index) = room == rm_52 ? spr_640 : spr_109;
         Var(self, kSlot_ammo) = 0;
     }},
    {23,
     [](GMLObjectInstance* self) {
         Var(self, kSlot_sprite_index) = spr_1100;
         Var(self, kSlot_ammo) = 0;
     }},
    {3,
     [](GMLObjectInstance*) {
         ForEachFloorWeapon([](GMLObjectInstance* weapon) {
             // The reference lets the drawn frame serve as the weapon number too:
             // scr_set_ammo_for_weapon receives the value just stored in image_index.
             GMLVarHandle& frame = Var(weapon, kSlot_image_index);
             frame = choose(0, 1, 6);
             scr_set_ammo_for_weapon(weapon, weapon, frame);
         });
     }},
    {17,
     [](GMLObjectInstance*) {
         ForEachFloorWeapon([](GMLObjectInstance* weapon) {
             Var(weapon, kSlot_image_index) = choose(2, 3, 4, 5);
             Var(weapon, kSlot_ammo) = 0;
         });
     }},
    {25,
     [](GMLObjectInstance* self) {
         Var(self, kSlot_sprite_index) = spr_1422;
         // Entry 8 is also the one that the gun of spr_1422 marks when fired, so putting on this
         // mask sets it before a shot.
         Global(kGlobal_ach_guns_for_show_progress).Index(8) = 1;
         Var(self, kSlot_ammo) = 30;
     }},
};

void PutOnMask(GMLObjectInstance* self)
{
    Var(self, kSlot_sprite_index) = spr_1;
    Var(self, kSlot_has_mask) = 1;
    Global(kGlobal_mask_chosen) = 1;
}

void AnimationEnd(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_667) {
        GMLVarHandle& player = Var(self, kSlot_new_instance);
        // The new instance is stored in self's new_instance, which player refers to, so the
        // members have to be filled in before self is destroyed.
        instance_create(player, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_player.ToObject());
        player.Member(kSlot_ammo) = Var(self, kSlot_ammo);
        Global(kGlobal_mask_chosen) = 1;
        player.Member(kSlot_has_mask) = 1;
        instance_destroy(self);
        return;
    }
    if (sprite == spr_715) {
        // Self is gone from here on; the two With bodies capture nothing and work on their own
        // instances only.
        instance_destroy(self);
        With(obj_level_controller,
             [](GMLObjectInstance* controller) { Var(controller, kSlot_controller_signal) = kSceneSignal; });
        With(obj_npc_391, [](GMLObjectInstance* npc) { Var(npc, kSlot_alarm).Index(0) = kNpcAlarm; });
        return;
    }
    for (const AnimationEndRow& row : kAnimationEndRows) {
        // No break ends the search: a row whose finished sprite is an earlier row's next would
        // chain within the same call and could negate the swing side twice.
        if (sprite == *row.finished) {
            sprite = *row.next;
            if (row.negatesSwingSide)
                Var(self, kSlot_player_flag_84) = -Var(self, kSlot_player_flag_84);
        }
    }
    if (sprite == spr_269) {
        // Has to come before the effects, or spr_1 would overwrite the weapon sprites that masks
        // 6, 23 and 25 put in hand.
        PutOnMask(self);
        const GMLVarHandle& mask = Global(kGlobal_mask_number);
        for (const MaskEffect& effect : kMaskEffects) {
            if (mask == effect.mask) {
                effect.apply(self);
                break;
            }
        }
        // Reached for masks without an effect row as well; the entry is set first so that the
        // check and the save can take it in.
        Global(kGlobal_ach_animals_fighting_progress).Index(int32_t(mask.ToUInt())) = 1;
        scr_check_achievement_animals_fighting(self, other);
        scr_save_achievement_progress(self, other);
    }
    // Not reached with 365 from the branch above, since neither PutOnMask nor an effect sets that
    // sprite.
    if (sprite == spr_365)
        PutOnMask(self);
}

} // namespace

std::span<const AnimationEndRow> AnimationEndRows() { return kAnimationEndRows; }
std::span<const MaskEffect> MaskEffects() { return kMaskEffects; }

void scr_player_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_animation_end")) {
        (*fake)(self, other, {});
        return;
    }
    AnimationEnd(self, other);
}

} // namespace gml
