#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Quelm::PDynamicGeometry {

class PModifierNetwork;
class PModifierNetworkInfoPacket;

// The header of a state block, at the block's base (16 bytes after its start: the caller's prefix, whose busy
// word the executor clears, lies in front). The 16-bit offset table follows the header, padded with 0xFFFF to the
// next 16 bytes; then each modifier's state area, then the output pointer table. Positions are from the base.
struct PModifierNetworkStateBlock {
    static constexpr uint32_t kPrefixSize = 16;
    static constexpr uint16_t kUnusedOffset = 0xFFFF;

    const PModifierNetworkInfoPacket* m_infoPacket;
    // One data pointer per network input, in the packet's input order.
    uint8_t* const* m_inputs;
    // The network instance's persistent-state storage; null without an instance.
    uint8_t* m_persistentState;
    uint16_t m_packetSize;        // low 16 bits of the packet's m_size
    uint16_t m_inputTableBytes;   // pointer-sized entries
    uint16_t m_persistentSize;    // low 16 bits of the network's total with an instance, else 0
    uint16_t m_outputTablePosition;
    // Elements to process. evaluateSegment lets it serve as the completion word, so it is atomic.
    std::atomic<uint32_t> m_elementCount;
    uint32_t m_completionValue;
    std::atomic<uint32_t>* m_completionWord; // null: no one waits
    std::atomic<uint32_t>* m_busyWord;       // null: the caller gives the block back itself
    // Not in the original layout: what the executor needs to refuse a block. The network, to warn once per
    // network; whether the instance's persistent state is smaller than the network needs.
    PModifierNetwork* m_network;
    uint32_t m_persistentStateShort;
    uint32_t m_reserved;

    uint8_t* base() { return reinterpret_cast<uint8_t*>(this); }
    uint16_t* offsetTable() { return reinterpret_cast<uint16_t*>(base() + sizeof(PModifierNetworkStateBlock)); }
    uint8_t* stateOf(uint32_t modifier) { return base() + offsetTable()[modifier]; }
    uint8_t** outputTable() { return reinterpret_cast<uint8_t**>(base() + m_outputTablePosition); }

    // The header with its offset table for n modifiers, rounded up to 16 bytes.
    static constexpr uint32_t headerSize(uint32_t modifiers)
    {
        return (uint32_t(sizeof(PModifierNetworkStateBlock)) + 2 * modifiers + 15) & ~15u;
    }
    // The block of a prefix-holding allocation.
    static PModifierNetworkStateBlock* fromPrefix(void* start)
    {
        return reinterpret_cast<PModifierNetworkStateBlock*>(static_cast<uint8_t*>(start) + kPrefixSize);
    }
};

static_assert(offsetof(PModifierNetworkStateBlock, m_packetSize) == 24);
static_assert(offsetof(PModifierNetworkStateBlock, m_elementCount) == 32);
static_assert(offsetof(PModifierNetworkStateBlock, m_completionWord) == 40);
static_assert(offsetof(PModifierNetworkStateBlock, m_busyWord) == 48);
static_assert(sizeof(PModifierNetworkStateBlock) == 72 && sizeof(PModifierNetworkStateBlock) % 8 == 0);
static_assert(std::atomic<uint32_t>::is_always_lock_free && sizeof(std::atomic<uint32_t>) == 4);

} // namespace Quelm::PDynamicGeometry
