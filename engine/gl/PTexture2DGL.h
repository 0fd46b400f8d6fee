#pragma once

#include <cstdint>

#include "engine/core/base/PSharray.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PTexture2DBase.h"

namespace Quelm::PRendering {

// The GL half of a 2D texture: its ring of GL copies, the target they were created on, and the pixel-buffer
// protocol through which the CPU reads a copy or writes the next one.
class PTexture2DGL : public PTexture2DBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTexture2DGL>;
    using PReflectedParent = PTexture2DBase;
    static void registerMembers(PClassDescriptor& d);

    PTexture2DGL();
    // Waits until no queued draw uses a slot; the GL names are released before (destroyTexture).
    ~PTexture2DGL();
    PTexture2DGL(const PTexture2DGL&) = delete;
    PTexture2DGL& operator=(const PTexture2DGL&) = delete;

    bool isCreated() const { return m_target != 0; }
    // Under the render lock: chooses the target and makes a GL texture with its level storage for every slot
    // that has none (an empty ring gets one slot). 9 for a format past the known kinds; a slot GL gave no name
    // keeps 0.
    PResult createTexture();
    // Once no queued draw uses a slot: deletes every slot's GL texture; the texture is then not created. 0.
    PResult destroyTexture();
    // 7 for the null format; 0 when created; else createTexture's result.
    PResult ensureCreated();
    // Render thread: regenerates the current slot's lower levels when GL generates them.
    void generateMipmaps();
    // Defines the level of every slot from offset 0 of the bound pixel-unpack buffer; the caller holds the lock.
    void updateLevelFromPixelBuffer(uint32_t level, uint32_t width, uint32_t height);

    void waitUntilBuffersIdle();
    // Levels 0 to n of the texture moved through one pixel buffer.
    uint32_t mappedTopLevel() const;

    // Pixel buffers, each under the render lock. A slot index past the ring stands for GL name 0.
    // Reads every level of the slot into a new pixel-pack buffer and maps it with `access`. 9 without a buffer
    // name or mapping (the buffer is then deleted), 3 for more levels than the record holds.
    PResult mapSlotForRead(uint32_t slot, PTextureMapInfo* info, uint32_t access);
    PResult unmapSlotForRead(uint32_t slot, PTextureMapInfo* info);
    // Creates a pixel-unpack buffer laid out by level and maps it for writing. 9 without a buffer name or
    // mapping (the buffer is then deleted and unbound), 3 as above.
    PResult mapSlotForWrite(uint32_t slot, PTextureMapInfo* info);
    // Defines the slot's levels from the mapped buffer and deletes the buffer.
    PResult unmap(uint32_t slot, PTextureMapInfo* info);
    // The slot after the current one, once no queued draw uses it, mapped for writing (map state 2). The
    // current slot does not change: the caller makes the written slot current after unmap. 7 for the null format.
    PResult mapNextSlot(PTextureMapInfo* info);
    // The current slot, once no queued draw uses it, mapped for reading (map state 1). 7 for the null format.
    PResult mapCurrentSlotForRead(PTextureMapInfo* info);
    // The slot mapNextSlot maps.
    uint32_t nextSlot() const;

    PSharray<PTextureBufferGL> m_buffers;
    uint32_t m_target = 0; // 0 until the GL texture exists

private:
    void allocateLevels(const PTextureFormatGL& format);
};

} // namespace Quelm::PRendering
