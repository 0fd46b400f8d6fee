/*
 * Runs a boss as two objects that replace each other: a standing one that hunts the player and a
 * body on the floor. Each step of the standing form runs the encounter frame, tests for a blow
 * through global execution_mode, then walks and attacks. A blow or a thrown weapon makes the body,
 * which carries over a few slots and gets the direction away from the player. Once the body has
 * stopped sliding it waits, plays its rise and creates a fresh standing boss, unless the action
 * input executes it first. Creation always comes before the old form's destruction, because the
 * new one is filled from it.
 */
#include "game/objects/bosses/Boss298.h"

#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/enemies/Enemy649.h"
#include "game/objects/enemies/EnemyDrawFamily.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_298 {

constexpr double kBlowReach = 16, kContactReach = 8;
// The values BlowTest leaves in global execution_mode; 0 means that no blow landed in this step.
constexpr int32_t kModeLethal = 1, kModeKnockDown = 2;
constexpr double kPathAnimationBelow = 0.2, kContactAnimation = 0.5;
constexpr double kSlideSpeed = 2;
constexpr double kDroppedFrame = 4, kDropTurns = 360, kDropSpeedSpan = 2;

// All three are upper bounds of random draws: the starting frame, the starting direction in
// degrees, and the alert timer, which after floor is a whole number from 0 to 29.
constexpr double kStartFrames = 1000, kStartCourse = 90, kAlertSpan = 30;
constexpr double kStartAmmo = 24, kStartDelay = 13, kStartWait = 5;

constexpr double kUnstickReach = 8, kGettingUp = 0.35;
constexpr double kActionScale = 2, kPadActionButton = 11, kSpaceKey = 32;
constexpr double kRiseClearance = 16, kRiseTurn = 180;
constexpr double kPromptAbove = 8, kPromptBob = 3, kPromptTurn = 180, kPromptStep = 8;

constexpr EnemyDrawSwitches kDraw{false, EnemyDrawAngle::Direction, false, &spr_598, nullptr};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Direction from the first player-family instance (the room origin without one) to self.
double AwayFromPlayer(GMLObjectInstance* self)
{
    // A player at (100, 100) and a boss at (150, 100) give 0, so whatever is sent this way moves
    // right, further from the player.
    return point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(), FirstOf(obj_player_parent, kSlot_y).ToReal(),
                           Real(self, kSlot_x), Real(self, kSlot_y));
}

// Every player-family instance whose body, moved 16 px along its facing, meets a 298: sprite 133 knocks down,
// then sprite 87 kills; the last match decides.
void BlowTest(GMLObjectInstance* self)
{
    // The mode is a global that keeps its value between steps, so it is cleared first; otherwise
    // an old blow would knock the boss down again.
    Global(kGlobal_execution_mode) = 0;
    With(obj_player_parent, [self](GMLObjectInstance* player) {
        const double facing = Real(player, kSlot_facing);
        // The player's own mask is tested at the shifted spot, and the player does not move. At
        // (100, 100) with facing 0 the test is at (116, 100); with facing 90 it is at (100, 84),
        // as y grows downward.
        if (!place_meeting(GMLVarHandle(player), GMLVarHandle(self),
                           Real(player, kSlot_x) + lengthdir_x(kBlowReach, facing),
                           Real(player, kSlot_y) + lengthdir_y(kBlowReach, facing), obj_boss_298))
            return;
        const GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
        if (sprite == spr_133)
            Global(kGlobal_execution_mode) = kModeKnockDown;
        if (sprite == spr_87)
            Global(kGlobal_execution_mode) = kModeLethal;
    });
}

