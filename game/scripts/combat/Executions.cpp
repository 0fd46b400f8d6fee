/*
 * Carries out the player's finishing moves on enemies. The main script first tries a standing
 * enemy, then picking up a body when a loaded gun with a carrier form is held, then killing a
 * knocked-down one; a success normally puts a new object in place of both player and enemy.
 * global.execution_mode links the steps: it stops a loop after its first victim and tells the code
 * after the loop whether the player's weapon is to be dropped. Knocked-down enemies are scaled up
 * during the tests to widen the reach, and every path has to scale them back.
 */
#include "game/scripts/combat/Executions.h"

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The values of global.execution_mode here.
constexpr int32_t kNothingExecuted = 0;
constexpr int32_t kWeaponStaysBehind = 1;
constexpr int32_t kWeaponCarriedAlong = 2; // also: the body cannot be picked up
// Set by the standing script as it destroys the player, so that the calling script stops instead
// of going on with a player that is gone.
constexpr int32_t kStandingKill = 3;

// image_xscale and image_yscale also scale the collision mask, so three times the size lets
// place_meeting find a body the player is merely near.
constexpr double kReachScale = 3;
constexpr int32_t kKnockedDownEnemyReached = 1; // element of global.game_array_625

// Searched from the top, first match wins, so the row with no sprites has to stay last. The sprite
// spr_162 appears five times and is told apart by the item override: 5 gives flag 19 and
// obj_execution_839, while a value without a row, such as 2, falls through to the last row.
constexpr ExecutionObjectRow kExecutionObjectRows[] = {
    {{&spr_109, &spr_4}, kAnyOverride, 3, &obj_execution_208},
    {{&spr_1293, &spr_1282}, kAnyOverride, 10, &obj_execution_774},
    {{&spr_1285, &spr_1281}, kAnyOverride, 14, &obj_execution_777},
    {{&spr_1292, &spr_1284}, kAnyOverride, 11, &obj_execution_773},
    // Flags of these weapons are set by the finishing sprite's row.
    {{&spr_19, &spr_87, &spr_1411, &spr_134, &spr_22, &spr_18, &spr_1295, &spr_1294, &spr_1283, &spr_1286, &spr_15,
      &spr_5, &spr_364, &spr_281},
     kAnyOverride, kNoFlag, &obj_execution_204},
    {{&spr_322, &spr_321}, kAnyOverride, 7, &obj_execution_205},
    {{&spr_168, &spr_167}, kAnyOverride, 4, &obj_execution_207},
    {{&spr_302, &spr_304}, kAnyOverride, 6, &obj_execution_210},
    {{&spr_301, &spr_303}, kAnyOverride, 5, &obj_execution_209},
    {{&spr_1100, &spr_1101}, kAnyOverride, 12, &obj_execution_639},
    {{&spr_640, &spr_641}, kAnyOverride, 8, &obj_execution_204},
    {{&spr_162}, 0, 16, &obj_execution_206},
    {{&spr_162}, 1, 17, &obj_execution_775},
    {{&spr_162}, 6, 20, &obj_execution_776},
    {{&spr_162}, 5, 19, &obj_execution_839},
    {{&spr_162}, 3, 18, &obj_execution_202},
    // The fallback does not use the player's weapon: it is left behind.
    {{}, kAnyOverride, kNoFlag, &obj_execution_53},
};

// Used when the execution object is obj_execution_204. Each sprite that leads there stands in
// exactly one pair here, so one row applies; a new sprite for that object needs a pair as well, or
// the object keeps its starting sprite.
constexpr FinishingSpriteRow kFinishingSpriteRows[] = {
    {{&spr_1411, &spr_134}, 9, &spr_1412, false}, {{&spr_19, &spr_87}, 2, &spr_427, false},
    {{&spr_15, &spr_5}, 1, &spr_431, false},      {{&spr_22, &spr_18}, 0, &spr_430, false},
    {{&spr_364, &spr_281}, kNoFlag, &spr_596, false}, {{&spr_1286, &spr_1283}, 15, &spr_1297, false},
    {{&spr_1294, &spr_1295}, 13, &spr_1296, false},
    // Flag 8 was set by the execution object's row.
    {{&spr_640, &spr_641}, kNoFlag, &spr_644, true},
};

