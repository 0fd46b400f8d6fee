/*
 * Shows a hidden letter that lies still until it is revealed, and removes it at creation if global
 * progress already records it. Draw asks Revealed anew each time, so a letter can fall back to its
 * still frame when the player walks away. The facing variable serves as the phase of the bob and
 * has to be set by Create before the first draw.
 */
#include "game/objects/level_scenes/scenes/HiddenLetter.h"

#include <cstdint>

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The handlers' bodies and their helpers, named apart from those of the files they are built with.
namespace hidden_letter {

constexpr double kRevealDistance = 32;
constexpr int32_t kRevealMask = 1;
constexpr double kBobDepth = 1.5;
constexpr double kBobStep = 4;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// The existence test comes first because the position is read from a player instance, and it also
// means that the mask alone reveals nothing without one. The distance test is strict: at exactly
// 32 px the letter stays still.
bool Revealed(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player_parent))
        return false;
    const double playerX = obj_player_parent.Member(kSlot_x).ToReal();
    const double playerY = obj_player_parent.Member(kSlot_y).ToReal();
    return point_distance(Real(self, kSlot_x), Real(self, kSlot_y), playerX, playerY) < kRevealDistance ||
           Global(kGlobal_mask_number) == kRevealMask;
}

void DrawAt(GMLObjectInstance* self, int32_t frame, double y)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), frame, Real(self, kSlot_x), y,
                    Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale), Real(self, kSlot_image_angle),
                    Var(self, kSlot_image_blend).ToColour(), Real(self, kSlot_image_alpha));
}

void Create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The number is read as unsigned: a negative one names no flag (and grows no array).
    const uint32_t letter = Var(self, kSlot_screen_text_123).ToUInt();
    if (*Global(kGlobal_ach_eye_for_details_progress).ReadIndex(int32_t(letter)) == 1)
        instance_destroy(self);
    Var(self, kSlot_facing) = 0;
}

void Draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (!Revealed(self)) {
        DrawAt(self, 0, Real(self, kSlot_y));
        return;
    }
    // The absolute value keeps the offset between 0 and 1.5, at or below the placed height: facing
    // 0 gives 1.5, 90 gives 0, 180 gives 1.5 again. At 4 degrees a draw one bob lasts 45 draws.
    // Only the drawing is shifted, y itself stays.
    const double bob = abs(lengthdir_x(kBobDepth, Real(self, kSlot_facing)));
    DrawAt(self, Var(self, kSlot_image_index).ToInt(), Real(self, kSlot_y) + bob);
    Var(self, kSlot_facing) += kBobStep;
}

} // namespace hidden_letter

void obj_scene_638_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    hidden_letter::Create(self, other);
}

void obj_scene_638_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    hidden_letter::Draw(self, other);
}

} // namespace gml
