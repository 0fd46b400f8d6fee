#include "host/world/fonts/EngineTextRenderer.h"

#include <cstring>
#include <vector>

#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PRenderer.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

constexpr uint32_t kTextStride = 20;

// A text as a triangle list with its vertex and index data kept until the mesh is destroyed: the render thread
// reads uploads when it runs them.
class EngineTextMesh : public TextMesh {
public:
    PGeometry::PMeshSegment segment;
    std::vector<float> vertices;
    std::vector<uint16_t> indices;
};

// Not under the render lock: each release first waits until the render thread has run the block's queued commands
// (its creation and uploads, which write into the block and read the mesh's bytes, and its draws), which it does
// under that lock; the deletes take the lock themselves. A block counts as created from its recorded creation on.
void releaseBuffers(EngineTextMesh& mesh)
{
    for (uint32_t i = 0; i < mesh.segment.m_vertexData.getCount(); ++i)
        if (mesh.segment.m_vertexData[i].areBuffersCreated())
            mesh.segment.m_vertexData[i].releaseBuffers();
    if (mesh.segment.m_indexData.areBuffersCreated())
        mesh.segment.m_indexData.releaseBuffers();
}

} // namespace

EngineTextRenderer::EngineTextRenderer(PRenderer& renderer, RenderTargetStack* stack)
    : m_renderer(renderer), m_stack(stack)
{
}

EngineTextRenderer::~EngineTextRenderer()
{
    for (int32_t slot = 0; slot < FontManager::kSlotCount; ++slot)
        ReleaseFontMaterial(slot);
}

bool EngineTextRenderer::CreateFontMaterial(int32_t slot, PTexture2D* page, PCluster* effect)
{
    if (slot < 0 || slot >= FontManager::kSlotCount || !page || !effect)
        return false;
    ReleaseFontMaterial(slot);
    auto font = std::make_unique<FontMaterial>(m_renderer, m_stack);
    if (!font->drawer.Init(effect, true, &font->container))
        return false;
    font->blendColour = font->drawer.FindParameter("BlendColor");
    if (!font->drawer.SetTexture(font->drawer.FindParameter("TextureSampler"), page))
        return false;
    m_fonts[slot] = std::move(font);
    return true;
}

void EngineTextRenderer::ReleaseFontMaterial(int32_t slot)
{
    if (slot < 0 || slot >= FontManager::kSlotCount || !m_fonts[slot])
        return;
    m_fonts[slot].reset(); // the drawer gives its sampler back under the render-context lock
}

TextMesh* EngineTextRenderer::CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount)
{
    if (quadCount == 0)
        return nullptr;
    auto mesh = std::make_unique<EngineTextMesh>();
    mesh->vertices.assign(vertices, vertices + size_t(quadCount) * 4 * (kTextStride / 4));
    mesh->indices.assign(indices, indices + size_t(quadCount) * 6);
    PGeometry::PMeshSegment& segment = mesh->segment;
    segment.m_primitiveType = 2; // triangle list
    if (segment.m_vertexData.resize(1) != PRESULT_OK)
        return nullptr;
    PGeometry::PDataBlockGL& block = segment.m_vertexData[0];
    if (block.setLayout(kTextStride, quadCount * 4, 2) != PRESULT_OK)
        return nullptr;
    block.m_streams[0].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
    block.m_streams[0].m_type = 2;
    block.m_streams[1].m_renderDataType = PNamedSemanticValues<PGeometry::PRenderDataType>::find("ST");
    block.m_streams[1].m_type = 1;
    block.m_streams[1].m_offset = 12;
    segment.m_indexData.m_elementCount = quadCount * 6;
    segment.m_indexData.m_maximumIndex = quadCount * 4 - 1;
    segment.m_indexData.m_dataSize = quadCount * 12;
    // Whichever step is refused, what the steps before it recorded is released: a creation makes its buffers
    // when it runs, and a mesh without its data would draw whatever its buffers hold.
    if (m_renderer.createVertexBuffers(&block) != PRESULT_OK ||
        m_renderer.createIndexBuffers(&segment.m_indexData) != PRESULT_OK ||
        m_renderer.uploadVertexData(&block, mesh->vertices.data(), quadCount * 4 * kTextStride) != PRESULT_OK ||
        m_renderer.uploadIndexData(&segment.m_indexData, mesh->indices.data(), quadCount * 12) != PRESULT_OK) {
        releaseBuffers(*mesh);
        return nullptr;
    }
    return mesh.release();
}

void EngineTextRenderer::DestroyTextMesh(TextMesh* mesh)
{
    auto* text = static_cast<EngineTextMesh*>(mesh);
    if (!text)
        return;
    releaseBuffers(*text);
    delete text;
}

PGeometry::PMeshSegment* EngineTextRenderer::SegmentOf(TextMesh* mesh)
{
    return mesh ? &static_cast<EngineTextMesh*>(mesh)->segment : nullptr;
}

void EngineTextRenderer::DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement,
                                      const float colour[4])
{
    if (slot < 0 || slot >= FontManager::kSlotCount || !m_fonts[slot] || !mesh)
        return;
    FontMaterial& font = *m_fonts[slot];
    if (font.drawer.EnsureRenderPass() != PRESULT_OK)
        return;
    font.drawer.SetParameter(font.blendColour, colour);
    font.drawer.Place(placement.x, placement.y, placement.z, placement.xScale, placement.yScale, placement.angle);
    font.drawer.Draw(static_cast<EngineTextMesh*>(mesh)->segment);
}
