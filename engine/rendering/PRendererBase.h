#pragma once

#include <cstdint>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/maths/Matrices.h"
#include "engine/core/threads/PSemaphore.h"
#include "engine/gl/PRenderCommand.h"
#include "engine/rendering/PRenderCommandRing.h"
#include "engine/rendering/PRenderContext.h"

namespace Quelm {
class PCamera;
}

namespace Quelm::PRendering {

class PSceneRenderPassType;
class PSceneWideParameters;

// Records commands into a data ring and a command ring, one segment at a time, and hands whole ranges to the
// render thread.
class PRendererBase : public PMemoryBase {
public:
    static constexpr uint32_t kSegmentCount = 16;
    static constexpr uint32_t kRenderingOpen = 0x1;

    explicit PRendererBase(PRenderContext* renderContext) : m_renderContext(renderContext) {}
    PRendererBase(const PRendererBase&) = delete;
    PRendererBase& operator=(const PRendererBase&) = delete;
    virtual ~PRendererBase() = default;

    // Closes the completion semaphore when one is set and forgets it.
    virtual void finish();
    // Queues what was recorded since the last submit, takes the next segment (waiting while all are out) and
    // advances both rings. The queueing result, 0.
    virtual PResult submit();

    const PRenderCommandRing& getDataRing() const { return m_dataRing; }
    const PRenderCommandRing& getCommandRing() const { return m_commandRing; }
    const PRenderCommand* getFirstCommand() const { return m_firstCommand; }
    const uint8_t* getCommandsEnd() const { return m_commandsEnd; }
    PRenderContext* getRenderContext() const { return m_renderContext; }
    bool hasUnsubmittedCommands() const { return m_firstCommand != nullptr; }

    uint32_t m_stateFlags = 0;
    int32_t m_viewportX = 0;
    int32_t m_viewportY = 0;
    int32_t m_viewportWidth = 0;
    int32_t m_viewportHeight = 0;
    PRenderContext* m_renderContext;
    PRenderCommandRing m_dataRing;
    PRenderCommandRing m_commandRing;
    PSemaphore* m_completionSemaphore = nullptr;
    PSceneRenderPassType* m_sceneRenderPassType = nullptr;
    PRenderCommand* m_firstCommand = nullptr;
    uint8_t* m_commandsEnd = nullptr;
    PSceneWideParameters* m_sceneWideParameters = nullptr; // set when the rings are laid out
    void* m_sceneWideParameterBlock = nullptr;
    PCamera* m_camera = nullptr;
    // Test seam: the command recorded after this many more is refused as one the rings cannot hold (13, nothing
    // recorded), once; -1 refuses none. Draws are not counted.
    int32_t m_commandsBeforeRefusal = -1;
    kvo::Vectormath::Scalar::Aos::Matrix4 m_cameraWorldMatrix = kvo::Vectormath::Scalar::Aos::Matrix4::identity();
    kvo::Vectormath::Scalar::Aos::Matrix4 m_cameraViewMatrix = kvo::Vectormath::Scalar::Aos::Matrix4::identity();

protected:
    // Lays the data ring (dataSize bytes) and the command ring (commandSize) out in storage, each in 16
    // segments, takes the first segment from semaphore and enters it.
    PResult initializeCommandRings(uint8_t* storage, uint32_t dataSize, uint32_t commandSize, PSemaphore* semaphore);
    // Submits first when the request would pass either ring's fence.
    void hasCommandSpace(uint32_t dataBytes, uint32_t recordCount)
    {
        if (m_dataRing.crossesFence(dataBytes) || m_commandRing.crossesFence(recordCount * sizeof(PRenderCommand)))
            submit();
    }
    // The record (and dataBytes of data, when asked) for one command, submitting first when the segment is
    // full; null with 13 when a ring cannot hold it.
    PRenderCommand* allocateCommand(int32_t kind, uint32_t dataBytes, void** data, PResult& result);
};

} // namespace Quelm::PRendering
