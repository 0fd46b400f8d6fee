#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/PResult.h"
#include "engine/rendering/PMeshSegment.h"
#include "host/shell/graphics/EffectMeshDrawer.h"
#include "host/world/drawing/ShapeDrawingManager.h"
#include "host/world/drawing/ShapeRenderer.h"

class RenderTargetStack;
namespace Quelm {
class PCluster;
}
namespace Quelm::PRendering {
class PSceneRenderPassType;
}

// Shape drawing on the engine: the two segment pools with the "Quad" effect's shared material, and the circle
// fan with the "Circle" effect's. Every draw first makes sure a render pass is open on the stack (the
// application's in the game; null when the caller keeps a pass open itself). Made on the loading thread, which records nothing; everything else runs on the main
// thread, and the GL buffers of a segment are made on its first use.
class EngineShapeRenderer : public ShapeRenderer {
public:
    EngineShapeRenderer(Quelm::PRendering::PRenderer& renderer, Quelm::PCluster* quadEffect,
                        Quelm::PCluster* circleEffect, RenderTargetStack* stack);
    // Gives the GL buffers back; the renderer's queued draws must have run.
    ~EngineShapeRenderer() override;

    void SetPassType(const char* passType) override;
    void DrawShape(Pool pool, int32_t segment, const void* vertices, uint32_t vertexCount) override;
    void SetCircleMesh(const float* vertices, uint32_t vertexCount) override;
    void DrawCircle(const float posSize[4], const float inner[4], const float outer[4]) override;

private:
    struct PoolSegment {
        Quelm::PGeometry::PMeshSegment segment;
        bool buffersMade = false;
    };
    bool prepare(PoolSegment& slot, uint32_t vertexCount, uint32_t stride, bool colourStream, int32_t primitiveType);

    // The pass types asked for so far, by name: a blend change comes twice per enemy a frame, and the registry's
    // lookup walks every type with a string compare.
    std::vector<std::pair<std::string, Quelm::PRendering::PSceneRenderPassType*>> m_passTypes;

    Quelm::PRendering::PRenderer& m_renderer;
    EffectMeshDrawer m_quads;
    EffectMeshDrawer m_circles;
    const Quelm::PRendering::PShaderParameterDefinition* m_posSize = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_colour1 = nullptr;
    const Quelm::PRendering::PShaderParameterDefinition* m_colour2 = nullptr;
    std::unique_ptr<PoolSegment[]> m_quadPool;
    std::unique_ptr<PoolSegment[]> m_trianglePool;
    PoolSegment m_circle;
    uint32_t m_circleVertexCount = 0;
    float m_circleVertices[ShapeDrawingManager::kCircleVertices * ShapeDrawingManager::kCircleVertexFloats] = {};
};
