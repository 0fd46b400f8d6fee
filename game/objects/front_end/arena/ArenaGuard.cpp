/*
 * Drives the arena's guard as a state machine kept in the instance's own variables: phase picks
 * the block, wait_timer delays the next one, and the sprite doubles as state (965 ready, 966
 * firing, 967 down). The step event runs the blocks, the animation's end makes a fired gun ready
 * again, and the thrown-weapon collision switches to 967, after which the step does nothing but
 * look for an execution. Taking control away and giving it back swaps the player object for
 * another kind, so a handle to the player must not be kept across those calls.
 */
#include "game/objects/front_end/arena/ArenaGuard.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/PlayerDeath.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLPaths.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace arena_guard {

constexpr int32_t kAfterAnimalsSteps = 40;
constexpr int32_t kAfterDialogueSteps = 20;
constexpr int32_t kGuardConversation = 2;
constexpr double kLineBelow = 12;
constexpr double kShotSpeed = 12;
constexpr double kFiringSpeed = 0.5;
constexpr double kRunSpeed = 4;
constexpr double kRunFrameStep = 0.25;
constexpr double kRunLastFrame = 2;
constexpr double kMeleeReach = 38;
// Has to be above 0, because the step event advances the kill animation only from a frame greater
// than 0.
constexpr double kKillFrame = 0.25;
constexpr double kKillLastFrame = 23;
constexpr double kExecutionReach = 12;
constexpr double kGuardLineStep = 4;
constexpr int32_t kGuardShake = 10;
constexpr double kGuardShadowAlpha = 0.5;

// The order counts: the thrown-weapon collision accepts every phase from kFighting upward, so a
// new phase with a higher value could be knocked down too.
enum GuardPhase : int32_t { kGuarding = 0, kGuardTalking = 2, kFighting = 3, kAfterKill = 4 };

// Both read the first player found; the callers check beforehand that one exists.
double PlayerX() { return FirstOf(obj_player_parent, kSlot_x).ToReal(); }
double PlayerY() { return FirstOf(obj_player_parent, kSlot_y).ToReal(); }

// A shot at the first player, only while ready (sprite 965); the firing sprite until the animation's end.
void ShotWhenReady(GMLObjectInstance* self)
{
    // This test spaces the shots: a shot switches to 966 and the animation's end switches back, so
    // the callers may come here in every step without firing in every step.
    if (!(Var(self, kSlot_sprite_index) == spr_965))
        return;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& direction = Var(self, kSlot_direction);
    // The write goes through the reference, so the guard itself turns to the player, and the
    // projectile then takes the same angle for its flight and its picture.
    direction = point_direction(x, y, PlayerX(), PlayerY());
    GMLVarHandle& shot = Var(self, kSlot_new_instance);
    instance_create(shot, x, y, obj_enemy_projectile_796.ToObject());
    if (GMLObjectInstance* projectile = shot.ToInstance()) {
        Var(projectile, kSlot_direction) = direction;
        Var(projectile, kSlot_speed) = kShotSpeed;
        Var(projectile, kSlot_image_angle) = direction;
    }
    Var(self, kSlot_sprite_index) = spr_966;
    Var(self, kSlot_image_speed) = kFiringSpeed;
}

// The callers repeat this in each step the player is held, whether or not a shot was ready,
// because the velocity may be set again in between.
void StopThePlayers()
{
    SetOnAll(obj_player_parent, kSlot_velocity_x, GMLVarHandle(0));
    SetOnAll(obj_player_parent, kSlot_velocity_y, GMLVarHandle(0));
}

// Each instance of `from` is replaced by one of `to` at its place (the replaced instance's new_instance holds it),
// with the copied variables, direction and start angle 90 and the mask on.
template <typename Dress>
void ReplacePlayers(const GMLObjectConstant& from, const GMLVarHandle& to, Dress dress)
{
    With(from, [&](GMLObjectInstance* player) {
        GMLVarHandle& made = Var(player, kSlot_new_instance);
        instance_create(made, Var(player, kSlot_x).ToReal(), Var(player, kSlot_y).ToReal(), to.ToObject());
        if (GMLObjectInstance* successor = made.ToInstance()) {
            // Runs before the shared values, so a direction, start angle or mask set by dress
            // would be overwritten.
            dress(player, successor);
            Var(successor, kSlot_direction) = 90;
            Var(successor, kSlot_start_angle) = 90;
            Var(successor, kSlot_has_mask) = 1;
            Var(successor, kSlot_worn_mask) = Var(player, kSlot_worn_mask);
        }
        // Comes last, because dress and the worn mask still read from the replaced instance.
        instance_destroy(GMLVarHandle(player));
    });
}

void HandOverToTheVariant()
{
    ReplacePlayers(obj_player, obj_player_variant_67, [](GMLObjectInstance* player, GMLObjectInstance* variant) {
        Var(variant, kSlot_show_talk_indicator) = 0;
        Var(variant, kSlot_facing) = Var(player, kSlot_facing);
        Var(variant, kSlot_player_flag_99) = Var(player, kSlot_player_flag_99);
        Var(variant, kSlot_sprite_index) = Var(player, kSlot_sprite_index);
    });
}

