#pragma once

#include <cstdint>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"

namespace Quelm {

// A pool of fixed-size records handed out from blocks. Free records are chained through their first word, so a
// record is at least one pointer long and records are spaced by a multiple of the alignment.
class PFreeList {
public:
    // Record size and alignment are rounded up to multiples of 4, then to what a chained pointer needs.
    PFreeList(uint32_t recordSize, uint32_t recordsPerBlock, uint32_t alignment, const char* name);
    PFreeList(const PFreeList&) = delete;
    PFreeList& operator=(const PFreeList&) = delete;
    ~PFreeList() { freeBlocks(); }

    // One more block of count records on the free chain; false for 0 or a failed allocation.
    bool addBlock(uint32_t count);
    // Chains count consecutive records (one record size apart) in front of the free chain.
    PResult addRecords(void* records, uint32_t count);
    void push(void* record);
    // The head of the chain, after growing by the grow count when empty; null when nothing can be had.
    void* take();
    // 5 when the record sizes differ; else every block, then every free record, of the other moves to the front.
    PResult absorb(PFreeList& other);
    void freeBlocks();

    uint32_t getRecordSize() const { return m_recordSize; }
    uint32_t getAlignment() const { return m_alignment; }
    const char* getName() const { return m_name; }
    bool isEmpty() const { return m_freeHead == nullptr; }

private:
    struct Block {
        Block* m_next;
        void* m_firstRecord;
        uint32_t m_recordCount;
    };

    void* m_freeHead = nullptr;
    uint32_t m_recordSize;
    uint32_t m_recordsPerBlock;
    uint32_t m_alignment;
    const char* m_name;
    Block* m_blocks = nullptr;
};

} // namespace Quelm
