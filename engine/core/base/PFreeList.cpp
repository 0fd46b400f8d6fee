/*
 * Keeps free records in a last-in, first-out chain whose links lie inside the records themselves,
 * so a free record needs no extra memory. The blocks form a second list, which serves to release
 * or hand over their memory. Taking a record grows the pool when the chain is empty, and pushing
 * one makes it the next to be taken. Records handed out are not tracked, so none may still be in
 * use when the blocks are freed.
 */
#include "engine/core/base/PFreeList.h"

#include <algorithm>

#include "engine/core/base/PNumbers.h"

namespace Quelm {

namespace {

void*& linkOf(void* record) { return *static_cast<void**>(record); }

} // namespace

PFreeList::PFreeList(uint32_t recordSize, uint32_t recordsPerBlock, uint32_t alignment, const char* name)
    : m_recordsPerBlock(recordsPerBlock), m_name(name)
{
    // The chain link is a pointer here, so records and their alignment are at least a pointer's.
    m_alignment = std::max<uint32_t>(roundUp(std::max<uint32_t>(alignment, 1), 4), alignof(void*));
    // Spacing by a multiple of the alignment keeps each record of a block aligned: size 20 with
    // alignment 16 gives 32.
    m_recordSize = roundUp(std::max<uint32_t>(roundUp(recordSize, 4), sizeof(void*)), m_alignment);
}

bool PFreeList::addBlock(uint32_t count)
{
    if (count == 0)
        return false;
    uint32_t header = roundUp(sizeof(Block), m_alignment);
    // Summed in 64 bits, so that a size beyond 32 bits is refused instead of wrapping.
    uint64_t bytes = uint64_t(header) + uint64_t(count) * m_recordSize;
    if (bytes > UINT32_MAX)
        return false;
    auto* block = static_cast<Block*>(PMemoryBase::allocate(size_t(bytes), m_alignment));
    if (!block)
        return false;
    block->m_next = m_blocks;
    block->m_firstRecord = reinterpret_cast<uint8_t*>(block) + header;
    block->m_recordCount = count;
    m_blocks = block;
    addRecords(block->m_firstRecord, count);
    return true;
}

PResult PFreeList::addRecords(void* records, uint32_t count)
{
    if (count == 0)
        return PRESULT_OK;
    if (!records)
        return PRESULT_NULL_POINTER;
    // Chained back to front so that the records come out in address order.
    auto* bytes = static_cast<uint8_t*>(records);
    for (uint32_t i = count; i-- > 0;)
        push(bytes + size_t(i) * m_recordSize);
    return PRESULT_OK;
}

void PFreeList::push(void* record)
{
    linkOf(record) = m_freeHead;
    m_freeHead = record;
}

void* PFreeList::take()
{
    if (!m_freeHead)
        addBlock(m_recordsPerBlock);
    void* record = m_freeHead;
    // Read the link now, as the caller may overwrite the record's first word.
    if (record)
        m_freeHead = linkOf(record);
    return record;
}

PResult PFreeList::absorb(PFreeList& other)
{
    if (other.m_recordSize != m_recordSize)
        return PRESULT_INVALID_ARGUMENT;
    while (Block* block = other.m_blocks) {
        other.m_blocks = block->m_next;
        block->m_next = m_blocks;
        m_blocks = block;
    }
    // Pushing one at a time reverses the order of the other's chain.
    while (void* record = other.m_freeHead) {
        other.m_freeHead = linkOf(record);
        push(record);
    }
    return PRESULT_OK;
}

void PFreeList::freeBlocks()
{
    while (Block* block = m_blocks) {
        m_blocks = block->m_next;
        PMemoryBase::free(block);
    }
    // Records chained from caller storage are dropped as well, but their memory is not freed.
    m_freeHead = nullptr;
}

} // namespace Quelm
