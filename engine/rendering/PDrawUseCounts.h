#pragma once

#include <cstdint>

#include "engine/gl/PRenderCommand.h"
#include "engine/rendering/PDynamicMesh.h"

namespace Quelm::PGeometry {
class PIndexDataBlockGL;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

class PShader;

// What one recorded draw keeps from reuse: the scene-wide block, the index block's recorded slot, the vertex
// slots of the light buffer's stream records and the texture slots of the material and light buffers. The
// recording raises these counts and the render thread lowers them through the same walk, so the two sets
// cannot drift apart.
class PDrawUseCounts {
public:
    // The references of a draw record (kinds 1 and 2) and of a pass drawn without a mesh (kind 3).
    static PDrawUseCounts ofDraw(const PRenderCommand& draw);
    static PDrawUseCounts ofPassDraw(const PRenderCommand& draw);
    // The references of a draw record with these words, for the recording, which has them at hand: reading
    // them back from the record just stored would wait for the stores. Inline: every draw takes them.
    static PDrawUseCounts ofDrawWords(const PShader* shader, uint8_t* const buffers[4],
                                      const PGeometry::PDynamicMesh* dynamicMesh, uint32_t segmentIndex,
                                      PGeometry::PIndexDataBlockGL* indexBlock, uint32_t indexSlot)
    {
        PDrawUseCounts counts;
        counts.m_shader = shader;
        for (uint32_t f = 0; f < 4; ++f)
            counts.m_buffers[f] = buffers[f];
        // A generated index block lives in the data ring and has no ring slot of its own.
        const bool generatedIndices = dynamicMesh && segmentIndex < dynamicMesh->m_segments.getCount() &&
                                      dynamicMesh->m_segments[segmentIndex].m_indexCount != 0;
        if (!generatedIndices) {
            counts.m_indexBlock = indexBlock;
            counts.m_indexSlot = indexSlot;
        }
        return counts;
    }

    // Adds delta to every count the draw references; a null buffer or texture takes none.
    void change(int32_t delta) const;

    const PShader* m_shader = nullptr;
    uint8_t* m_buffers[4] = {};
    PGeometry::PIndexDataBlockGL* m_indexBlock = nullptr; // a transient block has no slot to count
    uint32_t m_indexSlot = 0;
};

} // namespace Quelm::PRendering
