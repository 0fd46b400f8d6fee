/*
 * Runs small scripted props: create fills an instance's variable slots, step, mouse, alarm and
 * collision handlers change them, and draw picks sprites and hints from them. Create must
 * therefore run before the rest. Several props swap a player for a scripted character by creating
 * one instance and destroying the other, with a flag or the player's absence keeping the swap from
 * repeating. Globals link the props to the room: the level's active flag opens or shuts some of
 * them, and the alarm plates share one sound flag.
 */
#include "game/objects/world/SceneObjects.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/world/SharedEventBodies.h"
#include "game/scripts/enemy/EnemyPerception.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kAdditive = 1, kNormal = 0;
constexpr double kShadowAlpha = 0.5;

// The arrow hint: sprite 184 turned down, bobbing 3 px sideways.
constexpr double kArrowSway = 3, kArrowRotation = 270;
// Degrees added to the sway angle on each draw, so one full sway takes 360 / 4 = 90 draws.
constexpr int32_t kArrowBob = 4;

// 741: the variant 656 is taken when it stands beside (+4 px) with its y strictly inside (y + 74, y + 82).
constexpr double kScene741Beside = 4, kScene741Above = 74, kScene741Below = 82;
constexpr double kScene741PersonDx = 95, kScene741PersonDy = 78;
constexpr double kScene741ArrowDx = 100, kScene741ArrowDy = 77;
constexpr double kScene741StartX = 288, kScene741StartY = 400;

// 819: the player beside at +6 px; in the second mode level with it within 8 px.
constexpr double kScene819Beside = 6, kScene819Level = 8;
constexpr double kScene819PersonDx = 18;
constexpr double kScene819SavedDx = 20, kScene819RiserDx = 15;
constexpr double kScene819ArrowDx = 24;
constexpr double kScene819StartX = 590, kScene819StartY = 528;

// 602: frame 3 at rest, settling by 0.15 a step; pushes of 0.3 + random(0.1) while inside 0.3 to 5.7.
constexpr double kSwingRest = 3, kSwingSettle = 0.15, kSwingSnapBelow = 2.85;
constexpr double kSwingPush = 0.3, kSwingPushSpread = 0.1, kSwingLow = 0.3, kSwingHigh = 5.7;

// 648: 16 shards 2 px apart, 1 px below, towards 80 + random(20) at random(3).
constexpr int32_t kBurstShards = 16;
constexpr double kBurstSpacing = 2, kBurstBelow = 1, kBurstDirection = 80, kBurstSpread = 20, kBurstSpeed = 3;

constexpr int32_t kAlarmSteps = 180;
constexpr double kAlarmAnimation = 0.25;
constexpr int32_t kAlarmWeaponLow = 1, kAlarmWeaponHigh = 3;

// 749: the player within 12 px sideways whose mask meets the person's moved 8 px up.
constexpr double kTalkSideways = 12, kTalkAbove = 8;
constexpr double kTalkSeatDy = 21;
constexpr int32_t kTalkDelay = 120;
constexpr double kTalkIndicatorDy = 20, kTalkSway = 3;
// Degrees per draw: the talk indicator's bob repeats after 360 / 3 = 120 draws.
constexpr int32_t kTalkBob = 3;
constexpr double kTalkAnimation = 0.5;

constexpr double kHaloRadius = 22, kHaloFlicker = 1;

double SceneReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// draw_sprite_ext of the instance's own sprite and placement at (x, y), with its frame, in the given colour.
void SceneSprite(GMLObjectInstance* self, const GMLVarHandle& sprite, double x, double y, const GMLVarHandle& colour,
                 double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y, SceneReal(self, kSlot_image_xscale),
                    SceneReal(self, kSlot_image_yscale), SceneReal(self, kSlot_image_angle), colour.ToColour(),
                    alpha);
}

// Keeps the instance's own frame, scale, angle, tint and alpha whatever sprite is passed, so an
// overlay such as sprite 1405 lands exactly on the base sprite.
void SceneOwnSprite(GMLObjectInstance* self, const GMLVarHandle& sprite)
{
    SceneSprite(self, sprite, SceneReal(self, kSlot_x), SceneReal(self, kSlot_y), Var(self, kSlot_image_blend),
                SceneReal(self, kSlot_image_alpha));
}