// The walk toward the player on the grid, a kill on contact while swinging, and the AI.
void Chase(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The solid group is switched on only for the walk, the contact test and the AI. An early
    // return added between here and the disable at the end would leave it on.
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    // Sprite 544 is the one a risen boss is given; with it the boss clears active and leaves the
    // combo multiplier alone. With other sprites the multiplier moves by the sign of ai_state: up
    // 1, down 1 or not at all.
    if (Var(self, kSlot_sprite_index) == spr_544)
        Var(self, kSlot_active) = 0;
    else
        Global(kGlobal_combo_multiplier) += sign(Real(self, kSlot_ai_state));
    EnemyWalkOrFollowPath(self, other, kPathAnimationBelow, false);
    // Read after the walk, so the contact test uses the heading and position that this step's
    // movement left.
    const double heading = Real(self, kSlot_wander_direction);
    // An image_speed of at least 0.5 is what counts as swinging. The animation end event sets it
    // to 0 after an attack, so touching the player then does not kill until the speed is raised
    // again.
    if (Var(self, kSlot_image_speed) >= kContactAnimation &&
        place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x) + lengthdir_x(kContactReach, heading),
                      Real(self, kSlot_y) + lengthdir_y(kContactReach, heading), obj_player_parent)) {
        Global(kGlobal_attacker) = Var(self, kSlot_id);
        scr_kill_player(self, other);
    }
    scr_enemy_ai_298(self, other);
    solid_group_disable(GMLVarHandle());
}

} // namespace boss_298

void obj_boss_298_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_298;
    // The shared setup runs first, so the values assigned below win over anything it put in the
    // same slots.
    scr_enemy_init_ai_standing(self, other);
    scr_build_motion_grid(self, other);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = random_real(kStartFrames);
    Var(self, kSlot_hit_timer) = round(random_real(1));
    Var(self, kSlot_direction) = random_real(kStartCourse);
    path_add(Var(self, kSlot_enemy_value_169));
    Var(self, kSlot_alert_timer) = floor(random_real(kAlertSpan));
    Var(self, kSlot_ammo) = kStartAmmo;
    Var(self, kSlot_ai_state) = 0;
    Var(self, kSlot_delay_timer) = kStartDelay;
    Var(self, kSlot_attack_cooldown) = 0;
    // The target starts at the boss's own position with has_target 0, so it does not point at some
    // other place in the room.
    Var(self, kSlot_target_x) = Var(self, kSlot_x);
    Var(self, kSlot_target_y) = Var(self, kSlot_y);
    Var(self, kSlot_has_target) = 0;
    Var(self, kSlot_wait_timer) = kStartWait;
    Var(self, kSlot_phase) = 0;
}

void obj_boss_298_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_298;
    RunEncounterFrame(self, other, kEncounter298);
    // With the player gone the step ends here, so no blow is tested and the boss neither walks nor
    // attacks.
    if (EncounterPlayerIsGone(self, kEncounter298))
        return;
    BlowTest(self);
    const GMLVarHandle& mode = Global(kGlobal_execution_mode);
    if (mode == kModeLethal) {
        // The direction is stored before DeathBurst is called, as Boss655 also does in its death.
        Var(self, kSlot_death_direction) = AwayFromPlayer(self);
        DeathBurst(self, kDeathBurst298);
        // The lethal blow leaves a body on the floor too; it differs from the plain knock-down by
        // the burst and one more sound. The mode holds a single value, so only one of the two
        // branches can run in a step.
        Boss298KnockDown(self);
        sound_play(snd_12.ToSound());
        sound_play(snd_6.ToSound());
        instance_destroy(self);
    }
    if (mode == kModeKnockDown) {
        Boss298KnockDown(self);
        sound_play(snd_12.ToSound());
        instance_destroy(self);
    }
    // The destroy takes effect at the frame's end: a boss knocked down still chases (and may kill) in this step.
    Chase(self, other);
}

