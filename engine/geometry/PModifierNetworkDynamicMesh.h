#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PModifierNetworkDynamicMeshSegment.h"
#include "engine/geometry/PModifierNetworkStateBlock.h"
#include "engine/geometry/PRenderStream.h"
#include "engine/rendering/PDynamicMesh.h"

namespace Quelm {
class PInstanceList;
}

namespace Quelm::PDynamicGeometry {

class PModifierNetwork;
struct PModifierNetworkContext;

// A dynamic mesh whose segments are computed by modifier networks: each segment names its network, where its
// input streams lie (one data address per network input, grouped per segment) and which of the caller's data
// blocks receive the network's outputs. The job handle of a generation is its preprocess block: the state block
// lies behind the block's header, and the block goes back to the ring once, when the job is waited for.
class PModifierNetworkDynamicMesh : public PGeometry::PDynamicMesh {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetworkDynamicMesh>;
    using PReflectedParent = PGeometry::PDynamicMesh;
    static void registerMembers(PClassDescriptor& d);
    // A segment whose network cannot run on this mesh loses it, with one warning naming the segment: a packet
    // that fails its check, a group past the mesh's arrays, a missing input, or a skinning index past the
    // segment's bones.
    static PResult fixupLoadedInstances(PInstanceList* instances);

    PModifierNetworkDynamicMesh() = default;
    PModifierNetworkDynamicMesh(const PModifierNetworkDynamicMesh& other) : PDynamicMesh() { *this = other; }
    // Inherited and own members, every array into storage the copy owns (left empty when it cannot be had).
    PModifierNetworkDynamicMesh& operator=(const PModifierNetworkDynamicMesh& other);
    // Frees the segment records, output bindings, render streams and input addresses when owned.
    ~PModifierNetworkDynamicMesh() override;

    PRendering::PDynamicMeshInstance* createInstance(PCluster& cluster,
                                                     PRendering::PDynamicMeshInstance* existing) override;
    PGeometry::PDynamicMeshJob* generate(uint32_t segment, PRendering::PPreprocessRingBufferBlock* preprocess,
                                         PGeometry::PDataBlockGL* const* destinations,
                                         PGeometry::PIndexDataBlockGL* indices) override;
    // Without a network (or block) the fence's value is stored at once, so a caller never waits for nothing.
    PGeometry::PDynamicMeshJob* generateWithFence(uint32_t segment, PRendering::PPreprocessRingBufferBlock* preprocess,
                                                  PGeometry::PDataBlockGL* const* destinations,
                                                  PGeometry::PIndexDataBlockGL* indices,
                                                  const PGeometry::PDynamicMeshFence& fence) override;
    // Waits 1 ms at a time until the job's completion word holds its value (acquire), then gives the block back.
    // The word's value when no wait was needed; 0 when it waited or there is no completion word.
    PResult waitForJob(PGeometry::PDynamicMeshJob* job) override;

    // The segment's network when it can run here: present, its packet sound and its groups inside the arrays.
    PModifierNetwork* getSegmentNetwork(uint32_t segment) const;
    // 0 without a network (or for a block whose positions would not fit its 16-bit fields).
    uint32_t getStateBlockSize(uint32_t segment, PModifierNetworkContext* context) const;
    // Lays the segment's block out; 0, also without a network (nothing written then).
    PResult initializeStateBlock(uint32_t segment, PModifierNetworkStateBlock* block, PModifierNetworkContext* context,
                                 std::atomic<uint32_t>* busyWord) const;
    // Binds the segment's streams into the block and runs it on this thread. Without a completion the block's own
    // element count serves as completion word (value 0). Null, touching nothing, without a network; an output
    // bound to a block past the caller's (or to none) stays inside the network.
    PModifierNetworkStateBlock* evaluateSegment(uint32_t segment, PModifierNetworkStateBlock* block,
                                                PGeometry::PDataBlockGL* const* outputs,
                                                const PGeometry::PDynamicMeshFence* completion);

    PArray<uint8_t*> m_modifierNetworkInputs;
    PArray<PRenderStream> m_modifierNetworkInputRenderStreams; // carried for the tools
    PArray<int32_t> m_modifierNetworkOutputs;
    PArray<PModifierNetworkDynamicMeshSegment> m_segmentInputs;

private:
    // Why the segment's network cannot run here, or null.
    const char* findSegmentFault(uint32_t segment, bool checkIndices) const;
};

} // namespace Quelm::PDynamicGeometry
