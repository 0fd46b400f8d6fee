#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/semantics/PModifier.h"

namespace Quelm::PDynamicGeometry {

// A modifier of a packet and how many streams its code takes and writes; instance records name it by index.
class alignas(16) PModifierNetworkInfoPacket_ModifierCode : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInfoPacket_ModifierCode>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PModifierNetworkInfoPacket_ModifierCode::m_modifier>(d, "m_modifier", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkInfoPacket_ModifierCode::m_inputCount>(d, "m_inputCount", PMEMBER_TOOL_10);
        addMember<&PModifierNetworkInfoPacket_ModifierCode::m_outputCount>(d, "m_outputCount", PMEMBER_TOOL_10);
    }

    PModifier* m_modifier = nullptr; // stored by name
    uint32_t m_inputCount = 0;
    uint32_t m_outputCount = 0;
    // Not stored. The tail shrinks behind the 8-byte pointer so that the record stays 32 bytes and the packet's
    // record positions hold.
    uint8_t m_reserved[16] = {};
};

static_assert(sizeof(PModifierNetworkInfoPacket_ModifierCode) == 32 &&
              alignof(PModifierNetworkInfoPacket_ModifierCode) == 16);

} // namespace Quelm::PDynamicGeometry
