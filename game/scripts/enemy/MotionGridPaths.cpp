#include "game/scripts/enemy/MotionGridPaths.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_build_motion_grid(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_build_motion_grid", self, other);
}

void scr_enemy_path_to_player(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_path_to_player", self, other);
}

void scr_enemy_path_to_target(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_path_to_target", self, other);
}

void scr_enemy_path_near_player_fast(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_path_near_player_fast", self, other);
}

} // namespace gml
