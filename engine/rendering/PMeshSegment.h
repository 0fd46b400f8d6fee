#pragma once

#include "engine/gl/PMeshSegmentGL.h"

namespace Quelm::PGeometry {

// The mesh segment that meshes hold.
class PMeshSegment : public PMeshSegmentGL {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegment>;
    using PReflectedParent = PMeshSegmentGL;
    static void registerMembers(PClassDescriptor&) {}
};

} // namespace Quelm::PGeometry
