/*
 * Stages a breach once few enemies are left, then brings in fresh ones. Scene 650 counts enemies,
 * walks in, plays two animations, bursts the doors, wakes the first spawner and finally turns into
 * an enemy itself. The parts are linked by shared state: global.level_active, set by the burst or
 * by phase 4, releases the second group placed by 652, and alarm 0 of the first 651 starts its
 * timed pairs. Flags and phase numbers keep the one-time events from repeating.
 */
#include "game/objects/level_scenes/scenes/BreachWave.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/KnockdownResistance.h"
#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kHeadingDown = 270;
constexpr int32_t kSoundAtCount = 10, kBreachAtCount = 3;

constexpr double kEntryStopY = 72;
constexpr double kWalkFrames = 0.2;
constexpr double kFirstAnimationEnd = 20, kFirstAnimationSpeed = 0.15;
constexpr double kSecondAnimationEnd = 9, kSecondAnimationSpeed = 0.25;
constexpr double kDoorBurstFrame = 4;
constexpr double kBreachedDoorX = 288;
constexpr int32_t kDoorSwing = -12, kDoorSwingingFromEnemySide = 2;
constexpr double kLeaveY = 96, kLeaveStep = 2, kLeaveFrames = 0.2;

constexpr double kShadowAlpha = 0.5;

constexpr int32_t kSpawnPairs = 4;
constexpr int32_t kSpawnInterval = 180;
constexpr double kSpawnReach = 200, kSpawnBackOff = 8;

// The second group: position, heading and patrol array.
struct WaveEnemy {
    double x, y;
    int32_t direction, array;
};
// Headings are in degrees, counted anticlockwise from right: the upper two enemies face left and
// right, the lower two face up.
constexpr WaveEnemy kWaveEnemies[] = {
    {248, 120, 180, 1},
    {352, 120, 0, -1},
    {280, 528, 90, -1},
    {336, 528, 90, 1},
};

int32_t CountedEnemies()
{
    // Enemies lying knocked down still count, so knocking one down is not the same as removing it
    // from the wave.
    return instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject());
}

double BreachReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// new_instance := an obj_enemy_649 at (x, y) heading `direction` with its patrol array.
GMLVarHandle& MakeWaveEnemy(GMLObjectInstance* self, double x, double y, int32_t direction, int32_t array)
{
    // The handle lives in the caller's new_instance, so the next call overwrites the enemy that
    // the returned reference names.
    GMLVarHandle& enemy = Var(self, kSlot_new_instance);
    instance_create(enemy, x, y, obj_enemy_649.ToObject());
    enemy.Member(kSlot_direction) = direction;
    enemy.Member(kSlot_enemy_array_126) = array;
    return enemy;
}

// The burst knocks every enemy down but those that resist (they wake) and drops the weapon of each one that
// shows one; the walk runs over the enemies as they were, not the fallen ones it makes.
void KnockDownEnemiesBehindDoor(GMLObjectInstance* door)
{
    With(obj_enemy_parent, [door](GMLObjectInstance* enemy) {
        // A resisting enemy is only activated; the early return keeps it standing, with its
        // weapon.
        if (scr_enemy_resists_knockdown(enemy, door, Var(enemy, kSlot_object_index)).ToBool()) {
            Var(enemy, kSlot_active) = 1;
            return;
        }
        const double x = BreachReal(enemy, kSlot_x), y = BreachReal(enemy, kSlot_y);
        GMLVarHandle& created = Var(enemy, kSlot_new_instance);
        instance_create(created, x, y, obj_enemy_826.ToObject());
        // Set before the weapon is made, because the same handle is reused and will then name the
        // weapon instead of the body.
        created.Member(kSlot_image_angle) = Var(enemy, kSlot_wander_direction);
        const GMLVarHandle& sprite = Var(enemy, kSlot_sprite_index);
        // These two sprites stand for an enemy with no weapon to drop; for any other, the weapon
        // type is worked out from the sprite and the ammunition is carried over.
        if (sprite == spr_34 || sprite == spr_1408) {
            Var(enemy, kSlot_active) = 1;
        } else {
            instance_create(created, x, y, obj_thrown_weapon.ToObject());
            created.Member(kSlot_direction) = random_real(360);
            created.Member(kSlot_image_index) = scr_weapon_from_sprite(enemy, door, sprite);
            created.Member(kSlot_ammo) = Var(enemy, kSlot_ammo);
        }
        // Comes last, since position, sprite and ammunition are all read from the enemy above.
        instance_destroy(GMLVarHandle(enemy));
    });
}

