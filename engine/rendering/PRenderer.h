#pragma once

#include <cstdint>

#include "engine/core/threads/PSemaphore.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderTargetBinding.h"
#include "engine/rendering/PRendererBase.h"

namespace Quelm::PGeometry {
class PDataBlockGL;
class PIndexDataBlockGL;
class PMaterialSet;
class PMeshSegment;
} // namespace Quelm::PGeometry

namespace Quelm::PRendering {

class PMeshInstance;

// The frame renderer the application embeds: records the frame's commands on the main thread.
class PRenderer : public PRendererBase {
public:
    static constexpr uint32_t kRecordsPerSegment = 455;
    static constexpr uint32_t kDataRingSize = 0x100000;
    static constexpr uint32_t kCommandRingSize = kSegmentCount * kRecordsPerSegment * sizeof(PRenderCommand);
    static constexpr uint32_t kStorageSize = kDataRingSize + kCommandRingSize;
    // A binding's copy in the data ring, kept at the ring's 16-byte granule.
    static constexpr uint32_t kBindingCopySize = (sizeof(PRenderTargetBinding) + 15) & ~15u;

    explicit PRenderer(PRenderContext* renderContext) : PRendererBase(renderContext) {}
    ~PRenderer() override;

    // Takes the render interface's size as the viewport and lays the rings out in storage (the data ring
    // first); a frame semaphore of 16 paces their segments. 1 for null storage.
    PResult initialize(uint8_t* storage, uint32_t dataRingSize = kDataRingSize,
                       uint32_t commandRingSize = kCommandRingSize);
    // Waits for the render thread, then closes the frame semaphore.
    void finish() override;
    // Returns once everything queued has run; what is recorded but not submitted stays.
    PResult flushRenderThread();

    PResult setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    PResult setScissor(int32_t x, int32_t y, int32_t width, int32_t height);
    PResult setClearColor(float red, float green, float blue, float alpha);
    // 22 inside begin/end, 3 for a slot above 3; a target's size query failure is returned with nothing recorded.
    PResult setColorTarget(const PRenderTargetBinding* binding, uint32_t slot);
    PResult setDepthStencilTarget(const PRenderTargetBinding* binding);
    void setCamera(PCamera* camera);
    // 22 when already open; bit 0 of clearFlags clears the colour.
    PResult beginRendering(uint32_t clearFlags);
    PResult endRendering();
    // 22 inside begin/end; otherwise waits for the previous present's swap and records this one.
    PResult present();
    // The block's GL buffers, made when the command runs, at the block's data size as it is now; nothing is
    // recorded when they exist or are queued already. The block counts as created from here, and releasing or
    // destroying it waits until the command has run; one the rings refuse (13) leaves the block as it was.
    PResult createIndexBuffers(PGeometry::PIndexDataBlockGL* block);
    PResult createVertexBuffers(PGeometry::PDataBlockGL* block);
    // Fills the slot after the block's current one, which becomes current here with the upload's size: the draws
    // recorded next name the slot this upload fills. The data is read when the command runs: it stays unchanged
    // until then (the block's release or destruction waits for that). 5 for a block on its cluster's buffer.
    PResult uploadIndexData(PGeometry::PIndexDataBlockGL* block, const void* data, uint32_t size);
    PResult uploadVertexData(PGeometry::PDataBlockGL* block, const void* data, uint32_t size);

    // Records one draw per shader pass of every segment of the instance's mesh, with the segment's material
    // from `materials`; instanceSegment null takes the instance's own. 22 outside begin/end, 21 without a scene
    // render pass type, 7 for a null material, 19 for a shader input without a stream, 13 for node matrices that
    // do not fit the preprocess ring; segments before a failure stay recorded. Segments that damaged data would
    // make read past their tables are skipped with a message.
    PResult renderMeshInstance(PMeshInstance* instance, PGeometry::PMaterialSet* materials,
                               PGeometry::PMeshSegment* instanceSegment = nullptr);

    PRenderRect getViewport() const { return {m_viewportX, m_viewportY, m_viewportWidth, m_viewportHeight}; }
    bool isRenderingOpen() const { return (m_stateFlags & kRenderingOpen) != 0; }

    PSemaphore m_frameSemaphore;
    PRenderTargetBinding m_colorTargets[4];
    PRenderTargetBinding m_depthStencilTarget;
    uint8_t m_colorTargetMask = 0;
    uint8_t m_depthStencilTargetSelected = 0;

private:
    PResult recordRect(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height);
    template <typename Block>
    PResult recordCreate(int32_t kind, Block* block);
    template <typename Block>
    PResult recordUpload(int32_t kind, Block* block, const void* data, uint32_t size);
    PResult recordBinding(int32_t kind, const PRenderTargetBinding* binding, uint32_t slot);
    void setBackBufferViewport();
    PResult setTargetViewport(const PRenderTargetBinding& binding);
    static void submitPending(void* renderer);
};

} // namespace Quelm::PRendering
