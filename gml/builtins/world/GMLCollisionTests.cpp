#include "gml/builtins/world/GMLCollisionTests.h"

#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/runtime/GMLObjectInstance.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gml {

bool place_free(const GMLVarHandle& self, const GMLVarHandle&, double x, double y)
{
    GMLObjectInstance* instance = self.ToInstance();
    InstanceRecord* record = instance ? instance->GetRecord() : nullptr;
    auto placeFree = CollisionHooks().placeFree;
    if (!record || !placeFree)
        return true;
    return placeFree(record, x, y);
}

} // namespace gml
