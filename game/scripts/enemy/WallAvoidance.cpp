/*
 * Hands each wall steering step to CallStub under the script's own name, with self and other
 * passed on unchanged, so no movement is worked out here.
 */
#include "game/scripts/enemy/WallAvoidance.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_enemy_patrol_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_patrol_step", self, other);
}

void scr_enemy_follow_wall(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_follow_wall", self, other);
}

void scr_enemy_follow_wall_reversing(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_enemy_follow_wall_reversing", self, other);
}

} // namespace gml
