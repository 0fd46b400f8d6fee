#include "game/scripts/enemy/MotionGridPaths.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_path_to_player", self, other);
}

} // namespace gml
