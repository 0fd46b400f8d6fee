#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/geometry/PModifierAndInputs.h"
#include "engine/geometry/PModifierNetworkBuffer.h"
#include "engine/geometry/PModifierNetworkInfoPacket.h"
#include "engine/geometry/PModifierNetworkStateBlock.h"

namespace Quelm {
class PInstanceList;
}

namespace Quelm::PDynamicGeometry {

// How a chain of vertex modifiers turns a dynamic mesh's input streams into its output streams: the modifiers in
// execution order, the buffers, a few totals and the info packet the executor walks (shared, never owned).
// Members lie in the order clusters mirror.
class PModifierNetwork : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PModifierNetwork>;
    static void registerMembers(PClassDescriptor& d);
    // A loaded network whose packet breaks a limit the executor relies on gets one warning and is not evaluated.
    static PResult fixupLoadedInstances(PInstanceList* instances);

    // Packet limits the executor relies on.
    static constexpr uint32_t kMaxCodeInputs = 16;
    static constexpr uint32_t kMaxCodeOutputs = 16;

    PModifierNetwork() = default;
    PModifierNetwork(const PModifierNetwork& other) { copyFrom(other); }
    PModifierNetwork& operator=(const PModifierNetwork& other)
    {
        copyFrom(other);
        return *this;
    }
    // Every member and reserved word; each array into storage the copy owns, the packet as a pointer. 13 without
    // memory, every array of this network then empty.
    PResult copyFrom(const PModifierNetwork& other);

    // Null when the packet holds to the limits below, else what it breaks: a packet is there; every code record and
    // modifier entry names a modifier; instance count equal to the modifiers', output count to m_outputs'; per code
    // at most 16 inputs, 16 outputs and 23 indices; code index below the code count; every index below I + O and
    // outputs naming further buffers only.
    const char* findPacketFault() const;
    bool checkPacket() const { return findPacketFault() == nullptr; }
    // Whether the executor may run this network; a loaded network that failed its check counts as none.
    bool isEvaluable() const { return !m_packetRejected && m_infoPacket; }

    // Bytes of a state block after its prefix: the header with its offset table, each modifier's state area and
    // the output pointer table. The context's modifier index is set before each state function.
    uint32_t getStateBlockSize(PModifierNetworkContext* context) const;
    // Lays the block out (getStateBlockSize bytes from its base), has each modifier fill its state area and
    // points the busy word at the prefix's; the caller then fills inputs, outputs, count and completion. 0.
    PResult initializeStateBlock(PModifierNetworkStateBlock* block, PModifierNetworkContext* context,
                                 std::atomic<uint32_t>* busyWord);
    // Runs the modifiers over the block's elements in batches that fit one 256 KiB scratch buffer per thread,
    // copies the outputs with a destination out, stores the completion value (release) and then clears the busy
    // word. A block it cannot run (batch budget out of range, persistent state too small, no scratch) leaves the
    // destinations untouched and still completes. Returns the block.
    static PModifierNetworkStateBlock* executeStateBlock(PModifierNetworkStateBlock* block);

    static constexpr uint32_t kScratchSize = 0x40000;
    // Above this the batch length would fall below 8 elements.
    static constexpr uint32_t kMaxBatchElementBytes = 32768;

    uint32_t m_totalOutputElementSize = 0;
    PArray<PModifierAndInputs> m_modifiers;
    uint32_t m_totalInputCount = 0;
    PArray<PModifierNetworkBuffer> m_inputs;
    PArray<PModifierNetworkBuffer> m_outputs; // one state-block output slot each
    uint32_t m_reserved0 = 0; // not stored; copied
    int32_t m_streamingStrategy = 0;
    PModifierNetworkInfoPacket* m_infoPacket = nullptr;
    uint32_t m_totalPersistentStateSize = 0; // bytes of an instance's persistent state
    uint32_t m_totalStateBlockSize = 0;
    bool m_isCompiled = false;
    int32_t m_packetModifier = 0;
    uint32_t m_packetModifierCount = 0;
    uint32_t m_packetModifierInputCount = 0;
    uint32_t m_packetModifierOutputCount = 0;
    uint32_t m_reserved1 = 0; // not stored; copied
    PArray<int32_t> m_inputElementCountSources;
    // Run-time state, not stored: set when loading rejected the packet.
    bool m_packetRejected = false;
    // Run-time state, not stored: the executor has reported refusing one of this network's blocks.
    std::atomic<bool> m_refusalReported{false};
};

} // namespace Quelm::PDynamicGeometry