// These numbers index WeaponRows() directly, so that table has to stay in weapon order and keep a
// row 16.
constexpr int32_t kSpriteForWeaponIndices[] = {0, 1, 2, 3, 4, 5, 6, 7, 16};

bool IsOneOf(const GMLVarHandle& sprite, std::initializer_list<const GMLVarHandle*> sprites)
{
    for (const GMLVarHandle* candidate : sprites) {
        if (sprite == *candidate)
            return true;
    }
    return false;
}

bool RowMatches(const ExecutionObjectRow& row, const GMLVarHandle& sprite)
{
    // An empty first entry marks the fallback, which matches without looking at the item override.
    if (!row.sprites[0])
        return true;
    bool shown = false;
    for (const GMLVarHandle* candidate : row.sprites)
        shown = shown || (candidate && sprite == *candidate);
    if (!shown)
        return false;
    // The override is read from the player family, not from the instance the script runs for.
    return row.itemOverride == kAnyOverride ||
           obj_player_parent.Member(kSlot_weapon_index_override) == row.itemOverride;
}

void MarkExecutionWeapon(int32_t flag)
{
    if (flag != kNoFlag)
        Global(kGlobal_ach_always_on_top_progress).Index(flag) = 1;
}

void SetReach(double scale)
{
    With(obj_enemy_knocked_down, [scale](GMLObjectInstance* enemy) {
        Var(enemy, kSlot_image_xscale) = scale;
        Var(enemy, kSlot_image_yscale) = scale;
    });
}

// A gore piece 22 px from the knocked-down enemy along the execution object's angle, flying off within 10
// degrees of it at a speed of 1 to 3 (the direction drawn first).
void GorePiece(GMLObjectInstance* enemy, const GMLVarHandle& execution)
{
    // The angle is taken from the execution object, so it must be set before the call. At angle 30
    // the piece flies off between 20 and 40.
    const double angle = execution.Member(kSlot_image_angle).ToReal();
    GMLVarHandle gore;
    instance_create(gore, Var(enemy, kSlot_x).ToReal() + lengthdir_x(22, angle),
                    Var(enemy, kSlot_y).ToReal() + lengthdir_y(22, angle), obj_gore_399.ToObject());
    Var(enemy, kSlot_player_instance_213) = gore;
    const double direction = angle - 10 + random_real(20);
    gore.Member(kSlot_direction) = direction;
    const double speed = 1 + random_real(2);
    gore.Member(kSlot_speed) = speed;
}

// The body carrier takes the player's place holding the first knocked-down enemy that touches the family, unless
// that one lies in the second sprite set's form: then the carrier goes at once and the player stays.
void PickUpBody(GMLObjectInstance* self)
{
    GMLVarHandle carrier;
    instance_create(carrier, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                    obj_player_variant_160.ToObject());
    Var(self, kSlot_new_instance) = carrier;
    carrier.Member(kSlot_facing) = Var(self, kSlot_facing);
    carrier.Member(kSlot_ammo) = Var(self, kSlot_ammo);
    for (const WeaponRow& row : WeaponRows()) {
        if (row.carrierWalk && Var(self, kSlot_sprite_index) == *row.playerWalk)
            carrier.Member(kSlot_sprite_index) = *row.carrierWalk;
    }
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    executionMode = kNothingExecuted;
    // The mode doubles as a latch: the first enemy that touches sets it to 1 or 2, and the calls
    // for the remaining ones return at once.
    With(obj_enemy_knocked_down, [&](GMLObjectInstance* enemy) {
        if (executionMode != kNothingExecuted ||
            !place_meeting(enemy, self, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(),
                           obj_player_parent))
            return;
        if (Var(enemy, kSlot_sprite_index) == spr_628) {
            executionMode = kWeaponCarriedAlong;
        } else {
            executionMode = kWeaponStaysBehind;
            instance_destroy(enemy);
        }
    });
    if (executionMode == kWeaponCarriedAlong)
        With(Var(self, kSlot_new_instance), [](GMLObjectInstance* discarded) { instance_destroy(discarded); });
    else
        instance_destroy(self);
    // The caller returns straight after this function, so the scale has to be undone here.
    SetReach(1);
}

