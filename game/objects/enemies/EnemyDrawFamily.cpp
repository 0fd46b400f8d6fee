/*
 * Draws an enemy in layers: an additive halo, an optional sprite with its shadow under the body,
 * then the body with its own shadow. EnemyDraw holds the whole procedure, and the event handlers
 * differ just in the constant set of switches they pass. It also changes the instance: the shake
 * and attack_cooldown count down here, wander_direction may be overwritten and active may be set.
 * Drawing an enemy more or less often therefore changes how fast those values run.
 */
#include "game/objects/enemies/EnemyDrawFamily.h"

#include "game/scripts/enemy/EnemySpriteTables.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// The halo's radius is this plus a random part below kHaloJitter plus the cooldown left: with 9
// left, from 57 to just under 63.
constexpr double kHaloRadius = 48;
constexpr double kHaloJitter = 6;
// The brightness of a colour without saturation, so the centre is a dark grey that lightens the
// floor only a little.
constexpr int32_t kHaloValue = 30;
constexpr double kShakeDecay = 0.5;
constexpr double kEnemyShadowAlpha = 0.5;

using Angle = EnemyDrawAngle;
// Sprites are given by address, so the sets can be constexpr while the handle itself is read at
// draw time.
constexpr EnemyDrawSwitches kParentDraw{true, Angle::Copy, true, &spr_277, nullptr};
constexpr EnemyDrawSwitches kAltShadowDraw{true, Angle::Copy, true, &spr_639, nullptr};
constexpr EnemyDrawSwitches kDirectionDraw{true, Angle::Direction, true, &spr_277, nullptr};
constexpr EnemyDrawSwitches k346Draw{true, Angle::Direction, true, &spr_639, nullptr};
// Without the standing test the lower sprite is drawn in every pose and active is never set here.
constexpr EnemyDrawSwitches kSteadyDraw{false, Angle::Copy, false, &spr_277, nullptr};
constexpr EnemyDrawSwitches kSteadyDirectionDraw{false, Angle::Direction, false, &spr_277, nullptr};
constexpr EnemyDrawSwitches kSteadyAltShadowDraw{false, Angle::Direction, true, &spr_639, nullptr};
constexpr EnemyDrawSwitches kSteadyStandingDraw{false, Angle::Direction, true, &spr_277, nullptr};

// The handlers pass their constants directly and do not consult this table, so a changed switch
// set must be changed in both places.
const EnemyDrawRow kEnemyDrawRows[] = {
    {"obj_enemy_parent_draw", &obj_enemy_parent_draw, kParentDraw},
    {"obj_enemy_30_draw", &obj_enemy_30_draw, kParentDraw},
    {"shared_enemy_draw_alt_shadow", &shared_enemy_draw_alt_shadow, kAltShadowDraw},
    {"shared_enemy_draw_direction", &shared_enemy_draw_direction, kDirectionDraw},
    {"obj_enemy_346_draw", &obj_enemy_346_draw, k346Draw},
    {"shared_enemy_draw_steady", &shared_enemy_draw_steady, kSteadyDraw},
    {"shared_enemy_draw_steady_direction", &shared_enemy_draw_steady_direction, kSteadyDirectionDraw},
    {"shared_enemy_draw_steady_alt_shadow", &shared_enemy_draw_steady_alt_shadow, kSteadyAltShadowDraw},
    {"shared_enemy_draw_steady_standing", &shared_enemy_draw_steady_standing, kSteadyStandingDraw},
};

// A sprite's black shadow one pixel right of and below (dx, dy), or the sprite itself there.
void DrawWithShadow(GMLObjectInstance* self, GMLSpriteRef* sprite, int32_t frame, double x, double y, double angle,
                    bool shadow)
{
    // Both scales are shared by shadow and sprite, so a body mirrored through image_yscale casts a
    // matching shadow.
    const double xscale = Var(self, kSlot_image_xscale).ToReal(), yscale = Var(self, kSlot_image_yscale).ToReal();
    if (shadow)
        draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kEnemyShadowAlpha);
    else
        draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                        Var(self, kSlot_image_alpha).ToReal());
}

} // namespace

