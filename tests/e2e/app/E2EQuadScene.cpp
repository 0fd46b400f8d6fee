/*
 * Draws one textured square twice a frame: first with a texture loaded from disk into a small
 * off-screen target, then with that target as the texture into the back buffer. load() reads the
 * two clusters, makes the target, builds a material for each texture and uploads the square, and
 * must succeed before render() is called. Both passes share the mesh instance and differ in
 * binding, camera, material set and clear colour. release() takes the GL context lock and drops
 * the buffers, the target texture and the clusters. Any non-zero PResult ends the step and goes
 * back to the caller.
 */
#include "E2EQuadScene.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/io/PStreamFile.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

// The pass the quad's effect draws in, which the game's host otherwise installs.
PSceneRenderPassType s_blendNormal{"QV_BlendNormal", 0};

// Fills the caller's pointer only after the file has opened: a missing file leaves it as it was,
// while a failed load leaves it holding the new cluster. Both failures print the path.
PResult loadFile(const char* path, std::unique_ptr<PCluster>& cluster)
{
    PSerialization::PStreamReaderFile file(path);
    if (!file.isOpen()) {
        ttyPrintf(PTTY_ERROR, "e2e: cannot read %s\n", path);
        return PRESULT_FILE_NOT_FOUND;
    }
    cluster = std::make_unique<PCluster>();
    const PResult result = PSerialization::PBinary::loadCluster(file, *cluster);
    if (result)
        ttyPrintf(PTTY_ERROR, "e2e: cannot load %s (%d)\n", path, int(result));
    return result;
}

// One material of the quad's effect that samples the texture given.
PMaterial* makeMaterial(PEffectVariant& variant, PCluster& cluster, PTexture2D* texture, PSamplerState* sampler)
{
    // The material is created with the given cluster and only a plain pointer is handed on;
    // nothing in this scene deletes it by itself.
    PMaterial* material = variant.createMaterial(&cluster);
    if (!material)
        return nullptr;
    PShaderParameterCaptureBufferTexture2D record;
    record.m_parameterType = 66;
    record.m_texture = texture;
    record.m_samplerState = sampler;
    // A non-zero result means that the texture was not set. It becomes null, so the caller needs
    // one check for both ways of failing.
    if (material->m_parameterBuffer->setTextureParameter(variant.findParameter("diffuse"), &record))
        return nullptr;
    return material;
}

void setMaterial(PGeometry::PMaterialSet& set, PMaterial* material)
{
    // The address is that of the local parameter, so what gets copied is the pointer. The set then
    // lists one material that it shares rather than duplicates.
    set.m_materials.setStorage(set.m_materials.allocateCopy(1, &material), 1);
}

} // namespace

