/*
 * Turns renderer calls into commands for the render thread, while keeping its own record of
 * viewport, targets and camera. A recording method allocates a command, fills its numbered
 * arguments, and returns the allocation's error if there is no command. Targets are selected while
 * rendering is closed, beginRendering and endRendering bracket the drawing, and present comes
 * after; the open flag refuses calls out of that order. Buffer creation and upload go through two
 * templates that pair each command with a claim on the block.
 */
#include "engine/rendering/PRenderer.h"

#include <cstring>

#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderTarget.h"

namespace Quelm::PRendering {

using kvo::Vectormath::Scalar::Aos::Matrix4;

// submitPending was registered with a raw pointer to this renderer, so the registration must not
// outlive it.
PRenderer::~PRenderer() { setPendingCommandsSubmitter(nullptr, this); }

PResult PRenderer::initialize(uint8_t* storage, uint32_t dataRingSize, uint32_t commandRingSize)
{
    if (!storage)
        return PRESULT_NULL_POINTER;
    {
        PRenderContextLock hold;
        const PRenderInterface& device = PRenderInterface::getInstance();
        m_viewportWidth = device.getWidth();
        m_viewportHeight = device.getHeight();
    }
    // The semaphore must exist before the rings are set up, as they are handed its address.
    if (const PResult result = m_frameSemaphore.create(kSegmentCount, kSegmentCount))
        return result;
    if (const PResult result = initializeCommandRings(storage, dataRingSize, commandRingSize, &m_frameSemaphore))
        return result;
    // Registered last, so a failure above never leaves a half-initialized renderer registered for
    // submitting.
    setPendingCommandsSubmitter(&PRenderer::submitPending, this);
    return PRESULT_OK;
}

void PRenderer::submitPending(void* renderer)
{
    auto* self = static_cast<PRenderer*>(renderer);
    if (self->hasUnsubmittedCommands())
        self->submit();
}

void PRenderer::finish()
{
    // The submitter stays registered until the flush has returned.
    PRenderThread::getInstance().flush();
    setPendingCommandsSubmitter(nullptr, this);
    PRendererBase::finish();
}

PResult PRenderer::flushRenderThread() { return PRenderThread::getInstance().flush(); }

PResult PRenderer::recordRect(int32_t kind, int32_t x, int32_t y, int32_t width, int32_t height)
{
    PResult result;
    PRenderCommand* command = allocateCommand(kind, 0, nullptr, result);
    if (!command)
        return result;
    command->set(0, x);
    command->set(1, y);
    command->set(2, width);
    command->set(3, height);
    return PRESULT_OK;
}

PResult PRenderer::setViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // The members change before the command is allocated, so they hold the new viewport even when
    // recording fails. The scissor has no such copy.
    m_viewportX = x;
    m_viewportY = y;
    m_viewportWidth = width;
    m_viewportHeight = height;
    return recordRect(PRENDER_COMMAND_VIEWPORT, x, y, width, height);
}

PResult PRenderer::setScissor(int32_t x, int32_t y, int32_t width, int32_t height)
{
    return recordRect(PRENDER_COMMAND_SCISSOR, x, y, width, height);
}

PResult PRenderer::setClearColor(float red, float green, float blue, float alpha)
{
    PResult result;
    PRenderCommand* command = allocateCommand(PRENDER_COMMAND_CLEAR_COLOR, 0, nullptr, result);
    if (!command)
        return result;
    command->set(0, red);
    command->set(1, green);
    command->set(2, blue);
    command->set(3, alpha);
    return PRESULT_OK;
}

void PRenderer::setBackBufferViewport()
{
    const PRenderInterface& device = PRenderInterface::getInstance();
    m_viewportX = 0;
    m_viewportY = 0;
    m_viewportWidth = device.getWidth();
    m_viewportHeight = device.getHeight();
}

PResult PRenderer::recordBinding(int32_t kind, const PRenderTargetBinding* binding, uint32_t slot)
{
    PResult result;
    void* copy = nullptr;
    // The binding is copied into memory allocated with the command, so the caller's may go away
    // after the call. A null binding asks for 0 bytes and leaves the copy null, which the command
    // then carries as its first argument.
    PRenderCommand* command = allocateCommand(kind, binding ? kBindingCopySize : 0, &copy, result);
    if (!command)
        return result;
    if (binding)
        std::memcpy(copy, binding, sizeof(PRenderTargetBinding));
    command->set(0, static_cast<const PRenderTargetBinding*>(copy));
    command->set(1, slot);
    return PRESULT_OK;
}

// A selected target's whole area becomes the viewport; no target means the back buffer's.
PResult PRenderer::setTargetViewport(const PRenderTargetBinding& binding)
{
    if (!binding.m_target) {
        setBackBufferViewport();
        return PRESULT_OK;
    }
    uint32_t width = 0, height = 0;
    if (const PResult result = binding.m_target->getSize(&width, &height))
        return result;
    // Only the members follow the target; no viewport command is recorded here.
    m_viewportX = 0;
    m_viewportY = 0;
    m_viewportWidth = int32_t(width);
    m_viewportHeight = int32_t(height);
    return PRESULT_OK;
}

PResult PRenderer::setColorTarget(const PRenderTargetBinding* binding, uint32_t slot)
{
    if (isRenderingOpen())
        return PRESULT_ALREADY_SET;
    if (slot > 3)
        return PRESULT_OUT_OF_RANGE;
    if (binding) {
        // The viewport is tried first, so a target whose size cannot be read, such as a volume,
        // leaves slot and mask as they were.
        if (const PResult result = setTargetViewport(*binding))
            return result;
        m_colorTargets[slot] = *binding;
        m_colorTargetMask |= uint8_t(1u << slot);
    } else {
        m_colorTargetMask &= uint8_t(~(1u << slot));
        // The viewport returns to the back buffer once the last target is gone. With slots 0 and 2
        // selected the mask is 5; clearing slot 2 leaves 1, so the viewport stays.
        if (m_colorTargetMask == 0 && !m_depthStencilTargetSelected)
            setBackBufferViewport();
    }
    return recordBinding(PRENDER_COMMAND_COLOR_TARGET, binding, slot);
}

