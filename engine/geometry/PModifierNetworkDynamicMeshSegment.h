#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PModifierNetwork.h"

namespace Quelm::PDynamicGeometry {

// What one segment of a modifier-network dynamic mesh runs: its network (null: none), and where its groups start
// in the mesh's input-pointer and output-binding arrays.
class PModifierNetworkDynamicMeshSegment : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkDynamicMeshSegment>;
    static void registerMembers(PClassDescriptor& d)
    {
        using Self = PModifierNetworkDynamicMeshSegment;
        addMember<&Self::m_modifierNetwork>(d, "m_modifierNetwork", PMEMBER_TOOL_10);
        addMember<&Self::m_segmentInputGroupStart>(d, "m_segmentInputGroupStart", PMEMBER_TOOL_10);
        addMember<&Self::m_segmentOutputGroupStart>(d, "m_segmentOutputGroupStart", PMEMBER_TOOL_10);
        addMember<&Self::m_modifierOutputsAreConsumed>(d, "m_modifierOutputsAreConsumed", PMEMBER_TOOL_10);
    }

    PModifierNetwork* m_modifierNetwork = nullptr;
    uint32_t m_segmentInputGroupStart = 0;
    uint32_t m_segmentOutputGroupStart = 0;
    uint32_t m_modifierOutputsAreConsumed = 0; // carried for the tools
};

} // namespace Quelm::PDynamicGeometry
