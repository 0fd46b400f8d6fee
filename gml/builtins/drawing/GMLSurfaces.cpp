#include "gml/builtins/drawing/GMLSurfaces.h"

#include "engine/core/base/PNumbers.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/GMLRecords.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gml {

void surface_create(GMLVarHandle& result, double width, double height)
{
    auto create = SurfaceHooks().createSurface;
    const int32_t index =
        create ? create(Quelm::truncateToInt32(width), Quelm::truncateToInt32(height)) : -1;
    result.SetSurface(new GMLResourceRef(index));
}

int32_t surface_free(GMLResourceRef* surface)
{
    if (!surface)
        return 0;
    if (surface->GetIndex() != -1) {
        if (auto queue = SurfaceHooks().queueRemoveSurface)
            queue(surface->GetIndex());
    }
    surface->SetIndex(-1);
    return 0;
}

bool surface_exists(GMLResourceRef* surface)
{
    auto exists = SurfaceHooks().surfaceExists;
    return surface && exists && exists(surface->GetIndex());
}

int32_t surface_set_target(GMLResourceRef* surface)
{
    if (!surface || surface->GetIndex() == -1)
        return 0;
    if (auto setTarget = SurfaceHooks().setTarget)
        setTarget(surface->GetIndex());
    return 0;
}

void surface_reset_target()
{
    if (auto resetTarget = SurfaceHooks().resetTarget)
        resetTarget();
}

} // namespace gml
