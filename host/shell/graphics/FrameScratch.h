#pragma once

#include <cstdint>

// The batchers' per-frame vertex memory: two blocks that swap each game frame, so that what one frame handed
// out stays untouched through the next, while the render thread may still read it. Main thread only.
class FrameScratch {
public:
    static constexpr uint32_t kBlockSize = 0x400000;

    struct ScratchBlock {
        uint32_t used = 0;
        uint32_t capacity = 0;
        uint32_t flag = 1;
        void* data = nullptr;
    };

    explicit FrameScratch(uint32_t blockSize = kBlockSize);
    FrameScratch(const FrameScratch&) = delete;
    FrameScratch& operator=(const FrameScratch&) = delete;
    ~FrameScratch();

    // size bytes (rounded up to 4) from the current block; null when they do not fit, with one message per frame
    // (the caller skips that draw).
    void* Allocate(uint32_t size);
    // At the end of a game frame: the other block becomes current, empty.
    void EndFrame();

    int32_t GetCurrent() const { return m_current; }
    const ScratchBlock& GetBlock(int32_t index) const { return m_blocks[index]; }

private:
    ScratchBlock m_blocks[2];
    int32_t m_current = 0;
    bool m_overflowReported = false;
};
