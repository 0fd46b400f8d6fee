/*
 * Collects the references that one recorded draw makes to counted storage and adds a signed delta
 * to the use count of each. ofDraw and ofPassDraw turn a record's words into a small value object;
 * change then walks the scene-wide block, the index slot, the light buffer's stream and texture
 * records and the material buffer's texture records. The capture buffers are read anew on each
 * call, so their records must be the same when the counts are lowered as when they were raised.
 */
#include "engine/rendering/PDrawUseCounts.h"

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PDynamicMesh.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSceneWideParameters.h"
#include "engine/rendering/PShader.h"
#include "engine/rendering/PShaderParameterCaptureBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

namespace {

// Works on the slot array of a data block, index block or texture alike. A slot index past the
// array changes no count.
template <typename Slots>
void changeSlot(Slots& slots, uint32_t slot, int32_t delta)
{
    if (slot < slots.getCount())
        addUse(slots[slot].m_useCount, delta);
}

// The texture slot that a texture record at the definition's place in a capture buffer of `size` bytes
// references, if any.
inline void changeTextureRecord(const uint8_t* buffer, uint32_t size, const PShaderParameterDefinition& definition,
                                int32_t delta)
{
    const PShaderParameterCaptureBufferTexture2D* found = textureRecordAt(buffer, size, definition);
    if (!found || !found->m_texture)
        return;
    const auto& record = *found;
    // The record keeps one pointer type for its texture, and the parameter type selects the class
    // whose slots are indexed: 67 a 3D texture, 68 a cube map, while 66 needs no cast. Another
    // type changes no count.
    switch (record.m_parameterType) {
    case 66:
        changeSlot(record.m_texture->m_buffers, record.m_textureBufferIndex, delta);
        break;
    case 67:
        changeSlot(reinterpret_cast<PTexture3D*>(record.m_texture)->m_buffers, record.m_textureBufferIndex, delta);
        break;
    case 68:
        changeSlot(reinterpret_cast<PTextureCubeMap*>(record.m_texture)->m_buffers, record.m_textureBufferIndex,
                   delta);
        break;
    default:
        break;
    }
}

} // namespace

PDrawUseCounts PDrawUseCounts::ofDraw(const PRenderCommand& draw)
{
    uint8_t* buffers[4];
    for (uint32_t f = 0; f < 4; ++f)
        buffers[f] = getDrawCaptureBuffer(draw, f);
    return ofDrawWords(getDrawShader(draw), buffers, getDrawDynamicMesh(draw), getDrawSegmentIndex(draw),
                       getDrawIndexBlock(draw), getDrawIndexSlot(draw));
}

PDrawUseCounts PDrawUseCounts::ofPassDraw(const PRenderCommand& draw)
{
    // The index block keeps its null default here, so change skips the index slot for a pass draw.
    PDrawUseCounts counts;
    counts.m_shader = draw.get<const PShader*>(kPassDrawArgumentShader);
    for (uint32_t f = 0; f < 4; ++f)
        counts.m_buffers[f] = draw.get<uint8_t*>(kPassDrawArgumentFirstCaptureBuffer + f);
    return counts;
}

void PDrawUseCounts::change(int32_t delta) const
{
    // Range loops read each array's bounds once: the atomic adds would make the compiler read them again.
    if (uint8_t* sceneWide = m_buffers[kFrequencySceneWide])
        addUse(*PSceneWideParameters::getUseCount(sceneWide), delta);
    if (m_indexBlock)
        changeSlot(m_indexBlock->m_buffers, m_indexSlot, delta);
    // A draw without a shader changes only the scene-wide block and the index slot. The material
    // textures are left out as well, although their definitions come from the material buffer.
    const PShader* shader = m_shader;
    if (!shader)
        return;
    if (const uint8_t* light = m_buffers[kFrequencyLight]) {
        const uint32_t size = getCaptureBufferSize(light);
        // Streams of one block follow each other: their changes to its slot are made as one.
        PGeometry::PDataBlockGL* runBlock = nullptr;
        uint32_t runSlot = 0;
        int32_t runDelta = 0;
        for (const PShaderStreamDefinition& stream : shader->m_streamDefinitionsForPasses) {
            const uint32_t offset = stream.m_bufferLoc.m_offset;
            // An offset below 4 is taken as no record. The record's end is summed in 64 bits, so
            // an offset close to the 32-bit maximum cannot wrap round and pass the size check.
            if (offset < 4 || uint64_t(offset) + sizeof(PShaderParameterCaptureBufferStream) > size)
                continue;
            const auto& record = *reinterpret_cast<const PShaderParameterCaptureBufferStream*>(light + offset);
            auto* block = static_cast<PGeometry::PDataBlockGL*>(record.m_dataBlock);
            if (!block)
                continue;
            // With delta 1, three records in a row on slot 1 of one block become a single add of
            // 3. A record skipped above does not end the run.
            if (block == runBlock && record.m_slotIndex == runSlot) {
                runDelta += delta;
                continue;
            }
            if (runBlock)
                changeSlot(runBlock->m_buffers, runSlot, runDelta);
            runBlock = block;
            runSlot = record.m_slotIndex;
            runDelta = delta;
        }
        // The loop applies a run only when the next one begins, so the last run is still pending
        // here.
        if (runBlock)
            changeSlot(runBlock->m_buffers, runSlot, runDelta);
        for (const PShaderParameterDefinition& definition : shader->m_parameterDefinitionsForPasses)
            changeTextureRecord(light, size, definition, delta);
    }
    if (const uint8_t* material = m_buffers[kFrequencyMaterial]) {
        // The copy in the data ring views its source's definitions.
        const auto& source = *reinterpret_cast<const PParameterBuffer*>(material);
        const uint32_t size = source.m_parameterBufferSize;
        for (const PShaderParameterDefinition& definition : source.m_tweakableShaderParameterDefinitions)
            changeTextureRecord(material, size, definition, delta);
    }
}

} // namespace Quelm::PRendering