// Uses the facing slot as the phase of the sway, not as a direction: the offset is 3 px times its
// cosine, so 0 gives +3, 90 gives 0 and 180 gives -3. The phase advances here, so a hint that is
// not drawn stands still, and it may grow past 360 because the cosine repeats.
void SceneArrowHint(GMLObjectInstance* self, double x, double y)
{
    GMLVarHandle& facing = Var(self, kSlot_facing);
    draw_sprite_ext(spr_184.ToSprite(), 0, x + lengthdir_x(kArrowSway, facing.ToReal()), y,
                    SceneReal(self, kSlot_image_xscale), SceneReal(self, kSlot_image_yscale), kArrowRotation,
                    Var(self, kSlot_image_blend).ToColour(), SceneReal(self, kSlot_image_alpha));
    facing += kArrowBob;
}

// Common start of 741 and 819. The facing slot is the arrow's sway phase, and world_flag_345 stays
// 0 until the player has been swapped, which is also what keeps the arrow showing.
void SceneSwapCreate(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = 0;
    Var(self, kSlot_world_flag_345) = 0;
}

// A push of 602 by the toucher's horizontal speed: right pushes the frame down, left up, each only inside the
// range.
void SwingPush(GMLObjectInstance* self, const GMLVarHandle& speed)
{
    // The limits are tested on the frame before the push. From the rest frame 3 a push to the
    // right lands between 2.6 and 2.7; from 0.5 one is still allowed and lands between 0.1 and
    // 0.2, after which only pushes to the left move the frame. A speed of 0 changes nothing.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (speed > 0 && frame > kSwingLow)
        frame -= random_real(kSwingPushSpread) + kSwingPush;
    if (speed < 0 && frame < kSwingHigh)
        frame += random_real(kSwingPushSpread) + kSwingPush;
}

// The sprites a player may cross a plate in without raising it.
bool PlateIgnoresSprite(const GMLVarHandle& sprite)
{
    for (const GMLVarHandle* quiet : {&spr_1, &spr_19, &spr_301, &spr_302, &spr_171, &spr_133, &spr_87, &spr_303,
                                      &spr_304, &spr_640, &spr_641})
        if (sprite == *quiet)
            return true;
    return false;
}

} // namespace

void obj_scene_741_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { SceneSwapCreate(self); }

void obj_scene_741_other4(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (instance_exists(obj_player_parent))
        return;
    GMLVarHandle created;
    instance_create(created, kScene741StartX, kScene741StartY, obj_player_variant_656.ToObject());
}

void obj_scene_741_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Global(kGlobal_level_active) == 1)
        return;
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    if (!place_meeting(self, self, x + kScene741Beside, y, obj_player_variant_656))
        return;
    // Being beside is not enough, the height has to fit too. With the scene at y = 200 the variant
    // must be between 274 and 282, both ends excluded. The y is read from the first variant 656,
    // so this relies on there being one.
    const GMLVarHandle variantY = FirstOf(obj_player_variant_656, kSlot_y);
    if (!(variantY > y + kScene741Above && variantY < y + kScene741Below))
        return;
    Var(self, kSlot_world_flag_345) = 1;
    // The lambda captures nothing, so it looks the scene's position up again through the first
    // obj_scene_741. The new person takes over the variant's facing before the variant is
    // destroyed. With the variant gone, place_meeting fails on later steps and the swap does not
    // repeat.
    With(obj_player_variant_656, [](GMLObjectInstance* variant) {
        GMLVarHandle& person = Var(variant, kSlot_new_instance);
        instance_create(person, (FirstOf(obj_scene_741, kSlot_x) + kScene741PersonDx).ToReal(),
                        (FirstOf(obj_scene_741, kSlot_y) + kScene741PersonDy).ToReal(), obj_npc_751.ToObject());
        person.Member(kSlot_image_angle) = Var(variant, kSlot_facing);
        instance_destroy(GMLVarHandle(variant));
    });
}

void obj_scene_741_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SceneOwnSprite(self, Var(self, kSlot_sprite_index));
    if (Var(self, kSlot_world_flag_345) == 0)
        SceneArrowHint(self, SceneReal(self, kSlot_x) + kScene741ArrowDx, SceneReal(self, kSlot_y) + kScene741ArrowDy);
}

void obj_scene_819_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SceneSwapCreate(self);
    Var(self, kSlot_world_flag_404) = 0;
}

void obj_scene_819_other4(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // Unlike 741, a dead player also counts as present here, so no living obj_player is added to a
    // room that holds an obj_player_dead.
    if (instance_exists(obj_player_parent) || instance_exists(obj_player_dead))
        return;
    GMLVarHandle created;
    instance_create(created, kScene819StartX, kScene819StartY, obj_player.ToObject());
}