// The execution object on a knocked-down enemy in reach, by how it lies and the player's sprite.
void ExecuteDownedEnemy(GMLObjectInstance* enemy, GMLObjectInstance* self, const GMLVarHandle& facing)
{
    Global(kGlobal_game_array_625).Index(kKnockedDownEnemyReached) = 1;
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    // Set before the lookup, because scr_execution_object_for_sprite lowers it to 1 when it ends
    // in the fallback row. Setting it afterwards would lose that, and the player's weapon would
    // vanish instead of being dropped.
    executionMode = kWeaponCarriedAlong;
    const double x = Var(enemy, kSlot_x).ToReal(), y = Var(enemy, kSlot_y).ToReal();
    GMLVarHandle& lying = Var(enemy, kSlot_sprite_index);
    GMLVarHandle execution;
    if (lying == spr_97 || lying == spr_628) {
        const GMLVarHandle object =
            scr_execution_object_for_sprite(enemy, self, obj_player_parent.Member(kSlot_sprite_index));
        instance_create(execution, x, y, object.ToObject());
        Var(enemy, kSlot_new_instance) = execution;
        execution.Member(kSlot_screen_angle_150) = facing;
    }
    if (lying == spr_216) {
        instance_create(execution, x, y, obj_execution_112.ToObject());
        Var(enemy, kSlot_new_instance) = execution;
        execution.Member(kSlot_alt_unarmed_look) =
            IsOneOf(obj_player_parent.Member(kSlot_sprite_index), {&spr_364, &spr_281}) ? 1 : 0;
        executionMode = kWeaponStaysBehind;
    }
    // The object that was made, not the player's sprite, decides which of the finishing touches
    // below apply.
    const GMLVarHandle object = execution.Member(kSlot_object_index);
    if (object == obj_execution_204) {
        for (const FinishingSpriteRow& row : kFinishingSpriteRows) {
            if (!IsOneOf(obj_player_parent.Member(kSlot_sprite_index), {row.pair[0], row.pair[1]}))
                continue;
            MarkExecutionWeapon(row.flag);
            if (row.victimAndGore) {
                // GorePiece reads this angle, so it is set here ahead of the general assignment
                // after the loop.
                execution.Member(kSlot_image_angle) = Var(enemy, kSlot_wander_direction);
                GorePiece(enemy, execution);
                execution.Member(kSlot_victim_sprite) = spr_648;
            }
            execution.Member(kSlot_sprite_index) = *row.sprite;
        }
    }
    execution.Member(kSlot_image_angle) = Var(enemy, kSlot_wander_direction);
    // In the spr_628 pose two of the objects get another sprite and a gore piece; the angle that
    // piece needs is already set by then.
    if (object == obj_execution_53 && lying == spr_628) {
        GorePiece(enemy, execution);
        execution.Member(kSlot_sprite_index) = spr_645;
        execution.Member(kSlot_worn_mask) = Global(kGlobal_mask_number);
    }
    if (object == obj_execution_639 && lying == spr_628) {
        execution.Member(kSlot_sprite_index) = spr_1449;
        GorePiece(enemy, execution);
    }
    execution.Member(kSlot_has_mask) = Global(kGlobal_mask_chosen);
    instance_destroy(enemy);
}

} // namespace

std::span<const ExecutionObjectRow> ExecutionObjectRows() { return kExecutionObjectRows; }
std::span<const FinishingSpriteRow> FinishingSpriteRows() { return kFinishingSpriteRows; }
std::span<const int32_t> SpriteForWeaponIndices() { return kSpriteForWeaponIndices; }

