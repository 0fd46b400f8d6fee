/*
 * Keeps the current target at the back of one vector and the current viewport at the back of
 * another, and turns them into renderer calls. BeginRenderPass applies the top entry's target,
 * camera and pending clear; EnsureRenderPass reaches it only when that entry has no pass marked
 * open. m_openPassDepth is kept apart from the entries' passOpen flags, because the pass still
 * running may belong to an entry further down.
 */
#include "host/shell/graphics/RenderTargetStack.h"

#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"

using Quelm::PResult;

RenderTargetStack::RenderTargetStack(StackRenderer& renderer, Quelm::PCamera* baseCamera) : m_renderer(renderer)
{
    // This entry is what makes m_targets.back() valid in every method.
    RenderTargetEntry base;
    base.camera = baseCamera;
    m_targets.push_back(base);
}

void RenderTargetStack::ApplyViewport(const ViewportRect& rect)
{
    m_renderer.SetViewport(rect.x, rect.y, rect.width, rect.height);
    m_renderer.SetScissor(rect.x, rect.y, rect.width, rect.height);
}

void RenderTargetStack::PushViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    m_viewports.push_back({x, y, width, height});
    ApplyViewport(m_viewports.back());
}

void RenderTargetStack::PopViewport()
{
    if (m_viewports.empty())
        return;
    m_viewports.pop_back();
    if (!m_viewports.empty())
        ApplyViewport(m_viewports.back());
}

void RenderTargetStack::PushRenderTarget(const Quelm::PRendering::PRenderTargetBinding* binding,
                                         Quelm::PCamera* camera, const ViewportRect& viewport)
{
    RenderTargetEntry entry;
    entry.binding = binding;
    entry.camera = camera;
    m_targets.push_back(entry);
    FlushQueuedUnmaps();
    PushViewport(viewport.x, viewport.y, viewport.width, viewport.height);
}

void RenderTargetStack::EndOpenPass()
{
    // Leaves the entries' passOpen flags alone. With the base pass open, a pushed target's first
    // pass takes the depth from 1 to 0 here, then back to 1 in BeginRenderPass.
    if (m_openPassDepth > 0) {
        --m_openPassDepth;
        m_renderer.EndRendering();
    }
}

void RenderTargetStack::PopRenderTarget()
{
    RenderTargetEntry& top = m_targets.back();
    if (top.passOpen) {
        --m_openPassDepth;
        m_renderer.EndRendering();
    } else if (top.clearPending) {
        // Nobody drew into the target: the clear asked for still has to reach it.
        top.clearPending = false;
        // The pass still running may be that of the entry below; it must end before this clear
        // begins its own.
        EndOpenPass();
        m_renderer.SetColorTarget(top.binding);
        m_renderer.SetCamera(top.camera);
        m_renderer.SetClearColor(top.clearRed, top.clearGreen, top.clearBlue, top.clearAlpha);
        m_renderer.BeginRendering(1);
        m_renderer.EndRendering();
    }
    if (m_targets.size() > 1)
        m_targets.pop_back();
    // The popped target's pass ended the one below without resetting its flag. Left true, it would
    // make EnsureRenderPass skip the begin and let draws run outside a pass.
    m_targets.back().passOpen = false;
    FlushQueuedUnmaps();
    PopViewport();
}

PResult RenderTargetStack::BeginRenderPass()
{
    RenderTargetEntry& top = m_targets.back();
    EndOpenPass();
    m_renderer.SetColorTarget(top.binding);
    m_renderer.SetCamera(top.camera);
    uint32_t clearFlags = 0;
    if (top.clearPending) {
        // Reset before the pass begins, so a later pass on this target keeps what was drawn.
        top.clearPending = false;
        m_renderer.SetClearColor(top.clearRed, top.clearGreen, top.clearBlue, top.clearAlpha);
        clearFlags = 1;
    }
    const PResult result = m_renderer.BeginRendering(clearFlags);
    // Set even when the begin failed, so later draws do not try again and a matching EndRendering
    // still follows.
    top.passOpen = true;
    ++m_openPassDepth;
    return result;
}

PResult RenderTargetStack::EnsureRenderPass()
{
    return m_targets.back().passOpen ? Quelm::PRESULT_OK : BeginRenderPass();
}

void RenderTargetStack::SetClearColour(float red, float green, float blue, float alpha)
{
    RenderTargetEntry& top = m_targets.back();
    top.clearRed = red;
    top.clearGreen = green;
    top.clearBlue = blue;
    top.clearAlpha = alpha;
}

PResult RenderTargetStack::ClearRenderTarget()
{
    m_targets.back().clearPending = true;
    return BeginRenderPass();
}

PResult RenderTargetStack::EndBasePass()
{
    RenderTargetEntry& top = m_targets.back();
    if (!top.passOpen)
        return Quelm::PRESULT_OK;
    top.passOpen = false;
    m_openPassDepth = 0;
    return m_renderer.EndRendering();
}

void RenderTargetStack::QueueVertexDataUnmap(const Mapping& mapping, Quelm::PGeometry::PDataBlockGL* block)
{
    m_vertexUnmaps.push_back({mapping, block});
}

void RenderTargetStack::QueueIndexDataUnmap(const Mapping& mapping, Quelm::PGeometry::PIndexDataBlockGL* block)
{
    m_indexUnmaps.push_back({mapping, block});
}

namespace {

template <typename Block>
void unmapIntoNextSlot(Block& block)
{
    const uint32_t next = Quelm::PGeometry::PBufferRingGL::nextSlot(block);
    // The block moves to the next slot only when the unmap succeeds; otherwise its current slot
    // and map state stay as they were.
    if (block.unmapBuffer(next) == Quelm::PRESULT_OK) {
        block.m_currentSlot = next;
        block.m_mapState = 0;
    }
}

} // namespace

void RenderTargetStack::FlushQueuedUnmaps()
{
    for (const auto& unmap : m_vertexUnmaps)
        unmapIntoNextSlot(*unmap.block);
    for (const auto& unmap : m_indexUnmaps)
        unmapIntoNextSlot(*unmap.block);
    m_vertexUnmaps.clear();
    m_indexUnmaps.clear();
    // Runs with empty queues too, so every push and pop of a target submits.
    m_renderer.Submit();
}