PResult E2EQuadScene::load(PRenderer& renderer)
{
    if (const PResult result = loadFile(TARVOCK_E2E_QUAD_TEXTURE, m_textureCluster))
        return result;
    if (const PResult result = loadFile(TARVOCK_E2E_QUAD_EFFECT, m_effectCluster))
        return result;
    // Each iterator stands at the first object of its type, and that is the one used; further
    // textures, samplers or effects in the clusters are ignored.
    PClusterIterator<PTexture2D> texture(*m_textureCluster);
    PClusterIterator<PSamplerState> sampler(*m_textureCluster);
    PClusterIterator<PEffect> effect(*m_effectCluster);
    // The order of the tests matters: the effect is dereferenced only after isAtEnd() has ruled
    // out an empty cluster, and the count check makes index 0 below valid.
    if (texture.isAtEnd() || sampler.isAtEnd() || effect.isAtEnd() || !effect.get()->m_effectVariants.getCount()) {
        ttyPrintf(PTTY_ERROR, "e2e: the quad's clusters lack the texture, the sampler or the effect\n");
        return PRESULT_NOT_FOUND;
    }
    PEffectVariant& variant = *effect.get()->m_effectVariants[0];

    {
        // Holds the GL context for the texture's creation and gives it back at the end of this
        // block, before the materials are made.
        PRenderContextLock hold;
        PTextureFormatGL* rgba8 = nullptr;
        for (PTextureFormatGL* format : getTextureFormats())
            if (std::strcmp(format->m_name, "RGBA8") == 0)
                rgba8 = format;
        if (const PResult result = m_targetTexture.setDimensions(4, 4, rgba8, 0))
            return result;
        PTextureBufferGL slot{};
        m_targetTexture.m_buffers.setStorage(m_targetTexture.m_buffers.allocateCopy(1, &slot), 1);
        if (const PResult result = m_targetTexture.createTexture())
            return result;
    }
    // The target refers to the member texture by address, and the second material samples the same
    // texture. That is how the first pass's picture reaches the second pass.
    m_target = std::make_unique<PRenderTarget>(&m_targetTexture);

    PMaterial* fromTexture = makeMaterial(variant, *m_effectCluster, texture.get(), sampler.get());
    PMaterial* fromTarget = makeMaterial(variant, *m_effectCluster, &m_targetTexture, sampler.get());
    if (!fromTexture || !fromTarget) {
        ttyPrintf(PTTY_ERROR, "e2e: the quad's effect gives no material with a texture\n");
        return PRESULT_INVALID_ARGUMENT;
    }
    setMaterial(m_targetMaterials, fromTexture);
    setMaterial(m_screenMaterials, fromTarget);

    // Four corners of a 4x4 square as a strip, each with its texture corner.
    if (const PResult result = m_mesh.m_meshSegments.resize(1))
        return result;
    PGeometry::PMeshSegment& segment = m_mesh.m_meshSegments[0];
    segment.m_primitiveType = 3;
    if (const PResult result = segment.m_vertexData.resize(1))
        return result;
    PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
    // Twenty bytes a vertex are five floats, for 4 vertices and 2 streams. That makes 80 bytes,
    // the size of the quad array uploaded below, so the layout and the array must change together.
    if (const PResult result = block.setLayout(20, 4, 2))
        return result;
    block.m_streams[0].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
    block.m_streams[0].m_type = 2;
    block.m_streams[1].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("ST");
    block.m_streams[1].m_type = 1;
    // The texture coordinates follow the three position floats: 3 * 4 = 12 bytes into each vertex.
    block.m_streams[1].m_offset = 12;
    m_instance = std::make_unique<PMeshInstance>(&m_mesh);
    if (const PResult result = m_instance->setMesh(&m_mesh))
        return result;
    // Each row is x, y, z, s, t. As a strip, rows 0, 1, 2 and rows 1, 2, 3 form the two triangles;
    // listing the corners around the edge instead would not cover the square.
    static const float quad[4][5] = {{0, 0, 0, 0, 0}, {4, 0, 0, 1, 0}, {0, 4, 0, 0, 1}, {4, 4, 0, 1, 1}};
    if (const PResult result = renderer.createVertexBuffers(&block))
        return result;
    // Set before the upload, so that release() frees the buffers even when the upload fails.
    m_buffersMade = true;
    if (const PResult result = renderer.uploadVertexData(&block, quad, sizeof quad))
        return result;

    // One target pixel a unit; on the 64x48 back buffer the square's units are 8x6 pixels, with 2 units of
    // clear colour around it.
    m_targetCamera.m_viewProjectionMatrix = Matrix4::orthographic(0, 4, 0, 4, -1, 1);
    // The view spans 8 units each way, so 64 / 8 = 8 and 48 / 6 = 8 give the unit size, and the
    // square from 0 to 4 covers pixels 16 to 48 across and 12 to 36 in height.
    m_screenCamera.m_viewProjectionMatrix = Matrix4::orthographic(-2, 6, -2, 6, -1, 1);
    ttyPrintf(PTTY_INFO, "e2e: quad ready\n");
    return PRESULT_OK;
}

PResult E2EQuadScene::render(PRenderer& renderer, const float (&clearColour)[3])
{
    const PRenderTargetBinding target(m_target.get(), 0);
    const PRenderTargetBinding backBuffer;
    // The target pass must stand first, since the back buffer pass samples what it drew. The
    // bindings are locals held by pointer, which is enough because the table is used only within
    // this call.
    struct Pass {
        const PRenderTargetBinding* binding;
        PCamera* camera;
        PGeometry::PMaterialSet* materials;
        float clear[3];
    } const passes[] = {{&target, &m_targetCamera, &m_targetMaterials, {0, 0, 0}},
                        {&backBuffer, &m_screenCamera, &m_screenMaterials,
                         {clearColour[0], clearColour[1], clearColour[2]}}};
    for (const Pass& pass : passes) {
        if (const PResult result = renderer.setColorTarget(pass.binding, 0))
            return result;
        renderer.setCamera(pass.camera);
        if (const PResult result = renderer.setClearColor(pass.clear[0], pass.clear[1], pass.clear[2], 1.0f))
            return result;
        if (const PResult result = renderer.beginRendering(1))
            return result;
        // The renderer takes a pointer, and the pass type has static storage, so it stays valid
        // after this function returns. Both passes use the same type.
        renderer.m_sceneRenderPassType = &s_blendNormal;
        if (const PResult result = renderer.renderMeshInstance(m_instance.get(), pass.materials))
            return result;
        if (const PResult result = renderer.endRendering())
            return result;
    }
    return PRESULT_OK;
}

// Must be the scene's last call: the material sets and the mesh instance stay behind, but the
// loaded texture and effect they were built from are gone, so render() can't follow.
void E2EQuadScene::release()
{
    PRenderContextLock hold;
    // The flag also proves that the segment and its data block exist. When load() failed early the
    // arrays are still empty and index 0 must not be touched.
    if (m_buffersMade)
        m_mesh.m_meshSegments[0].m_vertexData[0].releaseBuffers();
    m_targetTexture.destroyTexture();
    m_textureCluster.reset();
    m_effectCluster.reset();
}