void DropPlayerWeapon(GMLObjectInstance* player)
{
    // The weapon appears 8 px away at facing + 90 and leaves within 20 degrees of that line: with
    // facing 0 it starts at 90 and flies between 70 and 110, at a speed of 1 to 3.
    const double angle = obj_player_parent.Member(kSlot_facing).ToReal() + 90;
    GMLVarHandle weapon;
    instance_create(weapon, obj_player_parent.Member(kSlot_x).ToReal() + lengthdir_x(8, angle),
                    obj_player_parent.Member(kSlot_y).ToReal() + lengthdir_y(8, angle),
                    obj_thrown_weapon.ToObject());
    Var(player, kSlot_new_instance) = weapon;
    // weapon_kind and weapon_ammo are not worked out here; scr_player_execute_downed_enemy stores
    // them before it tries a kill.
    weapon.Member(kSlot_image_index) = Var(player, kSlot_weapon_kind);
    const double direction = Var(player, kSlot_facing).ToReal() + 70 + random_real(40);
    weapon.Member(kSlot_direction) = direction;
    const double speed = 1 + random_real(2);
    weapon.Member(kSlot_speed) = speed;
    weapon.Member(kSlot_ammo) = Var(player, kSlot_weapon_ammo);
}

GMLVarHandle scr_execution_object_for_sprite(GMLObjectInstance* self, GMLObjectInstance* other,
                                             const GMLVarHandle& sprite)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_execution_object_for_sprite"))
        return (*fake)(self, other, {sprite});
    for (const ExecutionObjectRow& row : kExecutionObjectRows) {
        if (!RowMatches(row, sprite))
            continue;
        MarkExecutionWeapon(row.flag);
        if (!row.sprites[0])
            Global(kGlobal_execution_mode) = kWeaponStaysBehind;
        return *row.object;
    }
    return GMLVarHandle(); // not reached: the last row matches every sprite
}

GMLVarHandle scr_player_sprite_for_weapon(GMLObjectInstance* self, GMLObjectInstance* other,
                                          const GMLVarHandle& weapon)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_sprite_for_weapon"))
        return (*fake)(self, other, {weapon});
    // Weapon 16 returns the walking sprite of row 16. A number outside the list, -1 or 8 for
    // instance, gets spr_1.
    for (int32_t index : kSpriteForWeaponIndices) {
        if (weapon == index)
            return *WeaponRows()[size_t(index)].playerWalk;
    }
    return spr_1;
}

