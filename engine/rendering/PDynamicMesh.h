#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PDynamicMeshFence.h"
#include "engine/rendering/PVertexStream.h"

namespace Quelm {
class PCluster;
}
namespace Quelm::PRendering {
class PDynamicMeshInstance;
class PShader;
struct PPreprocessRingBufferBlock;
} // namespace Quelm::PRendering

namespace Quelm::PGeometry {

class PDataBlockGL;
class PIndexDataBlockGL;
class PMesh;
// A running generation, as the concrete dynamic mesh that started it knows it.
struct PDynamicMeshJob;

// Geometry generated anew for every draw. This class describes where each segment's generated streams go; a
// concrete dynamic mesh generates them on the render thread and its jobs may run on worker threads, handing
// over through the preprocess block's busy word and the job's fence. The streams and segments are read by both
// threads and never change after loading.
class alignas(16) PDynamicMesh : public PBase {
public:
    // One per segment of the mesh: its run of streams and what it generates per draw.
    class PDynamicSegmentDesc : public PBase {
    public:
        using PDescriptor = PClassDescriptorConcrete<PDynamicSegmentDesc>;
        static void registerMembers(PClassDescriptor& d);

        uint32_t m_startStreamIndex = 0;
        uint32_t m_streamCount = 0;
        uint32_t m_elementCount = 0; // vertices per draw; 0 generates none
        int32_t m_indexCount = 0;    // above 0: 32-bit indices, below 0: 16-bit ones of the magnitude; 0 none
    };

    using PDescriptor = PClassDescriptorAbstract<PDynamicMesh>;
    static void registerMembers(PClassDescriptor& d);

    PDynamicMesh() = default;
    PDynamicMesh(const PDynamicMesh&) = delete;
    PDynamicMesh& operator=(const PDynamicMesh&) = delete;
    // Frees the segments, then the streams, when owned; the mesh stays.
    virtual ~PDynamicMesh();

    // The given instance, or a new one in the cluster bound to this mesh (null when the cluster cannot hold it).
    virtual PRendering::PDynamicMeshInstance* createInstance(PCluster& cluster,
                                                             PRendering::PDynamicMeshInstance* existing) = 0;
    // Starts the segment's generation into the destinations (one per data block, null for a block not needed)
    // and the index block (or null); null when it started nothing. The preprocess block stays busy until the job
    // is waited for.
    virtual PDynamicMeshJob* generate(uint32_t segment, PRendering::PPreprocessRingBufferBlock* preprocess,
                                      PDataBlockGL* const* destinations, PIndexDataBlockGL* indices) = 0;
    // As generate, completing through the caller's fence.
    virtual PDynamicMeshJob* generateWithFence(uint32_t segment, PRendering::PPreprocessRingBufferBlock* preprocess,
                                               PDataBlockGL* const* destinations, PIndexDataBlockGL* indices,
                                               const PDynamicMeshFence& fence) = 0;
    // Returns once the job has finished, then marks its preprocess block not busy.
    virtual PResult waitForJob(PDynamicMeshJob* job) = 0;

    // The segment's data blocks: its streams at offset 0 each start one (the first always does). 0 past the
    // segments or for a start index outside the streams.
    uint32_t getDataBlockCount(uint32_t segment) const;
    // Builds the segment's transient vertex blocks in storage (getDataBlockCount of them) and points out[j] at
    // block j when the shader reads one of its render data types, else null; returns the block count. Each
    // block refers to the mesh's stream records without owning them. A read block whose stride or size (stride x
    // elements) does not fit 32 bits is refused: out[j] null, and the block left as constructed, without streams.
    uint32_t buildDataBlocks(const PRendering::PShader* shader, uint32_t segment, PDataBlockGL* storage,
                             PDataBlockGL** out);
    // The segment's transient index block in storage, its width from the sign of the index count; null when the
    // segment generates no indices (or lies past the segments).
    PIndexDataBlockGL* buildIndexDataBlock(uint32_t segment, PIndexDataBlockGL* storage) const;

    PMesh* m_mesh = nullptr; // not owned
    PArray<PVertexStream> m_dynamicStreams;
    PArray<PDynamicSegmentDesc> m_segments;

private:
    // The segment's streams: the run that lies inside m_dynamicStreams (a damaged count is cut at its end).
    uint32_t segmentStreams(uint32_t segment, PVertexStream*& first) const;
};

} // namespace Quelm::PGeometry
