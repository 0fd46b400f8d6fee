/*
 * Draws hidden masks on pedestals, with one shared create and one shared draw behind the object
 * events. An event looks up its row by object number and passes it on: the create turns the row's
 * unlock entry into a flag on the instance, and the draw reads that flag, not the unlock table.
 * The create therefore has to run before the first draw. The draw also advances the hover angle
 * kept in facing, so the animation moves with draws, not with steps.
 */
#include "game/objects/set_pieces/MaskDisplays.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kDisplayPedestal = 0, kDisplayMask = 1;
constexpr double kDisplayNear = 24;
constexpr int32_t kDisplayFloatsForEveryMask = 1;
constexpr double kDisplayShadowAlpha = 0.5;
constexpr double kDisplayHover = 1.5;
constexpr double kDisplayGlowAlpha = 0.1;
// Degrees added per floating draw: a full turn takes 90 draws, while the lift, being an absolute
// value, repeats after 45.
constexpr double kDisplayFloatStep = 4;

// clang-format off
const MaskDisplayRow kMaskDisplays[] = {
    // object entry glow
    {535,     24,   &spr_1501},
    {536,     23,   &spr_1502},
    {537,     21,   &spr_1503},
};
// clang-format on

const MaskDisplayRow& DisplayRowOf(int32_t object)
{
    for (const MaskDisplayRow& row : kMaskDisplays)
        if (row.object == object)
            return row;
    // A number without a row gets the first row, so a new display object needs its own row or it
    // would use 535's unlock entry and glow.
    return kMaskDisplays[0];
}

double DisplayReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A frame of `sprite` at (x, y - lift) with the instance's scales and angle.
void DisplayFrame(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double lift,
                  const GMLColour* colour, double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), frame, DisplayReal(self, kSlot_x), DisplayReal(self, kSlot_y) - lift,
                    DisplayReal(self, kSlot_image_xscale), DisplayReal(self, kSlot_image_yscale),
                    DisplayReal(self, kSlot_image_angle), colour, alpha);
}

void DisplayCreate(GMLObjectInstance* self, const MaskDisplayRow& row)
{
    Var(self, kSlot_facing) = 0;
    GMLVarHandle& taken = Var(self, kSlot_setpiece_flag_225);
    taken = 0;
    // Decided once at creation: a later change of the unlock entry does not alter the drawing
    // unless this flag is set too.
    if (Global(kGlobal_masks_unlocked).ReadIndex(row.maskEntry) == 1)
        taken = 1;
    Var(self, kSlot_image_speed) = 0;
}

void DisplayDraw(GMLObjectInstance* self, const MaskDisplayRow& row)
{
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    const double alpha = DisplayReal(self, kSlot_image_alpha);
    const bool notTaken = Var(self, kSlot_setpiece_flag_225) == 0;
    DisplayFrame(self, sprite, kDisplayPedestal, 0, blend, alpha);
    // With no player there is no position to measure, so an untaken mask rests on its pedestal and
    // the hover angle stands still.
    if (!instance_exists(obj_player_parent)) {
        if (notTaken)
            DisplayFrame(self, sprite, kDisplayMask, 0, blend, alpha);
        return;
    }
    const double px = FirstOf(obj_player_parent, kSlot_x).ToReal(), py = FirstOf(obj_player_parent, kSlot_y).ToReal();
    const bool near = point_distance(DisplayReal(self, kSlot_x), DisplayReal(self, kSlot_y), px, py) < kDisplayNear;
    if (notTaken && (near || Global(kGlobal_mask_number) == kDisplayFloatsForEveryMask)) {
        GMLVarHandle& facing = Var(self, kSlot_facing);
        // Painted from back to front: the shadow at rest height, the raised mask, then the glow at
        // the mask's height.
        DisplayFrame(self, sprite, kDisplayMask, 0, c_black.ToColour(), kDisplayShadowAlpha);
        // abs keeps the mask from sinking below its shadow: angle 0 lifts it 1.5 px, 60 gives
        // 0.75, 90 gives 0 and 180 gives 1.5 again.
        const double lift = abs(lengthdir_x(kDisplayHover, facing.ToReal()));
        DisplayFrame(self, sprite, kDisplayMask, lift, blend, alpha);
        // The added 0.1 keeps the alpha from going negative: angle 0 gives 0.2, 90 gives 0.1 and
        // 180 gives 0.
        DisplayFrame(self, *row.glow, kDisplayMask, lift, blend, lengthdir_x(kDisplayGlowAlpha, facing.ToReal()) + kDisplayGlowAlpha);
        facing += kDisplayFloatStep;
    } else if (notTaken) {
        DisplayFrame(self, sprite, kDisplayMask, 0, blend, alpha);
    }
}

} // namespace

std::span<const MaskDisplayRow> MaskDisplayRows() { return kMaskDisplays; }

void obj_follower_535_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayCreate(self, DisplayRowOf(535)); }
void obj_follower_536_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayCreate(self, DisplayRowOf(536)); }
void obj_follower_537_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayCreate(self, DisplayRowOf(537)); }
void obj_follower_535_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayDraw(self, DisplayRowOf(535)); }
void obj_follower_536_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayDraw(self, DisplayRowOf(536)); }
void obj_follower_537_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { DisplayDraw(self, DisplayRowOf(537)); }

} // namespace gml