void Boss298KnockDown(GMLObjectInstance* self)
{
    using namespace boss_298;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // This slot of the boss is reused: it refers first to the body and later, if a weapon falls,
    // to the weapon. The body must be filled in before the second create.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_boss_298_partner.ToObject());
    if (GMLObjectInstance* body = made.ToInstance()) {
        Var(body, kSlot_direction) = AwayFromPlayer(self);
        Var(body, kSlot_speed) = kSlideSpeed;
        for (int32_t slot : {kSlot_copy_x, kSlot_copy_y, kSlot_flags, kSlot_enemy_flag_106})
            Var(body, slot) = Var(self, slot);
        // The body lies along its slide. The rise relies on this angle to work out which way the
        // new boss heads.
        Var(body, kSlot_image_angle) = Var(body, kSlot_direction);
    }
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Only the two armed sprites drop a weapon, so a risen boss knocked down while still on sprite
    // 544 leaves just the body.
    if (!(sprite == spr_542 || sprite == spr_546))
        return;
    instance_create(made, x, y, obj_thrown_weapon.ToObject());
    if (GMLObjectInstance* weapon = made.ToInstance()) {
        Var(weapon, kSlot_image_index) = kDroppedFrame;
        Var(weapon, kSlot_direction) = random_real(kDropTurns);
        // The dropped weapon holds no ammo, whatever the boss's own ammo slot says.
        Var(weapon, kSlot_ammo) = 0;
        Var(weapon, kSlot_speed) = random_real(kDropSpeedSpan);
    }
}

void obj_boss_298_collision_obj_thrown_weapon(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Without a player there is nothing to slide away from, so the boss stays standing and the hit
    // is ignored.
    if (!instance_exists(obj_player_parent))
        return;
    Boss298KnockDown(self);
    sound_play(snd_12.ToSound());
    instance_destroy(self);
}

void obj_boss_298_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& attackEnded = Var(self, kSlot_enemy_flag_148);
    // The flag is cleared at every animation end and set only when attack sprite 546 finishes, so
    // other animations neither stop the boss nor mirror it. A yscale of 1 becomes -1 after one
    // attack and 1 again after the next.
    attackEnded = 0;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (sprite == spr_546) {
        sprite = spr_542;
        attackEnded = 1;
    }
    // Each finished attack mirrors the boss, so its swings alternate sides.
    if (attackEnded == 1) {
        Var(self, kSlot_image_speed) = 0;
        GMLVarHandle& yscale = Var(self, kSlot_image_yscale);
        yscale = -yscale.ToReal();
    }
}

void obj_boss_298_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, boss_298::kDraw);
}

void obj_boss_298_partner_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    obj_enemy_649_knocked_down_create(self, other);
    // On the body, facing is no direction: the draw event uses it as the running angle of the
    // prompt's bob.
    Var(self, kSlot_facing) = 0;
}

namespace boss_298 {

// Out of a solid: against the slide first (which stops it), then to either side, then against the slide again,
// each try from where it lay.
void Unstick(GMLObjectInstance* self)
{
    const double x0 = Real(self, kSlot_x), y0 = Real(self, kSlot_y);
    auto stuck = [self] {
        return !place_free(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x), Real(self, kSlot_y));
    };
    if (!stuck())
        return;
    move_outside_solid(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_direction) - 180, kUnstickReach);
    // Stopping also matters to the step, which counts the delay to the rise only while speed is 0.
    Var(self, kSlot_speed) = 0;
    // Each turn is tried only if the push before it left the body stuck. With direction 0 the
    // pushes go toward -180, -90, 90 and -180 again, up to 8 px each. The result of the last one
    // is kept untested.
    for (double turn : {-90.0, 90.0, -180.0}) {
        if (!stuck())
            return;
        Var(self, kSlot_x) = x0;
        Var(self, kSlot_y) = y0;
        move_outside_solid(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_direction) + turn, kUnstickReach);
    }
}