void HandBackToThePlayer()
{
    ReplacePlayers(obj_player_variant_67, obj_player, [](GMLObjectInstance* variant, GMLObjectInstance* player) {
        // Sprite and frame go over together, so the player goes on from the picture the variant
        // showed.
        Var(player, kSlot_facing) = Var(variant, kSlot_facing);
        Var(player, kSlot_player_flag_99) = Var(variant, kSlot_player_flag_99);
        Var(player, kSlot_image_index) = Var(variant, kSlot_image_index);
        Var(player, kSlot_sprite_index) = Var(variant, kSlot_sprite_index);
    });
}

// Knocked down: a player within 12 px executes the guard; the execution object stands in for guard and player.
void ExecutionCheck(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // The existence test has to come first, since the distance reads a player's position. The
    // reach is strict: at exactly 12 px nothing happens, at 11.9 the execution starts.
    if (!instance_exists(obj_player_parent) || !(point_distance(x, y, PlayerX(), PlayerY()) < kExecutionReach))
        return;
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x, y, obj_execution_834.ToObject());
    if (!instance_exists(made))
        return;
    GMLObjectInstance* execution = made.ToInstance();
    Var(execution, kSlot_image_angle) = Var(self, kSlot_direction);
    Var(execution, kSlot_has_mask) = 1;
    Var(execution, kSlot_worn_mask) = Global(kGlobal_mask_number);
    // The position is saved while the player still exists; the last line of this method destroys
    // it.
    Global(kGlobal_saved_x) = PlayerX();
    Global(kGlobal_saved_y) = PlayerY();
    const double angle = Var(self, kSlot_image_angle).ToReal() + 90;
    GMLVarHandle& blood = Var(self, kSlot_spawned_instance);
    instance_create(blood, x + lengthdir_x(6, angle), y + lengthdir_y(6, angle), obj_gore_591.ToObject());
    if (GMLObjectInstance* piece = blood.ToInstance()) {
        Var(piece, kSlot_sprite_index) = spr_1447;
        // The blood leaves 30 to 70 degrees to one side of the guard's direction: for direction 0,
        // a draw of 0 gives 70 and a draw near 40 gives about 30.
        Var(piece, kSlot_direction) = Var(self, kSlot_direction).ToReal() + 70 - random_real(40);
        Var(piece, kSlot_speed) = 2 + random_real(1);
    }
    instance_destroy(GMLVarHandle(self));
    With(obj_player, [](GMLObjectInstance* player) { instance_destroy(GMLVarHandle(player)); });
}

void Guarding(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const bool player = instance_exists(obj_player_parent);
    // y grows downward, so crossing the line means a smaller y: with the guard at y 100 the line
    // is at 112, a player at 111 is stopped and shot at, one at 112 is not.
    if (player && FirstOf(obj_player_parent, kSlot_y) < Var(self, kSlot_y) + kLineBelow) {
        ShotWhenReady(self);
        StopThePlayers();
    }
    // The countdown below runs only in steps with neither object left and a player present; in
    // other steps it pauses and later goes on from where it stood.
    if (instance_exists(obj_enemy_550) || instance_exists(obj_enemy_550_spawn) || !player)
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // Tested before it is lowered: from 40, forty steps count down to 0 and the next one starts
    // the conversation.
    if (wait > 0) {
        wait = wait - 1;
        return;
    }
    HandOverToTheVariant();
    scr_start_dialogue(self, other, GMLVarHandle(kGuardConversation));
    // The talking block follows in this same step event and looks for the dialogue box at once, so
    // the box has to exist when scr_start_dialogue returns, or control goes straight back to the
    // player.
    Var(self, kSlot_phase) = kGuardTalking;
    // The same timer now holds the pause between the conversation and the fight.
    wait = kAfterDialogueSteps;
}

void Fighting(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!instance_exists(obj_player_parent)) {
        // With the player gone the phase changes only once the ready sprite is back, so a running
        // firing animation is played out first.
        if (Var(self, kSlot_sprite_index) == spr_965)
            Var(self, kSlot_phase) = kAfterKill;
        return;
    }
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait = wait - 1;
        return;
    }
    // The mask is switched for the line test and set to 71 at the end of the method. The returns
    // above come before the switch, so none of them leaves 101 in place; a return added below
    // would.
    Var(self, kSlot_mask_index) = spr_101;
    const GMLVarHandle& x = Var(self, kSlot_x);
    const GMLVarHandle& y = Var(self, kSlot_y);
    const GMLVarHandle px(PlayerX()), py(PlayerY());
    GMLVarHandle& speed = Var(self, kSlot_speed);
    if (scr_line_blocked_by_two(self, other, x, y, px, py, GMLVarHandle(kGuardLineStep), obj_wall, obj_obstacle_50) == 0) {
        Var(self, kSlot_direction) = point_direction(x.ToReal(), y.ToReal(), px.ToReal(), py.ToReal());
        speed = kRunSpeed;
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        // The running frame climbs by quarters and rests at 2, which takes 8 steps from 0.
        if (frame < kRunLastFrame)
            frame = frame + kRunFrameStep;
        GMLVarHandle& legs = Var(self, kSlot_player_flag_99);
        // At speed 4 the legs gain one whole frame a step; the draw event turns this sum into the
        // frame number.
        legs = legs + speed * 0.25;
        if (point_distance(x.ToReal(), y.ToReal(), px.ToReal(), py.ToReal()) < kMeleeReach) {
            Global(kGlobal_attacker) = Var(self, kSlot_id);
            Global(kGlobal_screen_shake) = kGuardShake;
            scr_kill_player(self, other);
            // Set after the script has run. The kill block later in this step event already takes
            // the frame from 0.25 to 0.5.
            frame = kKillFrame;
            speed = 0;
            Var(self, kSlot_phase) = kAfterKill;
        }
    } else {
        speed = 0;
        Var(self, kSlot_player_flag_99) = 0;
        ShotWhenReady(self);
        StopThePlayers();
    }
    Var(self, kSlot_mask_index) = spr_71;
}

} // namespace arena_guard
} // namespace

