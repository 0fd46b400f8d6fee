/*
 * Adapts the engine's renderer to the StackRenderer interface, so that the render-target stack can
 * drive it without naming the engine class.
 */
#pragma once

#include "engine/rendering/PRenderer.h"
#include "host/shell/graphics/StackRenderer.h"

// The render-target stack's renderer in the game: the application's frame renderer.
class EngineStackRenderer : public StackRenderer {
public:
    explicit EngineStackRenderer(Quelm::PRendering::PRenderer& renderer) : m_renderer(renderer) {}

    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding) override;
    void SetCamera(Quelm::PCamera* camera) override;
    void SetClearColor(float red, float green, float blue, float alpha) override;
    Quelm::PResult BeginRendering(uint32_t clearFlags) override;
    Quelm::PResult EndRendering() override;
    void Submit() override;

private:
    // Held by reference and not owned: the renderer has to outlive this object and the stack that
    // calls through it.
    Quelm::PRendering::PRenderer& m_renderer;
};
