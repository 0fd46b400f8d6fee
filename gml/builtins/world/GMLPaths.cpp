/*
 * Creates path values and attaches them to instances through three variables; path_start and
 * path_end share one helper, the latter storing a null path and zero speed.
 */
#include "gml/builtins/world/GMLPaths.h"

#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// The position returns to 0 on every call, so starting the path already being followed begins it
// again. The instance must not be null; both callers check first.
void setPathVariables(GMLObjectInstance* instance, const GMLVarHandle& path, const GMLVarHandle& speed)
{
    *instance->GetVariable(kSlot_path_index) = path;
    *instance->GetVariable(kSlot_path_speed) = speed;
    *instance->GetVariable(kSlot_path_position) = int32_t(0);
}

} // namespace

void path_add(GMLVarHandle& result)
{
    GMLVar made(new GMLPath()); // owns the path until the result holds its copy
    result->Assign(made);
}

void path_start(GMLVarHandle self, GMLVarHandle, GMLVarHandle path, double speed)
{
    if (GMLObjectInstance* instance = self.ToInstance())
        setPathVariables(instance, path, GMLVarHandle(speed));
}

void path_end(const GMLVarHandle& self)
{
    // The cast gives the null a path type, so path_index still holds a path value.
    if (GMLObjectInstance* instance = self.ToInstance())
        setPathVariables(instance, GMLVarHandle(static_cast<GMLPath*>(nullptr)), GMLVarHandle(int32_t(0)));
}

double path_get_length(GMLPath* path) { return path ? path->GetLength() : 0.0; }

} // namespace gml
