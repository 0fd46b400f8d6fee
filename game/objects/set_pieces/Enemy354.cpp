/*
 * Drives a scripted enemy through an opening conversation, a two-gun fight and death by bleeding.
 * The phase runs the scene (0 opening, 1 conversation, 2 over), while the sprite decides whether
 * it fights: in three of its sprites the step stops before bleeding and fighting, and the
 * animation-end event moves it out of two of them. Bullet hits only add wounds; the step turns
 * wounds into blood loss and is where it dies. One wait timer serves the opening, the hand-back
 * and the bleeding in turn.
 */
#include "game/objects/set_pieces/Enemy354.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/enemies/EnemyHitProcedures.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/CheckpointAndResets.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double k354Blood = 120;
constexpr int32_t k354OpeningWait = 40;
constexpr int32_t k354HandBackWait = 30;
constexpr int32_t k354Rounds = 10;
constexpr double k354NoPath = -1234;
constexpr double k354ScreenOpen = 180;
constexpr double k354GettingUpSpeed = 0.15;
constexpr double k354DyingSpeed = 0.15;
// The bleeding: every (4 - wounds + 1) steps, 1 + a quarter per wound; more than six wounds kill at once.
constexpr double k354BleedInterval = 4;
constexpr double k354BleedPerWound = 0.25;
constexpr int32_t k354MostWounds = 6;
constexpr double k354KillBonus = 2000;
constexpr double k354BonusPerWound = 20;
// The fighting loop: a quarter frame a step through frames 0 to 15, frame 16 the rest frame.
constexpr double k354FrameStep = 0.25;
constexpr double k354LoopEnd = 15;
constexpr double k354RestFrame = 16;
constexpr double k354SightStep = 4;
constexpr double k354TurnStep = 10;
constexpr int32_t k354ShotDelay = 2;
constexpr double k354Muzzle = 27;
// The muzzles sit 27 px out, 20 degrees to either side of the heading.
constexpr double k354GunAngle = 20;
constexpr double k354ShotSpread = 8;
constexpr double k354ShotSpeed = 16;
constexpr double k354WeaponReach = 8;
constexpr int32_t k354WeaponFrame = 12;
constexpr double k354ShadowAlpha = 0.5;

double Of354(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// One gun fires when the frame is in its window; true when the step ends here (the gun still reloading).
bool Gun354(GMLObjectInstance* self, double from, double to, double offset)
{
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (!(frame >= from && frame < to))
        return false;
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return true;
    }
    delay = k354ShotDelay;
    const double heading = Of354(self, kSlot_direction);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Of354(self, kSlot_x) + lengthdir_x(k354Muzzle, heading + offset),
                    Of354(self, kSlot_y) + lengthdir_y(k354Muzzle, heading + offset), obj_enemy_bullet.ToObject());
    if (GMLObjectInstance* bullet = made.ToInstance()) {
        GMLVarHandle& direction = Var(bullet, kSlot_direction);
        // Spread around the heading, not around the muzzle's offset: heading 90 gives 86 to 94, so
        // both guns fire roughly parallel.
        direction = heading - k354ShotSpread / 2 + random_real(k354ShotSpread);
        Var(bullet, kSlot_speed) = k354ShotSpeed;
        Var(bullet, kSlot_image_angle) = direction;
    }
    sound_play(snd_33.ToSound());
    return false;
}

// A gun falls from each hand, thrown 80 to 100 degrees off the heading.
void Drop354Weapon(GMLObjectInstance* self, double side)
{
    const double heading = Of354(self, kSlot_direction);
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, Of354(self, kSlot_x) + lengthdir_x(k354WeaponReach, heading + side),
                    Of354(self, kSlot_y) + lengthdir_y(k354WeaponReach, heading + side), obj_thrown_weapon.ToObject());
    GMLObjectInstance* weapon = made.ToInstance();
    if (!weapon)
        return;
    // The throw goes to the same side as the hand: side -90 gives 80 to 100 degrees below the
    // heading, side 90 the same above it.
    const double sign = side < 0 ? -1 : 1;
    Var(weapon, kSlot_direction) = heading + sign * (80 + random_real(20));
    Var(weapon, kSlot_speed) = random_real(3);
    Var(weapon, kSlot_image_index) = k354WeaponFrame;
    // The firing code does not count ammo down, so both guns carry whatever the slot holds, 10 as
    // set in create.
    Var(weapon, kSlot_ammo) = Var(self, kSlot_ammo);
}

