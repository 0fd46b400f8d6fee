/*
 * Holds one 16-bit element size and registers it for reflection.
 */
#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// The bytes per element of one buffer of a packet.
class PModifierNetworkInfoPacket_Buffer : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInfoPacket_Buffer>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PModifierNetworkInfoPacket_Buffer::m_elementSize>(d, "m_elementSize", PMEMBER_TOOL_10);
    }

    uint16_t m_elementSize = 0;
};

// The packet steps through these records as a plain array and counts 2 bytes for each, so 3
// buffers take 6 bytes; a larger record would change the packet's block size.
static_assert(sizeof(PModifierNetworkInfoPacket_Buffer) == 2 && alignof(PModifierNetworkInfoPacket_Buffer) == 2);

} // namespace Quelm::PDynamicGeometry
