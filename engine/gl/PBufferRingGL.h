#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/base/PSharray.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PDataBlockBufferGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PUseCount.h"

// The ring operations that vertex and index data blocks share. A block type gives its ring (m_buffers), buffer
// flags, data size, current slot and map state, plus kTarget (GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER), its
// byte offset in the slot's buffer (dataOffset) and a name for messages (kKindName).
//
// Every field of a block has one writer at a time, and a command that the render thread runs reads a field only
// while its writer leaves it alone:
// - The recording thread (the main thread) writes the layout (stride, streams, element count, index range and
//   type), the flags, the current slot, the size and the map state. A command carries what it needs of them as it
//   was recorded: a draw its element count, index range, index type, the segment's primitive type and the index
//   slot (PDrawCommandArguments.h), its stream records each block's slot, a creation its size, an upload its size
//   and slot. Left for the render thread to read in the block: the stride and the streams, which change only once
//   no recorded command uses the ring (setLayout waits), and the created flag, likewise (claimCreate,
//   createBuffers and releaseBuffers wait).
// - The GL names in the ring's slots: a recorded creation or upload is decided where it is recorded (claimCreate,
//   claimUpload) and holds a use of each slot it names until the render thread has run it (runCreate, runUpload).
//   While a creation holds them, the render thread writes the slots' names; otherwise the recording thread does
//   (a creation at once, a release), under the render-context lock and only once no recorded command holds a
//   slot. The render thread reads a slot's name only while running a command that holds that slot.
// - The use counts: both threads, through addUse alone.
// - The ring's storage changes only where no command can hold a slot of it: setBufferCount waits, a copied block
//   starts without uses, and an empty ring has no slot to name.
// - The offset in a cluster's shared buffer is set when the cluster is loaded, before its blocks can be drawn.
// - A transient block (a dynamic mesh's, built for one draw in the renderer's data ring) is the render thread's
//   once its draw is queued: the render thread places it in the streaming buffers (reserveStreamData) and the
//   dynamic mesh's job fills it.

namespace Quelm::PGeometry::PBufferRingGL {

// The writable bytes of a mapped slot.
struct PMapping {
    void* m_data = nullptr;
    uint32_t m_size = 0;
};

inline void bindTarget(GLenum target, uint32_t name)
{
    PRendering::PRenderInterface& device = PRendering::PRenderInterface::getInstance();
    if (target == GL_ARRAY_BUFFER)
        device.bindVertexBuffer(name);
    else
        device.bindIndexBuffer(name);
}

// A block that names its cluster's shared buffer must not touch it through its ring: each of these operations
// would overwrite or delete the buffer that every loaded block of the cluster draws from.
template <typename Block>
bool refuseShared(const Block& block, const char* operation)
{
    if (!(block.m_bufferFlags & kDataBlockSharedBuffer))
        return false;
    ttyPrintf(PTTY_WARNING, "Cannot %s a %s data block that uses its cluster's shared GL buffer\n", operation,
              Block::kKindName);
    return true;
}

template <typename Block>
uint32_t nextSlot(const Block& block)
{
    const uint32_t next = block.m_currentSlot + 1;
    return next >= block.m_buffers.getCount() ? 0 : next;
}

template <typename Block>
void waitUntilBuffersIdle(Block& block)
{
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i)
        PRendering::waitUntilUnused(block.m_buffers[i].m_useCount);
}

// Gives an empty ring one slot held in place, so that the next slot always exists.
template <typename Block>
void ensureOneSlot(Block& block)
{
    if (block.m_buffers.getCount() != 0)
        return;
    typename std::remove_reference_t<decltype(block.m_buffers[0])> slot{};
    block.m_buffers.setStorage(block.m_buffers.allocateCopy(1, &slot), 1);
}

// Made at once, under the render-context lock, which the caller must not hold while commands recorded against the
// block are queued: a draw recorded before the creation reads the ring's names and the created flag when it runs, so
// they change once it has run.
template <typename Block>
PResult createBuffers(Block& block)
{
    if (refuseShared(block, "create buffers for"))
        return PRESULT_INVALID_ARGUMENT;
    waitUntilBuffersIdle(block);
    PRendering::PRenderContextLock lock;
    ensureOneSlot(block);
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i) {
        GLuint name = 0;
        PRendering::gl().m_glGenBuffers(1, &name);
        block.m_buffers[i].m_glBuffer = name;
        bindTarget(Block::kTarget, name);
        PRendering::gl().m_glBufferData(Block::kTarget, GLsizeiptr(block.m_dataSize), nullptr, GL_STREAM_DRAW);
    }
    block.m_bufferFlags |= kDataBlockBuffersCreated;
    return PRESULT_OK;
}

// Deletes the ring's buffers under the lock, once the caller has waited until no queued draw uses them.
template <typename Block>
void deleteBuffers(Block& block)
{
    PRendering::PRenderContextLock lock;
    bindTarget(Block::kTarget, 0);
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i) {
        GLuint name = block.m_buffers[i].m_glBuffer;
        if (name)
            PRendering::gl().m_glDeleteBuffers(1, &name);
        block.m_buffers[i].m_glBuffer = 0;
    }
    block.m_bufferFlags &= ~kDataBlockBuffersCreated;
}

