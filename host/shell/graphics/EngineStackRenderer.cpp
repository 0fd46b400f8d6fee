/*
 * Passes each stack call straight to the engine renderer and hands back its results unchanged. No
 * state is kept here, so the order of calls, such as target, camera and clear colour before
 * BeginRendering, is up to the caller.
 */
#include "host/shell/graphics/EngineStackRenderer.h"

using Quelm::PResult;

void EngineStackRenderer::SetViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_renderer.setViewport(x, y, width, height);
}

void EngineStackRenderer::SetScissor(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_renderer.setScissor(x, y, width, height);
}

void EngineStackRenderer::SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding)
{
    // A null binding means the window's back buffer, as in RenderTargetEntry.
    m_renderer.setColorTarget(binding, 0);
}

void EngineStackRenderer::SetCamera(Quelm::PCamera* camera) { m_renderer.setCamera(camera); }

void EngineStackRenderer::SetClearColor(float red, float green, float blue, float alpha)
{
    m_renderer.setClearColor(red, green, blue, alpha);
}

PResult EngineStackRenderer::BeginRendering(uint32_t clearFlags) { return m_renderer.beginRendering(clearFlags); }

PResult EngineStackRenderer::EndRendering() { return m_renderer.endRendering(); }

void EngineStackRenderer::Submit() { m_renderer.submit(); }
