#pragma once

#include <cstdint>
#include <vector>

#include "engine/gl/PBufferRingGL.h"
#include "host/shell/graphics/RenderTargetEntry.h"
#include "host/shell/graphics/StackRenderer.h"
#include "host/shell/graphics/ViewportRect.h"

namespace Quelm::PGeometry {
class PDataBlockGL;
class PIndexDataBlockGL;
} // namespace Quelm::PGeometry

// The layer all host drawing goes through: a stack of render targets, each with its camera, clear colour and
// pass state, and a stack of viewports. At most one renderer pass is open at a time: a new pass ends the open
// one. A clear requested on a target that nobody drew into still happens when the target is popped.
// It also holds the vertex and index data whose unmapping waits for the next change of target. Main thread only.
class RenderTargetStack {
public:
    using Mapping = Quelm::PGeometry::PBufferRingGL::PMapping;

    // Starts with the base entry: the back buffer with baseCamera, which is never popped.
    RenderTargetStack(StackRenderer& renderer, Quelm::PCamera* baseCamera);

    // Pushes the rectangle and applies it as viewport and scissor.
    void PushViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    // Pops the top rectangle and applies the one below; with none below, applies nothing.
    void PopViewport();
    // Pushes a target without beginning a pass (flushing the queued unmaps first), then its viewport.
    void PushRenderTarget(const Quelm::PRendering::PRenderTargetBinding* binding, Quelm::PCamera* camera,
                          const ViewportRect& viewport);
    // Ends the top target's pass, or runs its pending clear in an empty pass, pops it, and pops its viewport.
    // The entry below is left without an open pass. The base entry is never popped.
    void PopRenderTarget();
    // Ends an open pass and begins one on the top entry, clearing it when a clear is pending.
    Quelm::PResult BeginRenderPass();
    // Begins a pass when the top entry has none: every draw calls this first.
    Quelm::PResult EnsureRenderPass();
    void SetClearColour(float red, float green, float blue, float alpha);
    // A clear of the top target, in a new pass (ending one already open on it).
    Quelm::PResult ClearRenderTarget();
    // Ends the base entry's pass at the end of a frame, when one is open; its result (0 otherwise).
    Quelm::PResult EndBasePass();
    // Marks a pass opened outside BeginRenderPass on the top entry (the splash frame's centred area).
    void SetTopPassOpen(bool open) { m_targets.back().passOpen = open; }
    void SetTopClearPending() { m_targets.back().clearPending = true; }

    // The batchers fill a mapped slot and leave its unmapping for here.
    void QueueVertexDataUnmap(const Mapping& mapping, Quelm::PGeometry::PDataBlockGL* block);
    void QueueIndexDataUnmap(const Mapping& mapping, Quelm::PGeometry::PIndexDataBlockGL* block);
    // Unmaps every queued slot into its block's next slot (which becomes current), in order, then submits.
    void FlushQueuedUnmaps();

    const RenderTargetEntry& Top() const { return m_targets.back(); }
    size_t GetTargetCount() const { return m_targets.size(); }
    size_t GetViewportCount() const { return m_viewports.size(); }
    int32_t GetOpenPassDepth() const { return m_openPassDepth; }
    // Ending a pass begun by hand (the splash frame) is counted here.
    void DecrementOpenPassDepth() { --m_openPassDepth; }

private:
    void ApplyViewport(const ViewportRect& rect);
    void EndOpenPass();

    template <typename Block>
    struct QueuedUnmap {
        Mapping mapping;
        Block* block;
    };

    StackRenderer& m_renderer;
    std::vector<RenderTargetEntry> m_targets;
    std::vector<ViewportRect> m_viewports;
    std::vector<QueuedUnmap<Quelm::PGeometry::PDataBlockGL>> m_vertexUnmaps;
    std::vector<QueuedUnmap<Quelm::PGeometry::PIndexDataBlockGL>> m_indexUnmaps;
    int32_t m_openPassDepth = 0;
};
