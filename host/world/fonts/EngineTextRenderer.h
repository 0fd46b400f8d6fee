#pragma once

#include <memory>

#include "engine/core/base/PResult.h"
#include "engine/core/cluster/PCluster.h"
#include "host/shell/graphics/EffectMeshDrawer.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/fonts/TextRenderer.h"

class RenderTargetStack;

// Text drawing on the engine: per font slot a material of its own (cloned from the font effect, sampling the page
// with nearest filtering) on an EffectMeshDrawer, and text meshes as mesh segments with their own GL buffers.
// Every draw first makes sure a render pass is open on the stack (the application's in the game; null when the
// caller keeps a pass open itself).
class EngineTextRenderer : public TextRenderer {
public:
    EngineTextRenderer(Quelm::PRendering::PRenderer& renderer, RenderTargetStack* stack);
    ~EngineTextRenderer() override;

    bool CreateFontMaterial(int32_t slot, Quelm::PRendering::PTexture2D* page, Quelm::PCluster* effect) override;
    void ReleaseFontMaterial(int32_t slot) override;
    TextMesh* CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount) override;
    // Waits until the render thread has done with the mesh's buffers: call after its last draw was submitted.
    void DestroyTextMesh(TextMesh* mesh) override;
    void DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement, const float colour[4]) override;

    // The mesh segment a text mesh of this renderer draws.
    static Quelm::PGeometry::PMeshSegment* SegmentOf(TextMesh* mesh);
    // The slot's material; null without one.
    Quelm::PRendering::PMaterial* GetMaterial(int32_t slot) const
    {
        return slot >= 0 && slot < FontManager::kSlotCount && m_fonts[slot] ? m_fonts[slot]->drawer.GetMaterial()
                                                                            : nullptr;
    }

private:
    struct FontMaterial {
        FontMaterial(Quelm::PRendering::PRenderer& renderer, RenderTargetStack* stack) : drawer(renderer, stack) {}
        Quelm::PCluster container; // the material clone
        EffectMeshDrawer drawer;   // after the container: its sampler goes first
        const Quelm::PRendering::PShaderParameterDefinition* blendColour = nullptr;
    };

    Quelm::PRendering::PRenderer& m_renderer;
    RenderTargetStack* m_stack;
    std::unique_ptr<FontMaterial> m_fonts[FontManager::kSlotCount];
};
