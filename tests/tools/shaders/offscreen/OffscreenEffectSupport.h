#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"
#include "tools/shaders/ShaderClusterBuilder.h"
#include "tools/shaders/ShaderDescriptionParser.h"

// What the offscreen drawing fixtures share: an effect built from a description and loaded, the nearest clamping
// sampler, a texture bound to "diffuse" and square RGBA8 textures.
namespace offscreen {

// The first variant of the effect that the description builds, loaded into the cluster; null (with a failure
// reported) when it cannot be built or loaded.
inline Quelm::PRendering::PEffectVariant* loadEffectVariant(const char* description, const char* name,
                                                            const ShaderTool::ShaderDescriptionParser::FileLoader& files,
                                                            Quelm::PCluster& cluster)
{
    ShaderTool::ShaderDescription parsed;
    std::string error;
    std::vector<uint8_t> file;
    if (!ShaderTool::ShaderDescriptionParser::parse(description, name, files, parsed, error) ||
        !ShaderTool::ShaderClusterBuilder::build(parsed, file, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    Quelm::PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    if (Quelm::PSerialization::PBinary::loadCluster(reader, cluster) != Quelm::PRESULT_OK) {
        ADD_FAILURE() << "the effect cluster does not load";
        return nullptr;
    }
    Quelm::PRendering::PEffectVariant* variant = nullptr;
    for (Quelm::PRendering::PEffect* effect : objectsOf<Quelm::PRendering::PEffect>(cluster))
        variant = effect->m_effectVariants[0];
    return variant;
}

// Nearest filtering, clamped to the edge; under the render-context lock.
inline Quelm::PResult createNearestSampler(Quelm::PRendering::PSamplerState& sampler)
{
    using Quelm::PRendering::PSamplerState;
    sampler.m_minFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_magFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    sampler.m_wrapS = sampler.m_wrapT = PSamplerState::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE;
    return sampler.create();
}

// The texture with the sampler as the material's "diffuse".
inline Quelm::PResult bindDiffuse(Quelm::PRendering::PMaterial& material, Quelm::PRendering::PEffectVariant& variant,
                                  Quelm::PRendering::PTexture2D& texture, Quelm::PRendering::PSamplerState& sampler)
{
    Quelm::PRendering::PShaderParameterCaptureBufferTexture2D record;
    record.m_parameterType = 66;
    record.m_texture = &texture;
    record.m_samplerState = &sampler;
    return material.m_parameterBuffer->setTextureParameter(variant.findParameter("diffuse"), &record);
}

// A square RGBA8 texture of one slot, created on the device; under the render-context lock.
inline void makeSquareTexture(Quelm::PRendering::PTexture2D& texture, uint32_t size)
{
    ASSERT_EQ(texture.setDimensions(size, size, textureFormat("RGBA8"), 0), Quelm::PRESULT_OK);
    Quelm::PRendering::PTextureBufferGL slot{};
    texture.m_buffers.setStorage(texture.m_buffers.allocateCopy(1, &slot), 1);
    ASSERT_EQ(texture.createTexture(), Quelm::PRESULT_OK);
}

// A 2x2 texture of four RGBA texels (0 and 1 the bottom row, 2 and 3 the top), written through the next slot; under
// the render-context lock.
inline void fillTexture2x2(Quelm::PRendering::PTexture2D& texture, const uint8_t (&texels)[4][4])
{
    makeSquareTexture(texture, 2);
    Quelm::PRendering::PTextureMapInfo info;
    ASSERT_EQ(texture.mapNextSlot(&info), Quelm::PRESULT_OK);
    const uint32_t slot = texture.nextSlot();
    auto* row = reinterpret_cast<uint8_t*>(info.m_levels[0].m_address);
    std::memcpy(row, texels[0], 8);
    std::memcpy(row + info.m_levels[0].m_rowPitch, texels[2], 8);
    ASSERT_EQ(texture.unmap(slot, &info), Quelm::PRESULT_OK);
    texture.m_currentSlot = slot;
    texture.m_mapState = 0;
}

} // namespace offscreen
