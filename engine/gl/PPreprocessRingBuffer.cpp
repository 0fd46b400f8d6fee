/*
 * Hands out scratch blocks from one fixed piece of storage used as a ring. New blocks are carved
 * at the head, and the tail moves past blocks whose busy word is 0, in the order they were carved.
 * Head equal to tail means empty, so a block is refused whenever it would bring the head round
 * onto the tail. initialize must run before blocks can be had, and a full ring makes the
 * allocating thread wait.
 */
#include "engine/gl/PPreprocessRingBuffer.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PThread.h"

namespace Quelm::PRendering {

namespace {

uint8_t* bytes(PPreprocessRingBufferBlock* block) { return reinterpret_cast<uint8_t*>(block); }

PPreprocessRingBufferBlock* blockAt(uint8_t* at) { return reinterpret_cast<PPreprocessRingBufferBlock*>(at); }

} // namespace

PPreprocessRingBuffer& PPreprocessRingBuffer::getInstance()
{
    static PPreprocessRingBuffer instance;
    return instance;
}

PResult PPreprocessRingBuffer::initialize(uint8_t* storage, uint32_t size)
{
    m_size = size;
    m_start = storage;
    m_storageEnd = storage + size;
    m_head = m_tail = blockAt(storage);
    m_lastBlock = nullptr;
    m_lock.initialize();
    return PRESULT_OK;
}

PResult PPreprocessRingBuffer::terminate()
{
    m_lock.terminate();
    while (m_head != m_tail) {
        PThread::sleep(1);
        PPreprocessRingBufferBlock* before = m_tail;
        reclaim();
        // With the render thread stopped, a block still busy is never released.
        if (m_tail == before)
            break;
    }
    m_head = m_tail = m_lastBlock = nullptr;
    m_start = m_storageEnd = nullptr;
    m_size = 0;
    return PRESULT_OK;
}

// Both tests count an exact fit as full, since the head would land on the tail and the ring would
// look empty. The second covers a tail at the start of the storage, where wrapping the head would
// do the same.
bool PPreprocessRingBuffer::isFull(uint32_t need) const
{
    if (m_head < m_tail && bytes(m_head) + need >= bytes(m_tail))
        return true;
    return bytes(m_head) + need >= m_storageEnd && bytes(m_tail) == m_start;
}

// Stops at the first busy block even if later ones are free. The acquire load pairs with the
// release store in the block's release().
void PPreprocessRingBuffer::reclaim()
{
    while (m_tail != m_head && m_tail->m_busy.load(std::memory_order_acquire) == 0)
        m_tail = m_tail->m_next;
}

PPreprocessRingBufferBlock* PPreprocessRingBuffer::allocate(uint32_t size)
{
    // Rounded up to 16 plus the 16-byte header: a size of 100 needs 112 + 16 = 128. The 64-bit sum
    // keeps sizes near the 32-bit limit from wrapping to a small need.
    const uint64_t need = ((uint64_t(size) + kGranule - 1) & ~uint64_t(kGranule - 1)) + sizeof(PPreprocessRingBufferBlock);
    if (need >= m_size || !m_head)
        return nullptr;
    m_lock.lockNonRecursive();
    for (;;) {
        if (isFull(uint32_t(need))) {
            reclaim();
            while (isFull(uint32_t(need))) {
                ttyPrintf(PTTY_INFO,
                          "Trying to make space in PPreprocessRingBuffer, waiting on PPreprocessRingBufferBlock %p "
                          "to be not busy\n",
                          static_cast<void*>(m_tail));
                // The lock stays held during the wait; holders can still finish, because release()
                // only stores to the busy word.
                PThread::sleep(1);
                reclaim();
            }
        }
        // A block never straddles the storage end. The rest becomes a filler that is not busy, so
        // reclaim can step over it, and the loop tests for room again from the start.
        if (bytes(m_head) + need > m_storageEnd) {
            PPreprocessRingBufferBlock* filler = m_head;
            filler->m_busy.store(0, std::memory_order_relaxed);
            filler->m_blockSize = uint32_t(m_storageEnd - bytes(filler));
            filler->m_next = blockAt(m_start);
            m_head = blockAt(m_start);
            continue;
        }
        PPreprocessRingBufferBlock* block = m_head;
        uint8_t* next = bytes(block) + need;
        PPreprocessRingBufferBlock* newHead = blockAt(next == m_storageEnd ? m_start : next);
        block->m_busy.store(0, std::memory_order_relaxed);
        block->m_blockSize = size;
        block->m_next = newHead;
        m_head = newHead;
        m_lastBlock = block;
        m_lock.unlockNonRecursive();
        return block;
    }
}

PPreprocessRingBufferBlock* PPreprocessRingBuffer::allocateBlock(uint32_t size)
{
    PPreprocessRingBufferBlock* block = allocate(size);
    if (block)
        block->m_busy.store(1, std::memory_order_release);
    return block;
}

} // namespace Quelm::PRendering
