// The render interface's render-target selection, binding and copies.

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>

#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

namespace {

constexpr uint32_t kSlotCount = 5;
// Slots below this one are colour, so the value also serves as the number of colour slots in loops
// and array sizes.
constexpr uint32_t kDepthStencilSlot = 4;
constexpr uint32_t kRenderTargetCapable = 0x40;

// The caller must already know that the target has a texture, because it dereferences the result
// at once.
const PTextureFormatGL* formatOfTarget(const PRenderTarget& target)
{
    return PTextureUtilsGL::glFormatOf(target.m_texture ? target.m_texture->m_format : nullptr);
}

// The kind test is what makes the downcast valid. Null stands for a null target, a target of
// another kind and a target without a texture, so callers need a single test.
PTexture2D* textureOf2DTarget(const PRenderTarget* target)
{
    if (!target || target->m_textureKind != PTextureCommonBase::kKind2D || !target->m_texture)
        return nullptr;
    return static_cast<PTexture2D*>(target->m_texture);
}

// Type 5 is a second 4-sample mode; other types are the sample count itself, so type 2 gives 2 and
// types 4 and 5 both give 4.
uint32_t sampleCount(const PRenderTarget& target) { return target.m_msaaType == 5 ? 4 : target.m_msaaType; }

// Errors left by earlier calls would be taken for the attachment's own.
void drainGLErrors()
{
    // The limit of 16 ends the loop even if the driver keeps returning an error, which can happen
    // with no context current.
    for (int i = 0; i < 16 && gl().m_glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Reading the error also clears it, so this works once per call, directly after the GL call in
// question and with drainGLErrors run before that call.
bool lastCallRefusedEnum() { return gl().m_glGetError() == GL_INVALID_ENUM; }

// Attaches the texture's current slot, level 0, to the bound framebuffer of `binding` (and its stencil for a
// depth-stencil format).
void attachTexture(GLenum binding, GLenum attachment, const PTexture2D& texture)
{
    const PGLFunctions& f = gl();
    const uint32_t name = PTextureUtilsGL::slotTexture(texture.m_buffers, texture.m_currentSlot);
    f.m_glFramebufferTexture2DEXT(binding, attachment, texture.m_target, name, 0);
    if (attachment == GL_DEPTH_ATTACHMENT_EXT && PTextureUtilsGL::glFormatOf(texture.m_format)->m_glFormat == GL_DEPTH_STENCIL)
        f.m_glFramebufferTexture2DEXT(binding, GL_STENCIL_ATTACHMENT_EXT, texture.m_target, name, 0);
}

// Used on failure paths so that a shared framebuffer does not keep a refused texture. Stencil is
// cleared with depth whatever the format was, since clearing an empty attachment does no harm.
void detachTexture(GLenum binding, GLenum attachment)
{
    const PGLFunctions& f = gl();
    f.m_glFramebufferTexture2DEXT(binding, attachment, GL_TEXTURE_2D, 0, 0);
    if (attachment == GL_DEPTH_ATTACHMENT_EXT)
        f.m_glFramebufferTexture2DEXT(binding, GL_STENCIL_ATTACHMENT_EXT, GL_TEXTURE_2D, 0, 0);
}

// One attachment point serves both sides of a copy, so callers first check that source and
// destination are both depth or both colour.
GLenum attachmentFor(const PTextureFormatBase& format)
{
    return PTextureUtilsGL::isDepth(format) ? GL_DEPTH_ATTACHMENT_EXT : GL_COLOR_ATTACHMENT0_EXT;
}

} // namespace

// The storage takes its size and format from the target's texture, so that a resolve can copy one
// to the other. The name is kept in the target, where bindRenderTargets and resolveMultisample
// share it.
PResult PRenderInterface::ensureMultisampleBuffer(PRenderTarget& target)
{
    if (target.m_msaaRenderbuffer != 0)
        return PRESULT_OK;
    const PGLFunctions& f = gl();
    const PTexture2D* texture = textureOf2DTarget(&target);
    if (!texture)
        return PRESULT_INVALID_ARGUMENT;
    GLuint name = 0;
    f.m_glGenRenderbuffersEXT(1, &name);
    f.m_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, name);
    // Drained after the bind, so that the error tested below can only come from the storage call.
    drainGLErrors();
    f.m_glRenderbufferStorageMultisampleEXT(GL_RENDERBUFFER_EXT, GLsizei(sampleCount(target)),
                                            formatOfTarget(target)->m_glInternalFormat, GLsizei(texture->m_width),
                                            GLsizei(texture->m_height));
    // The target's name stays 0 after a refusal, so the next call tries again instead of using a
    // deleted buffer.
    if (lastCallRefusedEnum()) {
        f.m_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
        f.m_glDeleteRenderbuffersEXT(1, &name);
        return PRESULT_INVALID_ARGUMENT;
    }
    f.m_glBindRenderbufferEXT(GL_RENDERBUFFER_EXT, 0);
    target.m_msaaRenderbuffer = name;
    return PRESULT_OK;
}

// Only a successful bindRenderTargets sets m_bound, so a target that was selected but never
// attached has nothing to finish here. The resolve has to come before the mipmaps, because they
// are built from the level that the resolve writes.
void PRenderInterface::finishBoundTarget(PRenderTargetSlot& slot)
{
    PRenderTarget* target = slot.m_target;
    if (!target || !slot.m_bound)
        return;
    // With the same target on both sides, its renderbuffer is resolved into its own texture.
    if (target->m_msaaType != 0 && (target->m_renderTargetFlags & PRenderTargetBase::kResolveOnUnbind))
        resolveMultisample(target, target);
    if (!target->m_texture)
        return;
    if (target->m_textureKind == PTextureCommonBase::kKind2D)
        static_cast<PTexture2D*>(target->m_texture)->generateMipmaps();
    else if (target->m_textureKind == PTextureCommonBase::kKindCubeMap)
        static_cast<PTextureCubeMap*>(target->m_texture)->generateMipmaps();
}

// This only records the selection; bindRenderTargets does the attaching. Selecting the same target
// again also finishes it and clears m_bound. Finishing may resolve, which leaves the window's
// framebuffer bound, so the targets must be bound again before the next draw.
PResult PRenderInterface::setRenderTarget(const PRenderTargetBinding* binding, uint32_t slot)
{
    if (slot >= kSlotCount)
        return PRESULT_INVALID_ARGUMENT;
    PRenderTargetSlot& entry = m_renderTargetSlots[slot];
    // Must run before the entry is overwritten, as it needs the old target and its bound mark.
    finishBoundTarget(entry);
    entry.m_target = binding ? binding->m_target : nullptr;
    entry.m_zero = binding ? binding->m_zero0 : 0;
    entry.m_parameter = binding ? binding->m_parameter : 0;
    entry.m_bound = 0;
    return PRESULT_OK;
}

void PRenderInterface::forgetRenderTarget(const PRenderTarget* target)
{
    if (!target)
        return;
    // The search goes on after a match, since one target may sit in several slots. Resetting the
    // whole slot also clears m_bound, so a later setRenderTarget will not try to finish a freed
    // target.
    for (PRenderTargetSlot& slot : m_renderTargetSlots)
        if (slot.m_target == target)
            slot = PRenderTargetSlot{};
    for (uint32_t i = 0; i < kDepthStencilSlot; ++i)
        if (m_colourTargetBindings[i].m_target == target) {
            m_colourTargetBindings[i] = PRenderTargetBinding{};
            // Clears only this slot's bit: for slot 2 the operand is 0xFB, which turns a mask of
            // 0x07 into 0x03.
            m_colourTargetMask &= uint8_t(~(1u << i));
        }
    if (m_depthStencilTargetBinding.m_target == target) {
        m_depthStencilTargetBinding = PRenderTargetBinding{};
        m_depthStencilBound = 0;
    }
}

PResult PRenderInterface::setColorTarget(const PRenderTargetBinding* binding, uint32_t index)
{
    // Index 4 is refused here although setRenderTarget accepts it, because that slot belongs to
    // depth-stencil.
    if (index >= kDepthStencilSlot)
        return PRESULT_INVALID_ARGUMENT;
    return setRenderTarget(binding, index);
}

PResult PRenderInterface::setDepthStencilTarget(const PRenderTargetBinding* binding)
{
    return setRenderTarget(binding, kDepthStencilSlot);
}

// Checks and attaches slot by slot, so a failure can return with the first framebuffer still bound
// and earlier slots already attached. The caller must then unbind, as bindRenderTargetsAndClear
// does.
PResult PRenderInterface::bindRenderTargets()
{
    const PGLFunctions& f = gl();
    if (std::all_of(std::begin(m_renderTargetSlots), std::end(m_renderTargetSlots),
                    [](const PRenderTargetSlot& slot) { return slot.m_target == nullptr; })) {
        f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        f.m_glViewport(m_viewport[0], m_viewport[1], m_viewport[2], m_viewport[3]);
        f.m_glScissor(m_scissor[0], m_scissor[1], m_scissor[2], m_scissor[3]);
        return PRESULT_OK;
    }
    f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, m_framebuffers[0]);
    // The drawing area starts at the viewport's size and each target can only shrink it.
    uint32_t width = uint32_t(m_viewport[2]), height = uint32_t(m_viewport[3]);
    int32_t msaaType = -1;     // any, until a target sets it
    uint32_t bitsPerPixel = 0; // unset, until the first colour target
    GLenum colourAttachments[kDepthStencilSlot];
    GLsizei colourCount = 0;

