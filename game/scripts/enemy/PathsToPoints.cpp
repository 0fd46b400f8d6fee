/*
 * Hands three path requests on to the stubs of the same script names, with self and other passed
 * through. The arguments keep their order: the path value, then the point; the way home takes the
 * path alone.
 */
#include "game/scripts/enemy/PathsToPoints.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                             const GMLVarHandle& x, const GMLVarHandle& y)
{
    CallStub("scr_enemy_path_to_point", self, other, {path, x, y});
}

void scr_dog_path_to_point(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path,
                           const GMLVarHandle& x, const GMLVarHandle& y)
{
    CallStub("scr_dog_path_to_point", self, other, {path, x, y});
}

void scr_enemy_path_home(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& path)
{
    CallStub("scr_enemy_path_home", self, other, {path});
}

} // namespace gml