void BurstDoors()
{
    With(obj_door_31, [](GMLObjectInstance* door) {
        // Solid doubles as the mark of an unburst door: it is cleared below, so repeated calls in
        // later steps pass over a door that has already swung.
        if (Var(door, kSlot_solid) != 1 || Var(door, kSlot_x) != kBreachedDoorX)
            return;
        // Only the first burst converts: a later door finds the level active.
        if (Global(kGlobal_level_active) == 0) {
            GMLVarHandle popup;
            instance_create(popup, BreachReal(door, kSlot_x), BreachReal(door, kSlot_y),
                            obj_text_popup_182.ToObject());
            KnockDownEnemiesBehindDoor(door);
        }
        Global(kGlobal_level_active) = 1;
        Var(door, kSlot_solid) = 0;
        sound_play(snd_12.ToSound());
        sound_play(snd_17.ToSound());
        Var(door, kSlot_door_swing) = kDoorSwing;
        Var(door, kSlot_door_state) = kDoorSwingingFromEnemySide;
    });
}

void BreachDrawSprite(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame)
{
    const double x = BreachReal(self, kSlot_x), y = BreachReal(self, kSlot_y);
    const double xscale = BreachReal(self, kSlot_image_xscale), yscale = BreachReal(self, kSlot_image_yscale);
    const double rotation = BreachReal(self, kSlot_direction);
    // The half-transparent black copy, one pixel right and down, is drawn first so that the sprite
    // covers it and just the edge shows as a shadow.
    draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, rotation, c_black.ToColour(),
                    kShadowAlpha);
    draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, rotation, Var(self, kSlot_image_blend).ToColour(),
                    BreachReal(self, kSlot_image_alpha));
}

void SpawnerPair(GMLObjectInstance* self, double contactDirection, double backOff, int32_t array)
{
    GMLVarHandle& enemy = Var(self, kSlot_new_instance);
    // Makes one enemy, half of a pair; the alarm calls this twice with opposite directions.
    instance_create(enemy, BreachReal(self, kSlot_x), BreachReal(self, kSlot_y), obj_enemy_649.ToObject());
    GMLObjectInstance* spawned = enemy.ToInstance();
    if (!spawned)
        return;
    // The enemy slides up to 200 px until it touches something solid, then is set back 8 px. If
    // the left slide ends at x 240, it stands at 248; the right one is moved back the other way.
    move_contact_solid(GMLVarHandle(spawned), GMLVarHandle(self), contactDirection, kSpawnReach);
    Var(spawned, kSlot_x) += backOff;
    Var(spawned, kSlot_direction) = kHeadingDown;
    Var(spawned, kSlot_enemy_array_126) = array;
}

} // namespace

void obj_scene_650_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_vspeed) = 0;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_image_angle) = kHeadingDown;
    Var(self, kSlot_direction) = kHeadingDown;
    Var(self, kSlot_wave_sound_started) = 0;
}