    for (uint32_t i = 0; i < kSlotCount; ++i) {
        const GLenum attachment = i == kDepthStencilSlot ? GL_DEPTH_ATTACHMENT_EXT : GL_COLOR_ATTACHMENT0_EXT + i;
        PRenderTarget* target = m_renderTargetSlots[i].m_target;
        if (!target) {
            // The framebuffer object keeps its attachments between binds, so an empty slot must be
            // detached explicitly or the previous target would still be drawn to.
            f.m_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, 0);
            if (i == kDepthStencilSlot)
                f.m_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0);
            continue;
        }
        PTexture2D* texture = textureOf2DTarget(target);
        const PTextureFormatGL* format = texture ? PTextureUtilsGL::glFormatOf(texture->m_format) : nullptr;
        if (!texture || !format || format->m_glFormat == 0)
            return PRESULT_INVALID_ARGUMENT;
        const bool depth = PTextureUtilsGL::isDepth(*format);
        // Slots 1 to 3 need a colour format and slot 4 a depth format, each flagged as renderable.
        // Slot 0 is not tested here; the completeness check at the end covers it.
        if (i >= 1) {
            if (!(format->m_flags & kRenderTargetCapable) || depth != (i == kDepthStencilSlot))
                return PRESULT_INVALID_ARGUMENT;
        }
        // Once an earlier target has shrunk the area, later colour targets must match it. With a
        // 1280x720 viewport and a 512x512 target in slot 0, a 256x256 target in slot 1 is refused.
        // The depth target is not compared, but it can still shrink the area.
        if (i < kDepthStencilSlot) {
            if ((width != uint32_t(m_viewport[2]) && width != texture->m_width) ||
                (height != uint32_t(m_viewport[3]) && height != texture->m_height))
                return PRESULT_INVALID_ARGUMENT;
        }
        // Types are compared, not sample counts, so types 4 and 5 do not mix although both use 4
        // samples.
        if (msaaType >= 0 && target->m_msaaType != msaaType)
            return PRESULT_INVALID_ARGUMENT;
        msaaType = target->m_msaaType;
        if (i < kDepthStencilSlot) {
            // Only colour targets have to agree on pixel size; the depth format is free to differ.
            if (bitsPerPixel != 0 && format->m_bitsPerPixel != bitsPerPixel)
                return PRESULT_INVALID_ARGUMENT;
            bitsPerPixel = format->m_bitsPerPixel;
        }
        width = std::min(width, texture->m_width);
        height = std::min(height, texture->m_height);
        // The texture object has to exist before its name is looked up and attached below.
        if (!texture->isCreated())
            if (PResult result = texture->createTexture())
                return result;

        // Drawing goes to the renderbuffer, so the texture holds the new picture only after a
        // resolve. The binding's mip level is used only in the other branch.
        if (target->m_msaaType != 0) {
            if (PResult result = ensureMultisampleBuffer(*target))
                return result;
            f.m_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT,
                                             target->m_msaaRenderbuffer);
        } else {
            drainGLErrors();
            const uint32_t name = PTextureUtilsGL::slotTexture(texture->m_buffers, texture->m_currentSlot);
            const GLint level = GLint(m_renderTargetSlots[i].m_parameter);
            f.m_glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, texture->m_target, name, level);
            // A combined format serves both attachments from one texture. For a depth-only format
            // the stencil attachment is emptied, since an earlier bind may have left one there.
            if (i == kDepthStencilSlot) {
                if (format->m_glFormat == GL_DEPTH_STENCIL)
                    f.m_glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, texture->m_target, name,
                                                  level);
                else
                    f.m_glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_STENCIL_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT,
                                                     0);
            }
            if (lastCallRefusedEnum())
                return PRESULT_INVALID_ARGUMENT;
        }
        // Used slots are packed together: targets in slots 0 and 2 give a list of two, and
        // fragment output 1 then goes to attachment 2.
        if (i < kDepthStencilSlot)
            colourAttachments[colourCount++] = attachment;
    }

    // m_viewport itself is left alone, so binding the window's framebuffer later brings back the
    // full size. With a 1280x720 viewport and a 512x512 target, 512x512 is set here.
    f.m_glViewport(m_viewport[0], m_viewport[1], GLsizei(width), GLsizei(height));
    f.m_glScissor(m_viewport[0], m_viewport[1], GLsizei(width), GLsizei(height));
    if (colourCount > 0) {
        // Without glDrawBuffersARB only the first colour target receives output.
        if (f.m_glDrawBuffersARB)
            f.m_glDrawBuffersARB(colourCount, colourAttachments);
        else
            f.m_glDrawBuffer(colourAttachments[0]);
        f.m_glReadBuffer(colourAttachments[0]);
    } else {
        // With depth alone, a draw or read buffer naming an empty colour attachment would make the
        // framebuffer incomplete, so both are turned off before the status check.
        f.m_glDrawBuffer(GL_NONE);
        f.m_glReadBuffer(GL_NONE);
    }
    if (f.m_glCheckFramebufferStatusEXT(GL_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT)
        return PRESULT_INVALID_ARGUMENT;
    // Marked only after every check has passed, so finishBoundTarget never resolves a target from
    // a failed bind.
    for (PRenderTargetSlot& slot : m_renderTargetSlots)
        if (slot.m_target)
            slot.m_bound = 1;
    return PRESULT_OK;
}

