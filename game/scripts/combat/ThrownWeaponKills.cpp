/*
 * Ends an enemy struck by a thrown object, in two scripts with the enemy as self and the thrown
 * object read from global.attacker, which must be set before either call. Both set the screen
 * shake, spray blood, leave a corpse, add score and destroy the enemy, letting its weapon fall
 * unless its sprite counts as unarmed. The first sends the corpse along the throw's own direction
 * and uses the thrown object up. The second sends it away from the thrown object's position, adds
 * points for the throw's kill count and does not itself destroy the thrown object.
 */
#include "game/scripts/combat/ThrownWeaponKills.h"

#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/combat/FallingWeapon.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/game_flow/ScoreAwards.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace thrown_kills {

constexpr double kLodgedShake = 3;
constexpr double kFlyingShake = 7;
// Two drops, one more without the blood sprite, one of gore.
constexpr BloodSprayRuns kLodgedThrowBlood{2, 1, 0, 1, true};
constexpr int32_t kArmedPoints = 800;
constexpr int32_t kUnarmedPoints = 300;
constexpr int32_t kFlyingBonus = 300;
constexpr int32_t kFlyingKillPoints = 500;
constexpr int32_t kPointsPerEarlierKill = 1000;
constexpr double kMultiplePopupDrop = 24;
constexpr int32_t kComboTime = 240;

// Frames come in pairs: base 7 gives 7 or 8, base 9 gives 9 or 10, base 11 gives 11 or 12. No two
// rows match the same throw, so their order does not matter.
constexpr ThrownCorpseFrameRow kThrownCorpseFrameRows[] = {
    {&obj_thrown_object_63, 0, 7},
    {&obj_thrown_object_63, 5, 9},
    {&obj_thrown_object_594, kAnyThrownFrame, 11},
};

constexpr const GMLVarHandle* kLodgedUnarmedSprites[] = {&spr_34, &spr_1408};
// spr_627 counts as unarmed only here; the lodged script would treat the same sprite as armed.
constexpr const GMLVarHandle* kFlyingUnarmedSprites[] = {&spr_34, &spr_1408, &spr_627};

bool Shows(std::span<const GMLVarHandle* const> sprites, const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* candidate : sprites) {
        if (sprite == *candidate)
            return true;
    }
    return false;
}

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// with (thrown): a splash of gore flying back from its place, and the thrown object goes.
void UseUpThrow(GMLObjectInstance* thrown)
{
    GMLVarHandle& splash = Var(thrown, kSlot_new_instance);
    instance_create(splash, Real(thrown, kSlot_x), Real(thrown, kSlot_y), obj_gore_13.ToObject());
    // A throw heading 200 gives a splash heading of 30 to 40, which is 10 to 20 degrees past its
    // exact reverse, 20.
    splash.Member(kSlot_direction) = Var(thrown, kSlot_direction) - 170 + random_real(10);
    splash.Member(kSlot_speed) = 1;
    splash.Member(kSlot_image_angle) = splash.Member(kSlot_direction);
    splash.Member(kSlot_image_xscale) = 0.8 + random_real(0.2);
    splash.Member(kSlot_image_yscale) = splash.Member(kSlot_image_xscale);
    instance_destroy(thrown);
}

void LodgedThrowCorpse(GMLObjectInstance* enemy, double angle)
{
    const GMLVarHandle& thrown = Global(kGlobal_attacker);
    GMLVarHandle& corpse = Var(enemy, kSlot_new_instance);
    instance_create(corpse, Real(enemy, kSlot_x), Real(enemy, kSlot_y), obj_corpse.ToObject());
    corpse.Member(kSlot_sprite_index) = spr_63;
    // The default pair, 5 or 6; it is written first so that a matching row below can replace it.
    corpse.Member(kSlot_image_index) = 5 + round(random_real(1));
    for (const ThrownCorpseFrameRow& row : kThrownCorpseFrameRows) {
        if (thrown.Member(kSlot_object_index) == *row.thrown &&
            (row.thrownFrame == kAnyThrownFrame || thrown.Member(kSlot_image_index) == row.thrownFrame))
            corpse.Member(kSlot_image_index) = row.base + round(random_real(1));
    }
    corpse.Member(kSlot_direction) = angle;
    corpse.Member(kSlot_speed) = 1.5 + random_real(1);
    corpse.Member(kSlot_image_angle) = corpse.Member(kSlot_direction);
}

void FlyingThrowCorpse(GMLObjectInstance* enemy, GMLObjectInstance* other, double direction)
{
    const double x = Real(enemy, kSlot_x), y = Real(enemy, kSlot_y);
    GMLVarHandle& corpse = Var(enemy, kSlot_new_instance);
    instance_create(corpse, x, y, obj_corpse.ToObject());
    corpse.Member(kSlot_sprite_index) = spr_10;
    if (scr_enemy_has_alt_sprite_set(enemy, other, Var(enemy, kSlot_object_index)).ToBool()) {
        corpse.Member(kSlot_sprite_index) = spr_635;
        // Kept in another slot because corpse refers to new_instance, and the lines after this
        // block still write to the corpse through it.
        GMLVarHandle& gore = Var(enemy, kSlot_player_instance_213);
        instance_create(gore, x, y, obj_gore_399.ToObject());
        gore.Member(kSlot_direction) = direction - 10 + random_real(20);
        gore.Member(kSlot_speed) = 1 + random_real(2);
    }
    // Not rounded, unlike the lodged corpse's frame, so fractions between 4 and 14 can result.
    corpse.Member(kSlot_image_index) = 4 + random_real(10);
    corpse.Member(kSlot_direction) = direction;
    corpse.Member(kSlot_speed) = 1.5 + random_real(1);
    corpse.Member(kSlot_image_angle) = corpse.Member(kSlot_direction);
}

} // namespace thrown_kills

