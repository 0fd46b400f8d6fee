/*
 * Drives two persons who hold a conversation with the player, built on three shared helpers for
 * seeing the player, starting the talk and noticing its end. The sprite is the state of 327: 578
 * while resting, 579 while talking, and the step handler branches on it. Its alarm flips mode,
 * which the step reads to run the resting frames forward or back. 320 leaves its decisions to its
 * behaviour script, and its handlers here look after animation, solids and drawing. Who is talking
 * is shared through two globals, the interaction state and the id of the person holding the
 * conversation.
 */
#include "game/objects/enemies/TalkingPersons.h"

#include <cstdint>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/enemies/EnemyTypes234To240.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace persons {

constexpr double kSightStep = 4;
// Stored as the holder when a 320 is created, so the id of an earlier person does not linger.
constexpr int32_t kNoPerson = -1234;
constexpr double kUnstickReach = 4;

const EnemyStartRow kStart320{"obj_enemy_320", &scr_enemy_init_ai_walking, EnemyStartPace::Walk, 0, 0, 13, true,
                              EnemyStartExtra::None};

// 320's faint halo.
constexpr double kHaloRadius = 48;
constexpr double kHaloJitter = 6;
constexpr int32_t kHaloValue = 30;
constexpr double kShadowAlpha = 0.5;

// 327's resting animation: its alert frames from 3 on, a quarter frame a step; the rhythm's phases.
constexpr double kAlertFrame = 3;
// From frame 0 the alert frame 3 is reached after 12 steps of 0.25, well inside the 100 steps of a
// forward phase.
constexpr double kRestPace = 0.25;
constexpr double kForwardSteps = 100;
constexpr double kCycleSteps = 200;
constexpr double kTouchReach = 56;
constexpr double kSight327 = 200;
constexpr int kConversation327 = 1;
// The talking animation: up to frame 6 at 0.15 a step; the turn toward the player.
constexpr double kTalkLastFrame = 6;
constexpr double kTalkPace = 0.15;
constexpr double kTalkTurn = 10;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A sprite over its black drop shadow one pixel right and down, with self's scales, turned by direction.
void DrawTurnedWithShadow(GMLObjectInstance* self, GMLSpriteRef* sprite, int32_t frame)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_direction);
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
}

bool Sees(GMLObjectInstance* self, GMLObjectInstance* other, double limit, bool hidden)
{
    // Reads the first player's position, so Step327 calls this only after finding that a player
    // exists.
    const GMLVarHandle px = FirstOf(obj_player_parent, kSlot_x);
    const GMLVarHandle py = FirstOf(obj_player_parent, kSlot_y);
    GMLVarHandle& sight = Var(self, kSlot_saved_solid);
    // A player out of range or hidden is marked as blocked without a line test. A distance equal
    // to the limit still counts as in range.
    if (point_distance(Real(self, kSlot_x), Real(self, kSlot_y), px.ToReal(), py.ToReal()) > limit || hidden)
        sight = 1;
    else
        check_line_of_sight(sight, self, other, px, py, GMLVarHandle(kSightStep));
    return sight == 0 || sight == 2;
}

void StartTalk(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& talkSprite, int conversation)
{
    // The pose changes even when another conversation is running; the early return below then
    // leaves that conversation and its holder untouched.
    Var(self, kSlot_sprite_index) = talkSprite;
    Var(self, kSlot_image_index) = 0;
    SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(0));
    GMLVarHandle& state = Global(kGlobal_interaction_state);
    if (state != 0)
        return;
    scr_start_dialogue(self, other, GMLVarHandle(conversation));
    // Marks the conversation as taken, so a later call changes the pose but starts no second
    // dialogue.
    state = 1;
    Global(kGlobal_enemy_instance_651) = Var(self, kSlot_id);
}

// Polled and not triggered: Step327 calls it on each step it finishes in the talking sprite, and
// it does nothing while a dialogue box exists.
void EndOfTalk()
{
    // Kept as the game has it: the locked pause menu ends the level.
    if (!instance_exists(obj_dialogue_box))
        SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
}

void Create320(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyStartFromRow(self, other, kStart320);
    Global(kGlobal_interaction_state) = 0;
    Global(kGlobal_enemy_instance_651) = kNoPerson;
}

void Step320(GMLObjectInstance* self, GMLObjectInstance* other)
{
    solid_group_enable(GMLVarHandle());
    GMLVarHandle& imageSpeed = Var(self, kSlot_image_speed);
    // Walking pace sets the animation: speed 2 gives 0.2 frames a step. An image_speed of 1 or
    // more is left as it was.
    if (imageSpeed < 1)
        imageSpeed = Var(self, kSlot_speed) * 0.1;
    // Tested with the window group already solid, so a person standing in a window is moved out
    // too.
    if (!place_free(self, other, Real(self, kSlot_x), Real(self, kSlot_y)))
        EnemyUnstickFromSolid(self, other, kUnstickReach);
    scr_enemy_ai_320(self, other);
    solid_group_disable(GMLVarHandle());
    if (!instance_exists(obj_player_parent)) {
        // Comes after the behaviour script, so it overrides the state the script left. A heading
        // of 87 becomes round(8.7) * 10 = 90.
        Var(self, kSlot_ai_state) = 0;
        GMLVarHandle& direction = Var(self, kSlot_direction);
        direction = round(direction.ToReal() * 0.1) * 10;
    }
}