bool PRenderInterface::bindRenderTargetsAndClear(uint32_t flags)
{
    // Unbinding keeps later draws out of a partly attached framebuffer.
    if (bindRenderTargets() != PRESULT_OK) {
        unbindRenderTargets();
        return false;
    }
    clear(flags);
    return true;
}

// Chooses the copy by source: none means the framebuffer bound for reading, a multisampled target
// is resolved, and any other is blitted texture to texture. The copy paths leave the window's
// framebuffer bound, which would take the targets away from an open frame.
PResult PRenderInterface::copyRenderTarget(const PRenderTargetBinding* destination, PRenderTarget* source,
                                           uint32_t filter)
{
    if (m_stateWord & kFrameOpen)
        return PRESULT_INVALID_ARGUMENT;
    if (!gl().m_glBlitFramebufferEXT)
        return PRESULT_UNSUPPORTED;
    PRenderTarget* target = destination ? destination->m_target : nullptr;
    PTexture2D* texture = textureOf2DTarget(target);
    if (!texture)
        return PRESULT_INVALID_ARGUMENT;
    if (PResult result = texture->ensureCreated())
        return result;
    // This path copies pixels one to one, so no filter other than 0 can be honoured.
    if (!source)
        return filter == 0 ? copyFramebufferToTexture(texture) : PRESULT_UNSUPPORTED;
    PTexture2D* sourceTexture = textureOf2DTarget(source);
    if (!sourceTexture)
        return PRESULT_INVALID_ARGUMENT;
    if (PResult result = sourceTexture->ensureCreated())
        return result;
    // The resolve takes the destination target rather than its texture because it also checks that
    // target's sample type. The filter plays no part here.
    if (source->m_msaaType != 0)
        return resolveMultisample(target, source);
    return blitTexture(texture, sourceTexture, filter);
}