void obj_scene_819_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!instance_exists(obj_player))
        return;
    if (Global(kGlobal_level_active) == 0)
        return;
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    // world_flag_404 selects the mode: 1 is the swap into obj_npc_822, any other value falls
    // through to the sprite 1411 case below. This branch returns on every path, so the two modes
    // never both act in one step.
    if (Var(self, kSlot_world_flag_404) == 1) {
        if (Var(self, kSlot_world_flag_345) != 0 || !place_meeting(self, self, x + kScene819Beside, y, obj_player))
            return;
        const GMLVarHandle playerY = FirstOf(obj_player, kSlot_y);
        if (!(playerY > y - kScene819Level && playerY < y + kScene819Level))
            return;
        // Set before the swap, it shuts this branch for good and hides the arrow, even if another
        // obj_player appears beside the scene later.
        Var(self, kSlot_world_flag_345) = 1;
        With(obj_player, [](GMLObjectInstance* player) {
            GMLVarHandle& person = Var(player, kSlot_new_instance);
            instance_create(person, (FirstOf(obj_scene_819, kSlot_x) + kScene819PersonDx).ToReal(),
                            FirstOf(obj_scene_819, kSlot_y).ToReal(), obj_npc_822.ToObject());
            person.Member(kSlot_image_angle) = Var(player, kSlot_facing);
            instance_destroy(GMLVarHandle(player));
        });
        return;
    }
    if (!place_meeting(self, self, x + kScene819Beside, y, obj_player) ||
        FirstOf(obj_player_parent, kSlot_sprite_index) != spr_1411)
        return;
    // The test above needs an obj_player, but this removes every kind of player, so the riser is
    // left without a second player next to it. On later steps the missing obj_player ends the
    // handler at its first check, which keeps a second riser from being made.
    With(obj_player_parent, [](GMLObjectInstance* player) { instance_destroy(GMLVarHandle(player)); });
    Global(kGlobal_saved_x) = x + kScene819SavedDx;
    Global(kGlobal_saved_y) = y;
    GMLVarHandle riser;
    instance_create(riser, x + kScene819RiserDx, y, obj_npc_821.ToObject());
}

void obj_scene_819_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    SceneOwnSprite(self, Var(self, kSlot_sprite_index));
    if (Var(self, kSlot_world_flag_404) == 0)
        SceneOwnSprite(self, spr_1405);
    // The hint follows the same conditions as the step: an obj_player exists, the level is active
    // and no swap has happened. It is further limited to sprites 1411 and 134, so it disappears
    // while the player shows something else.
    if (!instance_exists(obj_player) || Global(kGlobal_level_active) == 0 || Var(self, kSlot_world_flag_345) != 0)
        return;
    const GMLVarHandle sprite = FirstOf(obj_player_parent, kSlot_sprite_index);
    if (sprite == spr_1411 || sprite == spr_134)
        SceneArrowHint(self, SceneReal(self, kSlot_x) + kScene819ArrowDx, SceneReal(self, kSlot_y));
}

void obj_scene_602_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Speed 0 stops the animation from advancing by itself; the frame is then a position that only
    // the pushes and the settling move.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_image_index) = int32_t(kSwingRest);
}

void obj_scene_602_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    // No settling while a player or an enemy touches the piece, otherwise the 0.15 a step would
    // work against their pushes.
    if (place_meeting(self, self, x, y, obj_player_parent) || place_meeting(self, self, x, y, obj_enemy_parent))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Settles from either side and snaps once the frame is between 2.85 and 3, since steps of 0.15
    // would seldom hit 3 exactly. From 3.4 it goes 3.25, 3.1, 2.95 and then 3; from 2.6 it goes
    // 2.75, 2.9 and then 3.
    if (frame < kSwingSnapBelow)
        frame += kSwingSettle;
    else if (frame > kSwingRest)
        frame -= kSwingSettle;
    else
        frame = int32_t(kSwingRest);
}

void obj_scene_602_collision_obj_player_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // This player variant's sideways speed is taken from velocity_x, whereas the enemies'
    // collision below reads the built-in hspeed.
    SwingPush(self, Var(other, kSlot_velocity_x));
}

void obj_scene_602_collision_obj_enemy_parent(GMLObjectInstance* self, GMLObjectInstance* other)
{
    SwingPush(self, Var(other, kSlot_hspeed));
}