void Die354(GMLObjectInstance* self)
{
    // This sprite makes the step return before Bleed354, so the award and the dropped guns come
    // once; the corpse follows when the animation ends.
    Var(self, kSlot_sprite_index) = spr_653;
    Var(self, kSlot_image_index) = 1;
    Var(self, kSlot_image_speed) = k354DyingSpeed;
    // Neither the flash nor the combo caption; no kill share.
    EnemyKillAward(self, k354KillBonus + k354BonusPerWound * Of354(self, kSlot_enemy_value_167), 0, false);
    Drop354Weapon(self, -90);
    Drop354Weapon(self, 90);
}

void Opening354(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    // The timer stays at 0, so this is tested again each step until the level controller's slide
    // has reached 180.
    if (!(FirstOf(obj_level_controller, kSlot_slide_progress) >= k354ScreenOpen))
        return;
    if (instance_exists(obj_player))
        SceneSwapPlayers(kScene354HandOff);
    scr_start_dialogue(self, other, GMLVarHandle(0));
    Var(self, kSlot_phase) = 1;
    wait = k354HandBackWait;
}

void ConversationOver354(GMLObjectInstance* self)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Done before the wait below, so the enemy gets up while the 30 steps run; the changed sprite
    // keeps it from restarting the animation.
    if (sprite == spr_696) {
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_image_speed) = k354GettingUpSpeed;
        sprite = spr_699;
    }
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    Var(self, kSlot_phase) = 2;
    SceneSwapPlayers(kScene354HandBack);
    SceneChangeControllers(self, kScene354Renewal);
}

// The wounds bleed; true when the step ends here (between bleeds, or dead).
bool Bleed354(GMLObjectInstance* self)
{
    const GMLVarHandle& wounds = Var(self, kSlot_enemy_value_167);
    if (!(wounds > 0))
        return false;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        // A step spent waiting ends here, without turning or firing: with two wounds the enemy
        // acts only on every third step.
        return true;
    }
    // Two wounds wait 2 steps and lose 1.5 a time, so 120 blood lasts 80 bleeds or about 240
    // steps. From four wounds on the wait is 0 or less and it bleeds every step.
    wait = k354BleedInterval - wounds.ToReal();
    GMLVarHandle& blood = Var(self, kSlot_enemy_value_330);
    blood -= 1 + k354BleedPerWound * wounds.ToReal();
    // Rounding a draw from 0 to 4 gives 2 for 1.5 to 2.5, so about one bleed in four leaves a
    // drop.
    if (round(random_real(4)) == 2) {
        const double x = Of354(self, kSlot_x), y = Of354(self, kSlot_y);
        // The y offset is drawn before the x offset; swapping them would place drops differently
        // for the same random sequence.
        const double dropY = y - 8 + random_real(16);
        const double dropX = x - 8 + random_real(16);
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, dropX, dropY, obj_gore_14.ToObject());
    }
    // Tested only on a step that bleeds, so a fatal seventh wound still waits out the interval in
    // progress.
    if (blood <= 0 || wounds > k354MostWounds) {
        Die354(self);
        return true;
    }
    return false;
}

void Fight354(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sight = Var(self, kSlot_ai_state);
    const GMLVarHandle px = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle py = FirstOf(obj_player_parent, kSlot_y);
    if (!instance_exists(obj_player_parent)) {
        // Without a player the value 1 selects the branch that neither turns nor loops.
        sight = 1;
    } else {
        check_line_of_sight(sight, self, other, px, py, GMLVarHandle(k354SightStep));
        // Mended: the game leaves the window group solid after this sight test, against the state the frame's other
        // handlers expect.
        solid_group_disable(GMLVarHandle());
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (sight == 0 || sight == 2) {
        GMLVarHandle& direction = Var(self, kSlot_direction);
        const double toPlayer = point_direction(Of354(self, kSlot_x), Of354(self, kSlot_y), px.ToReal(), py.ToReal());
        direction = scr_turn_toward_angle(self, other, direction, GMLVarHandle(toPlayer), GMLVarHandle(k354TurnStep));
        // A full loop takes 61 steps: 60 quarter frames up to 15 and one to wrap. The rest frame
        // 16 is past the limit too, so a player coming into sight restarts the loop at 0.
        if (frame < k354LoopEnd)
            frame += k354FrameStep;
        else
            frame = 0;
    } else if (frame < k354RestFrame) {
        // Out of sight the loop runs on to the rest frame, so a gun whose window is still ahead
        // fires along the last heading.
        frame += k354FrameStep;
    }
    // The windows 2 to 7 and 10 to 15 do not overlap, so one gun at most fires in a step, and
    // returning here skips nothing the second would do.
    if (Gun354(self, 2, 7, k354GunAngle))
        return;
    Gun354(self, 10, 15, -k354GunAngle);
}

} // namespace

