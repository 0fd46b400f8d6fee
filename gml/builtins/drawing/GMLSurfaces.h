#pragma once

#include <cstdint>

namespace gml {

class GMLResourceRef;
class GMLVarHandle;

// Surfaces: off-screen render targets owned by the host's surface manager (GMLSurfaceHooks). A surface value
// holds its slot, or -1 once freed. Least form: what the room creation code uses (create, free, exists, set and
// reset the target); the sizes, the draws and the captures come with the rest of the family.

// result := a new surface value of trunc(w) x trunc(h); it holds -1 when no slot could be had.
void surface_create(GMLVarHandle& result, double width, double height);
// Queues the surface's removal (unless it holds -1) and sets its slot to -1. Null does nothing.
int32_t surface_free(GMLResourceRef* surface);
// False for null and for a slot the manager does not hold.
bool surface_exists(GMLResourceRef* surface);
// Drawing goes into the surface; nothing for null or -1.
int32_t surface_set_target(GMLResourceRef* surface);
void surface_reset_target();

} // namespace gml
