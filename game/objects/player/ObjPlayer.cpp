/*
 * Sets up, draws and removes the player character and shifts its position when a room ends.
 * PlayerCreate and PlayerDraw hold the shared behaviour and take a rule set that switches parts of
 * it on or off, and the obj_player events pass the constants below. State travels between the
 * events in instance slots: create gives them start values, and draw reads them back. Drawing is
 * not passive, since it also turns the body toward the aim point and runs two timers down, so a
 * skipped draw holds those back too.
 */
#include "game/objects/player/ObjPlayer.h"

#include "game/objects/player/PlayerBulletHit.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/scripts/interface/LevelScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

constexpr double kShadowAlpha = 0.5;

// The start values of step 4, assigned in this order.
const PlayerStartValue kStartValues[] = {
    {kSlot_image_speed, 0},      {kSlot_player_flag_309, 0}, {kSlot_facing, 0},          {kSlot_room_amount_137, 0},
    {kSlot_room_amount_138, 0},  {kSlot_option_texts, 0},    {kSlot_target_distance, 0}, {kSlot_velocity_x, 0},
    {kSlot_velocity_y, 0},       {kSlot_max_speed, 0},       {kSlot_delay_timer, 20},    {kSlot_attack_cooldown, 0},
    {kSlot_start_angle, 0},      {kSlot_player_flag_99, 0},  {kSlot_player_flag_84, 1},  {kSlot_ammo, 0},
};

// One pass of a sprite: the shadow one pixel right of and below the normal pass, black at half alpha.
void DrawPass(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y, double yscale,
              double angle, bool shadow)
{
    // Legs, body and overlays share the instance's xscale, while the caller picks the yscale. The
    // shadow ignores image_blend and image_alpha, so it stays at half alpha even when the instance
    // itself is tinted or faded.
    const double xscale = Var(self, kSlot_image_xscale).ToReal();
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        Var(self, kSlot_image_alpha).ToReal());
}

// A change in these sets touches obj_player alone, while a change inside PlayerCreate or
// PlayerDraw reaches each object that passes rules to them.
const PlayerCreateRules kObjPlayerCreate{
    .inputLatches = true, .maskHitAllowance = true, .lockTargetAlways = false, .startFacing = true};
const PlayerDrawRules kObjPlayerDraw{.walkLegs = &spr_75, .padFacing = true, .mask = true};
const PlayerBulletDeathRules kObjPlayerBulletDeath{
    .deadSpriteMany = &spr_49, .deadSpriteOne = &spr_124, .gore = &obj_gore_211, .goreOnlyForSprite = nullptr};

} // namespace

void obj_player_create(GMLObjectInstance* self, GMLObjectInstance* other) { PlayerCreate(self, other, kObjPlayerCreate); }

void obj_player_draw(GMLObjectInstance* self, GMLObjectInstance* other) { PlayerDraw(self, other, kObjPlayerDraw); }

// The order matters: room 131 sets the mask globals before they are read, the start values go in
// before the steps that refine them, and the wall test comes before the start facing.
void PlayerCreate(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerCreateRules& rules)
{
    if (rules.inputLatches && Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    // These writes have to come before the mask tests below. In room 131 the player thus gets
    // worn_mask 3 and has_mask 1, and as 3 is neither 9 nor 21 the hit timer keeps its random
    // value.
    if (room == rm_131) {
        Global(kGlobal_mask_number) = 3;
        Global(kGlobal_mask_chosen) = 1;
        Global(kGlobal_level_active) = 1;
    }
    Global(kGlobal_alt_corpse_next) = 0;
    // Most of these are zero, but player_flag_84 has to start at 1: PlayerDraw multiplies the
    // body's yscale by it, and 0 would flatten the body to nothing.
    AssignStartValues(self, kStartValues);

    GMLVarHandle& hitTimer = Var(self, kSlot_hit_timer);
    // Rounding a random number between 0 and 1 gives either 0 or 1. With a chosen mask 9 or 21 the
    // result is replaced by a fixed 1 or 2.
    hitTimer = round(random_real(1));
    if (rules.maskHitAllowance && Global(kGlobal_mask_chosen) == 1) {
        if (Global(kGlobal_mask_number) == 9)
            hitTimer = 1;
        if (Global(kGlobal_mask_number) == 21)
            hitTimer = 2;
    }
    Var(self, kSlot_player_timer_242) = 0;

    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    if (Global(kGlobal_debug_player) == 1) {
        // The rest of the create still runs on the destroyed instance, whose body stays until the flush.
        GMLVarHandle debug;
        instance_create(debug, x.ToReal(), y.ToReal(), obj_player_debug.ToObject());
        instance_destroy(self);
    }
    scr_set_walk_frame_offsets(self, other);
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));

    // The copy records the sprite whose mask offsets were just set. When the overlays rule is on,
    // PlayerDraw compares the two and sets the offsets again after a sprite change.
    Var(self, kSlot_sprite_copy) = Var(self, kSlot_sprite_index);
    Var(self, kSlot_weapon_index_override) = 0;
    Var(self, kSlot_setpiece_sprite_149) = -1;
    Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
    // PlayerDraw tests this slot and not the global, so a later change of mask_chosen does not by
    // itself show or hide the mask on this instance.
    Var(self, kSlot_has_mask) = Global(kGlobal_mask_chosen);
    // The right mouse button counts its held steps in this slot, so a new player starts a fresh
    // hold.
    Var(self, kSlot_weapon_flag) = 0;
    Var(self, kSlot_player_flag_233) = 0;
    // Only a never-assigned lock target gets -1234; any value once assigned (the start value -1 too) stays.
    if (rules.lockTargetAlways || !variable_global_exists(kGlobal_lock_target))
        Global(kGlobal_lock_target) = -1234;
    if (!variable_local_exists(self, other, kSlot_clear_notice_shown))
        Var(self, kSlot_clear_notice_shown) = 0;
    // x and y refer to the instance's own slots, so these assignments move the player. Both
    // coordinates are replaced together, even if only one of them caused the overlap.
    if (!place_free(self, other, x.ToReal(), y.ToReal())) {
        x = Global(kGlobal_saved_x);
        y = Global(kGlobal_saved_y);
    }
    if (rules.startFacing)
        scr_set_start_facing(self, other);
}