void obj_enemy_354_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0.1;
    // This slot counts wounds and the next holds the blood left; the bleeding reads both.
    Var(self, kSlot_enemy_value_167) = 0;
    Var(self, kSlot_enemy_value_330) = k354Blood;
    Var(self, kSlot_delay_timer) = 0;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_wait_timer) = k354OpeningWait;
    Var(self, kSlot_path) = k354NoPath;
    // The checkpoint is saved from alarm 0 one step later, not in the middle of creation.
    Var(self, kSlot_alarm).Index(0) = 1;
    Var(self, kSlot_ammo) = k354Rounds;
    scr_build_motion_grid(self, other);
}

void obj_enemy_354_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The flag is 1 only for the duration of the save call.
    Global(kGlobal_checkpoint_saved) = 1;
    scr_save_checkpoint(self, other);
    Global(kGlobal_checkpoint_saved) = 0;
}

void obj_enemy_354_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Var(self, kSlot_phase) == 0)
        Opening354(self, other);
    if (Var(self, kSlot_phase) == 1 && !instance_exists(obj_dialogue_box))
        ConversationOver354(self);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Waiting, getting up and dying: wounds taken in these sprites are kept but do not bleed until
    // the fighting sprite is on.
    if (sprite == spr_696 || sprite == spr_699 || sprite == spr_653)
        return;
    if (Bleed354(self))
        return;
    Fight354(self, other);
}

void obj_enemy_354_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    GMLVarHandle& speed = Var(self, kSlot_speed);
    // The guard keeps a hit from pushing the speed below zero: 0.5 becomes 0.3, while 0.2 stays.
    if (speed > 0.2)
        speed -= 0.2;
    PelletCountSteps count;
    // Adds this hit's kSlot_enemy_value_68 to the wounds through the hook, at the point
    // EnemyPelletCount runs it and not after the count has finished.
    count.beforeScaleBack = [self] { Var(self, kSlot_enemy_value_167) += Var(self, kSlot_enemy_value_68); };
    EnemyPelletCount(self, count);
    // Set before the blood bursts, so they run with the direction of the bullet that has just hit.
    Var(self, kSlot_attack_angle) = Var(other, kSlot_direction);
    Var(self, kSlot_saved_solid) = 0;
    EnemyHitBloodBursts(self);
}

void obj_enemy_354_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_653) {
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, Of354(self, kSlot_x), Of354(self, kSlot_y), obj_corpse.ToObject());
        if (GMLObjectInstance* corpse = made.ToInstance()) {
            GMLVarHandle& direction = Var(corpse, kSlot_direction);
            // The corpse faces and slides away from the enemy's heading: 90 becomes -90, at speed
            // 0.5.
            direction = Of354(self, kSlot_direction) - 180;
            Var(corpse, kSlot_speed) = 0.5;
            Var(corpse, kSlot_sprite_index) = spr_655;
            Var(corpse, kSlot_image_angle) = direction;
        }
        instance_destroy(self);
        return;
    }
    if (sprite == spr_699) {
        sprite = spr_652;
        Var(self, kSlot_image_index) = k354RestFrame;
        // From here Fight354 advances the frame by hand; any image speed would add to its quarter
        // steps and shift the firing windows.
        Var(self, kSlot_image_speed) = 0;
    }
}

void obj_enemy_354_room_start(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/) {}

void obj_enemy_354_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Of354(self, kSlot_x), y = Of354(self, kSlot_y);
    const double xscale = Of354(self, kSlot_image_xscale), yscale = Of354(self, kSlot_image_yscale);
    const double angle = Of354(self, kSlot_direction);
    // The half-transparent black copy has no offset and must come first, under the sprite; both
    // turn with the direction, not with image_angle.
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, c_black.ToColour(), k354ShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Of354(self, kSlot_image_alpha));
}

} // namespace gml
