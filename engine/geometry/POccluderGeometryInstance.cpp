/*
 * Reflects an occluder's placement and lets reflection construct one in raw memory. The default
 * occluder is looked up before anything is written, and the new instance points at that very
 * object, not at a copy of it.
 */
#include "engine/geometry/POccluderGeometryInstance.h"

#include <new>

#include "engine/core/objects/PWorldMatrix.h"
#include "engine/geometry/POccluderGeometryObject.h"

namespace Quelm::POccluderGeometry {

void POccluderGeometryInstance::registerMembers(PClassDescriptor& d)
{
    addMember<&POccluderGeometryInstance::m_occluder>(d, "m_occluder");
    addMember<&POccluderGeometryInstance::m_localToWorldMatrix>(d, "m_localToWorldMatrix");
}

bool POccluderGeometryInstance::constructOnDefaultOccluder(void* memory)
{
    PBase* occluder = getTypeDescriptor<POccluderGeometryObject>()->getDefaultObject();
    if (!occluder)
        return false;
    ::new (memory) POccluderGeometryInstance(objectFromReflected<POccluderGeometryObject>(occluder));
    return true;
}

} // namespace Quelm::POccluderGeometry
