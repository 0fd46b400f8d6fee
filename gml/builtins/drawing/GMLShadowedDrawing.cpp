#include "gml/builtins/drawing/GMLShadowedDrawing.h"

#include "gml/builtins/drawing/GMLDrawRoutineHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"

namespace gml {

namespace {

// global.mask_chosen
constexpr int32_t kGlobalMaskChosen = 72;
// The instance asks to be stamped into the floor layer.
constexpr int32_t kSlotPropFlag69 = 69;

// c_black, as a colour of its own: the shadow does not wait for the runtime's constants.
const GMLColour kShadowColour(0.0, 0.0, 0.0);

double InstanceBuiltinReal(GMLObjectInstance* instance, int32_t slot)
{
    return instance->GetBuiltinValue(slot)->ToReal();
}

} // namespace

void DrawInstanceWithShadow(GMLObjectInstance* instance, double dx, double dy)
{
    if (!instance)
        return;
    GMLSpriteRef* sprite = SpriteRefForIndex(instance->GetBuiltinValue(kSlot_sprite_index)->ToInt());
    const int32_t frame = instance->GetBuiltinValue(kSlot_image_index)->ToInt();
    const double x = InstanceBuiltinReal(instance, kSlot_x);
    const double y = InstanceBuiltinReal(instance, kSlot_y);
    const double xscale = InstanceBuiltinReal(instance, kSlot_image_xscale);
    const double yscale = InstanceBuiltinReal(instance, kSlot_image_yscale);
    const double angle = InstanceBuiltinReal(instance, kSlot_image_angle);
    draw_sprite_ext(sprite, frame, x + dx, y + dy, xscale, yscale, angle, &kShadowColour, kDropShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, instance->GetVariable(kSlot_image_blend)->ToColour(),
                    InstanceBuiltinReal(instance, kSlot_image_alpha));
}

void DrawSelfShadowed(GMLObjectInstance* instance)
{
    if (!instance)
        return;
    const int32_t depth = instance->GetBuiltinValue(kSlot_depth)->ToInt();
    GMLVarHandle* stamp = instance->GetVariable(kSlotPropFlag69);
    const GMLVarHandle* maskChosen = g_globalTable.Get(kGlobalMaskChosen);
    if (depth < -1 && stamp->ToBool() && maskChosen && *maskChosen == 1) {
        auto layerSurface = DrawRoutineHooks().layerSurface;
        const int32_t surface = layerSurface ? layerSurface(depth) : -1;
        // A room without a tile layer for this depth would have the stamp go nowhere: the instance is drawn as
        // any other instead.
        if (surface >= 0) {
            const GMLSurfaceHooks& surfaces = SurfaceHooks();
            if (surfaces.setTarget)
                surfaces.setTarget(surface);
            DrawInstanceWithShadow(instance, 2.0, 3.0);
            if (surfaces.resetTarget)
                surfaces.resetTarget();
            // Kept as the game has it: the flag stays set, so the instance is stamped again every frame it
            // draws (the same pixels over themselves) rather than once.
            *stamp = int32_t(1);
            return;
        }
    }
    DrawInstanceWithShadow(instance, 2.0, 3.0);
}

void draw_self_shadowed(const GMLVarHandle& self, const GMLVarHandle&) { DrawSelfShadowed(self.ToInstance()); }

void draw_self_small_shadow(const GMLVarHandle& self, const GMLVarHandle&)
{
    DrawInstanceWithShadow(self.ToInstance(), 1.0, 1.0);
}

} // namespace gml
