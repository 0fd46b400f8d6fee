/*
 * Registers the packet header's fields with reflection and walks the records stored behind it.
 * Those records are not members, so registration alone doesn't reach them; visitChildClasses finds
 * them from the header's counts, which must be set before a visit.
 */
#include "engine/geometry/PModifierNetworkInfoPacket.h"

namespace Quelm::PDynamicGeometry {

void PModifierNetworkInfoPacket::registerMembers(PClassDescriptor& d)
{
    using Self = PModifierNetworkInfoPacket;
    addMember<&Self::m_size>(d, "m_size", PMEMBER_TOOL_10);
    addMember<&Self::m_modifierCodeCount>(d, "m_modifierCodeCount", PMEMBER_TOOL_10);
    addMember<&Self::m_modifierInstanceCount>(d, "m_modifierInstanceCount", PMEMBER_TOOL_10);
    addMember<&Self::m_inputCount>(d, "m_inputCount", PMEMBER_TOOL_10);
    addMember<&Self::m_outputCount>(d, "m_outputCount", PMEMBER_TOOL_10);
    addMember<&Self::m_streamingStrategy>(d, "m_streamingStrategy", PMEMBER_TOOL_10);
    addMember<&Self::m_totalPersistentStateSize>(d, "m_totalPersistentStateSize", PMEMBER_TOOL_10);
    addMember<&Self::m_totalStateBlockSize>(d, "m_totalStateBlockSize", PMEMBER_TOOL_10);
    addMember<&Self::m_spuModifierCodeSize>(d, "m_spuModifierCodeSize", PMEMBER_TOOL_10);
}

void PModifierNetworkInfoPacket::visitChildClasses(PModifierNetworkInfoPacket& packet, PIChildClassVisitor& visitor)
{
    if (visitor.isDeleting())
        return;
    // Each run's address depends on the counts of the runs before it. With 2 codes and 3
    // instances, codes start at byte 32, instances at 32 + 64 = 96 and buffers at 96 + 96 = 192.
    if (packet.m_modifierCodeCount)
        visitor.visitConverted(packet.codes(), packet.m_modifierCodeCount, getTypeDescriptor<Code>(), 0, nullptr);
    if (packet.m_modifierInstanceCount)
        visitor.visitConverted(packet.instances(), packet.m_modifierInstanceCount, getTypeDescriptor<Instance>(), 0,
                               nullptr);
    if (packet.bufferCount())
        visitor.visitConverted(packet.buffers(), packet.bufferCount(), getTypeDescriptor<Buffer>(), 0, nullptr);
}

} // namespace Quelm::PDynamicGeometry