void scr_player_execute_standing_enemy(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_execute_standing_enemy")) {
        (*fake)(self, other, {});
        return;
    }
    // With these two sprites there is no standing kill. The return comes before the mode is reset,
    // so the caller sees whatever value was there.
    if (IsOneOf(Var(self, kSlot_sprite_index), {&spr_364, &spr_281})) {
        Var(self, kSlot_active) = 1;
        return;
    }
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    executionMode = kNothingExecuted;
    const double facing = Var(self, kSlot_facing).ToReal();
    // First test, from the player's side: moved 12 px along facing, does it touch an enemy? If
    // not, the mode stays 0 and the main script goes on to the knocked-down ones.
    if (!place_meeting(self, other, Var(self, kSlot_x).ToReal() + lengthdir_x(12, facing),
                       Var(self, kSlot_y).ToReal() + lengthdir_y(12, facing), obj_enemy_parent))
        return;

    With(obj_enemy_parent, [&](GMLObjectInstance* enemy) {
        const GMLVarHandle& object = Var(enemy, kSlot_object_index);
        // Besides the excluded kinds, this branch takes the enemies visited after a kill: the mode
        // is 1 by then, so one call kills one enemy at most.
        if (object == obj_enemy_dog || object == obj_enemy_162 ||
            scr_enemy_has_alt_sprite_set(enemy, self, object).ToBool() || executionMode > kNothingExecuted) {
            Var(enemy, kSlot_active) = 1;
            return;
        }
        const double familyFacing = obj_player_parent.Member(kSlot_facing).ToReal();
        // The same 12 px from the other side, to find the particular enemy the player would step
        // into. With facing 0, an enemy at x 110 is tested at x 98.
        if (!place_meeting(enemy, self, Var(enemy, kSlot_x).ToReal() - lengthdir_x(12, familyFacing),
                           Var(enemy, kSlot_y).ToReal() - lengthdir_y(12, familyFacing), obj_player_parent))
            return;

        GMLVarHandle execution;
        instance_create(execution, obj_player_parent.Member(kSlot_x).ToReal() + lengthdir_x(7, familyFacing),
                        obj_player_parent.Member(kSlot_y).ToReal() + lengthdir_y(7, familyFacing),
                        obj_execution_169.ToObject());
        Var(enemy, kSlot_new_instance) = execution;
        execution.Member(kSlot_worn_mask) = obj_player_parent.Member(kSlot_worn_mask);
        execution.Member(kSlot_has_mask) = 1;
        execution.Member(kSlot_image_angle) = obj_player_parent.Member(kSlot_facing);
        // Destroyed here, while the lines below still read its sprite, position, direction and
        // ammo for the dropped weapon.
        instance_destroy(enemy);
        sound_play(snd_14.ToSound());
        sound_play(snd_15.ToSound());
        executionMode = kWeaponStaysBehind;

        GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
        const bool maskEleven = Global(kGlobal_mask_number) == 11;
        GMLVarHandle& busy = Var(enemy, kSlot_busy);
        // A busy of 1 means that no weapon is dropped: the enemy shows one of two sprites, or the
        // mask number is 11, in which case its weapon is turned into a player sprite in
        // global.enemy_value_194 below.
        busy = IsOneOf(sprite, {&spr_34, &spr_1408}) || maskEleven ? 1 : 0;
        if (busy == 0) {
            GMLVarHandle weapon;
            instance_create(weapon, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(),
                            obj_thrown_weapon.ToObject());
            Var(enemy, kSlot_new_instance) = weapon;
            // Between 115 and 65 degrees less than the enemy's direction, so a direction of 90
            // gives -25 to 25.
            const double direction = Var(enemy, kSlot_direction).ToReal() - 115 + random_real(50);
            weapon.Member(kSlot_direction) = direction;
            const double speed = 2 + random_real(1);
            weapon.Member(kSlot_speed) = speed;
            weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, self, sprite);
            weapon.Member(kSlot_ammo) = Var(enemy, kSlot_ammo);
            // A negative index means the sprite stands for no weapon, so the instance just made is
            // removed again.
            if (weapon.Member(kSlot_image_index) < 0)
                With(Var(enemy, kSlot_new_instance), [](GMLObjectInstance* none) { instance_destroy(none); });
        }
        // Kept as the game has it: two separate calls (two draws for a random-weapon enemy), and weapon 0
        // counts as none.
        if (maskEleven) {
            if (scr_weapon_from_sprite(enemy, self, sprite) > 0)
                Global(kGlobal_enemy_value_194) =
                    scr_player_sprite_for_weapon(enemy, self, scr_weapon_from_sprite(enemy, self, sprite));
            else
                Global(kGlobal_enemy_value_194) = spr_1;
        }
    });

    if (executionMode == kWeaponStaysBehind) {
        if (Var(self, kSlot_sprite_index) != spr_1)
            DropPlayerWeapon(self);
        else
            Var(self, kSlot_active) = 1;
        executionMode = kStandingKill;
        instance_destroy(self);
    }
}

