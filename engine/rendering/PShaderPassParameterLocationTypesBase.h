#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PShaderParameterType.h"

namespace Quelm::PRendering {

// Per capture-buffer frequency, the run of a pass's location entries (and of the program's parameter entries of
// the same kind) that belongs to it. Zero at construction, so a table neither loaded nor copied is empty.
class PShaderPassParameterLocationTypesBase : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PShaderPassParameterLocationTypesBase>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PShaderPassParameterLocationTypesBase::m_parameterStart>(d, "m_parameterStart", 0x10);
        addMember<&PShaderPassParameterLocationTypesBase::m_parameterCount>(d, "m_parameterCount", 0x10);
    }

    uint16_t m_parameterStart[kFrequencyCount] = {};
    uint16_t m_parameterCount[kFrequencyCount] = {};
};

} // namespace Quelm::PRendering
