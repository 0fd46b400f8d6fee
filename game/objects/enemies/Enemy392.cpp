/*
 * Runs a melee enemy that bleeds out from its wounds and strikes in a burst of sparks. The step
 * has two branches: in spr_718 it only falls, otherwise it bleeds, moves, thinks and strikes in
 * that order. The strike comes last because it reads the image_speed and heading that the AI has
 * just left, and it hands its strike point to the sparks through two instance fields. The
 * animation end turns finished swings and standing sprites back into spr_717 and closes the fall.
 */
#include "game/objects/enemies/Enemy392.h"

#include <cstdint>

#include "game/objects/enemies/EnemyBleeding.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k392PartDropFrame = 5;
constexpr double k392PartBehind = 6;
constexpr double k392StrikeReach = 16;
// Degrees off the heading at which the sparks appear, on the side given by image_yscale.
constexpr double k392StrikeAside = 35;
// The ring: 10 to 29 sparks at 1.6 +- 0.2; then 8 to 16 loose ones.
constexpr double k392RingSparksRange = 20;
constexpr double k392RingSparksLeast = 10;
constexpr double k392RingSpeed = 1.6;
constexpr double k392RingSpeedSwing = 0.2;
constexpr double k392LooseSparksRange = 8;
constexpr double k392LooseSparksLeast = 8;
constexpr double k392LooseSparkSpeed = 0.6;

constexpr EnemyDrawSwitches k392Draw{false, EnemyDrawAngle::Direction, true, &spr_342, &spr_718};

double Of392(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Branch A: the standing death's fall.
void Fall392(GMLObjectInstance* self)
{
    // The flag is armed by the create and cleared here, so the part drops once although this
    // branch runs on every step of the fall.
    GMLVarHandle& pending = Var(self, kSlot_death_drop_pending);
    // The test is at least 5, not equal to 5, because image_index moves in fractions and can step
    // over the whole number.
    if (pending == 1 && Var(self, kSlot_image_index) >= k392PartDropFrame) {
        pending = 0;
        // A heading of 90 gives -90; lengthdir takes negative angles, so no wrapping is needed.
        const double behind = Of392(self, kSlot_direction) - 180;
        GMLVarHandle& created = Var(self, kSlot_new_instance);
        instance_create(created, Of392(self, kSlot_x) + lengthdir_x(k392PartBehind, behind),
                        Of392(self, kSlot_y) + lengthdir_y(k392PartBehind, behind), obj_gore_399.ToObject());
        if (GMLObjectInstance* part = created.ToInstance()) {
            Var(part, kSlot_direction) = behind;
            Var(part, kSlot_speed) = 1;
            Var(part, kSlot_sprite_index) = spr_728;
        }
    }
    if (Var(self, kSlot_path_index) > 0)
        path_end(self);
    Var(self, kSlot_speed) = 0;
}

// The sparks of a strike at the strike point (screen_array_224, screen_flag_134).
void StrikeSparks392(GMLObjectInstance* self)
{
    // Strike392 must write both fields before this call, since they are the only source of the
    // position.
    const double sx = Of392(self, kSlot_screen_array_224), sy = Of392(self, kSlot_screen_flag_134);
    GMLVarHandle& created = Var(self, kSlot_new_instance);
    GMLVarHandle& counter = Var(self, kSlot_loop_index);
    GMLVarHandle& sparks = Var(self, kSlot_burst_count);
    counter = 0;
    // A draw of 19.9 floors to 19 and gives 29 sparks; a draw below 1 gives 10.
    sparks = floor(random_real(k392RingSparksRange)) + k392RingSparksLeast;
    while (counter < sparks) {
        instance_create(created, sx, sy, obj_effect_397.ToObject());
        if (GMLObjectInstance* spark = created.ToInstance()) {
            GMLVarHandle& direction = Var(spark, kSlot_direction);
            // With 12 sparks the spacing is 30 degrees, so spark 3 flies at 90. The angle used for
            // the speed below works out as 90 degrees times the counter, so the speeds run 1.8,
            // 1.6, 1.4, 1.6 and then repeat, whatever the number of sparks.
            direction = counter.ToReal() * (360 / sparks.ToReal());
            // Every quarter of the ring's spacing the speed swings by 0.2 about 1.6.
            Var(spark, kSlot_speed) =
                k392RingSpeed + lengthdir_x(k392RingSpeedSwing, direction.ToReal() * sparks.ToReal() * 0.25);
            Var(spark, kSlot_image_angle) = direction;
        }
        // Counted outside the instance test, so the loop still ends if a creation yields no
        // instance.
        counter += 1;
    }
    // The bound is drawn anew before every pass.
    for (int32_t j = 0; j < random_real(k392LooseSparksRange) + k392LooseSparksLeast; ++j) {
        // The bound never falls below 8, so passes 0 to 7 are certain; pass 15 needs a draw above
        // 7, which makes the longest bursts rare.
        instance_create(created, sx, sy, obj_effect_396.ToObject());
        if (GMLObjectInstance* spark = created.ToInstance()) {
            Var(spark, kSlot_direction) = random_real(360);
            Var(spark, kSlot_speed) = random_real(k392LooseSparkSpeed);
        }
    }
    // A local handle, so new_instance is not overwritten by the flash.
    GMLVarHandle flash;
    instance_create(flash, sx, sy, obj_effect_398.ToObject());
    sound_play(snd_48.ToSound());
}

// Step E.6: only on the step a swing starts (image_speed 0.5 or more after the AI), a player 16 px ahead.
void Strike392(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const double heading = Of392(self, kSlot_wander_direction);
    const double aheadX = Of392(self, kSlot_x) + lengthdir_x(k392StrikeReach, heading);
    const double aheadY = Of392(self, kSlot_y) + lengthdir_y(k392StrikeReach, heading);
    // The AI has to run first: the speed tested here is the one it leaves behind.
    if (!(Var(self, kSlot_image_speed) >= 0.5 && place_meeting(self, other, aheadX, aheadY, obj_player_parent)))
        return;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    scr_kill_player(self, other);
    // With heading 0 and image_yscale 1 the angle is -35, which puts the point about 13 px ahead
    // and 9 px down the screen; with image_yscale -1 it lies 9 px up instead.
    const double aside = heading - k392StrikeAside * Of392(self, kSlot_image_yscale);
    Var(self, kSlot_screen_array_224) = Of392(self, kSlot_x) + lengthdir_x(k392StrikeReach, aside);
    Var(self, kSlot_screen_flag_134) = Of392(self, kSlot_y) + lengthdir_y(k392StrikeReach, aside);
    StrikeSparks392(self);
}

} // namespace