void obj_scene_648_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Marks the grid the global holds now: a 648 placed in the room is created before the room start that builds
    // the room's grid (kept).
    mp_grid_add_instances(Global(kGlobal_motion_grid).ToMotionGrid(), GMLVarHandle(self), 0);
    GMLVarHandle& count = Var(self, kSlot_loop_index);
    count = 0;
    GMLVarHandle& shard = Var(self, kSlot_new_instance);
    // The count slot runs along with i and gives the offset: the first shard appears at x, the
    // last at x + 15 * 2 = x + 30. The shard slot is overwritten on each pass, so direction and
    // speed must be set before the next one is created.
    for (int32_t i = 0; i < kBurstShards; ++i) {
        instance_create(shard, (Var(self, kSlot_x) + count * kBurstSpacing).ToReal(),
                        SceneReal(self, kSlot_y) + kBurstBelow, obj_glass_shard.ToObject());
        shard.Member(kSlot_direction) = kBurstDirection + random_real(kBurstSpread);
        shard.Member(kSlot_speed) = random_real(kBurstSpeed);
        count += 1;
    }
}

void obj_scene_257_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_mode) = 0;
    Var(self, kSlot_wait_timer) = 0;
    Global(kGlobal_alarm_sound_playing) = 0;
}

void obj_scene_257_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& timer = Var(self, kSlot_wait_timer);
    // The countdown runs before the touch test. A player who keeps setting the plate off brings
    // the timer from 180 to 179 and back to 180 each step, so it reaches 0 only on the 180th step
    // after the last such touch.
    if (timer > 0) {
        timer -= 1;
        if (timer == 0) {
            Var(self, kSlot_mode) = 0;
            // global.execution_mode serves as the scratch flag "some plate is still alarmed" (kept).
            Global(kGlobal_execution_mode) = 0;
            // This plate's mode is already 0 here, so the search finds only other alarmed plates.
            // The shared sound stops when the last of them runs out, not when the first does.
            With(obj_scene_257, [](GMLObjectInstance* plate) {
                if (Var(plate, kSlot_mode) == 1)
                    Global(kGlobal_execution_mode) = 1;
            });
            if (!Global(kGlobal_execution_mode).ToBool()) {
                sound_stop(snd_51.ToSound());
                Global(kGlobal_alarm_sound_playing) = 0;
            }
        }
    }
    if (!place_meeting(self, self, SceneReal(self, kSlot_x), SceneReal(self, kSlot_y), obj_player_parent))
        return;
    const GMLVarHandle sprite = FirstOf(obj_player_parent, kSlot_sprite_index);
    // The quiet cases return before the timer is refreshed: they do not start an alarm, but they
    // do not cancel a running one either, which goes on counting down.
    if (PlateIgnoresSprite(sprite)) {
        Var(self, kSlot_active) = 1;
        return;
    }
    // Sprite 162 is quiet only with a weapon override of 1, 2 or 3; with any other value it sets
    // the plate off.
    if (sprite == spr_162) {
        const GMLVarHandle weapon = FirstOf(obj_player_parent, kSlot_weapon_index_override);
        if (weapon >= kAlarmWeaponLow && weapon <= kAlarmWeaponHigh) {
            Var(self, kSlot_active) = 1;
            return;
        }
    }
    // Only the change from 0 to 1 alerts the enemies, so standing on the plate does so once per
    // alarm and not on every step. A second plate alerts them again, but leaves the sound that is
    // already playing alone.
    if (Var(self, kSlot_mode) == 0) {
        if (Global(kGlobal_alarm_sound_playing) == 0) {
            sound_play(snd_51.ToSound());
            Global(kGlobal_alarm_sound_playing) = 1;
        }
        Var(self, kSlot_mode) = 1;
        scr_alert_enemies_to_noise(self, other);
    }
    timer = kAlarmSteps;
}

void obj_scene_257_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Sprite and animation speed are derived from the mode on each draw, so the step only has to
    // change the mode. They must be set before the shared body draws the instance.
    if (Var(self, kSlot_mode) == 1) {
        Var(self, kSlot_sprite_index) = spr_481;
        Var(self, kSlot_image_speed) = kAlarmAnimation;
    } else {
        Var(self, kSlot_sprite_index) = spr_480;
        Var(self, kSlot_image_speed) = 0;
    }
    shared_draw_with_shadow(self, other);
}

void obj_interactive_749_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = kTalkAnimation;
    Var(self, kSlot_show_talk_indicator) = 1;
    Var(self, kSlot_facing) = 0;
    Var(self, kSlot_in_sight) = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_interactive_749_other4(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Clearing the indicator does more than hide it: the mouse handler returns at once when it is
    // 0, so nobody can be talked to in an active level.
    if (Global(kGlobal_level_active) == 1)
        Var(self, kSlot_show_talk_indicator) = 0;
}

