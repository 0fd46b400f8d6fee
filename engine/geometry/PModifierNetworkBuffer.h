#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PEngineSemantics.h"

namespace Quelm::PDynamicGeometry {

// One input or output buffer of a network. Carried for the tools that build networks; nothing here reads it
// but the morph weights, which take `m_info` as a weight index.
class PModifierNetworkBuffer : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkBuffer>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PModifierNetworkBuffer::m_type>(d, "m_type", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkBuffer::m_modifier>(d, "m_modifier", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkBuffer::m_stream>(d, "m_stream", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkBuffer::m_elementSize>(d, "m_elementSize", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkBuffer::m_info>(d, "m_info", PMEMBER_TOOL_10);
    }

    PGeometry::PRenderDataType* m_type = nullptr; // stored by name
    uint32_t m_modifier = 0;
    uint32_t m_stream = 0;
    uint32_t m_elementSize = 0;
    uint32_t m_info = 0;
};

} // namespace Quelm::PDynamicGeometry