// Unlike the overload above, this one never resolves: a multisampled source is read from its
// texture, which holds the result of its last resolve.
PResult PRenderInterface::copyRenderTarget(PTexture2D* destination, PRenderTarget* source, uint32_t filter)
{
    if (m_stateWord & kFrameOpen)
        return PRESULT_INVALID_ARGUMENT;
    if (!gl().m_glBlitFramebufferEXT)
        return PRESULT_UNSUPPORTED;
    if (!destination)
        return PRESULT_NULL_POINTER;
    if (PResult result = destination->ensureCreated())
        return result;
    if (!source)
        return filter == 0 ? copyFramebufferToTexture(destination) : PRESULT_UNSUPPORTED;
    PTexture2D* sourceTexture = textureOf2DTarget(source);
    if (!sourceTexture)
        return PRESULT_INVALID_ARGUMENT;
    if (PResult result = sourceTexture->ensureCreated())
        return result;
    return blitTexture(destination, sourceTexture, filter);
}

// Destination and source may be the same target, which resolves it into its own texture; otherwise
// the destination must be single-sampled. The window's framebuffer is bound first, so early
// refusals leave it bound too, and the caller has to bind its targets again.
PResult PRenderInterface::resolveMultisample(PRenderTarget* destination, PRenderTarget* source)
{
    const PGLFunctions& f = gl();
    f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
    if (!source || !destination || source->m_msaaType == 0)
        return PRESULT_INVALID_ARGUMENT;
    if (destination->m_msaaType != 0 && destination != source)
        return PRESULT_INVALID_ARGUMENT;
    PTexture2D* target = textureOf2DTarget(destination);
    PTexture2D* from = textureOf2DTarget(source);
    // GL resolves samples only between areas of equal size and matching format, hence this test
    // and the one on the internal format.
    if (!target || !from || target->m_width != from->m_width || target->m_height != from->m_height)
        return PRESULT_INVALID_ARGUMENT;
    const PTextureFormatGL* targetFormat = PTextureUtilsGL::glFormatOf(target->m_format);
    const PTextureFormatGL* fromFormat = PTextureUtilsGL::glFormatOf(from->m_format);
    if (!targetFormat || !fromFormat || targetFormat->m_glInternalFormat != fromFormat->m_glInternalFormat)
        return PRESULT_INVALID_ARGUMENT;
    if (PTextureUtilsGL::isDepth(*targetFormat) != PTextureUtilsGL::isDepth(*fromFormat))
        return PRESULT_UNSUPPORTED;
    if (PResult result = target->ensureCreated())
        return result;
    const GLenum attachment = attachmentFor(*fromFormat);

    // Framebuffers 1 and 2 are kept for copies, so the attachments that bindRenderTargets made on
    // framebuffer 0 stay untouched.
    f.m_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, m_framebuffers[1]);
    if (PResult result = ensureMultisampleBuffer(*source)) {
        f.m_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
        return result;
    }
    f.m_glFramebufferRenderbufferEXT(GL_READ_FRAMEBUFFER_EXT, attachment, GL_RENDERBUFFER_EXT, source->m_msaaRenderbuffer);
    f.m_glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, m_framebuffers[2]);
    attachTexture(GL_DRAW_FRAMEBUFFER_EXT, attachment, *target);
    if (f.m_glCheckFramebufferStatusEXT(GL_DRAW_FRAMEBUFFER_EXT) != GL_FRAMEBUFFER_COMPLETE_EXT) {
        detachTexture(GL_DRAW_FRAMEBUFFER_EXT, attachment);
        f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
        return PRESULT_INVALID_ARGUMENT;
    }
    const GLint w = GLint(from->m_width), h = GLint(from->m_height);
    const GLbitfield mask = attachment == GL_DEPTH_ATTACHMENT_EXT ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT;
    f.m_glBlitFramebufferEXT(0, 0, w, h, 0, 0, w, h, mask, GL_LINEAR);
    // Queried while the read framebuffer is still bound; after the unbinding below it would
    // describe the window's.
    const GLenum status = f.m_glCheckFramebufferStatusEXT(GL_READ_FRAMEBUFFER_EXT);
    f.m_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
    f.m_glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
    return status == GL_FRAMEBUFFER_COMPLETE_EXT ? PRESULT_OK : PRESULT_INVALID_ARGUMENT;
}

