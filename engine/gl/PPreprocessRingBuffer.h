#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"
#include "engine/core/threads/PMutex.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"

namespace Quelm::PRendering {

// One ring of 16-byte-aligned scratch blocks that the main thread fills and other threads may still read later.
// Blocks are carved in order and reclaimed in order once their holders have cleared their busy words. One per
// process; the application owns the storage.
class PPreprocessRingBuffer {
public:
    static constexpr uint32_t kGranule = 16;

    static PPreprocessRingBuffer& getInstance();

    // Takes storage (16-byte aligned) of size bytes; 0.
    PResult initialize(uint8_t* storage, uint32_t size);
    // After the render thread has stopped: closes the lock, waits 1 ms at a time while blocks are held, stops
    // waiting once nothing more can be reclaimed, and forgets the storage; 0.
    PResult terminate();

    // A block of size bytes (rounded up to 16) behind its header, not busy; waits while the ring is full. Null
    // before initialize or when the block and its header reach the whole storage.
    PPreprocessRingBufferBlock* allocate(uint32_t size);
    // As allocate, with the block marked busy.
    PPreprocessRingBufferBlock* allocateBlock(uint32_t size);

    uint8_t* getStart() const { return m_start; }
    PPreprocessRingBufferBlock* getHead() const { return m_head; }
    PPreprocessRingBufferBlock* getTail() const { return m_tail; }

private:
    PPreprocessRingBuffer() = default;
    bool isFull(uint32_t need) const;
    void reclaim();

    PMutex m_lock;
    uint8_t* m_start = nullptr;
    uint8_t* m_storageEnd = nullptr;
    uint32_t m_size = 0;
    PPreprocessRingBufferBlock* m_head = nullptr;
    PPreprocessRingBufferBlock* m_tail = nullptr;
    PPreprocessRingBufferBlock* m_lastBlock = nullptr;
};

} // namespace Quelm::PRendering
