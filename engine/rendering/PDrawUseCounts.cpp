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


bool isTextureParameter(uint32_t type) { return type == 17 || (type >= 66 && type <= 68) || (type >= 217 && type <= 220); }

template <typename Slots>
void changeSlot(Slots& slots, uint32_t slot, int32_t delta)
{
    if (slot < slots.getCount())
        addUse(slots[slot].m_useCount, delta);
}

// The texture slot that a texture record at the definition's place references, if any.
void changeTextureRecord(const uint8_t* buffer, const PShaderParameterDefinition& definition, int32_t delta)
{
    if (!buffer || !isTextureParameter(definition.m_parameterType))
        return;
    const uint32_t offset = definition.m_bufferLoc.m_offset;
    if (offset < 4 || uint64_t(offset) + sizeof(PShaderParameterCaptureBufferTexture2D) > getCaptureBufferSize(buffer))
        return;
    // The 2D, 3D and cube-map records share their layout: kind, slot, sampler, texture.
    const auto& record = *reinterpret_cast<const PShaderParameterCaptureBufferTexture2D*>(buffer + offset);
    if (!record.m_texture)
        return;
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

PDrawUseCounts PDrawUseCounts::ofDrawWords(const PShader* shader, uint8_t* const buffers[4],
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

PDrawUseCounts PDrawUseCounts::ofPassDraw(const PRenderCommand& draw)
{
    PDrawUseCounts counts;
    counts.m_shader = draw.get<const PShader*>(kPassDrawArgumentShader);
    for (uint32_t f = 0; f < 4; ++f)
        counts.m_buffers[f] = draw.get<uint8_t*>(kPassDrawArgumentFirstCaptureBuffer + f);
    return counts;
}

void PDrawUseCounts::change(int32_t delta) const
{
    if (uint8_t* sceneWide = m_buffers[kFrequencySceneWide])
        addUse(*PSceneWideParameters::getUseCount(sceneWide), delta);
    if (m_indexBlock)
        changeSlot(m_indexBlock->m_buffers, m_indexSlot, delta);
    if (!m_shader)
        return;
    const uint8_t* light = m_buffers[kFrequencyLight];
    if (light) {
        const uint32_t size = getCaptureBufferSize(light);
        // Streams of one block follow each other: their changes to its slot are made as one.
        const auto& streams = m_shader->m_streamDefinitionsForPasses;
        PGeometry::PDataBlockGL* runBlock = nullptr;
        uint32_t runSlot = 0;
        int32_t runDelta = 0;
        for (uint32_t i = 0; i < streams.getCount(); ++i) {
            const uint32_t offset = streams[i].m_bufferLoc.m_offset;
            if (offset < 4 || uint64_t(offset) + sizeof(PShaderParameterCaptureBufferStream) > size)
                continue;
            const auto& record = *reinterpret_cast<const PShaderParameterCaptureBufferStream*>(light + offset);
            auto* block = static_cast<PGeometry::PDataBlockGL*>(record.m_dataBlock);
            if (!block)
                continue;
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
        if (runBlock)
            changeSlot(runBlock->m_buffers, runSlot, runDelta);
        const auto& definitions = m_shader->m_parameterDefinitionsForPasses;
        for (uint32_t i = 0; i < definitions.getCount(); ++i)
            changeTextureRecord(light, definitions[i], delta);
    }
    if (const uint8_t* material = m_buffers[kFrequencyMaterial]) {
        // The copy in the data ring views its source's definitions.
        const auto& definitions =
            reinterpret_cast<const PParameterBuffer*>(material)->m_tweakableShaderParameterDefinitions;
        for (uint32_t i = 0; i < definitions.getCount(); ++i)
            changeTextureRecord(material, definitions[i], delta);
    }
}

} // namespace Quelm::PRendering
