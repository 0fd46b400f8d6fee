/*
 * Replays recorded render commands on the GL device. Each command holds a kind and indexed
 * arguments, and one switch reads the arguments back and makes the matching call. Target
 * selections are also stored in the device, where the begin command reads them to check that the
 * targets fit together before it opens the frame; a selection therefore has to run before the
 * begin that should check it. Buffer commands go to the block's ring functions instead of the
 * device.
 */
#include "engine/gl/PRenderCommand.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PCommandExecutor.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PRenderThread.h"
#include "engine/rendering/PRenderTarget.h"

namespace Quelm::PRendering {

namespace {

// Also the number of low bits in use in m_colourTargetMask, one for each slot.
constexpr uint32_t kColourSlots = 4;
constexpr uint32_t kDepthSlotIndex = 4; // how the messages name the depth-stencil slot

// Flags are read back as a single byte, and any nonzero value counts as on.
bool enabled(const PRenderCommand& command, uint32_t index) { return command.get<uint8_t>(index) != 0; }

// The size of a selection's mip level; false for a target that has none to compare.
bool targetSize(const PRenderTargetBinding& binding, uint32_t& width, uint32_t& height)
{
    // The callers skip such a target, so it neither fails the size check nor serves as its
    // reference.
    if (!binding.m_target || !binding.m_target->m_texture || binding.m_target->m_textureKind >= 3)
        return false;
    if (binding.m_target->getSize(&width, &height) != PRESULT_OK)
        return false;
    // The binding's parameter is the mip level: 1024 x 512 at level 2 gives 256 x 128. The
    // remainder keeps the shift below 32, as shifting a 32-bit value by its full width or more is
    // undefined.
    width >>= binding.m_parameter % 32;
    height >>= binding.m_parameter % 32;
    return true;
}

// Compares every selected colour target with one reference: the bound depth-stencil target if
// there is one, otherwise the first selected colour target. With no target or a single one there
// is nothing to compare, and the result is OK.
PResult checkMultisampleTypes(const PRenderInterface& device)
{
    const PRenderTarget* reference = device.m_depthStencilBound ? device.m_depthStencilTargetBinding.m_target : nullptr;
    PResult result = PRESULT_OK;
    // The search ends at the first mismatch; the listing below then walks all slots again, so the
    // log shows the type of each selected target and not just the pair that differed.
    for (uint32_t slot = 0; slot < kColourSlots && result == PRESULT_OK; ++slot) {
        const PRenderTarget* target = device.m_colourTargetBindings[slot].m_target;
        if (!(device.m_colourTargetMask & (1u << slot)) || !target)
            continue;
        if (!reference)
            reference = target;
        else if (target->m_msaaType != reference->m_msaaType)
            result = PRESULT_NOT_INITIALIZED;
    }
    if (result == PRESULT_OK)
        return result;
    ttyPrintf(PTTY_INFO, "MSAA types on selected color/depthStencil targets do not match:");
    for (uint32_t slot = 0; slot < kColourSlots; ++slot) {
        const PRenderTarget* target = device.m_colourTargetBindings[slot].m_target;
        if ((device.m_colourTargetMask & (1u << slot)) && target)
            ttyPrintf(PTTY_INFO, "ColorTarget[%d] MSAA Type : %d\n", int(slot), int(target->m_msaaType));
    }
    if (device.m_depthStencilBound && device.m_depthStencilTargetBinding.m_target)
        ttyPrintf(PTTY_INFO, "DepthTarget[%d] MSAA Type : %d\n", int(kDepthSlotIndex),
                  int(device.m_depthStencilTargetBinding.m_target->m_msaaType));
    return result;
}

// Selected colour targets must match the first sized one exactly in width and height, measured at
// their chosen mip levels. Depth-stencil only has to be at least as large: with 1280 x 720 colour,
// a 1920 x 1080 depth target passes, while a 1024 x 1024 one fails on width alone.
PResult checkSizes(const PRenderInterface& device)
{
    PResult result = PRESULT_OK;
    bool haveReference = false;
    uint32_t referenceSlot = 0, referenceWidth = 0, referenceHeight = 0, referenceMip = 0;
    for (uint32_t slot = 0; slot < kColourSlots; ++slot) {
        const PRenderTargetBinding& binding = device.m_colourTargetBindings[slot];
        uint32_t width = 0, height = 0;
        // The mask is tested first because a deselected slot keeps its old binding in the array.
        if (!(device.m_colourTargetMask & (1u << slot)) || !targetSize(binding, width, height))
            continue;
        if (!haveReference) {
            haveReference = true;
            referenceSlot = slot;
            referenceWidth = width;
            referenceHeight = height;
            referenceMip = binding.m_parameter;
            continue;
        }
        if (width != referenceWidth) {
            ttyPrintf(PTTY_INFO,
                      "RTT Warning : Width of targeted mip of textures %d (Width:%d Mip:%d) and %d (Width:%d Mip:%d) "
                      "differ\n",
                      int(referenceSlot), int(referenceWidth), int(referenceMip), int(slot), int(width),
                      int(binding.m_parameter));
            // The loop carries on after a failure, so every mismatch is logged before the result
            // is returned.
            result = PRESULT_NOT_INITIALIZED;
        }
        if (height != referenceHeight) {
            ttyPrintf(PTTY_INFO,
                      "RTT Warning : Height of targeted mip of textures %d (Height:%d Mip:%d) and %d (Height:%d "
                      "Mip:%d) differ\n",
                      int(referenceSlot), int(referenceHeight), int(referenceMip), int(slot), int(height),
                      int(binding.m_parameter));
            result = PRESULT_NOT_INITIALIZED;
        }
    }
    uint32_t depthWidth = 0, depthHeight = 0;
    const PRenderTargetBinding& depth = device.m_depthStencilTargetBinding;
    // Without a colour reference the depth-stencil size is not checked, so a depth-only selection
    // passes.
    if (haveReference && device.m_depthStencilBound && targetSize(depth, depthWidth, depthHeight)) {
        if (depthWidth < referenceWidth) {
            ttyPrintf(PTTY_INFO,
                      "RTT Warning : Width of targeted mip of depth/stencil target (Width:%d Mip:%d) is less than "
                      "color target %d (Width:%d Mip:%d)\n",
                      int(depthWidth), int(depth.m_parameter), int(referenceSlot), int(referenceWidth),
                      int(referenceMip));
            result = PRESULT_NOT_INITIALIZED;
        }
        if (depthHeight < referenceHeight) {
            ttyPrintf(PTTY_INFO,
                      "RTT Warning : Height of targeted mip of depth/stencil target (Height:%d Mip:%d) is less than "
                      "color target %d (Height:%d Mip:%d)\n",
                      int(depthHeight), int(depth.m_parameter), int(referenceSlot), int(referenceHeight),
                      int(referenceMip));
            result = PRESULT_NOT_INITIALIZED;
        }
    }
    return result;
}

// Opens the frame only if both checks pass. On a mismatch the frame-open bit is left as it was and
// nothing is bound or cleared; the caller gets no result, so the log lines are the only sign. The
// size check is not reached when the multisample types already differ.
void begin(PRenderInterface& device, uint32_t clearFlags)
{
    if (checkMultisampleTypes(device) != PRESULT_OK || checkSizes(device) != PRESULT_OK)
        return;
    device.m_stateWord |= PRenderInterfaceBase::kFrameOpen;
    device.bindRenderTargetsAndClear(clearFlags);
}

// Records the selection for the checks in begin, then passes it to the device. A null binding
// deselects the slot: for slot 2, selecting sets bit 0x04 and deselecting clears it. The stored
// binding stays behind, so readers must go by the mask. Slots from 4 up are ignored, which keeps
// the array access in range.
void selectColourTarget(PRenderInterface& device, const PRenderTargetBinding* binding, uint32_t slot)
{
    if (slot >= kColourSlots)
        return;
    if (binding) {
        device.m_colourTargetBindings[slot] = *binding;
        device.m_colourTargetMask |= uint8_t(1u << slot);
    } else {
        device.m_colourTargetMask &= uint8_t(~(1u << slot));
    }
    device.setColorTarget(binding, slot);
}

// Works as for a colour slot, with m_depthStencilBound in place of the mask bit: a null binding
// clears the flag and leaves the stored binding stale.
void selectDepthStencilTarget(PRenderInterface& device, const PRenderTargetBinding* binding)
{
    if (binding)
        device.m_depthStencilTargetBinding = *binding;
    device.m_depthStencilBound = binding ? 1 : 0;
    device.setDepthStencilTarget(binding);
}

} // namespace

// Runs one command. The index and type of each get must agree with what the recording wrote for
// that kind, so a change to an argument list has to be made on both sides. Pointers are followed
// only now, so what they point at must still exist when the command runs.
void executeRenderCommand(PRenderInterface& device, const PRenderCommand& c)
{
    switch (c.m_kind) {
    case PRENDER_COMMAND_VIEWPORT:
        device.setViewport(c.get<int32_t>(0), c.get<int32_t>(1), c.get<int32_t>(2), c.get<int32_t>(3));
        break;
    case PRENDER_COMMAND_SCISSOR:
        device.setScissor(c.get<int32_t>(0), c.get<int32_t>(1), c.get<int32_t>(2), c.get<int32_t>(3));
        break;
    case PRENDER_COMMAND_CLEAR_COLOR:
        device.setClearColor(c.get<float>(0), c.get<float>(1), c.get<float>(2), c.get<float>(3));
        break;
    case PRENDER_COMMAND_CLEAR_COLOR_PACKED:
        device.setClearColorPacked(c.get<uint32_t>(0));
        break;
    case PRENDER_COMMAND_CLEAR_COLOR_PACKED64:
        device.setClearColorPacked64(c.get<uint64_t>(0));
        break;
    case PRENDER_COMMAND_CLEAR_DEPTH:
        device.setClearDepth(c.get<float>(0));
        break;
    case PRENDER_COMMAND_CLEAR_STENCIL:
        device.setClearStencil(c.get<int32_t>(0));
        break;
    case PRENDER_COMMAND_COLOR_TARGET:
        selectColourTarget(device, c.get<const PRenderTargetBinding*>(0), c.get<uint32_t>(1));
        break;
    case PRENDER_COMMAND_DEPTH_STENCIL_TARGET:
        selectDepthStencilTarget(device, c.get<const PRenderTargetBinding*>(0));
        break;
    case PRENDER_COMMAND_READ_PIXELS:
        device.readPixels(c.get<void*>(0));
        break;
    case PRENDER_COMMAND_COPY_RENDER_TARGET:
        // Argument 3 tells what argument 1 points at: 0 means a render target binding, anything
        // else a texture. The type given to get then picks the copyRenderTarget overload.
        if (c.get<uint32_t>(3) == 0)
            device.copyRenderTarget(c.get<const PRenderTargetBinding*>(1), c.get<PRenderTarget*>(0), c.get<uint32_t>(2));
        else
            device.copyRenderTarget(c.get<PTexture2D*>(1), c.get<PRenderTarget*>(0), c.get<uint32_t>(2));
        break;
    case PRENDER_COMMAND_BEGIN:
        begin(device, c.get<uint32_t>(0));
        break;
    case PRENDER_COMMAND_CLEAR:
        device.clear(c.get<uint32_t>(0));
        break;
    case PRENDER_COMMAND_END:
        // The bit is cleared whether or not the matching begin passed its checks, and the targets
        // are unbound either way.
        device.m_stateWord &= ~PRenderInterfaceBase::kFrameOpen;
        device.unbindRenderTargets();
        break;
    case PRENDER_COMMAND_PRESENT:
        device.swapBuffers();
        // Reported only after swapBuffers has returned, so the render thread object does not count
        // a present that is still to be made.
        PRenderThread::getInstance().presentExecuted();
        break;
    // Kinds 21 to 37 set pipeline state, one device call each. Where a kind can be switched on or
    // off, argument 0 is the flag, and the other arguments are passed on even when it is off.
    case 21:
        device.setBlendFunc(enabled(c, 0), c.get<uint32_t>(1), c.get<uint32_t>(2));
        break;
    case 22:
        device.setBlendFuncSeparate(enabled(c, 0), c.get<uint32_t>(1), c.get<uint32_t>(2), c.get<uint32_t>(3),
                                    c.get<uint32_t>(4));
        break;
    case 23:
        device.setBlendColor(c.get<float>(0), c.get<float>(1), c.get<float>(2), c.get<float>(3));
        break;
    case 24:
        device.setAlphaFunc(enabled(c, 0), c.get<uint32_t>(1), c.get<float>(2));
        break;
    case 25:
        device.setAlphaToCoverage(enabled(c, 0));
        break;
    case 26:
        device.setBlendEquation(c.get<uint32_t>(0), c.get<uint32_t>(1));
        break;
    case 27:
        device.setDepthTest(enabled(c, 0), c.get<uint32_t>(1));
        break;
    case 28:
        device.setDepthWrite(enabled(c, 0));
        break;
    case 29:
        device.setCullMode(c.get<uint32_t>(0));
        break;
    case 30:
        device.setPolygonMode(c.get<uint32_t>(0));
        break;
    case 31:
        device.setPolygonOffset(enabled(c, 0), c.get<float>(1), c.get<float>(2));
        break;
    case 32: {
        // Four channel values packed one to a byte, lowest byte first: 0x01000101 gives 1, 1, 0,
        // 1. The bytes are passed on as they are, not reduced to 0 or 1.
        const uint32_t mask = c.get<uint32_t>(0);
        device.setColorMask(mask & 0xFF, (mask >> 8) & 0xFF, (mask >> 16) & 0xFF, (mask >> 24) & 0xFF);
        break;
    }
    case 33:
        device.setPointSize(c.get<float>(0));
        break;
    case 34:
        device.setLineWidth(c.get<float>(0));
        break;
    case 35:
        device.setPointSpriteMask(c.get<uint32_t>(0));
        break;
    case 36:
        // Arguments 2 and 9 are read as signed and the others after the flag as unsigned; the
        // order must stay that of setStencil's parameters.
        device.setStencil(enabled(c, 0), c.get<uint32_t>(1), c.get<int32_t>(2), c.get<uint32_t>(3), c.get<uint32_t>(4),
                          c.get<uint32_t>(5), c.get<uint32_t>(6), c.get<uint32_t>(7), c.get<uint32_t>(8),
                          c.get<int32_t>(9), c.get<uint32_t>(10), c.get<uint32_t>(11), c.get<uint32_t>(12),
                          c.get<uint32_t>(13), c.get<uint32_t>(14));
        break;
    case 37:
        device.setDepthBounds(enabled(c, 0), c.get<float>(1), c.get<float>(2));
        break;
    // The recording decided the size and the slot (PRenderer): these only make and fill GL buffers and give back
    // the uses the recording took.
    case PRENDER_COMMAND_CREATE_INDEX_BUFFERS:
        // A null block makes the command do nothing. Argument 1 is not read for the create kinds.
        if (auto* block = c.get<PGeometry::PIndexDataBlockGL*>(0))
            PGeometry::PBufferRingGL::runCreate(*block, c.get<uint32_t>(2));
        break;
    case PRENDER_COMMAND_UPLOAD_INDEX_DATA:
        // The slot is recorded last, as argument 3, but comes first in the call, ahead of the data
        // and its size.
        if (auto* block = c.get<PGeometry::PIndexDataBlockGL*>(0))
            PGeometry::PBufferRingGL::runUpload(*block, c.get<uint32_t>(3), c.get<const void*>(1), c.get<uint32_t>(2));
        break;
    case PRENDER_COMMAND_CREATE_VERTEX_BUFFERS:
        if (auto* block = c.get<PGeometry::PDataBlockGL*>(0))
            PGeometry::PBufferRingGL::runCreate(*block, c.get<uint32_t>(2));
        break;
    case PRENDER_COMMAND_UPLOAD_VERTEX_DATA:
        // Same argument order as the index upload; the block type alone decides which version of
        // runUpload is used.
        if (auto* block = c.get<PGeometry::PDataBlockGL*>(0))
            PGeometry::PBufferRingGL::runUpload(*block, c.get<uint32_t>(3), c.get<const void*>(1), c.get<uint32_t>(2));
        break;
    case PRENDER_COMMAND_STRING_MARKER:
        device.insertStringMarker(c.get<const char*>(0));
        break;
    case PRENDER_COMMAND_STRING_MARKER_COPY:
        device.insertStringMarkerCopy(c.get<const char*>(0));
        break;
    case PRENDER_COMMAND_END_MARKER:
        device.insertEndMarker();
        break;
    default:
        break; // 15, 20 and unknown kinds do nothing
    }
}

// Runs a batch on the process-wide device. The executor is a local, so it lasts for this batch
// only.
void executeRenderCommands(const PRenderCommand* first, const PRenderCommand* end)
{
    PCommandExecutor executor(PRenderInterface::getInstance());
    executor.execute(first, end);
}

} // namespace Quelm::PRendering
