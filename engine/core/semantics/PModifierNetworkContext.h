#pragma once

#include <cstdint>

namespace Quelm::PRendering {
struct PMeshDrawRecord;
class PModifierNetworkDynamicMeshInstance;
} // namespace Quelm::PRendering

namespace Quelm::PDynamicGeometry {

class PModifierNetworkInstance;

// What a modifier's state functions receive: the draw of the segment (its node matrices are the hierarchy
// matrices), the mesh instance drawn, the segment's network instance (may be null) and the index of the modifier
// within its network.
struct PModifierNetworkContext {
    const PRendering::PMeshDrawRecord* m_renderContext;
    PRendering::PModifierNetworkDynamicMeshInstance* m_dynamicMeshInstance;
    PModifierNetworkInstance* m_networkInstance;
    uint32_t m_modifierIndex;
};

} // namespace Quelm::PDynamicGeometry
