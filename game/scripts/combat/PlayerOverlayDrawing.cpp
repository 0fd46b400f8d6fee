#include "game/scripts/combat/PlayerOverlayDrawing.h"

#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// Named, so that the unity batches' other files keep their own Glow, Body and the like.
namespace overlay_drawing {
namespace {

constexpr double kShadowAlpha = 0.5;
constexpr double kSlowGround = 2.25; // the max_speed of slow ground, which has legs of its own

double ViewX() { return view_xview.ReadIndex(0).ToReal(); }
double ViewY() { return view_yview.ReadIndex(0).ToReal(); }

bool Persistent(GMLObjectInstance* p) { return Var(p, kSlot_persistent) == 1; }

// The character moved into (or back from) the controller's view-relative coordinates.
void Shift(GMLObjectInstance* p, double sign)
{
    Var(p, kSlot_x) += sign * ViewX();
    Var(p, kSlot_y) += sign * ViewY();
}

void Glow(GMLObjectInstance* p)
{
    const GMLVarHandle& cooldown = Var(p, kSlot_attack_cooldown);
    draw_set_blend_mode(1);
    const double radius = 48 + random_real(6) + cooldown.ToReal();
    const GMLColour centre = make_color_hsv(0, 0, (30 + cooldown * 2).ToInt());
    draw_circle_color(Var(p, kSlot_x).ToReal(), Var(p, kSlot_y).ToReal(), radius, &centre, c_black.ToColour());
    draw_set_blend_mode(0);
}

// One sprite at the character's place plus (dx, dy): the shadow black at half alpha, else in the character's
// blend and alpha.
void Sprite(GMLObjectInstance* p, const GMLVarHandle& sprite, const GMLVarHandle& frame, double dx, double dy,
            double yscale, double angle, bool shadow)
{
    const double x = Var(p, kSlot_x).ToReal() + dx, y = Var(p, kSlot_y).ToReal() + dy;
    const double xscale = Var(p, kSlot_image_xscale).ToReal();
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame.ToInt(), x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame.ToInt(), x, y, xscale, yscale, angle,
                        Var(p, kSlot_image_blend).ToColour(), Var(p, kSlot_image_alpha).ToReal());
}

void Legs(GMLObjectInstance* p, bool shadow)
{
    Sprite(p, Var(p, kSlot_player_sprite_166), Var(p, kSlot_player_flag_99), 0, 0,
           Var(p, kSlot_image_yscale).ToReal(), Var(p, kSlot_start_angle).ToReal(), shadow);
}

void Body(GMLObjectInstance* p, bool shadow)
{
    Sprite(p, Var(p, kSlot_sprite_index), Var(p, kSlot_image_index), 0, 0,
           (Var(p, kSlot_image_yscale) * Var(p, kSlot_player_flag_84)).ToReal(), Var(p, kSlot_facing).ToReal(),
           shadow);
}

void Timers(GMLObjectInstance* p)
{
    GMLVarHandle& delay = Var(p, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    GMLVarHandle& cooldown = Var(p, kSlot_attack_cooldown);
    if (cooldown > 3)
        cooldown -= 3;
}

// The aim point is in room coordinates: the view position is added back to the shifted character's.
void Aim(GMLObjectInstance* p)
{
    Var(p, kSlot_facing) = point_direction(Var(p, kSlot_x).ToReal() + ViewX(), Var(p, kSlot_y).ToReal() + ViewY(),
                                           Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal());
}

// Pass 1's first form: the character stays at its room position.
void DrawVariant310(GMLObjectInstance* p)
{
    Glow(p);
    Var(p, kSlot_player_sprite_166) = spr_562;
    Legs(p, true);
    Body(p, true);
    Legs(p, false);
    if (Var(p, kSlot_sprite_index) == spr_561)
        Var(p, kSlot_facing) = point_direction(Var(p, kSlot_x).ToReal(), Var(p, kSlot_y).ToReal(),
                                               Global(kGlobal_hud_value_b).ToReal(),
                                               Global(kGlobal_hud_value_a).ToReal());
    Body(p, false);
    Timers(p);
}

// The weapon drawn over body sprite 162: its shadow turns by (frame - 3) x 5 degrees, the sprite swings by
// 20 x cos(45 degrees x frame); neither follows the swing side.
void Weapon162(GMLObjectInstance* p)
{
    Var(p, kSlot_player_flag_84) = 1;
    const double imageIndex = Var(p, kSlot_image_index).ToReal();
    const double facing = Var(p, kSlot_facing).ToReal();
    const double along = Var(p, kSlot_walk_frame_offsets).Index(floor(imageIndex)).ToReal();
    const double dx = lengthdir_x(along, facing - 180) + lengthdir_x(8, facing - 90);
    const double dy = lengthdir_y(along, facing - 180) + lengthdir_y(8, facing - 90);
    const GMLVarHandle& frame = Var(p, kSlot_weapon_index_override);
    const double yscale = Var(p, kSlot_image_yscale).ToReal();
    Sprite(p, spr_163, frame, dx, dy, yscale, facing + (imageIndex - 3) * 5, true);
    Sprite(p, spr_163, frame, dx, dy, yscale, facing + lengthdir_x(20, 360 * imageIndex / 8), false);
}

// Pass 1's second form.
void DrawFamilyMember(GMLObjectInstance* p, GMLObjectInstance* other)
{
    Shift(p, -1);
    GMLVarHandle& sprite = Var(p, kSlot_sprite_index);
    GMLVarHandle& spriteCopy = Var(p, kSlot_sprite_copy);
    if (sprite == spriteCopy) {
        Var(p, kSlot_active) = 1;
    } else {
        scr_set_mask_offsets(p, other, sprite);
        spriteCopy = sprite;
    }
    Glow(p);
    GMLVarHandle& legs = Var(p, kSlot_player_sprite_166);
    legs = Var(p, kSlot_max_speed) == kSlowGround ? spr_455 : spr_75;
    if (sprite == spr_561)
        legs = spr_737;
    Aim(p);
    if (sprite == spr_667)
        Var(p, kSlot_facing) = 90;
    Legs(p, true);
    Body(p, true);
    Legs(p, false);
    Body(p, false);
    Timers(p);
    if (sprite == spr_162)
        Weapon162(p);
    if (Var(p, kSlot_has_mask) == 1)
        scr_draw_mask(p, other, GMLVarHandle(0));
    Shift(p, 1);
}

// Passes 2 and 3: object 589 and its child 656 (which aims only while player_flag_290 is 1).
void DrawSecondCharacter(GMLObjectInstance* p, bool aimOnlyWithFlag290)
{
    Shift(p, -1);
    Var(p, kSlot_player_sprite_166) = Var(p, kSlot_max_speed) == kSlowGround ? spr_1258 : spr_1257;
    Glow(p);
    Legs(p, true);
    Body(p, true);
    Legs(p, false);
    if (!aimOnlyWithFlag290 || Var(p, kSlot_player_flag_290) == 1)
        Aim(p);
    Body(p, false);
    Timers(p);
    Shift(p, 1);
}

} // namespace
} // namespace overlay_drawing

void scr_draw_players_overlay(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_players_overlay")) {
        (*fake)(self, other, {});
        return;
    }
    using namespace overlay_drawing;
    if (instance_exists(obj_player) || instance_exists(obj_player_variant_67)) {
        With(obj_player_parent, [self](GMLObjectInstance* p) {
            if (!Persistent(p))
                return;
            if (Var(p, kSlot_object_index) == obj_player_variant_310)
                DrawVariant310(p);
            else
                DrawFamilyMember(p, self);
        });
    }
    With(obj_player_variant_589, [](GMLObjectInstance* p) {
        if (Persistent(p))
            DrawSecondCharacter(p, false);
    });
    With(obj_player_variant_656, [](GMLObjectInstance* p) {
        if (Persistent(p))
            DrawSecondCharacter(p, true);
    });
}

} // namespace gml