// Mouse event 50 is GameMaker's global left button, which fires wherever the pointer is and on
// every step the button is held. The position test picks the person, and clearing the indicator
// stops a held button from starting the talk again.
void obj_interactive_749_mouse50(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Var(self, kSlot_show_talk_indicator) == 0 || !instance_exists(obj_player_parent))
        return;
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    const GMLVarHandle playerX = FirstOf(obj_player_parent, kSlot_x);
    if (!(playerX > x - kTalkSideways && playerX < x + kTalkSideways) ||
        !place_meeting(self, self, x, y - kTalkAbove, obj_player_parent))
        return;
    With(obj_player_parent, [](GMLObjectInstance* player) { instance_destroy(GMLVarHandle(player)); });
    GMLVarHandle seated;
    instance_create(seated, x, y - kTalkSeatDy, obj_npc_698.ToObject());
    // The start is put off through alarm 0, which opens the dialogue 120 steps after the player
    // sat down.
    Var(self, kSlot_alarm).Index(0) = kTalkDelay;
    Var(self, kSlot_show_talk_indicator) = 0;
}

void obj_interactive_749_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Reduces the scene flag to 0 or 1 and uses it as an offset: dialogue 2 when scene_flag_632 is
    // 1, otherwise dialogue 1.
    Global(kGlobal_world_flag_636) = Global(kGlobal_scene_flag_632) == 1 ? 1 : 0;
    scr_start_dialogue(self, other, GMLVarHandle(1) + Global(kGlobal_world_flag_636));
    // Marks the dialogue as started. Without it the step would see no dialogue box during the 120
    // steps of waiting and turn the seated player back too early.
    Var(self, kSlot_in_sight) = 1;
}

void obj_interactive_749_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_use_interactive_749(self, other);
    // Passes only after the dialogue has started and its box is gone. The swap below removes
    // obj_npc_698, so although in_sight stays 1 the last test blocks a repeat.
    if (Var(self, kSlot_in_sight) == 0 || instance_exists(obj_dialogue_box) || !instance_exists(obj_npc_698))
        return;
    With(obj_npc_698, [](GMLObjectInstance* person) {
        GMLVarHandle player;
        instance_create(player, SceneReal(person, kSlot_x), SceneReal(person, kSlot_y),
                        obj_player_variant_656.ToObject());
        instance_destroy(GMLVarHandle(person));
    });
}

void obj_interactive_749_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The parent's draw, whichever the object data names.
    event_inherited(self, other, eGMLEvent_Draw, 0);
    if (Var(self, kSlot_show_talk_indicator) != 1)
        return;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), Var(self, kSlot_x),
                             GMLVarHandle(SceneReal(self, kSlot_y) - kTalkIndicatorDy +
                                          lengthdir_x(kTalkSway, facing.ToReal())),
                             GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(0), c_white, GMLVarHandle(1),
                             GMLVarHandle());
    facing += kTalkBob;
}

void obj_npc_66_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = kTalkAnimation;
    Var(self, kSlot_show_talk_indicator) = 1;
    // In these rooms the person starts without the halo, and the draw then holds it still on frame
    // 0.
    if (room == rm_110 || room == rm_112 || room == rm_113 || room == rm_149)
        Var(self, kSlot_show_talk_indicator) = 0;
}

void obj_npc_66_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double x = SceneReal(self, kSlot_x), y = SceneReal(self, kSlot_y);
    if (Var(self, kSlot_show_talk_indicator) == 1) {
        draw_set_blend_mode(kAdditive);
        Var(self, kSlot_image_speed) = kTalkAnimation;
        // The radius is drawn anew each time, between 22 and 23, which makes the halo flicker.
        // Under additive blending the black rim adds nothing, so the glow fades out towards its
        // edge. The normal mode has to be restored before the sprites, or they would be added to
        // the background too.
        draw_circle_color(x, y, kHaloRadius + random_real(kHaloFlicker), c_dkgray.ToColour(), c_black.ToColour());
        draw_set_blend_mode(kNormal);
    } else {
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_image_index) = 0;
    }
    Var(self, kSlot_sprite_index) = instance_exists(obj_dialogue_box) ? spr_182 : spr_180;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // The shadow goes first, 1 px right and down, so that the person covers it.
    SceneSprite(self, sprite, x + 1, y + 1, c_black, kShadowAlpha);
    SceneSprite(self, sprite, x, y, Var(self, kSlot_image_blend), SceneReal(self, kSlot_image_alpha));
}

} // namespace gml
