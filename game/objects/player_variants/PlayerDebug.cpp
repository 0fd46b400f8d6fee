/*
 * Runs a test character that never moves itself: its events set its variables, centre the view on
 * it at room start, answer test keys and draw it. Create has to run first, since drawing reads the
 * facing, scale factor, frame numbers and timers set there. The draw event holds the per-frame
 * work, painting the figure and its aim markers and also counting the timers down, because the
 * step is empty. The key handlers leave the character's own variables alone.
 */
#include "game/objects/player_variants/PlayerDebug.h"

#include <cstdint>

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kDebugShadowAlpha = 0.5;
constexpr double kDebugMarkerAlpha = 0.5;
constexpr double kDebugNearMarker = 32;
constexpr double kDebugFarMarker = 64;
constexpr double kDebugWeaponSide = 8; // the weapon sits this far to the right-hand side of the facing

// The create's start values, in their order.
const PlayerStartValue kDebugStartValues[] = {
    {kSlot_image_speed, 0},  {kSlot_facing, 0},          {kSlot_delay_timer, 0},   {kSlot_attack_cooldown, 0},
    {kSlot_start_angle, 0},  {kSlot_player_flag_99, 0},  {kSlot_player_flag_84, 1}, {kSlot_ammo, 0},
    {kSlot_hit_timer, 1},    {kSlot_weapon_index_override, 0},
};

double RealDebug(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// One pass of a sprite at (x, y): the shadow one pixel right of and below, black at half alpha, or the sprite.
void DrawPassDebug(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y,
                   double yscale, double angle, bool shadow)
{
    const double xscale = RealDebug(self, kSlot_image_xscale);
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kDebugShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        RealDebug(self, kSlot_image_alpha));
}

// Sprite 162 carries the weapon: its frame's offset against the facing (a sub-image past the table reads 0) and
// 8 px to the side. The shadow and the weapon swing by different rules, as the game has them.
void DrawWeaponDebug(GMLObjectInstance* self)
{
    // Takes effect from the next draw: the body was already drawn with the old value, so a -1
    // mirrors it for this frame and is then gone.
    Var(self, kSlot_player_flag_84) = 1;
    const double x = RealDebug(self, kSlot_x), y = RealDebug(self, kSlot_y);
    const double imageIndex = RealDebug(self, kSlot_image_index);
    const double facing = RealDebug(self, kSlot_facing);
    const double behind = Var(self, kSlot_walk_frame_offsets).ReadIndex(floor(imageIndex)).ToReal();
    // At facing 0 with an offset of 5 this gives (x - 5, y + 8), y growing downwards: a positive
    // offset pulls the weapon back.
    const double wx = x + lengthdir_x(behind, facing - 180) + lengthdir_x(kDebugWeaponSide, facing - 90);
    const double wy = y + lengthdir_y(behind, facing - 180) + lengthdir_y(kDebugWeaponSide, facing - 90);
    const int32_t weaponFrame = Var(self, kSlot_weapon_index_override).ToInt();
    const double yscale = RealDebug(self, kSlot_image_yscale);
    // The shadow turns evenly, 5 degrees a sub-image, and meets the facing at 3: index 0 gives
    // -15, index 7 gives +20.
    DrawPassDebug(self, spr_163, weaponFrame, wx, wy, yscale, facing + (imageIndex - 3) * 5, true);
    // The weapon follows 20 x cos(45 x index), one full swing in 8 sub-images: +20 at 0, 0 at 2,
    // -20 at 4.
    DrawPassDebug(self, spr_163, weaponFrame, wx, wy, yscale, facing + lengthdir_x(20, 360 * (imageIndex * (1.0 / 8))),
                  false);
}

// A marker `distance` px along facing, turned against the view's roll so that it stands upright on the screen.
void DrawMarkerDebug(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double distance)
{
    const double facing = RealDebug(self, kSlot_facing);
    // Only the picture is turned back, not the place: at facing 90 and distance 32 it lies at (x,
    // y - 32), drawn at -1 degree when the view is rolled by 1.
    draw_sprite_ext(sprite.ToSprite(), frame, RealDebug(self, kSlot_x) + lengthdir_x(distance, facing),
                    RealDebug(self, kSlot_y) + lengthdir_y(distance, facing), 1, 1, -view_angle.ReadIndex(0).ToReal(),
                    c_white.ToColour(), kDebugMarkerAlpha);
}

} // namespace

void obj_player_debug_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    AssignStartValues(self, kDebugStartValues);
    scr_set_walk_frame_offsets(self, other);
}

void obj_player_debug_step(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_debug_room_start(GMLObjectInstance* self, GMLObjectInstance*)
{
    view_angle.Index(0) = 1;
    // The view's position is its top-left corner, so half its size is taken off: at x 400 a view
    // 320 wide starts at 240.
    view_xview.Index(0) = RealDebug(self, kSlot_x) - view_wview.ReadIndex(0).ToReal() / 2;
    view_yview.Index(0) = RealDebug(self, kSlot_y) - view_hview.ReadIndex(0).ToReal() / 2;
}

void obj_player_debug_key_press_b(GMLObjectInstance*, GMLObjectInstance*)
{
    GMLVarHandle made;
    instance_create(made, mouse_x.ToReal(), mouse_y.ToReal(), obj_gore_32.ToObject());
}

void obj_player_debug_key_press_ctrl(GMLObjectInstance*, GMLObjectInstance*)
{
    With(obj_door_parent, [](GMLObjectInstance* door) {
        GMLVarHandle made;
        instance_create(made, RealDebug(door, kSlot_x), RealDebug(door, kSlot_y), obj_player_bullet.ToObject());
    });
}

void obj_player_debug_key_press_enter(GMLObjectInstance*, GMLObjectInstance*)
{
    // Both counts take in every enemy type, children included.
    if (instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject()) != 0)
        return;
    // Reached only with both counts at 0, so a single knocked-down enemy still blocks it.
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
}

void obj_player_debug_key_press_e(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_debug_draw(GMLObjectInstance* self, GMLObjectInstance*)
{
    PlayerGlow(self);
    const double x = RealDebug(self, kSlot_x), y = RealDebug(self, kSlot_y);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const int32_t legsFrame = Var(self, kSlot_player_flag_99).ToInt(); // legs_image_index
    const double legsAngle = RealDebug(self, kSlot_start_angle);
    const double yscale = RealDebug(self, kSlot_image_yscale);
    // The factor applies to the body alone: -1 flips it across its facing while the legs keep the
    // plain scale.
    const double bodyYscale = (Var(self, kSlot_image_yscale) * Var(self, kSlot_player_flag_84)).ToReal();
    const double facing = RealDebug(self, kSlot_facing);
    // Both shadows go down first; finishing the legs before the body's shadow would darken them.
    for (bool shadow : {true, false}) {
        DrawPassDebug(self, spr_75, legsFrame, x, y, yscale, legsAngle, shadow);
        DrawPassDebug(self, sprite, frame, x, y, bodyYscale, facing, shadow);
    }

    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    // Falls by 3 a draw and is cut to 0 from 3 down, so it cannot rest below 0: 10, 7, 4, 1, 0.
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    if (cooldown > 3)
        cooldown -= 3;
    else
        cooldown = 0;

    // Comes after both passes, so the weapon and its shadow lie over the body.
    if (sprite == spr_162)
        DrawWeaponDebug(self);
    DrawMarkerDebug(self, spr_140, 0, kDebugNearMarker);
    DrawMarkerDebug(self, spr_165, FirstOf(obj_level_controller, kSlot_image_index).ToInt(), kDebugFarMarker);
}

} // namespace gml
