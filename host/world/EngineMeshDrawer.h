#pragma once

#include <memory>

#include "engine/core/base/PResult.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshSegment.h"

namespace Quelm {
class PCluster;
}
namespace Quelm::PRendering {
class PMaterial;
class PRenderer;
class PSamplerState;
class PShaderParameterDefinition;
class PTexture2D;
} // namespace Quelm::PRendering

// One effect material and one mesh instance whose single segment is swapped for each draw: the host's way of
// drawing its own small meshes (shapes, text) through the renderer. The segments stay the caller's.
class EngineMeshDrawer {
public:
    explicit EngineMeshDrawer(Quelm::PRendering::PRenderer& renderer);
    EngineMeshDrawer(const EngineMeshDrawer&) = delete;
    EngineMeshDrawer& operator=(const EngineMeshDrawer&) = delete;
    ~EngineMeshDrawer();

    // The first material of the effect cluster, shared; with cloneInto, a material of its own made from that
    // material's effect variant in that container. False when the cluster holds no material.
    bool UseEffect(Quelm::PCluster& effect, Quelm::PCluster* cloneInto);
    Quelm::PRendering::PMaterial* GetMaterial() const { return m_material; }
    // Null without a material or without the parameter.
    const Quelm::PRendering::PShaderParameterDefinition* FindParameter(const char* name) const;
    Quelm::PResult SetParameter(const Quelm::PRendering::PShaderParameterDefinition* parameter, const void* value);
    // Binds a texture with a sampler state (binding kind 66).
    Quelm::PResult SetTexture(const Quelm::PRendering::PShaderParameterDefinition* parameter,
                              Quelm::PRendering::PTexture2D* texture, Quelm::PRendering::PSamplerState* sampler);
    // The instance's world matrix: scale, then turn by angle degrees about z, then move to (x, y, z).
    void Place(float x, float y, float z, float xScale = 1, float yScale = 1, float angle = 0);
    // Records one draw of the segment with the material in the renderer's current render-pass type.
    Quelm::PResult Draw(Quelm::PGeometry::PMeshSegment& segment);

private:
    Quelm::PRendering::PRenderer& m_renderer;
    Quelm::PGeometry::PMeshSegment m_placeholder;
    Quelm::PGeometry::PMesh m_mesh;
    std::unique_ptr<Quelm::PRendering::PMeshInstance> m_instance;
    Quelm::PGeometry::PMaterialSet m_materials;
    Quelm::PWorldMatrix m_world;
    Quelm::PRendering::PMaterial* m_material = nullptr;
};
