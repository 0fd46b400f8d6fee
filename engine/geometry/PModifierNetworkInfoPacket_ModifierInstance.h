#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PDynamicGeometry {

// One modifier of a packet, in execution order: its code, where its persistent state lies and the buffers its
// code reads and writes (one index per input of the code, then one per output; the rest are ignored).
class alignas(16) PModifierNetworkInfoPacket_ModifierInstance : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkInfoPacket_ModifierInstance>;
    static constexpr uint32_t kIndexCount = 23;
    static void registerMembers(PClassDescriptor& d)
    {
        using Self = PModifierNetworkInfoPacket_ModifierInstance;
        addMember<&Self::m_persistentStateOffset>(d, "m_persistentStateOffset", PMEMBER_TOOL_10);
        addMember<&Self::m_stateBlockOffset>(d, "m_stateBlockOffset", PMEMBER_TOOL_10);
        addMember<&Self::m_codeIndex>(d, "m_codeIndex", PMEMBER_TOOL_10);
        addMember<&Self::m_inputOutputIndices>(d, "m_inputOutputIndices", PMEMBER_TOOL_10);
    }

    uint32_t m_persistentStateOffset = 0;
    uint32_t m_stateBlockOffset = 0; // carried only
    uint8_t m_codeIndex = 0;
    uint8_t m_inputOutputIndices[kIndexCount] = {};
};

static_assert(sizeof(PModifierNetworkInfoPacket_ModifierInstance) == 32 &&
              alignof(PModifierNetworkInfoPacket_ModifierInstance) == 16);

} // namespace Quelm::PDynamicGeometry