void PlayerDraw(GMLObjectInstance* self, GMLObjectInstance* other, const PlayerDrawRules& rules)
{
    // Returning here skips more than the picture: facing, the sprite copy and both timers keep
    // their values while the instance is persistent.
    if (Var(self, kSlot_persistent) == 1)
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (rules.overlays) {
        GMLVarHandle& spriteCopy = Var(self, kSlot_sprite_copy);
        // After a sprite change, one draw only refreshes the offsets and the copy; active becomes
        // 1 on the next draw that finds the sprite unchanged.
        if (sprite == spriteCopy) {
            Var(self, kSlot_active) = 1;
        } else {
            scr_set_mask_offsets(self, other, sprite);
            spriteCopy = sprite;
        }
    }
    GMLVarHandle& legs = Var(self, kSlot_player_sprite_166);
    // Each pointer is dereferenced only on its own branch, so a rule set for an object that can
    // reach a max_speed of 2.25 needs slowLegs to point at a sprite.
    legs = Var(self, kSlot_max_speed) == 2.25 ? *rules.slowLegs : *rules.walkLegs;

    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    PlayerGlow(self);

    const double yscale = Var(self, kSlot_image_yscale).ToReal();
    // A player_flag_84 of -1 mirrors the body. The legs take the plain yscale, and their own frame
    // and angle, so they can point another way than the body.
    const double mirroredYscale = (Var(self, kSlot_image_yscale) * Var(self, kSlot_player_flag_84)).ToReal();
    const int32_t legsFrame = Var(self, kSlot_player_flag_99).ToInt();
    const double legsAngle = Var(self, kSlot_start_angle).ToReal();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    GMLVarHandle& facing = Var(self, kSlot_facing);
    DrawPass(self, legs, legsFrame, x, y, yscale, legsAngle, true);
    // The body's shadow takes the facing of the last frame: it lags a turn by one frame.
    DrawPass(self, sprite, frame, x, y, mirroredYscale, facing.ToReal(), true);
    DrawPass(self, legs, legsFrame, x, y, yscale, legsAngle, false);

    // With aimWhenFlag290 set and the flag not 1, facing keeps its last value. Otherwise the aim
    // point is used, with its x in hud_value_b and its y in hud_value_a.
    if (!rules.aimWhenFlag290 || Var(self, kSlot_player_flag_290) == 1) {
        if (rules.padFacing && Global(kGlobal_gamepad_mode) == 1)
            facing = scr_pad_aim_direction(self, other);
        else
            facing = point_direction(x, y, Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal());
    }
    // This comes after the aim so that it wins: with spr_365 the body looks at a point 20 right of
    // and 12 below obj_scene_133, wherever the player aims.
    if (rules.overlays && sprite == spr_365)
        facing = point_direction(x, y, (FirstOf(obj_scene_133, kSlot_x) + 20).ToReal(),
                                 (FirstOf(obj_scene_133, kSlot_y) + 12).ToReal());
    DrawPass(self, sprite, frame, x, y, mirroredYscale, facing.ToReal(), false);

    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    // The cooldown drops by 3 per draw but stops above zero: 10 goes to 7, 4 and then stays at 1.
    // PlayerGlow ran earlier, so it showed the value before this drop.
    if (cooldown > 3)
        cooldown -= 3;

    if (rules.overlays && sprite == spr_162) {
        // The body is already drawn with the old factor, so this reset shows on the body from the
        // next draw on.
        Var(self, kSlot_player_flag_84) = 1;
        const double imageIndex = Var(self, kSlot_image_index).ToReal();
        const double along = Var(self, kSlot_walk_frame_offsets).Index(floor(imageIndex)).ToReal();
        const double angle = facing.ToReal();
        // The weapon sits along pixels ahead of the player and 7 to the right of the facing. At
        // angle 0 that is x + along and y + 7, as y grows downward.
        const double qx = x + lengthdir_x(along, angle) + lengthdir_x(7, angle - 90);
        const double qy = y + lengthdir_y(along, angle) + lengthdir_y(7, angle - 90);
        // The swing is 20 times a cosine with a period of eight frames: +20 degrees at frame 0, 0
        // at frame 2, -20 at frame 4 and 0 again at frame 6.
        const double swing = angle + lengthdir_x(20, 360 * (imageIndex * (1.0 / 8)));
        const int32_t weaponFrame = Var(self, kSlot_weapon_index_override).ToInt();
        DrawPass(self, spr_163, weaponFrame, qx, qy, yscale, swing, true);
        DrawPass(self, spr_163, weaponFrame, qx, qy, yscale, swing, false);
    }
    if (rules.overlays && sprite == spr_269)
        DrawPass(self, Var(self, kSlot_setpiece_sprite_149), frame, x, y,
                 (Var(self, kSlot_image_yscale) * Var(self, kSlot_player_flag_84)).ToReal(), facing.ToReal(), false);
    if (rules.mask && Var(self, kSlot_has_mask) == 1)
        scr_draw_mask(self, other, GMLVarHandle(0));
}

