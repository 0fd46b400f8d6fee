#pragma once

#include "engine/core/base/PArray.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/rendering/PMeshSegmentBase.h"

namespace Quelm::PGeometry {

// The GL part of a mesh segment: its vertex data blocks and its index data block, all owned by the segment.
// Destroying it waits until no queued draw uses a block; the GL buffers are the owner's to release first.
class PMeshSegmentGL : public PMeshSegmentBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PMeshSegmentGL>;
    using PReflectedParent = PMeshSegmentBase;
    static void registerMembers(PClassDescriptor& d);

    PMeshSegmentGL() = default;
    // Blocks are copied into storage of the copy's own (none when that allocation fails); copied blocks name
    // the same GL buffers as their sources.
    PMeshSegmentGL(const PMeshSegmentGL& other);
    PMeshSegmentGL& operator=(const PMeshSegmentGL& other);
    ~PMeshSegmentGL();

    PArray<PDataBlockGL> m_vertexData;
    PIndexDataBlockGL m_indexData;
};

} // namespace Quelm::PGeometry
