/*
 * Two 32-bit values, zero until set, that are registered for reflection and have no further
 * behaviour here.
 */
#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// A packet input of a network instance. Reflected data only.
class PModifierNetworkInstancePacketInput : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInstancePacketInput>;
    static void registerMembers(PClassDescriptor& d)
    {
        // The quoted names are separate strings, so renaming a field leaves its reflected name
        // unchanged.
        addMember<&PModifierNetworkInstancePacketInput::m_source>(d, "m_source", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkInstancePacketInput::m_list>(d, "m_list", PMEMBER_TOOL_10);
    }

    uint32_t m_source = 0;
    uint32_t m_list = 0;
};

} // namespace Quelm::PDynamicGeometry