PResult PRenderer::setDepthStencilTarget(const PRenderTargetBinding* binding)
{
    if (isRenderingOpen())
        return PRESULT_ALREADY_SET;
    if (binding) {
        m_depthStencilTarget = *binding;
        m_depthStencilTargetSelected = 1;
        if (const PResult result = setTargetViewport(*binding))
            return result;
    } else {
        m_depthStencilTargetSelected = 0;
        if (m_colorTargetMask == 0)
            setBackBufferViewport();
    }
    return recordBinding(PRENDER_COMMAND_DEPTH_STENCIL_TARGET, binding, 0);
}

void PRenderer::setCamera(PCamera* camera)
{
    m_camera = camera;
    if (camera) {
        // The camera's world matrix is preferred; without one it is derived by inverting the view
        // matrix. Both matrices are snapshots, so a camera that moves has to be set again, and a
        // null camera leaves the last ones in place.
        if (camera->m_localToWorldMatrix)
            m_cameraWorldMatrix = Matrix4(camera->m_localToWorldMatrix->m_matrix);
        else
            m_cameraWorldMatrix = Matrix4::affineInverse(Matrix4(camera->m_viewMatrix));
        m_cameraViewMatrix = Matrix4::affineInverse(m_cameraWorldMatrix);
    }
    m_sceneWideParameterBlock = nullptr;
}

PResult PRenderer::beginRendering(uint32_t clearFlags)
{
    if (isRenderingOpen())
        return PRESULT_ALREADY_SET;
    m_stateFlags |= kRenderingOpen;
    PResult result;
    PRenderCommand* command = allocateCommand(PRENDER_COMMAND_BEGIN, 0, nullptr, result);
    if (!command)
        return result;
    command->set(0, clearFlags);
    return PRESULT_OK;
}

PResult PRenderer::endRendering()
{
    if (!isRenderingOpen())
        return PRESULT_ALREADY_SET;
    // Cleared before the command is allocated, so rendering counts as closed even if that fails.
    m_stateFlags &= ~kRenderingOpen;
    PResult result;
    allocateCommand(PRENDER_COMMAND_END, 0, nullptr, result);
    return result;
}

PResult PRenderer::present()
{
    if (isRenderingOpen())
        return PRESULT_ALREADY_SET;
    // This present is not recorded yet, so the wait can only concern earlier ones.
    PRenderThread::getInstance().waitForPresent();
    PResult result;
    allocateCommand(PRENDER_COMMAND_PRESENT, 0, nullptr, result);
    return result;
}

template <typename Block>
PResult PRenderer::recordCreate(int32_t kind, Block* block)
{
    if (!block)
        return PRESULT_NULL_POINTER;
    // The claim first: its wait submits what is recorded, which must not yet hold the creation.
    if (!PGeometry::PBufferRingGL::claimCreate(*block))
        return PRESULT_OK; // made already, or queued: nothing to record
    PResult result;
    PRenderCommand* command = allocateCommand(kind, 0, nullptr, result);
    if (!command) {
        // Without this the block would still count as queued, and later calls would return success
        // without recording its creation.
        PGeometry::PBufferRingGL::unclaimCreate(*block);
        return result;
    }
    command->set(0, static_cast<void*>(block));
    command->set(2, block->m_dataSize);
    return PRESULT_OK;
}

template <typename Block>
PResult PRenderer::recordUpload(int32_t kind, Block* block, const void* data, uint32_t size)
{
    if (!block)
        return PRESULT_NULL_POINTER;
    if (PGeometry::PBufferRingGL::refuseShared(*block, "upload to") || block->m_buffers.getCount() == 0)
        return PRESULT_INVALID_ARGUMENT;
    PResult result;
    PRenderCommand* command = allocateCommand(kind, 0, nullptr, result);
    if (!command)
        return result;
    command->set(0, static_cast<void*>(block));
    // Just the pointer is recorded, unlike a target binding, so the data must stay valid until the
    // command has been carried out.
    command->set(1, data);
    command->set(2, size);
    // Claimed only once a command exists, so a failed allocation needs no claim undone, as
    // recordCreate does.
    command->set(3, PGeometry::PBufferRingGL::claimUpload(*block, size));
    return PRESULT_OK;
}

PResult PRenderer::createIndexBuffers(PGeometry::PIndexDataBlockGL* block)
{
    return recordCreate(PRENDER_COMMAND_CREATE_INDEX_BUFFERS, block);
}

PResult PRenderer::createVertexBuffers(PGeometry::PDataBlockGL* block)
{
    return recordCreate(PRENDER_COMMAND_CREATE_VERTEX_BUFFERS, block);
}

// Index and vertex uploads differ only in block type and command kind, so a change to recordUpload
// reaches both.
PResult PRenderer::uploadIndexData(PGeometry::PIndexDataBlockGL* block, const void* data, uint32_t size)
{
    return recordUpload(PRENDER_COMMAND_UPLOAD_INDEX_DATA, block, data, size);
}

PResult PRenderer::uploadVertexData(PGeometry::PDataBlockGL* block, const void* data, uint32_t size)
{
    return recordUpload(PRENDER_COMMAND_UPLOAD_VERTEX_DATA, block, data, size);
}

} // namespace Quelm::PRendering