template <typename Block>
PResult releaseBuffers(Block& block)
{
    if (refuseShared(block, "release"))
        return PRESULT_INVALID_ARGUMENT;
    waitUntilBuffersIdle(block);
    deleteBuffers(block);
    return PRESULT_OK;
}

template <typename Block>
PResult mapBuffer(Block& block, uint32_t slot, PMapping& mapping)
{
    if (refuseShared(block, "map"))
        return PRESULT_INVALID_ARGUMENT;
    if (slot >= block.m_buffers.getCount())
        return PRESULT_INVALID_ARGUMENT;
    PRendering::PRenderContextLock lock;
    PRendering::PRenderInterface& device = PRendering::PRenderInterface::getInstance();
    const uint32_t name = block.m_buffers[slot].m_glBuffer;
    void* memory = nullptr;
    if (Block::kTarget == GL_ARRAY_BUFFER && PRendering::gl().m_glMapBufferRange)
        memory = device.mapVertexBufferRange(name, 0, int32_t(block.m_dataSize),
                                             GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT |
                                                 GL_MAP_UNSYNCHRONIZED_BIT);
    else if (Block::kTarget == GL_ARRAY_BUFFER)
        memory = device.mapVertexBuffer(name, GL_WRITE_ONLY);
    else
        memory = device.mapIndexBuffer(name, GL_WRITE_ONLY);
    if (!memory)
        return PRESULT_UNKNOWN_ERROR;
    mapping = {static_cast<uint8_t*>(memory) + block.dataOffset(), block.m_dataSize};
    return PRESULT_OK;
}

template <typename Block>
PResult unmapBuffer(Block& block, uint32_t slot)
{
    if (slot >= block.m_buffers.getCount())
        return PRESULT_INVALID_ARGUMENT;
    PRendering::PRenderContextLock lock;
    PRendering::PRenderInterface& device = PRendering::PRenderInterface::getInstance();
    if (Block::kTarget == GL_ARRAY_BUFFER)
        device.unmapVertexBuffer(block.m_buffers[slot].m_glBuffer);
    else
        device.unmapIndexBuffer(block.m_buffers[slot].m_glBuffer);
    return PRESULT_OK;
}

// The writer's step: maps the slot after the current one once no queued draw reads it. The matching unmap makes
// it current.
template <typename Block>
PResult mapNextSlot(Block& block, PMapping& mapping)
{
    if (refuseShared(block, "map"))
        return PRESULT_INVALID_ARGUMENT;
    if (!block.areBuffersCreated())
        if (PResult result = createBuffers(block))
            return result;
    const uint32_t next = nextSlot(block);
    PRendering::waitUntilUnused(block.m_buffers[next].m_useCount);
    const PResult result = mapBuffer(block, next, mapping);
    if (result == PRESULT_OK)
        block.m_mapState = 2;
    return result;
}

// GL work only, on a thread that holds the render-context lock: orphans the slot's storage, then fills it.
template <typename Block>
void fillSlot(const Block& block, uint32_t slot, const void* data, uint32_t size)
{
    bindTarget(Block::kTarget, block.m_buffers[slot].m_glBuffer);
    PRendering::gl().m_glBufferData(Block::kTarget, GLsizeiptr(size), nullptr, GL_STREAM_DRAW);
    PRendering::gl().m_glBufferData(Block::kTarget, GLsizeiptr(size), data, GL_STREAM_DRAW);
}

// An upload made at once by the thread that owns the block, under the render-context lock.
template <typename Block>
PResult uploadBufferInternal(Block& block, uint32_t slot, const void* data, uint32_t size)
{
    if (refuseShared(block, "upload to"))
        return PRESULT_INVALID_ARGUMENT;
    if (slot >= block.m_buffers.getCount())
        return PRESULT_INVALID_ARGUMENT;
    fillSlot(block, slot, data, size);
    block.m_dataSize = size;
    return PRESULT_OK;
}

template <typename Block>
PResult uploadNextSlot(Block& block, const void* data, uint32_t size)
{
    if (refuseShared(block, "upload to"))
        return PRESULT_INVALID_ARGUMENT;
    if (block.m_buffers.getCount() == 0)
        return PRESULT_INVALID_ARGUMENT;
    block.m_currentSlot = nextSlot(block);
    return uploadBufferInternal(block, block.m_currentSlot, data, size);
}

// The recording side of a queued creation, taken before the creation is recorded: false when there is nothing to
// create (the buffers exist or are queued, or the block uses its cluster's buffer). Otherwise the block counts as
// created from here, and every slot keeps a use until runCreate has made its buffer. A draw recorded before,
// against the block without buffers, reads the created flag when it runs: the flag changes once it has run. That
// wait submits what is recorded, so a creation recorded ahead of its claim could run, and give its uses back,
// before they were taken.
template <typename Block>
bool claimCreate(Block& block)
{
    if (block.m_bufferFlags & (kDataBlockBuffersCreated | kDataBlockSharedBuffer))
        return false;
    waitUntilBuffersIdle(block);
    ensureOneSlot(block);
    block.m_bufferFlags |= kDataBlockBuffersCreated;
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i)
        PRendering::addUse(block.m_buffers[i].m_useCount, 1);
    return true;
}