// Additive blending lets the circle brighten what lies under it and fade out toward its black
// edge. A cooldown of 10 gives a grey of 50 and a radius between 58 and 64, and the random part
// makes it flicker. The blend mode must go back to 0, or the sprites drawn next would be added as
// well.
void PlayerGlow(GMLObjectInstance* self)
{
    const GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    draw_set_blend_mode(1);
    const double radius = 48 + random_real(6) + cooldown.ToReal();
    const GMLColour centre = make_color_hsv(0, 0, (30 + cooldown * 2).ToInt());
    draw_circle_color(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), radius, &centre, c_black.ToColour());
    draw_set_blend_mode(0);
}

void obj_player_keypress_shift(GMLObjectInstance* self, GMLObjectInstance* other)
{
    event_perform(self, other, eGMLEvent_KeyPress, 17);
}

void obj_player_keypress_space(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_player_execute_downed_enemy(self, other);
}

void obj_player_keypress_c(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_keypress_p(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_room_start(GMLObjectInstance* self, GMLObjectInstance*) { PlayerRoomStart(self); }

void obj_player_room_end(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (!(Var(self, kSlot_persistent) == 1 && Var(self, kSlot_option_texts) == 1))
        return;
    // Clearing the flag makes the shift happen once for each time it is set. The position and the
    // pair in values 205 and 206 move by the same amounts, so the distance between them is kept.
    Var(self, kSlot_option_texts) = 0;
    const GMLVarHandle& shiftX = Var(self, kSlot_room_amount_137);
    const GMLVarHandle& shiftY = Var(self, kSlot_room_amount_138);
    Var(self, kSlot_x) += shiftX;
    Var(self, kSlot_y) += shiftY;
    Var(self, kSlot_player_value_205) += shiftX;
    Var(self, kSlot_player_value_206) += shiftY;
}

void obj_player_collision_obj_enemy_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    PlayerBulletCollision(self, other, kObjPlayerBulletDeath);
}

void obj_player_alarm2(GMLObjectInstance* self, GMLObjectInstance*)
{
    // While the player touches the marker it stays as it is, and this event does not set the alarm
    // again.
    if (place_meeting(self, self, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_level_progress))
        return;
    GMLVarHandle& scene = Var(self, kSlot_new_instance);
    instance_create(scene, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_scene_341.ToObject());
    if (GMLObjectInstance* instance = scene.ToInstance())
        Var(instance, kSlot_image_angle) = Var(self, kSlot_facing);
    instance_destroy(self);
}

} // namespace gml
