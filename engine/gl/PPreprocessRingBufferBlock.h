#pragma once

#include <atomic>
#include <cstdint>

namespace Quelm::PRendering {

// The header in front of every preprocess block; the block's data follows it. Its holder stores 0 into m_busy
// when done with it, from any thread.
struct PPreprocessRingBufferBlock {
    PPreprocessRingBufferBlock* m_next;
    std::atomic<uint32_t> m_busy;
    uint32_t m_blockSize; // the size asked for; for a wrap filler, the bytes up to the storage end

    uint8_t* getData() { return reinterpret_cast<uint8_t*>(this + 1); }
    void release() { m_busy.store(0, std::memory_order_release); }
};

static_assert(sizeof(PPreprocessRingBufferBlock) == 16);

} // namespace Quelm::PRendering
