/*
 * Draws lines, rectangles, triangles and circles through two effect drawers, one for coloured
 * strips and one for circles. Strips come from two pools of segments, chosen by the caller's
 * index, whose vertices are uploaded again for each draw. Circles share one fan mesh, uploaded
 * with the first circle and varied afterwards only by shader parameters. Layouts and buffers are
 * made on first use by prepare, and the destructor releases those that were made.
 */
#include "host/world/drawing/EngineShapeRenderer.h"

#include <algorithm>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/rendering/PRenderer.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr uint8_t kFloat2 = 1, kFloat3 = 2, kFloat4 = 3;
// Three position floats and four colour floats make 12 + 16 = 28 bytes; a circle vertex is two
// pairs of floats, 16 bytes.
constexpr uint32_t kShapeStride = 28;
constexpr uint32_t kCircleStride = 16;
constexpr int32_t kShapeStripPrimitive = 3, kShapeFanPrimitive = 4;

PGeometry::PRenderDataType* semantic(const char* name)
{
    return PNamedSemanticValues<PGeometry::PRenderDataType>::find(name);
}

} // namespace

EngineShapeRenderer::EngineShapeRenderer(PRenderer& renderer, PCluster* quadEffect, PCluster* circleEffect,
                                         RenderTargetStack* stack)
    : m_renderer(renderer), m_quads(renderer, stack), m_circles(renderer, stack),
      m_quadPool(new PoolSegment[ShapeDrawingManager::kQuadSegments]),
      m_trianglePool(new PoolSegment[ShapeDrawingManager::kTriangleSegments])
{
    // A missing quad effect does not stop the circles from being set up. A missing circle effect
    // ends the constructor, since the parameters below are looked up in it.
    if (!m_quads.Init(quadEffect, false))
        ttyPrintf(0, "Shapes: the effect Shaders/Quad.cgfx has no material; lines, rectangles and triangles are not drawn\n");
    if (!m_circles.Init(circleEffect, false)) {
        ttyPrintf(0, "Shapes: the effect Shaders/Circle.cgfx has no material; circles are not drawn\n");
        return;
    }
    m_posSize = m_circles.FindParameter("PosSize");
    m_colour1 = m_circles.FindParameter("Color1");
    m_colour2 = m_circles.FindParameter("Color2");
}

EngineShapeRenderer::~EngineShapeRenderer()
{
    // Not under the render lock: each release waits for the render thread, which runs draws under that lock.
    auto release = [](PoolSegment& slot) {
        // The flag also tells that m_vertexData[0] exists, because prepare makes the block before
        // its buffers; a slot that was never drawn has no block to index.
        if (slot.buffersMade)
            slot.segment.m_vertexData[0].releaseBuffers();
    };
    for (int32_t i = 0; i < ShapeDrawingManager::kQuadSegments; ++i)
        release(m_quadPool[size_t(i)]);
    for (int32_t i = 0; i < ShapeDrawingManager::kTriangleSegments; ++i)
        release(m_trianglePool[size_t(i)]);
    release(m_circle);
}

// Makes a slot ready for upload, doing each part only once. The vertex count, stride and stream
// kinds matter only on the call that lays the slot out, so later calls for it must pass the same
// ones. If creating the buffers fails, the layout stays and the next call tries them again.
bool EngineShapeRenderer::prepare(PoolSegment& slot, uint32_t vertexCount, uint32_t stride, bool colourStream,
                                  int32_t primitiveType)
{
    PGeometry::PMeshSegment& segment = slot.segment;
    if (segment.m_vertexData.getCount() == 0) {
        // Set once, with the layout: a pool segment keeps its kind.
        segment.m_primitiveType = primitiveType;
        if (segment.m_vertexData.resize(1) != PRESULT_OK)
            return false;
        PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
        if (block.setLayout(stride, vertexCount, 2) != PRESULT_OK)
            return false;
        block.m_streams[0].m_renderDataType = semantic("Vertex");
        block.m_streams[0].m_type = colourStream ? kFloat3 : kFloat2;
        block.m_streams[1].m_renderDataType = semantic(colourStream ? "Color" : "QV_ColorMask");
        block.m_streams[1].m_type = colourStream ? kFloat4 : kFloat2;
        block.m_streams[1].m_offset = colourStream ? 12 : 8;
    }
    if (!slot.buffersMade) {
        if (m_renderer.createVertexBuffers(&segment.m_vertexData[0]) != PRESULT_OK)
            return false;
        slot.buffersMade = true;
    }
    return true;
}

