#include "game/scripts/interface/ExecutionBulletHit.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

void scr_execution_hit_by_bullet(GMLObjectInstance* self, GMLObjectInstance* other)
{
    CallStub("scr_execution_hit_by_bullet", self, other, {});
}

} // namespace gml