void Draw320(GMLObjectInstance* self)
{
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    // Counted down in the draw handler, so it falls by one for each draw and the halo shrinks with
    // it: a cooldown of 20 becomes 19 and gives a radius of 67 to 73.
    if (cooldown > 0)
        cooldown -= 1;
    // Mode 1 adds light to what is already drawn, so the black rim adds nothing and the dark grey
    // centre fades outward. The normal mode has to be back before the sprites are drawn.
    draw_set_blend_mode(1);
    const double radius = random_real(kHaloJitter) + kHaloRadius + cooldown.ToReal();
    const GMLColour centre = make_color_hsv(0, 0, kHaloValue);
    draw_circle_color(Real(self, kSlot_x), Real(self, kSlot_y), radius, &centre, c_black.ToColour());
    draw_set_blend_mode(0);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    GMLVarHandle& legs = Var(self, kSlot_player_flag_99);
    // The legs run at twice the body's frame, so body frame 1.5 shows legs frame 3; in sprite 559
    // they stand at frame 0.
    legs = Var(self, kSlot_sprite_index) == spr_559 ? GMLVarHandle(0) : frame * 2;
    DrawTurnedWithShadow(self, spr_277.ToSprite(), legs.ToInt());
    DrawTurnedWithShadow(self, Var(self, kSlot_sprite_index).ToSprite(), frame.ToInt());
    // The drawing colour is shared by later draws, so it is left at white.
    draw_set_color(c_white.ToColour());
}

void Create327(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    // Mode 0 runs the frames back, so a new person waits these 100 steps before the first forward
    // phase.
    Var(self, kSlot_alarm).Index(0) = kForwardSteps;
    Var(self, kSlot_mode) = 0;
}

void Alarm327(GMLObjectInstance* self)
{
    GMLVarHandle& mode = Var(self, kSlot_mode);
    mode = mode == 0 ? 1 : 0;
    // An alarm fires once and has to be set again here. The new mode 1 gives 200 - 1 * 100 = 100
    // steps, the new mode 0 gives 200.
    Var(self, kSlot_alarm).Index(0) = kCycleSteps - mode.ToReal() * (kCycleSteps - kForwardSteps);
}

void Step327(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Mended: with no player the game tests against the room's origin; the person then looks for no one.
    const bool player = instance_exists(obj_player_parent);
    // A live reference: when StartTalk changes the sprite below, the later tests in this same step
    // already see the talking one.
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (player &&
        point_distance(Real(self, kSlot_x), Real(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                       FirstOf(obj_player_parent, kSlot_y).ToReal()) < kTouchReach &&
        FirstOf(obj_player_parent, kSlot_talk_stage) > 0 && sprite == spr_578)
        StartTalk(self, other, spr_579, kConversation327);
    // The early end belongs to the resting animation: a talking person (from frame 0) goes on to its talk.
    if (sprite == spr_578) {
        if (Var(self, kSlot_mode) == 1) {
            if (frame < kAlertFrame)
                frame = frame.ToReal() + kRestPace;
        } else if (frame > 0) {
            frame = frame.ToReal() - kRestPace;
        }
        // Below the alert frame a resting person does not look for the player, so the sight test
        // is skipped.
        if (frame < kAlertFrame)
            return;
    }
    // Taken before the turn below, so it keeps the heading the person had when the step began.
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    const bool seen = player && Sees(self, other, kSight327, false);
    // Mended: the game leaves the window group solid after the sight test, against the state the frame's other
    // handlers expect.
    solid_group_disable(GMLVarHandle());
    if (seen) {
        // A person who sees the player stands still; the first sighting starts the talk, and later
        // ones turn and animate it.
        Var(self, kSlot_speed) = 0;
        if (sprite == spr_578) {
            StartTalk(self, other, spr_579, kConversation327);
        } else {
            GMLVarHandle& direction = Var(self, kSlot_direction);
            direction = scr_turn_toward_angle(
                self, other, direction,
                GMLVarHandle(point_direction(Real(self, kSlot_x), Real(self, kSlot_y),
                                             FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                             FirstOf(obj_player_parent, kSlot_y).ToReal())),
                GMLVarHandle(kTalkTurn));
            // Checked before adding, so the frame may end slightly above 6; from 0 this takes
            // about 40 steps in which the player is seen.
            if (frame < kTalkLastFrame)
                frame = frame.ToReal() + kTalkPace;
        }
    }
    if (sprite == spr_579)
        EndOfTalk();
}

void Draw327(GMLObjectInstance* self)
{
    DrawTurnedWithShadow(self, Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt());
    draw_set_color(c_white.ToColour());
}

} // namespace persons

// Opens the file's own helper to other persons, who then share the same sight rule and the same
// saved_solid result.
bool TalkingPersonSees(GMLObjectInstance* self, GMLObjectInstance* other, double limit, bool hidden)
{
    return persons::Sees(self, other, limit, hidden);
}

void TalkingPersonStartTalk(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& talkSprite,
                            int conversation)
{
    persons::StartTalk(self, other, talkSprite, conversation);
}

// Takes self only to match the other calls; the end of a talk acts on the level controller and not
// on the person.
void TalkingPersonEndOfTalk(GMLObjectInstance* /*self*/) { persons::EndOfTalk(); }

void obj_enemy_320_create(GMLObjectInstance* self, GMLObjectInstance* other) { persons::Create320(self, other); }
void obj_enemy_320_step(GMLObjectInstance* self, GMLObjectInstance* other) { persons::Step320(self, other); }
void obj_enemy_320_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { persons::Draw320(self); }
void obj_npc_327_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { persons::Create327(self); }
void obj_npc_327_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { persons::Alarm327(self); }
void obj_npc_327_step(GMLObjectInstance* self, GMLObjectInstance* other) { persons::Step327(self, other); }
void obj_npc_327_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { persons::Draw327(self); }

} // namespace gml
