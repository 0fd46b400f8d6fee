/*
 * Steps and draws a figure that turns to the player character, offers it a screen, and either dies
 * to a strike or kills by touch. Which of these last two applies depends on something the figures
 * share: whether an obj_effect_752 exists. A death creates one, and from then on the step checks
 * the distance instead of testing for a strike. The strike test works through two globals,
 * attacker and execution_mode, which the step sets anew for its own figure before it looks at the
 * players.
 */
#include "game/objects/set_pieces/Scene748.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/BloodSpray.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace scene_748 {

constexpr double kFacingStart = 90;
constexpr double kDuckedLevel = 0.35;
constexpr double kDuckStep = 0.01;
constexpr double kOfferReach = 60;
constexpr double kOfferLookX = 324, kOfferLookY = 128;
constexpr double kTurnReach = 120;
constexpr double kTurnStep = 6;
constexpr double kKillReach = 22;
constexpr double kStrikeReach = 12;
constexpr double kRemainsSpeed = 2;
constexpr double kAlarmFrameStep = 0.1, kAlarmFrameLast = 18;
constexpr double kShadowAlpha = 0.5;

double Of(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

void DestroyAll(const GMLObjectConstant& object)
{
    With(object, [](GMLObjectInstance* instance) { instance_destroy(GMLVarHandle(instance)); });
}

// The offer while the indicator is on: the music ducked (never brought back here), and within 60 px of the
// character the list screen, every 656 turned toward (324, 128) with its flags and indicator cleared.
void Offer748(GMLObjectInstance* self, double cx, double cy)
{
    // The level lives in the figure's own slot and starts at 1, so at 0.01 a step it takes about
    // 65 steps to come down to 0.35. After that the held level is still set as the volume in each
    // step of the offer.
    GMLVarHandle& level = Var(self, kSlot_setpiece_value_177);
    if (level > kDuckedLevel)
        level -= kDuckStep;
    music_set_volume(level.ToReal());
    const double x = Of(self, kSlot_x), y = Of(self, kSlot_y);
    if (!(point_distance(x, y, cx, cy) < kOfferReach))
        return;
    GMLVarHandle screen;
    instance_create(screen, x, y,
                    (Global(kGlobal_world_flag_636) == 1 ? obj_talk_screen : obj_reply_choice_screen).ToObject());
    With(obj_player_variant_656, [](GMLObjectInstance* player) {
        Var(player, kSlot_player_flag_99) = 0;
        Var(player, kSlot_show_talk_indicator) = 0;
        Var(player, kSlot_player_flag_290) = 0;
        Var(player, kSlot_facing) = point_direction(Of(player, kSlot_x), Of(player, kSlot_y), kOfferLookX, kOfferLookY);
    });
    // The step calls this function only while the indicator is 1, so clearing it ends the offer
    // after one screen.
    Var(self, kSlot_show_talk_indicator) = 0;
}

// A player-family instance showing the attack sprite whose body, 12 px ahead along its facing, meets the figure.
bool Struck748()
{
    bool struck = false;
    With(obj_player_parent, [&struck](GMLObjectInstance* player) {
        if (!(Var(player, kSlot_sprite_index) == spr_375))
            return;
        const double facing = Of(player, kSlot_facing);
        // The test is made against the attacker global, so the caller must have put the figure's
        // id there first. Facing 0 tests the player at x + 12, facing 90 at y - 12, since y grows
        // downward.
        if (place_meeting(GMLVarHandle(player), GMLVarHandle(player), Of(player, kSlot_x) + lengthdir_x(kStrikeReach, facing),
                          Of(player, kSlot_y) + lengthdir_y(kStrikeReach, facing), Global(kGlobal_attacker)))
            struck = true;
    });
    return struck;
}

void Dies748(GMLObjectInstance* self, double ax, double ay)
{
    const double x = Of(self, kSlot_x), y = Of(self, kSlot_y);
    GMLVarHandle& death = Var(self, kSlot_death_direction);
    // The angle runs from the player to the figure, so the remains fly away from the player: with
    // the player at (100, 100) and the figure at (120, 100) it is 0, to the right.
    death = point_direction(ax, ay, x, y);
    SprayBlood(self, x, y, death.ToReal(), kMeleeKillBlood);
    GMLVarHandle& remains = Var(self, kSlot_new_instance);
    // This effect also switches the scene over: while it exists, the figures' steps skip the
    // strike test and run the alarm.
    instance_create(remains, x, y, obj_effect_752.ToObject());
    remains.Member(kSlot_direction) = point_direction(ax, ay, x, y);
    remains.Member(kSlot_speed) = kRemainsSpeed;
    GMLVarHandle& piece = Var(self, kSlot_spawned_instance);
    // The y offset takes its random number before the x offset; swapping the two lines would hand
    // each the other's number. Both stay within 3 px of the figure.
    const double pieceY = y - 3 + random_real(6);
    const double pieceX = x - 3 + random_real(6);
    instance_create(piece, pieceX, pieceY, obj_gore_591.ToObject());
    piece.Member(kSlot_sprite_index) = spr_1242;
    piece.Member(kSlot_direction) = random_real(360);
    piece.Member(kSlot_speed) = 2 + random_real(1);
    sound_play(choose(snd_7, snd_8).ToSound());
    remains.Member(kSlot_image_angle) = remains.Member(kSlot_direction);
    sound_play(snd_12.ToSound());
    sound_play(snd_6.ToSound());
    instance_destroy(GMLVarHandle(self));
}

} // namespace scene_748