void obj_scene_650_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The counts are exact: a count that jumps over 10 or 3 starts nothing (kept).
    const int32_t counted = CountedEnemies();
    // The count can stay at 10 for many steps, so the flag is needed to start the loop just once.
    if (Var(self, kSlot_wave_sound_started) == 0 && counted == kSoundAtCount) {
        Var(self, kSlot_wave_sound_started) = 1;
        sound_loop(snd_64.ToSound());
    }
    // Phase and frame are references to live variables, and the blocks below follow in phase
    // order, so finishing one phase runs the next in the same step.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (phase == 0) {
        if (counted != kBreachAtCount)
            return;
        phase = 1;
        // A vspeed of 1 is downward motion, and the built-in speed follows it, so the walk below
        // advances 0.2 frames a step.
        Var(self, kSlot_vspeed) = 1;
        Var(self, kSlot_visible) = 1;
        SetOnAll(obj_scene_647, kSlot_mode, GMLVarHandle(1));
    }
    if (phase == 1) {
        frame += (Var(self, kSlot_speed) * kWalkFrames).ToReal();
        if (Var(self, kSlot_y) >= kEntryStopY) {
            Var(self, kSlot_speed) = 0;
            Var(self, kSlot_sprite_index) = spr_1119;
            frame = 0;
            phase = 2;
        }
    }
    if (phase == 2) {
        // At 0.15 a step, frame 20 is passed after 134 steps, and the step after that swaps the
        // sprite and restarts the frame.
        if (frame < kFirstAnimationEnd) {
            frame += kFirstAnimationSpeed;
        } else {
            Var(self, kSlot_sprite_index) = spr_1118;
            frame = 0;
            phase = 3;
        }
    }
    if (phase == 3) {
        if (frame < kSecondAnimationEnd) {
            frame += kSecondAnimationSpeed;
        } else {
            // An object's variable reached by index: only the first spawner's alarm.
            GMLVarHandle spawner;
            instance_find(spawner, obj_scene_651.ToObject(), 0);
            // A spawner may be missing, in which case the scene goes on without timed pairs. An
            // alarm of 1 runs out almost at once.
            if (GMLObjectInstance* first = spawner.ToInstance())
                Var(first, kSlot_alarm).Index(0) = 1;
            phase = 4;
            Var(self, kSlot_sprite_index) = spr_45;
        }
        // First true at frame 4.25, the 17th step of this phase, and again in each step after it,
        // the closing one included.
        if (frame > kDoorBurstFrame)
            BurstDoors();
    }
    if (phase == 4) {
        // Set here as well, so the second group is released even when no door met the burst
        // conditions.
        Global(kGlobal_level_active) = 1;
        // From y 72 the 2 px steps reach 96 after 12 steps; in the next one the scene leaves an
        // enemy in its place.
        if (Var(self, kSlot_y) < kLeaveY) {
            Var(self, kSlot_y) += kLeaveStep;
            frame += kLeaveFrames;
        } else {
            MakeWaveEnemy(self, BreachReal(self, kSlot_x), BreachReal(self, kSlot_y), kHeadingDown, 1);
            instance_destroy(GMLVarHandle(self));
        }
    }
}

void obj_scene_650_room_end(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The loop is stopped when a dead player is in the room; otherwise this handler leaves it
    // playing.
    if (instance_exists(obj_player_dead))
        sound_stop(snd_64.ToSound());
}

void obj_scene_650_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Drawing rotates by direction, not by image_angle, so the heading is set again before either
    // sprite is drawn.
    Var(self, kSlot_direction) = kHeadingDown;
    // This sprite goes underneath and runs at twice the pace: an image_index of 1.5 shows its
    // frame 3.
    if (Var(self, kSlot_sprite_index) == spr_45)
        BreachDrawSprite(self, spr_1116, (Var(self, kSlot_image_index) * 2).ToInt());
    BreachDrawSprite(self, Var(self, kSlot_sprite_index), Var(self, kSlot_image_index).ToInt());
}

void obj_scene_651_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_spawn_pairs_left) = kSpawnPairs;
}

void obj_scene_651_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& left = Var(self, kSlot_spawn_pairs_left);
    // Returning without setting the alarm again is what ends the series. Four firings, 180 steps
    // apart, use up the pairs, and the fifth stops here.
    if (left <= 0)
        return;
    left -= 1;
    SpawnerPair(self, 180, kSpawnBackOff, 1);
    SpawnerPair(self, 0, -kSpawnBackOff, -1);
    Var(self, kSlot_alarm).Index(0) = kSpawnInterval;
}

void obj_scene_652_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wave_spawned) = 0;
    Var(self, kSlot_visible) = 0;
}

void obj_scene_652_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The flag holds back a second group, because level_active stays 1 long after the wave has
    // been placed.
    if (Global(kGlobal_level_active) != 1 || Var(self, kSlot_wave_spawned) != 0)
        return;
    for (const WaveEnemy& row : kWaveEnemies)
        MakeWaveEnemy(self, row.x, row.y, row.direction, row.array);
    Var(self, kSlot_visible) = 1;
    Var(self, kSlot_solid) = 1;
    Var(self, kSlot_wave_spawned) = 1;
    With(obj_decor_384, [](GMLObjectInstance* decor) {
        Var(decor, kSlot_visible) = 1;
        Var(decor, kSlot_solid) = 1;
    });
    // Saved last, after the enemies, the flag and the now solid decor are in place, so the
    // checkpoint is taken with the second wave already set up.
    scr_save_checkpoint(self, other);
}

void obj_scene_652_room_end(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The loop is stopped here only when the first level controller has this flag at 1.
    if (FirstOf(obj_level_controller, kSlot_menu_flag_168) == 1)
        sound_stop(snd_64.ToSound());
}

} // namespace gml
