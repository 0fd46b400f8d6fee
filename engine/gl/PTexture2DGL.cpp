/*
 * Keeps a 2D texture as a ring of GL textures and moves its pixels to and from the CPU through
 * short-lived pixel buffers. The public map calls create the slots on demand. To write,
 * mapNextSlot waits for the slot after the current one and maps a new buffer, and unmap uploads
 * that buffer into the slot the caller names. To read, the current slot is copied into a buffer,
 * which is mapped instead. PTextureMapInfo carries the buffer name and level addresses between the
 * two calls, so both need the same record.
 */
#include "engine/gl/PTexture2DGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/gl/PUseCount.h"

namespace Quelm::PRendering {

PTexture2DGL::PTexture2DGL() { PTextureUtilsGL::ensureOneSlot(m_buffers); }

// The use counts waited on live in the ring's own block, so the wait must end before the member is
// destroyed.
PTexture2DGL::~PTexture2DGL() { waitUntilBuffersIdle(); } // the ring frees its own block

void PTexture2DGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<PTextureBufferGL>>("PSharray<PTextureBufferGL>");
    addMember<&PTexture2DGL::m_buffers>(d, "m_buffers");
}

// The top level is an inclusive index, so a mipmap count of 8 defines nine levels. A 256 x 64
// texture reaches 4 x 1 at level 6, then 2 x 1 and 1 x 1: the short edge stays at 1 while the long
// one goes on shrinking.
void PTexture2DGL::allocateLevels(const PTextureFormatGL& format)
{
    uint32_t width = m_width, height = m_height;
    for (uint32_t level = 0; level <= PTextureUtilsGL::allocatedTopLevel(*this); ++level) {
        PTextureUtilsGL::defineLevel2D(m_target, level, format, width, height, false);
        width = PTextureUtilsGL::nextLevelEdge(width);
        height = PTextureUtilsGL::nextLevelEdge(height);
    }
}

PResult PTexture2DGL::createTexture()
{
    PRenderContextLock lock;
    PTextureUtilsGL::ensureOneSlot(m_buffers);
    // Must come before the slots are made, because allocateLevels reads m_target.
    m_target = PTextureUtilsGL::choose2DTarget(m_format);
    // The slots' result is passed on: a texture whose GL creation failed must not be used with name 0.
    return PTextureUtilsGL::createTextureSlots(m_buffers, m_target, *this,
                                               [this](const PTextureFormatGL& format) { allocateLevels(format); });
}

PResult PTexture2DGL::destroyTexture()
{
    if (m_target == 0)
        return PRESULT_OK;
    // deleteSlotTextures does not wait by itself, and a queued draw may still sample these names.
    waitUntilBuffersIdle();
    PTextureUtilsGL::deleteSlotTextures(m_buffers);
    m_target = 0;
    return PRESULT_OK;
}

PResult PTexture2DGL::ensureCreated()
{
    if (isNullFormat(m_format))
        return PRESULT_INSUFFICIENT_INFORMATION;
    return isCreated() ? PRESULT_OK : createTexture();
}

void PTexture2DGL::generateMipmaps()
{
    // Without the flag the lower levels are defined one by one, and generating them would
    // overwrite that data.
    if (!(m_textureFlags & kGenerateMipmaps))
        return;
    const PGLFunctions& f = gl();
    f.m_glBindTexture(m_target, PTextureUtilsGL::slotTexture(m_buffers, m_currentSlot));
    f.m_glGenerateMipmapEXT(m_target);
    f.m_glBindTexture(m_target, 0);
}

void PTexture2DGL::updateLevelFromPixelBuffer(uint32_t level, uint32_t width, uint32_t height)
{
    if (isNullFormat(m_format))
        return;
    // Each pass reads the same bytes from offset 0, so the whole ring ends up with an equal level.
    for (uint32_t i = 0; i < m_buffers.getCount(); ++i) {
        gl().m_glBindTexture(m_target, m_buffers[i].m_glTexture);
        PTextureUtilsGL::defineLevel2D(m_target, level, *PTextureUtilsGL::glFormatOf(m_format), width, height, true);
    }
}

