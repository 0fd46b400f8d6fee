/*
 * Copies a network instance and registers its members. The copy shares the network and the
 * user-data objects with its source, while each array gets its own storage.
 */
#include "engine/geometry/PModifierNetworkInstance.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PModifierArrays.h"
#include "engine/geometry/PModifierNetwork.h"

namespace Quelm::PDynamicGeometry {

PResult PModifierNetworkInstance::copyFrom(const PModifierNetworkInstance& other)
{
    if (this == &other)
        return PRESULT_OK;
    m_modifierNetwork = other.m_modifierNetwork;
    PResult result = copyArrayOwned(m_modifierUserData, other.m_modifierUserData);
    if (result == PRESULT_OK)
        result = copyArrayOwned(m_persistentState, other.m_persistentState);
    // The first array may already be copied when the second fails, so both are dropped together.
    // The network pointer stays set, and getUserData then returns null for every index. The copy
    // constructor and assignment discard this result.
    if (result != PRESULT_OK) {
        m_modifierUserData.freeStorage();
        m_persistentState.freeStorage();
    }
    return result;
}

void PModifierNetworkInstance::registerMembers(PClassDescriptor& d)
{
    addMember<&PModifierNetworkInstance::m_modifierNetwork>(d, "m_modifierNetwork", PMEMBER_TOOL_10);
    registerClass<PArray<PBase*>>("PArray<PBase *>");
    addMember<&PModifierNetworkInstance::m_modifierUserData>(d, "m_modifierUserData", PMEMBER_TOOL_10);
    // The registered name differs from the C++ element type, PQWord.
    registerClass<PArray<PQWord>>("PArray<PUInt128>");
    addMember<&PModifierNetworkInstance::m_persistentState>(d, "m_persistentState", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