// Looks in the names already found before asking the engine's registry. A null or unknown name
// leaves the renderer's current pass type in force.
void EngineShapeRenderer::SetPassType(const char* passType)
{
    if (!passType)
        return;
    for (const auto& [name, type] : m_passTypes) {
        if (name == passType) {
            m_renderer.m_sceneRenderPassType = type;
            return;
        }
    }
    // Only found types are kept: a name not yet registered is looked up again next time.
    if (PSceneRenderPassType* type = PSceneRenderPassType::find(passType)) {
        m_passTypes.emplace_back(passType, type);
        m_renderer.m_sceneRenderPassType = type;
    }
}

// Both pools go through the quad drawer and its strip layout, so triangles also need the quad
// effect's material. A bad index or any failed step drops the shape without a message.
void EngineShapeRenderer::DrawShape(Pool pool, int32_t index, const void* vertices, uint32_t vertexCount)
{
    const bool quads = pool == Pool::Quads;
    const int32_t capacity = quads ? ShapeDrawingManager::kQuadSegments : ShapeDrawingManager::kTriangleSegments;
    if (index < 0 || index >= capacity || !m_quads.GetMaterial())
        return;
    PoolSegment& slot = (quads ? m_quadPool : m_trianglePool)[size_t(index)];
    // The pass begins ahead of the buffer work.
    if (m_quads.EnsureRenderPass() != PRESULT_OK ||
        !prepare(slot, vertexCount, kShapeStride, true, kShapeStripPrimitive))
        return;
    // The vertices lie in frame scratch memory, untouched until the render thread has read them.
    if (m_renderer.uploadVertexData(&slot.segment.m_vertexData[0], vertices, vertexCount * kShapeStride) != PRESULT_OK)
        return;
    m_quads.Place(0, 0, 0);
    m_quads.Draw(slot.segment);
}

// Copies the mesh, so the caller's array may go afterwards; vertices past kCircleVertices are cut
// off to fit the member array. It has to come before the first circle, because DrawCircle uploads
// the mesh only while its buffers are not yet made.
void EngineShapeRenderer::SetCircleMesh(const float* vertices, uint32_t vertexCount)
{
    // Kept until the first circle: this may run on the loading thread, where nothing may be recorded.
    m_circleVertexCount = std::min<uint32_t>(vertexCount, ShapeDrawingManager::kCircleVertices);
    std::memcpy(m_circleVertices, vertices, m_circleVertexCount * kCircleStride);
}

void EngineShapeRenderer::DrawCircle(const float posSize[4], const float inner[4], const float outer[4])
{
    // An empty mesh would otherwise fix the segment's layout at zero vertices, since prepare lays
    // it out only once.
    if (!m_circles.GetMaterial() || m_circleVertexCount == 0)
        return;
    if (m_circles.EnsureRenderPass() != PRESULT_OK)
        return;
    if (!m_circle.buffersMade) {
        if (!prepare(m_circle, m_circleVertexCount, kCircleStride, false, kShapeFanPrimitive) ||
            m_renderer.uploadVertexData(&m_circle.segment.m_vertexData[0], m_circleVertices,
                                        m_circleVertexCount * kCircleStride) != PRESULT_OK)
            return;
    }
    // These are set for every circle because the mesh is shared: position, size and both colours
    // reach the shader only through them.
    m_circles.SetParameter(m_posSize, posSize);
    m_circles.SetParameter(m_colour1, inner);
    m_circles.SetParameter(m_colour2, outer);
    m_circles.Place(0, 0, 0);
    m_circles.Draw(m_circle.segment);
}
