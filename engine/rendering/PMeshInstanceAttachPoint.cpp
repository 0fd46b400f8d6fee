/*
 * Constructs attach points for reflection on the default objects of the two classes they point at,
 * and registers their three fields.
 */
#include "engine/rendering/PMeshInstanceAttachPoint.h"

#include <new>

#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PRendering {

bool PMeshInstanceAttachPoint::constructOnDefaults(void* memory)
{
    PBase* destination = getTypeDescriptor<PWorldMatrix>()->getDefaultObject();
    PBase* source = getTypeDescriptor<PMeshInstance>()->getDefaultObject();
    // Checked before anything is built, so after false the memory holds no object to destroy;
    // after true the matrix index is 0.
    if (!destination || !source)
        return false;
    ::new (memory) PMeshInstanceAttachPoint(objectFromReflected<PWorldMatrix>(destination),
                                            objectFromReflected<PMeshInstance>(source));
    return true;
}

void PMeshInstanceAttachPoint::registerMembers(PClassDescriptor& d)
{
    addMember<&PMeshInstanceAttachPoint::m_destination>(d, "m_destination");
    addMember<&PMeshInstanceAttachPoint::m_source>(d, "m_source");
    addMember<&PMeshInstanceAttachPoint::m_sourceMatrixIndex>(d, "m_sourceMatrixIndex");
}

} // namespace Quelm::PRendering
