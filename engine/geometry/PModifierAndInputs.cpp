/*
 * Copies and registers one modifier entry of a network, whose input list is the one part that
 * needs memory of its own.
 */
#include "engine/geometry/PModifierAndInputs.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/geometry/PModifierArrays.h"

namespace Quelm::PDynamicGeometry {

PResult PModifierAndInputs::copyFrom(const PModifierAndInputs& other)
{
    if (this == &other)
        return PRESULT_OK;
    m_modifier = other.m_modifier;
    m_persistentStateOffset = other.m_persistentStateOffset;
    m_stateBlockOffset = other.m_stateBlockOffset;
    // This comes last, so a failure leaves the modifier and offsets already copied beside an empty
    // input list. The copy constructor and operator= drop the result.
    return copyArrayOwned(m_inputs, other.m_inputs);
}

void PModifierAndInputs::registerMembers(PClassDescriptor& d)
{
    addMember<&PModifierAndInputs::m_modifier>(d, "m_modifier", PMEMBER_TOOL_10);
    addMember<&PModifierAndInputs::m_persistentStateOffset>(d, "m_persistentStateOffset", PMEMBER_TOOL_10);
    addMember<&PModifierAndInputs::m_stateBlockOffset>(d, "m_stateBlockOffset", PMEMBER_TOOL_10);
    registerClass<PArray<PRenderStreamInput>>("PArray<PRenderStreamInput>");
    addMember<&PModifierAndInputs::m_inputs>(d, "m_inputs", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
