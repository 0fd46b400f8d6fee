#pragma once

#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PDynamicDataBlock.h"
#include "engine/rendering/PVertexStream.h"

namespace Quelm::PDynamicGeometry {

// One stream of a dynamic mesh: the block holding its data and the vertex stream describing it (not owned).
class PRenderStream : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PRenderStream>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PRenderStream::m_dataBlock>(d, "m_dataBlock", PMEMBER_TOOL_10);
        addMember<&PRenderStream::m_vertexStream>(d, "m_vertexStream", PMEMBER_TOOL_10);
    }

    PGeometry::PDynamicDataBlock* m_dataBlock = nullptr;
    PGeometry::PVertexStream* m_vertexStream = nullptr;
};

} // namespace Quelm::PDynamicGeometry