// The whole source is stretched over the whole destination, so sizes may differ: 1024x1024 into
// 512x512 halves each side. Filter 0 takes the nearest texel and any other value is linear. Both
// textures must already be created.
PResult PRenderInterface::blitTexture(PTexture2D* destination, PTexture2D* source, uint32_t filter)
{
    if (!destination || !source)
        return PRESULT_NULL_POINTER;
    const PTextureFormatGL* targetFormat = PTextureUtilsGL::glFormatOf(destination->m_format);
    const PTextureFormatGL* fromFormat = PTextureUtilsGL::glFormatOf(source->m_format);
    if (!targetFormat || !fromFormat)
        return PRESULT_INVALID_ARGUMENT;
    const bool depth = PTextureUtilsGL::isDepth(*fromFormat);
    // GL cannot convert between depth and colour in a blit, and it allows only nearest filtering
    // for depth.
    if (depth != PTextureUtilsGL::isDepth(*targetFormat) || (depth && filter != 0))
        return PRESULT_UNSUPPORTED;
    const PGLFunctions& f = gl();
    const GLenum attachment = attachmentFor(*fromFormat);
    const GLenum bindings[2] = {GL_READ_FRAMEBUFFER_EXT, GL_DRAW_FRAMEBUFFER_EXT};
    const PTexture2D* textures[2] = {source, destination};
    // The first pass sets up the source on framebuffer 1 for reading, the second the destination
    // on framebuffer 2 for drawing.
    for (int i = 0; i < 2; ++i) {
        f.m_glBindFramebufferEXT(bindings[i], m_framebuffers[1 + i]);
        attachTexture(bindings[i], attachment, *textures[i]);
        if (f.m_glCheckFramebufferStatusEXT(bindings[i]) != GL_FRAMEBUFFER_COMPLETE_EXT) {
            detachTexture(bindings[i], attachment);
            f.m_glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
            return PRESULT_INVALID_ARGUMENT;
        }
    }
    f.m_glBlitFramebufferEXT(0, 0, GLint(source->m_width), GLint(source->m_height), 0, 0, GLint(destination->m_width),
                             GLint(destination->m_height), depth ? GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT,
                             filter == 0 ? GL_NEAREST : GL_LINEAR);
    f.m_glBindFramebufferEXT(GL_READ_FRAMEBUFFER_EXT, 0);
    f.m_glBindFramebufferEXT(GL_DRAW_FRAMEBUFFER_EXT, 0);
    return PRESULT_OK;
}

// Reads whichever framebuffer is bound for reading, from its lower-left corner and not from the
// viewport's offset. There is no scaling, so the texture must match the viewport's size exactly,
// and its storage must exist because only its contents are replaced.
PResult PRenderInterface::copyFramebufferToTexture(PTexture2D* texture)
{
    if (!texture)
        return PRESULT_NULL_POINTER;
    const PTextureFormatGL* format = PTextureUtilsGL::glFormatOf(texture->m_format);
    if (texture->m_width != uint32_t(m_viewport[2]) || texture->m_height != uint32_t(m_viewport[3]) || !format ||
        PTextureUtilsGL::isDepth(*format))
        return PRESULT_UNSUPPORTED;
    const PGLFunctions& f = gl();
    f.m_glBindTexture(texture->m_target, PTextureUtilsGL::slotTexture(texture->m_buffers, texture->m_currentSlot));
    f.m_glCopyTexSubImage2D(texture->m_target, 0, 0, 0, 0, 0, GLsizei(texture->m_width), GLsizei(texture->m_height));
    f.m_glBindTexture(texture->m_target, 0);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
