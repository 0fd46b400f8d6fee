#include "engine/core/cluster/PClusterDataPlacement.h"

namespace Quelm::PSerialization::PBinary {

namespace {

constexpr uint64_t kLargestBlock = 0x7FFFFFFFu;
// The object data of a file come through a buffer of this size, reused block after block.
constexpr uint32_t kStagedReadBlock = 1u << 20;

// Shows `bytes` bytes where the reader holds them and moves past them; false when they must be read.
template <size_t Alignment>
bool lendBytes(PStreamReader& reader, uint32_t bytes, PArray<uint8_t, Alignment>& data)
{
    const uint8_t* at = reader.view(bytes);
    if (!at)
        return false;
    data.setExternal(const_cast<uint8_t*>(at), bytes); // only ever read
    reader.setPosition(reader.getPosition() + bytes);
    return true;
}

} // namespace

uint64_t PClusterDataPlacement::slotAreaOffset(const PClusterHeader& header)
{
    return (uint64_t(header.m_totalDataSize) + kSlotSize - 1) / kSlotSize * kSlotSize;
}

uint64_t PClusterDataPlacement::unchangedLayoutBytes(const PClusterHeader& header)
{
    return slotAreaOffset(header) + uint64_t(kSlotSize) * header.m_pointersInArraysCount;
}

bool PClusterDataPlacement::lend(PStreamReader& reader, uint32_t bytes, PArray<uint8_t>& data)
{
    return lendBytes(reader, bytes, data);
}

PResult PClusterDataPlacement::readObjectData(PStreamReader& reader, const PClusterHeader& header, uint64_t bytesLeft,
                                              PArray<uint8_t, 16>& data)
{
    const uint32_t bytes = header.m_totalDataSize;
    if (bytes > bytesLeft || bytes > kLargestBlock)
        return PRESULT_UNKNOWN_ERROR; // more than the stream holds: a short read
    if (bytes == 0)
        return PRESULT_OK;
    if (lendBytes(reader, bytes, data))
        return PRESULT_OK;
    const uint64_t total = unchangedLayoutBytes(header);
    if (total > kLargestBlock) {
        // No cluster takes a block this large; a changed layout converts out of an array of the load's own.
        return reader.readExactInto(bytes, [&]() -> uint8_t* {
            uint8_t* block = PArray<uint8_t, 16>::allocateBlock(bytes);
            if (block)
                data.adoptOwned(block, bytes);
            return block;
        });
    }
    return reader.readExactInto(bytes, [&]() -> uint8_t* {
        m_block = PCluster::createPreallocatedBlock(uint32_t(total), bytes, header.m_instanceListCount);
        if (!m_block)
            return nullptr;
        m_blockBytes = uint32_t(total);
        m_listCount = header.m_instanceListCount;
        data.setExternal(m_block->m_data, bytes);
        return m_block->m_data;
    }, kStagedReadBlock);
}

PResult PClusterDataPlacement::attachTo(PCluster& cluster)
{
    if (PResult r = cluster.attachPreallocatedBlock(m_block, m_blockBytes, m_listCount))
        return r;
    m_block = nullptr;
    return PRESULT_OK;
}

} // namespace Quelm::PSerialization::PBinary