// The action input held on a player: the execution by the player's sprite (1 or 133: 300; 19 or 87: 301), every
// obj_player and the boss gone. With another sprite nothing is made and nothing happens.
void Execution(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& action = Var(self, kSlot_enemy_amount_259);
    action = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        action = scr_pad_check_button(self, other, GMLVarHandle(0),
                                      scr_pad_button_mask(self, other, GMLVarHandle(kPadActionButton)));
    else
        action = keyboard_check(int32_t(kSpaceKey));
    if (!action.ToBool())
        return;
    // Doubling the scale enlarges the body's collision mask for the test below, so a player
    // standing close by counts as on it. Both scales must return to 1 before the function ends, or
    // the body would be drawn at double size.
    Var(self, kSlot_image_xscale) = kActionScale;
    Var(self, kSlot_image_yscale) = kActionScale;
    if (place_meeting(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x), Real(self, kSlot_y),
                      obj_player_parent)) {
        const GMLVarHandle sprite = FirstOf(obj_player_parent, kSlot_sprite_index);
        const GMLVarHandle* execution = nullptr;
        if (sprite == spr_1 || sprite == spr_133)
            execution = &obj_execution_300;
        if (sprite == spr_19 || sprite == spr_87)
            execution = &obj_execution_301;
        // Decided: without an execution object the players and the boss stay (they would vanish for nothing).
        if (execution) {
            GMLVarHandle& made = Var(self, kSlot_new_instance);
            instance_create(made, Real(self, kSlot_x), Real(self, kSlot_y), execution->ToObject());
            // The execution takes over the body's angle so that it lies the same way as the body
            // it replaces.
            made.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
            With(obj_player, [](GMLObjectInstance* player) { instance_destroy(player); });
            instance_destroy(self);
        }
    }
    Var(self, kSlot_image_xscale) = 1;
    Var(self, kSlot_image_yscale) = 1;
}

} // namespace boss_298

void obj_boss_298_partner_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_298;
    solid_group_enable(GMLVarHandle());
    Unstick(self);
    solid_group_disable(GMLVarHandle());
    // The wait starts once the slide is over. When the delay reaches 0 the rise animation plays at
    // 0.35 frames a step, and its end event swaps the body for a standing boss.
    if (Var(self, kSlot_speed) == 0) {
        GMLVarHandle& delay = Var(self, kSlot_delay_timer);
        if (delay > 0)
            delay -= 1;
        else
            Var(self, kSlot_image_speed) = kGettingUp;
    }
    // Tested in every step, so the body can be executed while it slides, waits or is already
    // getting up.
    Execution(self, other);
}

void obj_boss_298_partner_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_298;
    GMLVarHandle& risen = Var(self, kSlot_new_instance);
    instance_create(risen, Real(self, kSlot_x), Real(self, kSlot_y), obj_boss_298.ToObject());
    if (GMLObjectInstance* boss = risen.ToInstance()) {
        // The body points away from where the player stood, so half a turn sends the new boss back
        // that way: a body at angle 0 gives -180, which is left.
        Var(boss, kSlot_wander_direction) = Real(self, kSlot_image_angle) - kRiseTurn;
        // Creating the boss runs its create event, which sets phase to 0. The phase and sprite
        // must therefore be set after it, and -1 keeps a risen boss apart from one just starting
        // its encounter.
        Var(boss, kSlot_phase) = -1;
        Var(boss, kSlot_sprite_index) = spr_544;
        Var(boss, kSlot_copy_x) = Var(self, kSlot_copy_x);
        Var(boss, kSlot_copy_y) = Var(self, kSlot_copy_y);
        move_outside_solid(GMLVarHandle(boss), GMLVarHandle(boss), Real(boss, kSlot_image_angle), kRiseClearance);
    }
    instance_destroy(self);
}

void obj_boss_298_partner_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_298;
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    // The half-transparent black copy, one pixel down and right, is drawn first so that the body
    // covers it.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), 0.5);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // The height swings with the cosine of facing: at 0 the prompt is at y - 5, at 180 at y - 11.
    // Adding 8 degrees a draw makes a full bob every 45 draws, and facing may grow past 360
    // because the cosine repeats.
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(x),
                             GMLVarHandle(y - kPromptAbove + lengthdir_x(kPromptBob, facing.ToReal())),
                             GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(kPromptTurn), c_white, GMLVarHandle(1),
                             GMLVarHandle(1));
    facing += kPromptStep;
}

} // namespace gml
