#pragma once

#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/rendering/PMeshSegmentBase.h"

namespace Quelm::PGeometry {

// The GL part of a mesh segment: its index data block, held by value.
class PMeshSegmentGL : public PMeshSegmentBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegmentGL>;
    using PReflectedParent = PMeshSegmentBase;
    static void registerMembers(PClassDescriptor& d);

    PIndexDataBlockGL m_indexData;
};

} // namespace Quelm::PGeometry
