/*
 * Steps and draws all instances of object 36 from one place, ignoring the self and other
 * arguments. The step retints and spins each piece while the decal surface is the render target,
 * so that the shadowed draw of a stopped piece lands there. The draw pass shows whatever pieces
 * remain.
 */
#include "gml/builtins/drawing/GMLEffect36.h"

#include <vector>

#include "gml/builtins/drawing/GMLShadowedDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/runtime/objects/GMLGlobalTable.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

constexpr int32_t kObjectEffect36 = 36; // obj_effect_36
constexpr int32_t kGlobalDecalSurface = 128;

enum : int32_t {
    kSlotSpin = 217,       // prop_value_217
    kSlotStartSpeed = 234, // prop_value_234
};

// Copies the instance list, so the callers' loops do not depend on it staying unchanged. Empty
// when the object is not found.
std::vector<GMLObjectInstance*> Effect36Pieces()
{
    GMLObject* object = GetGMLObject(kObjectEffect36);
    if (!object)
        return {};
    return std::vector<GMLObjectInstance*>(object->GetInstances().begin(), object->GetInstances().end());
}

} // namespace

void update_effect_36_and_bake(GMLObjectInstance*, GMLObjectInstance*)
{
    const GMLVarHandle* decals = g_globalTable.Get(kGlobalDecalSurface);
    // Stays the target for the whole loop, so any exit added below must still reach
    // surface_reset_target.
    surface_set_target(decals ? decals->ToSurface() : nullptr);
    std::vector<GMLObjectInstance*> stopped;
    for (GMLObjectInstance* piece : Effect36Pieces()) {
        GMLVarHandle* startSpeed = piece->GetVariable(kSlotStartSpeed);
        const double speed = piece->GetBuiltinValue(kSlot_speed)->ToReal();
        // Zero doubles as "not recorded yet", so a piece first seen at rest keeps 0 and needs the
        // guard on the division below.
        if (startSpeed->ToReal() == 0.0)
            *startSpeed = speed;
        const double start = startSpeed->ToReal();
        // (1 / 0) x 0 would be NaN for a piece that started at rest: it is at rest, so it takes its resting grey.
        const double amount = start == 0.0 ? 0.0 : (1.0 / start) * speed;
        // With a start speed of 8 and a speed of 2 the amount is 0.25, a quarter of the way from
        // light grey to white.
        const GMLColour fade = merge_color(*c_ltgray.ToColour(), *c_white.ToColour(), amount);
        *piece->GetVariable(kSlot_image_blend) = GMLVarHandle(fade);
        piece->SetImageAngle(piece->GetBuiltinValue(kSlot_image_angle)->ToReal() +
                             piece->GetVariable(kSlotSpin)->ToReal());
        if (speed == 0.0) {
            DrawInstanceWithShadow(piece, 1.0, 1.0);
            stopped.push_back(piece);
        }
    }
    for (GMLObjectInstance* piece : stopped)
        instance_destroy(GMLVarHandle(piece));
    surface_reset_target();
}

void draw_effect_36_shadowed(GMLObjectInstance*, GMLObjectInstance*)
{
    for (GMLObjectInstance* piece : Effect36Pieces())
        DrawInstanceWithShadow(piece, 1.0, 1.0);
}

} // namespace gml