using namespace arena_guard;

void obj_enemy_549_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_wait_timer) = kAfterAnimalsSteps;
    Var(self, kSlot_phase) = kGuarding;
    Var(self, kSlot_player_flag_99) = 0;
}

void obj_enemy_549_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A guard on the floor keeps its phase, so without this return it would go on shooting and
    // running.
    if (Var(self, kSlot_sprite_index) == spr_967) {
        ExecutionCheck(self);
        return;
    }
    // Has to stay a reference: with a copy, the blocks below would miss a change made earlier in
    // the same step.
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kGuarding)
        Guarding(self, other);
    if (phase == kGuardTalking && !instance_exists(obj_dialogue_box)) {
        // The fighting block runs right after this and takes the first of the 20 waiting steps.
        Var(self, kSlot_phase) = kFighting;
        HandBackToThePlayer();
    }
    if (phase == kFighting)
        Fighting(self, other);
    if (phase == kAfterKill) {
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        // From 0.25 it takes 91 quarters to reach 23, where the animation rests. A frame of 0
        // stays as it is.
        if (frame > 0 && frame < kKillLastFrame)
            frame = frame + kRunFrameStep;
    }
}

void obj_enemy_549_collision_obj_thrown_weapon(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The sprite test keeps a guard who is already down from being pushed and bled a second time.
    if (!(Var(self, kSlot_phase) >= kFighting) || sprite == spr_967)
        return;
    const GMLVarHandle me(self);
    // A path still being followed would move the guard against the slide set below.
    path_end(me);
    sprite = spr_967;
    // Friction takes 0.1 off the speed in each step, so the slide lasts about 15 steps.
    Var(self, kSlot_speed) = 1.5;
    Var(self, kSlot_friction) = 0.1;
    // Read before the bounce at the end turns the weapon, so the guard slides the way it was
    // thrown.
    Var(self, kSlot_direction) = Var(other, kSlot_direction);
    Global(kGlobal_screen_shake) = kGuardShake;
    sound_play(snd_6.ToSound());
    sound_play(snd_15.ToSound());
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    for (int32_t i = 0; i < 6; ++i) {
        // Separate statements fix the order of the two random draws; C++ leaves the order open
        // among the arguments of one call.
        const double offsetY = random_real(6);
        const double offsetX = random_real(6);
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, x - 3 + offsetX, y - 3 + offsetY, obj_gore_15.ToObject());
        GMLObjectInstance* piece = made.ToInstance();
        if (!piece)
            continue;
        // Each piece flies away from the guard's centre through the point where it was made: one 3
        // px to the right and level with it gets direction 0.
        Var(piece, kSlot_direction) = point_direction(x, y, Var(piece, kSlot_x).ToReal(), Var(piece, kSlot_y).ToReal());
        Var(piece, kSlot_image_xscale) = 1 + random_real(0.2);
        Var(piece, kSlot_image_yscale) = Var(piece, kSlot_image_xscale);
        Var(piece, kSlot_image_angle) = random_real(360);
        Var(piece, kSlot_speed) = 2 + random_real(4);
    }
    move_bounce_all(GMLVarHandle(other), me, false);
}

void obj_enemy_549_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // A guard knocked down in the middle of a shot shows 967 and fails this test, so it stays
    // down.
    if (sprite == spr_966) {
        Var(self, kSlot_image_speed) = 0;
        sprite = spr_965;
    }
}

void obj_enemy_549_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    const double direction = Var(self, kSlot_direction).ToReal();
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = Var(self, kSlot_image_alpha).ToReal();
    // Drawn first, so that the shadow and the body cover the legs.
    if (Var(self, kSlot_speed) > 0)
        draw_sprite_ext(spr_978.ToSprite(), Var(self, kSlot_player_flag_99).ToInt(), x, y, xscale, yscale, direction,
                        blend, alpha);
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, direction, c_black.ToColour(), kGuardShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, direction, blend, alpha);
}

} // namespace gml
