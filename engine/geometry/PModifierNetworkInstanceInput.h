#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PRenderStream.h"
#include "engine/geometry/PRenderStreamInput.h"

namespace Quelm::PDynamicGeometry {

// A stream input of a network instance bound to a render stream. Reflected data only.
class PModifierNetworkInstanceInput : public PRenderStreamInput {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInstanceInput>;
    using PReflectedParent = PRenderStreamInput;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PModifierNetworkInstanceInput::m_elementSize>(d, "m_elementSize", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkInstanceInput::m_renderStream>(d, "m_renderStream", PMEMBER_TOOL_10);
    }

    uint32_t m_elementSize = 0; // loading sets it
    PRenderStream m_renderStream;
};

} // namespace Quelm::PDynamicGeometry
