/*
 * Paints two layers at a boss's position: a flickering glow and a sprite frame over its shadow.
 * Both functions read the instance's variables and write none of them, so the caller decides how
 * the layers stack by the order in which it calls them.
 */
#include "game/objects/bosses/BossBodyDraws.h"

#include "game/tables/GameVariableSlots.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {
namespace boss_body_draws {

constexpr int32_t kAdditive = 1;
constexpr int32_t kNormal = 0;
constexpr double kGlowRadius = 48;
constexpr double kGlowJitter = 6;
constexpr int32_t kGlowValue = 30;
constexpr double kShadowAlpha = 0.5;

} // namespace boss_body_draws
} // namespace

void DrawBossGlow(GMLObjectInstance* self)
{
    using namespace boss_body_draws;
    // The blend mode outlives this call. Without the reset at the end, whatever is drawn next
    // would be added to the screen as well.
    draw_set_blend_mode(kAdditive);
    // A new radius on each call, between 48 and 54, makes the glow flicker. Black adds nothing in
    // additive mode, so the rim shows no edge.
    const double radius = kGlowRadius + random_real(kGlowJitter);
    const GMLColour centre = make_color_hsv(0, 0, kGlowValue);
    draw_circle_color(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), radius, &centre, c_black.ToColour());
    draw_set_blend_mode(kNormal);
}

void DrawBossShadowed(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double rotation)
{
    using namespace boss_body_draws;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double xscale = Var(self, kSlot_image_xscale).ToReal();
    const double yscale = Var(self, kSlot_image_yscale).ToReal();
    // Drawn first so that the body covers it.
    draw_sprite_ext(sprite.ToSprite(), frame, x + 1, y + 1, xscale, yscale, rotation, c_black.ToColour(),
                    kShadowAlpha);
    draw_sprite_ext(sprite.ToSprite(), frame, x, y, xscale, yscale, rotation, Var(self, kSlot_image_blend).ToColour(),
                    Var(self, kSlot_image_alpha).ToReal());
}

} // namespace gml