void scr_player_execute_downed_enemy(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_execute_downed_enemy")) {
        (*fake)(self, other, {});
        return;
    }
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_365 || sprite == spr_439)
        return;
    // Stored before the standing attempt, which can end in DropPlayerWeapon and needs both values.
    Var(self, kSlot_weapon_kind) = scr_player_weapon_index(self, other);
    Var(self, kSlot_weapon_ammo) = Var(self, kSlot_ammo);
    Global(kGlobal_saved_x) = Var(self, kSlot_x);
    Global(kGlobal_saved_y) = Var(self, kSlot_y);

    scr_player_execute_standing_enemy(self, other);
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    // Kept as the game has it: a 3 that an earlier script left also ends the action here.
    if (executionMode == kStandingKill)
        return;
    Var(self, kSlot_weapon_flag) = 0;

    // Widens the reach for the place_meeting tests below, for the pickup as well as the kill. The
    // returns further down come after it is restored, directly or through PickUpBody.
    SetReach(kReachScale);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    bool carriesGun = false;
    // True when the sprite shown belongs to a weapon row that has a carrier form; without one, or
    // with no rounds left, the body is executed instead of picked up.
    for (const WeaponRow& row : WeaponRows())
        carriesGun = carriesGun || (row.carrierWalk && sprite == *row.playerWalk);
    if (Var(self, kSlot_ammo) > 0 && carriesGun && place_meeting(self, other, x, y, obj_enemy_knocked_down)) {
        PickUpBody(self);
        return;
    }

    executionMode = kNothingExecuted;
    GMLVarHandle facing;
    facing = Var(self, kSlot_facing);
    // Nothing in reach: the player stays, with weapon_flag already set to 0.
    if (!place_meeting(self, other, x, y, obj_enemy_knocked_down)) {
        SetReach(1);
        return;
    }
    // Each enemy is tested at triple size and set back to 1 right after its turn. The first that
    // qualifies moves the mode off 0, so the ones after it are just scaled and passed to the
    // achievement check.
    With(obj_enemy_knocked_down, [&](GMLObjectInstance* enemy) {
        Var(enemy, kSlot_image_xscale) = kReachScale;
        Var(enemy, kSlot_image_yscale) = kReachScale;
        // Mended: an enemy in a pose of none of the three lying sprites would get no execution object, and the
        // player would go with nothing to bring it back; it is passed over as if out of reach.
        if (executionMode == kNothingExecuted &&
            IsOneOf(Var(enemy, kSlot_sprite_index), {&spr_97, &spr_216, &spr_628}) &&
            place_meeting(enemy, self, Var(enemy, kSlot_x).ToReal(), Var(enemy, kSlot_y).ToReal(),
                          obj_player_parent))
            ExecuteDownedEnemy(enemy, self, facing);
        Var(enemy, kSlot_image_xscale) = 1;
        Var(enemy, kSlot_image_yscale) = 1;
        scr_check_achievement_always_on_top(enemy, self);
    });
    SetReach(1);
    // 1 means the execution does not use the weapon, so it is thrown down before the player goes;
    // the three sprites listed drop nothing and set active instead. 2 below removes the player
    // without a drop, and 0 leaves the player in place.
    if (executionMode == kWeaponStaysBehind) {
        if (IsOneOf(sprite, {&spr_1, &spr_364, &spr_281}))
            Var(self, kSlot_active) = 1;
        else
            DropPlayerWeapon(self);
        instance_destroy(self);
        return;
    }
    if (executionMode == kWeaponCarriedAlong)
        instance_destroy(self);
}

void scr_player_execute_downed_enemy_alt(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_execute_downed_enemy_alt")) {
        (*fake)(self, other, {});
        return;
    }
    if (Var(self, kSlot_delay_timer) > 0)
        return;
    Var(self, kSlot_weapon_ammo) = Var(self, kSlot_ammo);
    Global(kGlobal_saved_x) = Var(self, kSlot_x);
    Global(kGlobal_saved_y) = Var(self, kSlot_y);
    Var(self, kSlot_weapon_flag) = 0;
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    // Unlike the main script, this one tries neither a standing kill nor a pickup. It starts from
    // 0 so that the first touching enemy is the one taken.
    executionMode = kNothingExecuted;
    With(obj_enemy_knocked_down, [&](GMLObjectInstance* enemy) {
        Var(enemy, kSlot_image_xscale) = kReachScale;
        Var(enemy, kSlot_image_yscale) = kReachScale;
        const double x = Var(enemy, kSlot_x).ToReal(), y = Var(enemy, kSlot_y).ToReal();
        if (place_meeting(enemy, self, x, y, obj_player_parent) && executionMode == kNothingExecuted) {
            // The second character carries no weapon: 2 only marks that an enemy was executed.
            executionMode = kWeaponCarriedAlong;
            // The rounds are saved in a global first, because the next step destroys the family
            // they are read from; the execution object gets them from there.
            GMLVarHandle& handover = Global(kGlobal_handover_ammo);
            handover = obj_player_parent.Member(kSlot_ammo);
            With(obj_player_parent, [](GMLObjectInstance* member) { instance_destroy(member); });
            GMLVarHandle& execution = Var(enemy, kSlot_new_instance);
            instance_create(execution, x, y,
                            choose(obj_execution_609, obj_execution_610, obj_execution_611).ToObject());
            execution.Member(kSlot_image_angle) = Var(enemy, kSlot_wander_direction);
            execution.Member(kSlot_ammo) = handover;
            instance_destroy(enemy);
        }
        Var(enemy, kSlot_image_xscale) = 1;
        Var(enemy, kSlot_image_yscale) = 1;
    });
    SetReach(1);
}

} // namespace gml
