/*
 * Gives each copy of a morph weight array storage of its own and reflects that array, registering
 * the array class before adding the member; a copy that fails is not reported by the assignment.
 */
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PModifierArrays.h"

namespace Quelm::PDynamicGeometry {

PMorphModifierWeightsUserDataObject&
PMorphModifierWeightsUserDataObject::operator=(const PMorphModifierWeightsUserDataObject& other)
{
    (void)copyArrayOwned(m_weights, other.m_weights);
    return *this;
}

void PMorphModifierWeightsUserDataObject::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<float>>("PArray<float>");
    addMember<&PMorphModifierWeightsUserDataObject::m_weights>(d, "m_weights", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
