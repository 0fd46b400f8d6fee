/*
 * Draws mesh segments supplied by the caller with a single material taken from an effect cluster.
 * Init picks the material, SetParameter and SetTexture write into its parameter buffer, Place sets
 * the world matrix, and Draw lends the segment to a private mesh whose instance goes to the
 * renderer. LayOut describes a segment's vertices and has to come before Upload or Fill, which put
 * data into its buffers. Material, matrix and sampler are shared by the draws of one drawer, while
 * the segments stay with their owners.
 */
#include "host/shell/graphics/EffectMeshDrawer.h"

#include <cmath>
#include <cstring>

#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PMaterial.h"
#include "engine/rendering/PParameterBuffer.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "host/shell/graphics/RenderTargetStack.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using Quelm::PGeometry::PMeshSegment;
using kvo::Vectormath::Scalar::Aos::Matrix4;
using kvo::Vectormath::Scalar::Aos::Vector4;

namespace {
constexpr uint8_t kTextureBinding = 66;
}

EffectMeshDrawer::EffectMeshDrawer(PRenderer& renderer, RenderTargetStack* stack)
    : m_renderer(renderer), m_stack(stack)
{
    // Nearest filtering on level 0 takes texels unblended, and clamping makes coordinates outside
    // 0 to 1 repeat the edge texel. These are settings only; the GL sampler is made by the first
    // SetTexture.
    m_sampler.m_minFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    m_sampler.m_magFilter = PSamplerState::PSAMPLERSTATE_FILTER_NEAREST;
    m_sampler.m_wrapS = m_sampler.m_wrapT = m_sampler.m_wrapR = PSamplerState::PSAMPLERSTATE_WRAP_CLAMP_TO_EDGE;
    m_sampler.m_maxLevel = 0;
    // The placeholder gives the mesh one segment while the instance is made; Draw puts the
    // caller's segment in its place.
    m_mesh.m_meshSegments.setExternal(&m_placeholder, 1);
    m_instance = std::make_unique<PMeshInstance>(&m_mesh);
    m_instance->setMesh(&m_mesh);
    // The instance keeps a pointer to m_world, so Place can change the matrix without touching the
    // instance.
    m_instance->m_localToWorldMatrix = &m_world;
}

EffectMeshDrawer::~EffectMeshDrawer()
{
    // The draws' material copies point at the sampler, which no use count holds: the wait comes once, here, rather
    // than a count taken by every draw.
    if (m_drawn)
        waitUntilRecordedCommandsRan();
    // The instance points at the mesh and goes first. The mesh then lets go of the last segment
    // drawn, which belongs to the caller.
    m_instance.reset();
    m_mesh.m_meshSegments.setExternal(nullptr, 0);
    PRenderContextLock hold;
    m_sampler.release();
}

bool EffectMeshDrawer::Init(PCluster* effectCluster, bool ownMaterial, PCluster* ownInto)
{
    // Cleared first, so a failed Init leaves no material behind: Draw then gives
    // PRESULT_NOT_INITIALIZED and the setters return false.
    m_material = nullptr;
    m_materials.m_materials.setStorage(nullptr, 0);
    if (!effectCluster)
        return false;
    PClusterIterator<PMaterial> first(*effectCluster);
    if (first.isAtEnd() || !first.get()->m_effectVariant || !first.get()->m_parameterBuffer)
        return false;
    PMaterial* material = first.get();
    // A material of its own keeps the values set through this drawer apart from those of other
    // users of the cluster's first material.
    if (ownMaterial) {
        material = material->m_effectVariant->createMaterial(ownInto ? ownInto : effectCluster);
        if (!material || !material->m_parameterBuffer)
            return false;
    }
    m_material = material;
    // The renderer takes a set of materials, not a single one. This set has one entry, which is
    // why LayOut gives segments material index 0.
    m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &material), 1);
    return true;
}

// Null without a material or when the name is not found. SetParameter and SetTexture turn a null
// parameter down, so the result can be passed on unchecked.
const PShaderParameterDefinition* EffectMeshDrawer::FindParameter(const char* name) const
{
    return m_material ? m_material->m_effectVariant->findParameter(name) : nullptr;
}

bool EffectMeshDrawer::SetParameter(const PShaderParameterDefinition* parameter, const void* value)
{
    if (!parameter || !m_material)
        return false;
    return m_material->m_parameterBuffer->setParameter(parameter, value) == PRESULT_OK;
}

bool EffectMeshDrawer::SetTexture(const PShaderParameterDefinition* parameter, PTexture2D* texture)
{
    if (!parameter || !m_material || !texture)
        return false;
    // The GL sampler is made once, when the first texture is set, and needs the render context for
    // it. A failed creation is tried again on the next call.
    if (m_sampler.m_glSampler == 0) {
        PRenderContextLock hold;
        if (m_sampler.create() != PRESULT_OK)
            return false;
    }
    PShaderParameterCaptureBufferTexture2D record;
    record.m_parameterType = kTextureBinding;
    record.m_texture = texture;
    record.m_samplerState = &m_sampler;
    return m_material->m_parameterBuffer->setTextureParameter(parameter, &record) == PRESULT_OK;
}

// Scales first, then turns by the angle in degrees, then moves; z is moved but not scaled. With
// scales 2 and 3 and an angle of 90, the point (1, 0) lands at about (x, y + 2) and (0, 1) at
// about (x - 3, y).
void EffectMeshDrawer::Place(float x, float y, float z, float xScale, float yScale, float angle)
{
    float c = 1.0f, s = 0.0f;
    if (angle != 0.0f) {
        const double radians = double(angle) * 0.017453292519943295;
        c = float(std::cos(radians));
        s = float(std::sin(radians));
    }
    Matrix4 m = Matrix4::identity();
    m.setCol(0, Vector4(xScale * c, xScale * s, 0, 0));
    m.setCol(1, Vector4(-yScale * s, yScale * c, 0, 0));
    m.setCol(3, Vector4(x, y, z, 1));
    m_world.m_matrix = PMatrix4x3(m);
}