// Updates the counters first, then draws from back to front; the order of the draw calls decides
// what covers what.
void EnemyDraw(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyDrawSwitches& switches)
{
    // Decays before use: an amount of 4 is drawn as 3.5 in this call. With the shake switch off
    // the slot is left untouched.
    GMLVarHandle& shake = Var(self, kSlot_enemy_amount_70);
    if (switches.shake && shake > 0)
        shake -= kShakeDecay;
    // The angle drawn equals that of Direction; the difference is the lasting write to
    // wander_direction, which drops any value set there by another event.
    if (switches.angle == EnemyDrawAngle::Copy)
        Var(self, kSlot_wander_direction) = Var(self, kSlot_direction);
    const double angle = switches.angle == EnemyDrawAngle::Direction ? Var(self, kSlot_direction).ToReal()
                                                                     : Var(self, kSlot_wander_direction).ToReal();
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    // Stops at 0 for whole numbers, after which the halo keeps its resting size.
    if (cooldown > 0)
        cooldown -= 1;

    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // Mode 1 is additive: the halo brightens what lies behind it, and its black rim adds nothing,
    // so the edge fades out smoothly.
    draw_set_blend_mode(1);
    const double radius = random_real(kHaloJitter) + kHaloRadius + cooldown.ToReal();
    const GMLColour centre = make_color_hsv(0, 0, kHaloValue);
    draw_circle_color(x, y, radius, &centre, c_black.ToColour());
    // Back to normal blending before the sprites; in additive mode the black shadows would be
    // invisible.
    draw_set_blend_mode(0);

    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // A null fallen skips the first comparison, and with standingTest off the idle lookup is not
    // called at all.
    const bool standing =
        switches.standingTest && ((switches.fallen && sprite == *switches.fallen) ||
                                  scr_is_enemy_idle_sprite(self, other, sprite).ToBool());
    if (standing) {
        Var(self, kSlot_active) = 1;
    } else if (switches.under) {
        // Doubled before it is made whole, so half frames count: body frame 1.5 selects frame 3
        // here.
        const int32_t underFrame = (frame * 2).ToInt();
        DrawWithShadow(self, switches.under->ToSprite(), underFrame, x, y, angle, true);
        DrawWithShadow(self, switches.under->ToSprite(), underFrame, x, y, angle, false);
    }

    // Each offset lies in [-S, -S/2): four draws, y before x as the arguments are evaluated, also at S = 0.
    double shadowX = x, shadowY = y, bodyX = x, bodyY = y;
    if (switches.shake) {
        // With 3.5 left each offset falls from -3.5 to just under -1.75. Shadow and body draw
        // their own numbers, so they shake apart from each other.
        const double s = shake.ToReal();
        const GMLVarHandle half(s * 0.5);
        shadowY = y - s + random_value(half).ToReal();
        shadowX = x - s + random_value(half).ToReal();
        bodyY = y - s + random_value(half).ToReal();
        bodyX = x - s + random_value(half).ToReal();
    }
    GMLSpriteRef* body = sprite.ToSprite();
    const int32_t bodyFrame = frame.ToInt();
    DrawWithShadow(self, body, bodyFrame, shadowX, shadowY, angle, true);
    DrawWithShadow(self, body, bodyFrame, bodyX, bodyY, angle, false);
    // Leaves the drawing colour white for whatever draws next.
    draw_set_color(c_white.ToColour());
}

// The span points at static data and stays valid for the whole run.
std::span<const EnemyDrawRow> EnemyDrawRows() { return kEnemyDrawRows; }

void obj_enemy_parent_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, kParentDraw); }
void obj_enemy_30_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, kParentDraw); }
void shared_enemy_draw_alt_shadow(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kAltShadowDraw);
}
void shared_enemy_draw_direction(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kDirectionDraw);
}
void obj_enemy_346_draw(GMLObjectInstance* self, GMLObjectInstance* other) { EnemyDraw(self, other, k346Draw); }
void shared_enemy_draw_steady(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kSteadyDraw);
}
void shared_enemy_draw_steady_direction(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kSteadyDirectionDraw);
}
void shared_enemy_draw_steady_alt_shadow(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kSteadyAltShadowDraw);
}
void shared_enemy_draw_steady_standing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyDraw(self, other, kSteadyStandingDraw);
}

} // namespace gml
