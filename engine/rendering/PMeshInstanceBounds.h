#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {
class PWorldMatrix;
}

namespace Quelm::PRendering {

class PMeshInstance;

// A mesh instance's bounding box in its world matrix's space, and the instance while it is visible. Only carried:
// nothing computes the box or culls with it.
class PMeshInstanceBounds : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshInstanceBounds>;
    static void registerMembers(PClassDescriptor& d);

    float m_min[3] = {};
    PWorldMatrix* m_worldMatrix = nullptr; // not owned
    float m_size[3] = {};
    PMeshInstance* m_meshInstance = nullptr; // not owned; null while hidden
};

} // namespace Quelm::PRendering
