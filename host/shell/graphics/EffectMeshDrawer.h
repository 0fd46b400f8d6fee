#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/base/PResult.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PSamplerState.h"

class RenderTargetStack;
namespace Quelm {
class PCluster;
namespace PRendering {
class PEffectVariant;
class PMaterial;
class PRenderer;
class PShaderParameterDefinition;
class PTexture2D;
} // namespace PRendering
} // namespace Quelm

// The engine side every host drawer shares (sprite batches, screen icons, surfaces, and shapes and text alike):
// the first material of an effect cluster ("Shaders/Sprite.cgfx" and its siblings), a mesh instance whose single
// segment is the caller's segment of the moment, and the material's parameters by name. The caller owns its
// segments (a pool used in frame halves, or one fixed quad) and fills their data; Draw points the mesh at one and
// records it through renderMeshInstance in the renderer's current pass type. All segments of one drawer carry
// the same stream layout, since the instance caches its shader choice per segment slot. Main thread, except
// construction on the loading thread (under the render-context lock where it touches GL).
class EffectMeshDrawer {
public:
    // stack: the render-target stack whose pass every draw makes sure of first; null when the caller keeps a
    // pass open itself.
    EffectMeshDrawer(Quelm::PRendering::PRenderer& renderer, RenderTargetStack* stack);
    EffectMeshDrawer(const EffectMeshDrawer&) = delete;
    EffectMeshDrawer& operator=(const EffectMeshDrawer&) = delete;
    // Once it has drawn, waits until the render thread has run every command recorded before (the draws' texture
    // records point at the sampler), then releases the sampler (under the render-context lock); the effect
    // cluster's material stays its cluster's. Not under the render-context lock.
    ~EffectMeshDrawer();

    // Takes the first PMaterial of the cluster: shared as it stands, or, with ownMaterial, a fresh material of its
    // effect variant made in ownInto, or in the effect cluster when that is null (one drawer's texture and values
    // then touch no other user). False, and nothing drawn later, without a cluster or material.
    bool Init(Quelm::PCluster* effectCluster, bool ownMaterial, Quelm::PCluster* ownInto = nullptr);
    bool IsReady() const { return m_material != nullptr; }

    // Null when the material lacks the parameter (or there is no material).
    const Quelm::PRendering::PShaderParameterDefinition* FindParameter(const char* name) const;
    // A value of the parameter's size; nothing for a null parameter, and false when the buffer refuses it.
    bool SetParameter(const Quelm::PRendering::PShaderParameterDefinition* parameter, const void* value);
    // The texture with this drawer's sampler (nearest, clamped to edge, base level only; created on first use, and
    // false when it cannot be).
    bool SetTexture(const Quelm::PRendering::PShaderParameterDefinition* parameter,
                    Quelm::PRendering::PTexture2D* texture);

    // The instance's world matrix, identity at start.
    Quelm::PWorldMatrix& GetWorldMatrix() { return m_world; }
    // Sets the world matrix: scale, then turn by angle degrees about z, then move to (x, y, z).
    void Place(float x, float y, float z, float xScale = 1, float yScale = 1, float angle = 0);
    Quelm::PRendering::PMaterial* GetMaterial() const { return m_material; }
    Quelm::PRendering::PSamplerState& GetSampler() { return m_sampler; }

    // Begins a pass on the stack's top entry when none is open; PRESULT_OK without a stack. Callers that record
    // buffer work before their draw call it first, so the pass begins ahead of that work.
    Quelm::PResult EnsureRenderPass();
    // Makes sure of the pass (its result is not waited on: a failed begin still leaves the entry marked open), then
    // records the segment with the material; 21 without a material, the renderer's result otherwise.
    Quelm::PResult Draw(Quelm::PGeometry::PMeshSegment& segment);

    // Lays out a segment's single vertex block: stride, element count and the streams given as semantic name,
    // data type (1 float2, 2 float3, 3 float4) and byte offset. Its buffers are created by the first upload.
    struct Stream {
        const char* semantic;
        uint32_t type;
        uint32_t offset;
    };
    static Quelm::PResult LayOut(Quelm::PGeometry::PMeshSegment& segment, int32_t primitiveType, uint32_t stride,
                                 uint32_t elementCount, const Stream* streams, uint32_t streamCount);
    // Hands vertex (and, when given, 16-bit index) data to the segment's blocks through the renderer, creating
    // their GL buffers first (at once, under the render-context lock) when they have none. The data must stay unchanged until the renderer ran.
    static Quelm::PResult Upload(Quelm::PRendering::PRenderer& renderer, Quelm::PGeometry::PMeshSegment& segment,
                                 const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                                 uint32_t indexCount);
    // Writes a fixed mesh's vertices (stride x element count bytes of the layout) at once into the next slot of the
    // segment's vertex block, for segments written once (quads, the circle). Called without the render-context
    // lock held: the map waits for the render thread, which needs that lock to run the draws it waits for.
    static Quelm::PResult Fill(Quelm::PGeometry::PMeshSegment& segment, const void* vertices);
    // Releases the GL buffers of a segment's blocks once no queued draw uses them; like Fill, not under the lock.
    static void ReleaseBuffers(Quelm::PGeometry::PMeshSegment& segment);

    Quelm::PRendering::PRenderer& GetRenderer() { return m_renderer; }

private:
    Quelm::PRendering::PRenderer& m_renderer;
    RenderTargetStack* m_stack;
    Quelm::PRendering::PMaterial* m_material = nullptr;
    Quelm::PGeometry::PMaterialSet m_materials;
    Quelm::PGeometry::PMesh m_mesh;
    Quelm::PGeometry::PMeshSegment m_placeholder; // the mesh's segment until the first draw
    std::unique_ptr<Quelm::PRendering::PMeshInstance> m_instance;
    Quelm::PWorldMatrix m_world;
    Quelm::PRendering::PSamplerState m_sampler;
    bool m_drawn = false; // a draw was recorded: the destruction waits for it
};