std::span<const ThrownCorpseFrameRow> ThrownCorpseFrameRows() { return thrown_kills::kThrownCorpseFrameRows; }

void scr_thrown_weapon_hit_enemy(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace thrown_kills;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_thrown_weapon_hit_enemy")) {
        (*fake)(self, other, {});
        return;
    }
    Global(kGlobal_setpiece_counter_608) = 0;
    Global(kGlobal_screen_shake) = kLodgedShake;
    const GMLVarHandle& thrown = Global(kGlobal_attacker);
    GMLVarHandle& angle = Var(self, kSlot_attack_angle);
    angle = thrown.Member(kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    SprayBlood(self, Real(self, kSlot_x), Real(self, kSlot_y), angle.ToReal(), kLodgedThrowBlood);
    scr_enemy_choose_gun(self, other);
    LodgedThrowCorpse(self, angle.ToReal());

    GMLVarHandle& busy = Var(self, kSlot_busy);
    busy = Shows(kLodgedUnarmedSprites, Var(self, kSlot_sprite_index)) ? 1 : 0;
    const GMLVarHandle popup = CreateScorePopup(self);
    const GMLVarHandle& multiplier = Global(kGlobal_combo_multiplier);
    // busy is 1 for an enemy without a weapon, and decides both the points and whether a weapon
    // falls. With a multiplier of 2, an armed enemy scores 1600 and an unarmed one 600.
    if (busy == 0) {
        SetScorePopupPoints(popup, kArmedPoints * multiplier);
        Global(kGlobal_score) += kArmedPoints * multiplier;
        LetWeaponFall(self, other, thrown.Member(kSlot_direction).ToReal(), kLodgedThrowWeaponFall);
    } else {
        SetScorePopupPoints(popup, kUnarmedPoints * multiplier);
        Global(kGlobal_score) += kUnarmedPoints * multiplier;
        Global(kGlobal_kill_points) += kUnarmedPoints * multiplier;
    }
    instance_destroy(self);
    sound_play(choose(snd_7, snd_8).ToSound());
    // Comes last because UseUpThrow destroys the object whose direction the corpse and the falling
    // weapon were given above.
    With(thrown, UseUpThrow);
}

// The third argument goes only to a registered fake; the script itself does not read it.
void scr_thrown_weapon_kill_enemy(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& unused)
{
    using namespace thrown_kills;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_thrown_weapon_kill_enemy")) {
        (*fake)(self, other, {unused});
        return;
    }
    Global(kGlobal_setpiece_counter_608) = 0;
    Global(kGlobal_screen_shake) = kFlyingShake;
    const GMLVarHandle& thrown = Global(kGlobal_attacker);
    GMLVarHandle& deathDirection = Var(self, kSlot_death_direction);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // Points from the thrown object to the enemy: a throw at (100, 100) and an enemy at (100, 60)
    // give 90, up the screen.
    deathDirection = point_direction(thrown.Member(kSlot_x).ToReal(), thrown.Member(kSlot_y).ToReal(), x, y);
    const double direction = deathDirection.ToReal();

    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle parent;
    object_get_parent(parent, Var(self, kSlot_object_index));
    // The sprite is replaced at random before the busy test below, so for these enemies that test
    // judges the new sprite and not the one worn when hit.
    if (parent == obj_enemy_166) {
        if (room == rm_14)
            sprite = choose(spr_60, spr_112, spr_111, spr_110);
        else
            sprite = choose(spr_114, spr_43);
    }
    SprayBlood(self, x, y, direction, kMeleeKillBlood);
    FlyingThrowCorpse(self, other, direction);

    GMLVarHandle& busy = Var(self, kSlot_busy);
    busy = Shows(kFlyingUnarmedSprites, sprite) ? 1 : 0;
    const GMLVarHandle& multiplier = Global(kGlobal_combo_multiplier);
    // The earlier kills of this throw count: it adds 1 before each call.
    const GMLVarHandle earlierKills = thrown.Member(kSlot_enemy_value_167);
    // The multiplier scales the 500 only. With a multiplier of 2 and a count of 2 the total is 300
    // + 1000 + 2000 = 3300, of which 300 goes to bonus_points and 3000 to kill_points.
    const GMLVarHandle points = kFlyingBonus + kFlyingKillPoints * multiplier + kPointsPerEarlierKill * earlierKills;
    const GMLVarHandle killPoints = kFlyingKillPoints * multiplier + kPointsPerEarlierKill * earlierKills;
    SetScorePopupPoints(CreateScorePopup(self), points);
    Global(kGlobal_score) += points;
    Global(kGlobal_bonus_points) += kFlyingBonus;
    Global(kGlobal_kill_points) += killPoints;
    // A count of 2 shows "2x" 24 px below the enemy. Writing this popup into new_instance replaces
    // what was kept there, so the corpse must be finished by now.
    if (earlierKills > 1) {
        GMLVarHandle& multiple = Var(self, kSlot_new_instance);
        instance_create(multiple, x, y + kMultiplePopupDrop, obj_score_popup.ToObject());
        multiple.Member(kSlot_title_text) = string(earlierKills) + u"x";
    }
    // The combo's timer and count change only after this kill's points have been worked out.
    Global(kGlobal_combo_timer) = kComboTime;
    Global(kGlobal_combo_count) += 1;
    RecordKillPosition(Var(self, kSlot_x), Var(self, kSlot_y));
    if (busy == 0)
        LetWeaponFall(self, other, direction, kDeathWeaponFall);
    instance_destroy(self);
}

} // namespace gml
