#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Paths to a point near a target and back to the post. Not built yet: each calls its stub.
// Ends the current path and sends self along the path value toward a free point near (x, y); no path: ai_state 0.
void scr_enemy_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                             const GMLVarHandle& x, const GMLVarHandle& y);
// The dog's path toward a free point near (x, y).
void scr_dog_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                           const GMLVarHandle& x, const GMLVarHandle& y);
// Sends a guard along the path value back to its post (copy_x, copy_y).
void scr_enemy_path_home(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path);

} // namespace gml