// Gives back a claim whose creation could not be recorded: no command holds the claimed uses, and none recorded
// since reads the created flag.
template <typename Block>
void unclaimCreate(Block& block)
{
    block.m_bufferFlags &= ~kDataBlockBuffersCreated;
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i)
        PRendering::addUse(block.m_buffers[i].m_useCount, -1);
}

// The render thread's side, inside the executor's lock: a buffer of size bytes for every slot, then the slots'
// uses given back. The ring cannot have changed since the claim: resizing it waits for those uses.
template <typename Block>
void runCreate(Block& block, uint32_t size)
{
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i) {
        GLuint name = 0;
        PRendering::gl().m_glGenBuffers(1, &name);
        block.m_buffers[i].m_glBuffer = name;
        bindTarget(Block::kTarget, name);
        PRendering::gl().m_glBufferData(Block::kTarget, GLsizeiptr(size), nullptr, GL_STREAM_DRAW);
    }
    for (uint32_t i = 0; i < block.m_buffers.getCount(); ++i)
        PRendering::addUse(block.m_buffers[i].m_useCount, -1);
}

// The recording side of a queued upload: the slot after the current one becomes current with the upload's size,
// so that draws recorded from here on name the slot this upload fills; it keeps a use until runUpload has filled
// it. No wait: the draws recorded before that still read the slot run before the upload does. Returns the slot.
// For a block with a ring of its own (not its cluster's buffer).
template <typename Block>
uint32_t claimUpload(Block& block, uint32_t size)
{
    const uint32_t slot = nextSlot(block);
    block.m_currentSlot = slot;
    block.m_dataSize = size;
    PRendering::addUse(block.m_buffers[slot].m_useCount, 1);
    return slot;
}

// The render thread's side, inside the executor's lock: fills the claimed slot and gives its use back.
template <typename Block>
void runUpload(Block& block, uint32_t slot, const void* data, uint32_t size)
{
    if (slot >= block.m_buffers.getCount())
        return;
    fillSlot(block, slot, data, size);
    PRendering::addUse(block.m_buffers[slot].m_useCount, -1);
}

// count slots (below 2 gives 1); the GL buffers go first, the next map creates them again. 13 without memory,
// the old ring kept.
template <typename Block>
PResult setBufferCount(Block& block, uint32_t count)
{
    if (refuseShared(block, "resize the ring of"))
        return PRESULT_INVALID_ARGUMENT;
    if (count < 2)
        count = 1;
    waitUntilBuffersIdle(block);
    if (block.areBuffersCreated())
        deleteBuffers(block);
    auto& ring = block.m_buffers;
    using Slot = std::remove_reference_t<decltype(ring[0])>;
    if (count == ring.getCount())
        return PRESULT_OK;
    const uint32_t kept = std::min(count, ring.getCount());
    if (count == 1) {
        Slot first = kept ? ring[0] : Slot{};
        ring.setStorage(ring.allocateCopy(1, &first), 1);
    } else {
        auto* slots = static_cast<Slot*>(PMemoryBase::allocate(size_t(count) * sizeof(Slot), alignof(Slot) > 4 ? alignof(Slot) : 4));
        if (!slots)
            return PRESULT_OUT_OF_MEMORY;
        for (uint32_t i = 0; i < count; ++i)
            slots[i] = i < kept ? ring[i] : Slot{};
        ring.setStorage(slots, count);
    }
    // A current slot beyond the new ring would make the next slot run past it.
    if (block.m_currentSlot >= count)
        block.m_currentSlot = 0;
    return PRESULT_OK;
}

// A copy of the other ring in storage of the ring's own (empty when that allocation fails), naming the same GL
// buffers. Its use counts start at 0: no draw was recorded against the copy, and a count copied while a draw was
// queued would never drop, so destroying the copy would wait forever.
template <typename Slot>
void copyRing(PSharray<Slot>& ring, const PSharray<Slot>& other)
{
    // Every byte but the use count: the render thread may be lowering the source's count meanwhile, and reading it
    // with a plain copy would race with that.
    static_assert(std::is_standard_layout_v<Slot>);
    constexpr size_t countAt = offsetof(Slot, m_useCount);
    constexpr size_t countEnd = countAt + sizeof(int32_t);
    const uint32_t n = other.getCount();
    std::vector<Slot> slots(n);
    for (uint32_t i = 0; i < n; ++i) {
        auto* to = reinterpret_cast<char*>(&slots[i]);
        const auto* from = reinterpret_cast<const char*>(&other[i]);
        std::memcpy(to, from, countAt);
        std::memcpy(to + countEnd, from + countEnd, sizeof(Slot) - countEnd);
        slots[i].m_useCount = 0;
    }
    Slot* storage = ring.allocateCopy(n, slots.data());
    ring.setStorage(storage, storage || n == 0 ? n : 0);
}

} // namespace Quelm::PGeometry::PBufferRingGL
