/*
 * Hands out vertex memory by moving an offset through the current of two blocks. Single
 * allocations are not freed; EndFrame swaps blocks and rewinds the one it enters.
 */
#include "host/shell/graphics/FrameScratch.h"

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"

FrameScratch::FrameScratch(uint32_t blockSize)
{
    for (ScratchBlock& block : m_blocks) {
        block.data = Quelm::PMemoryBase::allocate(blockSize, 4);
        // After a failed allocation the zero capacity makes every non-empty request return null.
        block.capacity = block.data ? blockSize : 0;
    }
}

FrameScratch::~FrameScratch()
{
    for (ScratchBlock& block : m_blocks)
        Quelm::PMemoryBase::free(block.data);
}

void* FrameScratch::Allocate(uint32_t size)
{
    ScratchBlock& block = m_blocks[m_current];
    // 5 becomes 8; in 64 bits a size near the 32-bit limit cannot wrap to a small one.
    const uint64_t rounded = (uint64_t(size) + 3) & ~uint64_t(3);
    if (uint64_t(block.used) + rounded > block.capacity) {
        if (!m_overflowReported) {
            m_overflowReported = true;
            Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Frame scratch memory exhausted: %u bytes asked, %u of %u used\n",
                             size, block.used, block.capacity);
        }
        return nullptr;
    }
    void* memory = static_cast<uint8_t*>(block.data) + block.used;
    block.used += uint32_t(rounded);
    return memory;
}

void FrameScratch::EndFrame()
{
    m_current ^= 1;
    m_blocks[m_current].used = 0;
    m_overflowReported = false;
}