void obj_scene_748_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // With the automatic animation off, image_index moves only where the alarm in the step moves
    // it.
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_direction) = scene_748::kFacingStart;
    Var(self, kSlot_setpiece_value_177) = 1;
}

void obj_scene_748_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scene_748::DestroyAll(obj_overlay_23);
    // Reading 589's place reads its first instance, a 656 included; (0, 0) without one.
    const double cx = FirstOf(obj_player_variant_589, kSlot_x).ToReal();
    const double cy = FirstOf(obj_player_variant_589, kSlot_y).ToReal();
    if (Var(self, kSlot_show_talk_indicator) == 1)
        scene_748::Offer748(self, cx, cy);
    // Without a character cx and cy are no real place, so the turn, the strike, the touch and the
    // alarm are all skipped.
    if (!instance_exists(obj_player_variant_589))
        return;
    const double x = scene_748::Of(self, kSlot_x), y = scene_748::Of(self, kSlot_y);
    if (point_distance(x, y, cx, cy) < scene_748::kTurnReach)
        Var(self, kSlot_direction) = scr_turn_toward_angle(self, other, Var(self, kSlot_direction),
                                                           GMLVarHandle(point_direction(x, y, cx, cy)),
                                                           GMLVarHandle(scene_748::kTurnStep));
    // Cleared in each figure's step, so that a strike on one figure does not count for the next.
    // Struck748 relies on the id stored on the following line.
    Global(kGlobal_execution_mode) = 0;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    const double ax = FirstOf(obj_player_parent, kSlot_x).ToReal(), ay = FirstOf(obj_player_parent, kSlot_y).ToReal();
    if (instance_exists(obj_effect_752)) {
        if (point_distance(x, y, cx, cy) < scene_748::kKillReach) {
            GMLVarHandle effect;
            // One effect takes the place of both, halfway between them: x 100 and x 120 give 110.
            instance_create(effect, (x + cx) * 0.5, (y + cy) * 0.5, obj_effect_769.ToObject());
            effect.Member(kSlot_image_angle) = point_direction(ax, ay, x, y);
            scene_748::DestroyAll(obj_player_variant_589);
            instance_destroy(GMLVarHandle(self));
        }
    } else {
        if (scene_748::Struck748())
            Global(kGlobal_execution_mode) = 1;
        if (Global(kGlobal_execution_mode) == 1)
            scene_748::Dies748(self, ax, ay);
    }
    // The alarm runs also in the step of a death or a kill (the destroy is deferred).
    if (instance_exists(obj_effect_752)) {
        GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        // This branch is taken once, as the sprite is no longer 1232 afterwards. The frame then
        // climbs from 0 by 0.1 a step and stops at about 18 after some 180 steps.
        if (sprite == spr_1232) {
            frame = 0;
            sprite = spr_1243;
        }
        if (frame < scene_748::kAlarmFrameLast)
            frame += scene_748::kAlarmFrameStep;
    }
}

void obj_scene_748_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    GMLSpriteRef* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = int32_t(scene_748::Of(self, kSlot_image_index));
    const double x = scene_748::Of(self, kSlot_x), y = scene_748::Of(self, kSlot_y),
                 turn = scene_748::Of(self, kSlot_wander_direction);
    const double xscale = scene_748::Of(self, kSlot_image_xscale), yscale = scene_748::Of(self, kSlot_image_yscale);
    // The shadow has to be drawn first, or it would darken the figure instead of lying under it.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, turn, c_black.ToColour(), scene_748::kShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, turn, Var(self, kSlot_image_blend).ToColour(),
                    scene_748::Of(self, kSlot_image_alpha));
}

} // namespace gml