void obj_enemy_392_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyBleedingCreate(self, other);
    // Arms the single part drop of the fall.
    Var(self, kSlot_death_drop_pending) = 1;
}

void obj_enemy_392_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Tested before the window group is made solid, so this early return has nothing to undo.
    if (Var(self, kSlot_sprite_index) == spr_718) {
        Fall392(self);
        return;
    }
    solid_group_enable(GMLVarHandle());
    if (Var(self, kSlot_enemy_value_167) > 0 && EnemyBleed(self, other, Enemy392Bleeding()))
        return;
    // Counts down one per step, before the AI runs, so the AI sees the reduced value.
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    if (EnemyWalkOrFollowPath(self, other, 1, true)) {
        // Mended: the game ended this step with the window group still solid.
        solid_group_disable(GMLVarHandle());
        return;
    }
    scr_enemy_ai_392(self, other);
    solid_group_disable(GMLVarHandle());
    // Taken after the AI so the strike aims along the new heading, not that of the step before.
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    Strike392(self, other);
}

void obj_enemy_392_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyWoundingShot(self, other);
}

void obj_enemy_392_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Reset at each animation end; only the finished swing spr_719 sets it again below.
    Var(self, kSlot_enemy_flag_148) = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The fall returns early, so its sprite never reaches the walking changes below.
    if (sprite == spr_718) {
        EnemyBleedingFallEnds(self, Enemy392Bleeding());
        return;
    }
    // Both cases end in spr_717, but a standing sprite is held still while a finished swing
    // carries on animating at 0.2.
    if (sprite == spr_720) {
        sprite = spr_717;
        Var(self, kSlot_image_speed) = 0;
    }
    if (sprite == spr_719) {
        sprite = spr_717;
        Var(self, kSlot_image_speed) = 0.2;
        Var(self, kSlot_enemy_flag_148) = 1;
    }
}

void obj_enemy_392_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, k392Draw); }

} // namespace gml