void PTexture2DGL::waitUntilBuffersIdle() { PTextureUtilsGL::waitUntilBuffersIdle(m_buffers); }

uint32_t PTexture2DGL::mappedTopLevel() const { return PTextureUtilsGL::allocatedTopLevel(*this); }

// With three slots, 0 leads to 1, 1 to 2, and 2 wraps to 0. An empty ring counts as one slot, so
// the result is 0 there too.
uint32_t PTexture2DGL::nextSlot() const
{
    const uint32_t count = m_buffers.getCount() ? m_buffers.getCount() : 1;
    const uint32_t next = m_currentSlot + 1;
    return next >= count ? 0 : next;
}

namespace {

// Entries 0 to n turn from offsets into addresses in the mapping, or back.
void rebase(PTextureMapInfo& info, uint32_t n, uintptr_t base, bool toAddresses)
{
    for (uint32_t level = 0; level <= n; ++level)
        info.m_levels[level].m_address = toAddresses ? info.m_levels[level].m_address + base
                                                     : info.m_levels[level].m_address - base;
}

} // namespace

PResult PTexture2DGL::mapSlotForRead(uint32_t slot, PTextureMapInfo* info, uint32_t access)
{
    PRenderContextLock lock;
    const PGLFunctions& f = gl();
    const uint32_t n = mappedTopLevel();
    f.m_glBindTexture(m_target, PTextureUtilsGL::slotTexture(m_buffers, slot));
    uint64_t size = 0;
    if (PResult result = PTextureUtilsGL::computeMipLayout(info->m_levels, n, PTextureMapInfo::kLevelEntries, m_width,
                                                           m_height, *m_format, size))
        return result;
    GLuint name = 0;
    f.m_glGenBuffers(1, &name);
    info->m_pixelBuffer = name;
    if (name == 0)
        return PRESULT_UNKNOWN_ERROR;
    f.m_glBindBuffer(GL_PIXEL_PACK_BUFFER, name);
    f.m_glBufferData(GL_PIXEL_PACK_BUFFER, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    const PTextureFormatGL& format = *PTextureUtilsGL::glFormatOf(m_format);
    for (uint32_t level = 0; level <= n; ++level) {
        // With a pixel-pack buffer bound, GL takes this pointer as a byte offset into it, so each
        // level lands where computeMipLayout placed it.
        void* offset = reinterpret_cast<void*>(info->m_levels[level].m_address);
        if (PTextureUtilsGL::isCompressed(format))
            f.m_glGetCompressedTexImage(m_target, GLint(level), offset);
        else
            f.m_glGetTexImage(m_target, GLint(level), format.m_glFormat, format.m_glType, offset);
    }
    void* memory = f.m_glMapBuffer(GL_PIXEL_PACK_BUFFER, access);
    // Unbinding does not unmap: the memory stays valid until unmapSlotForRead.
    f.m_glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (!memory) {
        // Addresses made from a null mapping would point at page 0.
        f.m_glDeleteBuffers(1, &name);
        info->m_pixelBuffer = 0;
        return PRESULT_UNKNOWN_ERROR;
    }
    rebase(*info, n, reinterpret_cast<uintptr_t>(memory), true);
    return PRESULT_OK;
}

// Finds the buffer by the name in the record, not by slot. The level addresses are not turned back
// into offsets, so they must not be used afterwards.
PResult PTexture2DGL::unmapSlotForRead(uint32_t, PTextureMapInfo* info)
{
    PRenderContextLock lock;
    const PGLFunctions& f = gl();
    const GLuint name = info->m_pixelBuffer;
    f.m_glBindBuffer(GL_PIXEL_PACK_BUFFER, name);
    f.m_glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    f.m_glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    f.m_glDeleteBuffers(1, &name);
    info->m_pixelBuffer = 0;
    return PRESULT_OK;
}

// The slot plays no part here; unmap decides which one receives the data. The new buffer's
// contents are undefined, and unmap uploads all levels from 0 to n, so the caller has to fill each
// of them.
PResult PTexture2DGL::mapSlotForWrite(uint32_t, PTextureMapInfo* info)
{
    PRenderContextLock lock;
    const PGLFunctions& f = gl();
    PRenderInterface& device = PRenderInterface::getInstance();
    info->m_word = 0;
    const uint32_t n = mappedTopLevel();
    uint64_t size = 0;
    if (PResult result = PTextureUtilsGL::computeMipLayout(info->m_levels, n, PTextureMapInfo::kLevelEntries, m_width,
                                                           m_height, *m_format, size))
        return result;
    GLuint name = 0;
    f.m_glGenBuffers(1, &name);
    info->m_pixelBuffer = name;
    if (name == 0)
        return PRESULT_UNKNOWN_ERROR;
    device.bindPixelBuffer(name);
    f.m_glBufferData(GL_PIXEL_UNPACK_BUFFER, GLsizeiptr(size), nullptr, GL_STATIC_DRAW);
    void* memory = f.m_glMapBuffer(GL_PIXEL_UNPACK_BUFFER, GL_WRITE_ONLY);
    if (!memory) {
        // Nothing can use a buffer that could not be mapped: it goes, and the binding with it.
        device.bindPixelBuffer(0);
        f.m_glDeleteBuffers(1, &name);
        info->m_pixelBuffer = 0;
        return PRESULT_UNKNOWN_ERROR;
    }
    rebase(*info, n, reinterpret_cast<uintptr_t>(memory), true);
    device.bindPixelBuffer(0);
    return PRESULT_OK;
}

PResult PTexture2DGL::unmap(uint32_t slot, PTextureMapInfo* info)
{
    PRenderContextLock lock;
    const PGLFunctions& f = gl();
    PRenderInterface& device = PRenderInterface::getInstance();
    const uint32_t n = mappedTopLevel();
    device.bindPixelBuffer(info->m_pixelBuffer);
    f.m_glBindTexture(m_target, PTextureUtilsGL::slotTexture(m_buffers, slot));
    // Level 0 lies at offset 0, so its address is the start of the mapping. It is passed by value
    // and survives the rewriting of level 0. With a start of 0x1000, level 1 at 0x1070 goes back
    // to offset 0x70.
    rebase(*info, n, info->m_levels[0].m_address, false);
    // GL must not source from a mapped buffer, so this precedes the upload. The buffer stays bound
    // so that uploadLevels' addresses count as offsets.
    f.m_glUnmapBuffer(GL_PIXEL_UNPACK_BUFFER);
    PTextureUtilsGL::uploadLevels(m_target, info->m_levels, n, m_width, m_height, *m_format);
    const GLuint name = info->m_pixelBuffer;
    device.bindPixelBuffer(0);
    f.m_glDeleteBuffers(1, &name);
    info->m_pixelBuffer = 0;
    return PRESULT_OK;
}

PResult PTexture2DGL::mapNextSlot(PTextureMapInfo* info)
{
    if (isNullFormat(m_format))
        return PRESULT_INSUFFICIENT_INFORMATION;
    if (!isCreated())
        if (PResult result = createTexture())
            return result;
    const uint32_t next = nextSlot();
    // The wait ends before mapSlotForWrite takes the render lock, so this method does not sleep
    // inside that lock.
    if (next < m_buffers.getCount())
        waitUntilUnused(m_buffers[next].m_useCount);
    const PResult result = mapSlotForWrite(next, info);
    // Set on success only: after a failed map the state is unchanged and there is no buffer to
    // unmap.
    if (result == PRESULT_OK)
        m_mapState = 2;
    return result;
}

PResult PTexture2DGL::mapCurrentSlotForRead(PTextureMapInfo* info)
{
    if (isNullFormat(m_format))
        return PRESULT_INSUFFICIENT_INFORMATION;
    // A texture created just here has storage but no data, so the read then yields undefined
    // pixels.
    if (!isCreated())
        if (PResult result = createTexture())
            return result;
    if (m_currentSlot < m_buffers.getCount())
        waitUntilUnused(m_buffers[m_currentSlot].m_useCount);
    info->m_word = 0;
    const PResult result = mapSlotForRead(m_currentSlot, info, GL_READ_ONLY);
    if (result == PRESULT_OK)
        m_mapState = 1;
    return result;
}

} // namespace Quelm::PRendering