PResult EffectMeshDrawer::EnsureRenderPass()
{
    // Without a stack there is no pass to begin here, and the call counts as a success.
    return m_stack ? m_stack->EnsureRenderPass() : PRESULT_OK;
}

PResult EffectMeshDrawer::Draw(PMeshSegment& segment)
{
    if (!m_material)
        return PRESULT_NOT_INITIALIZED;
    EnsureRenderPass();
    // The segment is borrowed, not copied: the mesh points at it until the next Draw or the
    // destructor.
    m_mesh.m_meshSegments.setExternal(&segment, 1);
    // Tells the destructor that recorded commands may still refer to the sampler.
    m_drawn = true;
    return m_renderer.renderMeshInstance(m_instance.get(), &m_materials);
}

PResult EffectMeshDrawer::LayOut(PMeshSegment& segment, int32_t primitiveType, uint32_t stride, uint32_t elementCount,
                                 const Stream* streams, uint32_t streamCount)
{
    segment.m_primitiveType = primitiveType;
    segment.m_materialIndex = 0;
    // Resized only when the count is not already 1, so laying out a segment again keeps its block.
    // The early returns here rely on PRESULT_OK being 0.
    if (segment.m_vertexData.getCount() != 1)
        if (const PResult result = segment.m_vertexData.resize(1))
            return result;
    PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
    if (const PResult result = block.setLayout(stride, elementCount, streamCount))
        return result;
    for (uint32_t i = 0; i < streamCount; ++i) {
        block.m_streams[i].m_renderDataType =
            PNamedSemanticValues<PGeometry::PRenderDataType>::find(streams[i].semantic);
        block.m_streams[i].m_type = streams[i].type;
        block.m_streams[i].m_offset = streams[i].offset;
    }
    return PRESULT_OK;
}

PResult EffectMeshDrawer::Upload(PRenderer& renderer, PMeshSegment& segment, const void* vertices,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount)
{
    // A segment that LayOut has not prepared has no single vertex block to fill.
    if (segment.m_vertexData.getCount() != 1)
        return PRESULT_INVALID_ARGUMENT;
    PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
    // The counts change from draw to draw; the upload orphans the buffer at the new size, so the layout's own
    // size check (which would release the ring) is bypassed.
    block.m_elementCount = vertexCount;
    // Made here, under the render-context lock, rather than through a recorded command: the created flag is then
    // only ever written on this thread.
    if (!block.areBuffersCreated())
        if (const PResult result = block.createBuffers())
            return result;
    if (const PResult result = renderer.uploadVertexData(&block, vertices, vertexCount * block.m_stride))
        return result;
    PGeometry::PIndexDataBlockGL& index = segment.m_indexData;
    // Set to 0 without indices, so that the count of an earlier indexed upload does not stay
    // behind.
    index.m_elementCount = indices ? indexCount : 0;
    if (!indices)
        return PRESULT_OK;
    // The range is taken from the vertex count without looking through the indices: 4 vertices
    // give 0 to 3. The test for 0 keeps the subtraction from wrapping round to 4294967295.
    index.m_minimumIndex = 0;
    index.m_maximumIndex = vertexCount ? vertexCount - 1 : 0;
    if (!index.areBuffersCreated())
        if (const PResult result = index.createBuffers())
            return result;
    // Sizes are passed in bytes: 6 indices make 12.
    return renderer.uploadIndexData(&index, indices, indexCount * uint32_t(sizeof(uint16_t)));
}

PResult EffectMeshDrawer::Fill(PMeshSegment& segment, const void* vertices)
{
    if (segment.m_vertexData.getCount() != 1)
        return PRESULT_INVALID_ARGUMENT;
    PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
    // Not under the render lock: the map first waits until the render thread has run the draws that read the next
    // slot, which it does under that lock; the map and the unmap take the lock themselves.
    PGeometry::PDataBlockGL::PMapping mapping;
    if (const PResult result = block.mapNextSlot(mapping))
        return result;
    // The size comes from the block, not from the caller: vertices must hold the full element
    // count set by LayOut or by the last Upload. With a stride of 20 and 4 elements, 80 bytes are
    // read.
    std::memcpy(mapping.m_data, vertices, size_t(block.m_stride) * block.m_elementCount);
    return block.unmapNextSlot(mapping);
}

void EffectMeshDrawer::ReleaseBuffers(PMeshSegment& segment)
{
    // Looks for any created buffer first, so a segment that never had data uploaded returns
    // without waiting for the render thread.
    bool any = segment.m_indexData.areBuffersCreated();
    for (uint32_t i = 0; i < segment.m_vertexData.getCount(); ++i)
        any = any || segment.m_vertexData[i].areBuffersCreated();
    if (!any)
        return;
    // Not under the render lock, as in Fill: each release waits for the render thread first.
    for (uint32_t i = 0; i < segment.m_vertexData.getCount(); ++i)
        if (segment.m_vertexData[i].areBuffersCreated())
            segment.m_vertexData[i].releaseBuffers();
    // Tested by itself, because Upload makes no index buffers for a segment without indices.
    if (segment.m_indexData.areBuffersCreated())
        segment.m_indexData.releaseBuffers();
}
