/*
 * Sizes, fills and runs the state blocks in which a chain of vertex modifiers is evaluated, and
 * checks the info packet that drives the run. getStateBlockSize measures a block,
 * initializeStateBlock lays it out with the same walk over m_modifiers, the caller binds inputs,
 * outputs, element count and completion, and executeStateBlock then walks the packet's instances
 * batch by batch. The executor does not test the packet's indices itself, so findPacketFault has
 * to have passed before; loading runs it and flags the networks that fail. Scratch memory belongs
 * to the thread, not to the block.
 */
#include "engine/geometry/PModifierNetwork.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/geometry/PModifierArrays.h"
#include "engine/geometry/PModifierNetworkInstance.h"

namespace Quelm::PDynamicGeometry {

PResult PModifierNetwork::copyFrom(const PModifierNetwork& other)
{
    if (this == &other)
        return PRESULT_OK;
    m_totalOutputElementSize = other.m_totalOutputElementSize;
    m_totalInputCount = other.m_totalInputCount;
    m_reserved0 = other.m_reserved0;
    m_streamingStrategy = other.m_streamingStrategy;
    m_infoPacket = other.m_infoPacket;
    m_totalPersistentStateSize = other.m_totalPersistentStateSize;
    m_totalStateBlockSize = other.m_totalStateBlockSize;
    m_isCompiled = other.m_isCompiled;
    m_packetModifier = other.m_packetModifier;
    m_packetModifierCount = other.m_packetModifierCount;
    m_packetModifierInputCount = other.m_packetModifierInputCount;
    m_packetModifierOutputCount = other.m_packetModifierOutputCount;
    m_reserved1 = other.m_reserved1;
    // The rejection goes with the packet it was found in. m_refusalReported is not copied, so a
    // copy reports its own first refusal.
    m_packetRejected = other.m_packetRejected;
    PResult result = copyArrayOwned(m_modifiers, other.m_modifiers);
    if (result == PRESULT_OK)
        result = copyArrayOwned(m_inputs, other.m_inputs);
    if (result == PRESULT_OK)
        result = copyArrayOwned(m_outputs, other.m_outputs);
    if (result == PRESULT_OK)
        result = copyArrayOwned(m_inputElementCountSources, other.m_inputElementCountSources);
    if (result != PRESULT_OK) {
        // No half copy: a network with some of its arrays would pass for a smaller one.
        m_modifiers.freeStorage();
        m_inputs.freeStorage();
        m_outputs.freeStorage();
        m_inputElementCountSources.freeStorage();
    }
    return result;
}

// The tests build on each other: the packet's size is settled before its records are read, and the
// code records before the instances that index them.
const char* PModifierNetwork::findPacketFault() const
{
    const PModifierNetworkInfoPacket* packet = m_infoPacket;
    if (!packet)
        return "no info packet";
    for (const PModifierAndInputs& entry : m_modifiers)
        if (!entry.m_modifier)
            return "a modifier entry names no modifier";
    // The block has one state area per m_modifiers entry, while the executor asks for one per
    // packet instance, so a higher packet count would reach areas that were not laid out.
    if (packet->m_modifierInstanceCount != m_modifiers.getCount())
        return "instance count differs from the modifier count";
    // The block's pointer table has one slot per m_outputs entry, and the executor reads as many
    // slots as the packet has outputs.
    if (packet->m_outputCount != m_outputs.getCount())
        return "output count differs from the network's outputs";
    // The records are read up to their end: a packet that says it is shorter lies about them.
    if (packet->m_size < packet->blockSize())
        return "the packet is shorter than its records";
    const auto* codes = packet->codes();
    for (uint32_t c = 0; c < packet->m_modifierCodeCount; ++c) {
        if (!codes[c].m_modifier)
            return "a code record names no modifier";
        // The executor gathers stream addresses in two stack arrays of these sizes. The sum has
        // its own limit because inputs and outputs share one index list: 16 inputs with 8 outputs
        // pass the first two tests but need 24 indices where there are 23.
        if (codes[c].m_inputCount > kMaxCodeInputs || codes[c].m_outputCount > kMaxCodeOutputs ||
            codes[c].m_inputCount + codes[c].m_outputCount > PModifierNetworkInfoPacket::Instance::kIndexCount)
            return "a code takes too many streams";
        // A code function reads one stream per description of its modifier: fewer would hand it stale addresses.
        if (codes[c].m_inputCount < codes[c].m_modifier->m_inputDescs.getCount() ||
            codes[c].m_outputCount < codes[c].m_modifier->m_outputDescs.getCount())
            return "a code takes fewer streams than its modifier describes";
    }
    const uint32_t inputs = packet->m_inputCount;
    const uint32_t buffers = packet->bufferCount();
    const auto* instances = packet->instances();
    for (uint32_t i = 0; i < packet->m_modifierInstanceCount; ++i) {
        const auto& instance = instances[i];
        // This has to precede the lookup below, which would otherwise read past the code records.
        if (instance.m_codeIndex >= packet->m_modifierCodeCount)
            return "a code index past the code records";
        const auto& code = codes[instance.m_codeIndex];
        // Inputs come first in the index list and outputs follow. With 3 network inputs and 2
        // outputs, indices 0 to 2 name the inputs, 3 and 4 the outputs, and 5 is refused.
        for (uint32_t k = 0; k < code.m_inputCount + code.m_outputCount; ++k) {
            const uint32_t index = instance.m_inputOutputIndices[k];
            if (index >= buffers)
                return "a buffer index past the buffers";
            // The executor subtracts the input count from an output's index in a byte: index 2
            // with 3 inputs would wrap to 255 and pick an address that was not set.
            if (k >= code.m_inputCount && index < inputs)
                return "an output names a network input";
        }
    }
    return nullptr;
}

namespace {

// Rounds up to a multiple of 16: 1 and 16 give 16, 17 gives 32, and 0 stays 0.
constexpr uint32_t roundUp16(uint32_t size) { return (size + 15) & ~15u; }

// One scratch buffer per thread, kept for the thread's life: a render thread evaluates every frame.
struct ThreadScratch {
    uint8_t* m_bytes = nullptr;
    ~ThreadScratch() { PMemoryBase::free(m_bytes); }
    uint8_t* get()
    {
        // A failed allocation leaves the pointer null, so the thread's next run tries again.
        if (!m_bytes)
            m_bytes = static_cast<uint8_t*>(PMemoryBase::allocate(PModifierNetwork::kScratchSize, 16));
        return m_bytes;
    }
};
// Runs on different threads do not share these bytes, but runs on one thread do: a modifier's code
// function must not start another executeStateBlock, which would overwrite the batch in progress.
thread_local ThreadScratch t_scratch;

// Completion word first (release: every destination write before it), then the busy word.
void signalCompletion(PModifierNetworkStateBlock* block)
{
    if (block->m_completionWord)
        block->m_completionWord->store(block->m_completionValue, std::memory_order_release);
    // This is the last use of the block here, since clearing the word gives the block up for
    // reuse.
    if (block->m_busyWord)
        block->m_busyWord->store(0, std::memory_order_release);
}

// Gives up on a block but still completes it, so that nobody waits forever for a run that did not
// happen.
PModifierNetworkStateBlock* refuse(PModifierNetworkStateBlock* block, const char* why)
{
    PModifierNetwork* network = block->m_network;
    // The exchange lets one thread win when several refuse blocks of the same network at once,
    // which keeps a refusal repeated each frame to one line. A block without a network has no flag
    // and warns every time.
    if (!network || !network->m_refusalReported.exchange(true, std::memory_order_relaxed))
        ttyPrintf(PTTY_WARNING, "PModifierNetwork: state block not evaluated (%s)\n", why);
    signalCompletion(block);
    return block;
}

} // namespace

// Calls the state functions with a null area to learn their sizes. Each must report the same size
// here as when initializeStateBlock has it fill the area, or the areas outgrow the block.
uint32_t PModifierNetwork::getStateBlockSize(PModifierNetworkContext* context) const
{
    const uint32_t n = m_modifiers.getCount();
    uint32_t size = PModifierNetworkStateBlock::headerSize(n);
    for (uint32_t i = 0; i < n; ++i) {
        const PModifier* modifier = m_modifiers[i].m_modifier;
        if (!modifier)
            continue;
        // State functions find their own entry through this index, so it is set before the call.
        context->m_modifierIndex = i;
        if (modifier->m_stateFunctionWithHeader) {
            uint8_t header[16];
            // The 16 header bytes come on top of the rounded state: 20 bytes of state take 16 + 32
            // = 48 here, and 32 without a header. The local array receives the header, as there is
            // no block yet.
            size += 16 + roundUp16(modifier->m_stateFunctionWithHeader(nullptr, context, header));
        } else if (modifier->m_stateFunction) {
            size += roundUp16(modifier->m_stateFunction(nullptr, context));
        }
    }
    // The output pointer table closes the block, one pointer per output and not rounded up.
    return size + uint32_t(sizeof(uint8_t*)) * m_outputs.getCount();
}

// Must advance exactly as getStateBlockSize does; a change to the layout belongs in both.
PResult PModifierNetwork::initializeStateBlock(PModifierNetworkStateBlock* block, PModifierNetworkContext* context,
                                               std::atomic<uint32_t>* busyWord)
{
    block->m_infoPacket = m_infoPacket;
    block->m_packetSize = m_infoPacket ? uint16_t(m_infoPacket->m_size) : 0;
    block->m_inputTableBytes = 0;
    block->m_inputs = nullptr;
    const PModifierNetworkInstance* instance = context->m_networkInstance;
    // Persistent state is counted in 16-byte units, so 3 units hold 48 bytes. The product is taken
    // in 64 bits and cannot wrap.
    const uint64_t persistentBytes = instance ? uint64_t(instance->m_persistentState.getCount()) * 16 : 0;
    block->m_persistentState =
        instance ? reinterpret_cast<uint8_t*>(const_cast<PQWord*>(instance->m_persistentState.data())) : nullptr;
    block->m_persistentSize = instance ? uint16_t(m_totalPersistentStateSize) : 0;
    // Only noted here; executeStateBlock refuses the block. With 48 bytes held and 50 needed the
    // flag is 1. Without an instance nothing is held, so only a network that needs no persistent
    // state can run.
    block->m_persistentStateShort = persistentBytes < m_totalPersistentStateSize ? 1 : 0;
    block->m_network = this;
    block->m_reserved = 0;
    block->m_elementCount.store(0, std::memory_order_relaxed);
    block->m_completionValue = 0;
    block->m_completionWord = nullptr;
    block->m_busyWord = busyWord;

    const uint32_t n = m_modifiers.getCount();
    uint16_t* table = block->offsetTable();
    uint32_t p = PModifierNetworkStateBlock::headerSize(n);
    for (uint32_t i = 0; i < n; ++i) {
        // A modifier without a state function also gets an offset, the one where the next area
        // starts. Offsets are 16-bit; PModifierNetworkDynamicMesh::getStateBlockSize turns away
        // blocks that would exceed them.
        table[i] = uint16_t(p);
        const PModifier* modifier = m_modifiers[i].m_modifier;
        if (!modifier)
            continue;
        context->m_modifierIndex = i;
        uint8_t* area = block->base() + p;
        // The header occupies the first 16 bytes of the area and the state follows it.
        if (modifier->m_stateFunctionWithHeader)
            p += 16 + roundUp16(modifier->m_stateFunctionWithHeader(area + 16, context, area));
        else if (modifier->m_stateFunction)
            p += roundUp16(modifier->m_stateFunction(area, context));
    }
    const uint32_t tableEnd = PModifierNetworkStateBlock::headerSize(n);
    // headerSize can leave room after the last of the n offsets; those slots get a marker instead
    // of whatever the memory held.
    for (uint32_t slot = uint32_t(sizeof(PModifierNetworkStateBlock)) + 2 * n; slot < tableEnd; slot += 2)
        *reinterpret_cast<uint16_t*>(block->base() + slot) = PModifierNetworkStateBlock::kUnusedOffset;
    block->m_outputTablePosition = uint16_t(p);
    // A null entry means an output without a destination, so slots the caller does not fill are
    // computed in scratch and dropped.
    std::memset(block->base() + p, 0, sizeof(uint8_t*) * m_outputs.getCount());
    return PRESULT_OK;
}

// Every refusal comes before the first modifier runs, which is what keeps the destinations of a
// refused block untouched.
PModifierNetworkStateBlock* PModifierNetwork::executeStateBlock(PModifierNetworkStateBlock* block)
{
    const PModifierNetworkInfoPacket* packet = block->m_infoPacket;
    if (!packet)
        return refuse(block, "no info packet");
    if (block->m_persistentStateShort)
        return refuse(block, "the network instance holds less persistent state than the network needs");
    const uint32_t inputCount = packet->m_inputCount;
    const uint32_t outputCount = packet->m_outputCount;
    // Buffer indices are bytes: buffers past 256 cannot be named, and the position tables below hold 256.
    if (inputCount > 256 || outputCount > 256)
        return refuse(block, "too many buffers");
    const auto* codes = packet->codes();
    const auto* instances = packet->instances();
    const uint32_t modifiers = packet->m_modifierInstanceCount;
    // All code functions are checked up front, because finding one missing in the middle of the
    // run would leave the outputs half written.
    for (uint32_t k = 0; k < modifiers; ++k) {
        const PModifier* modifier = codes[instances[k].m_codeIndex].m_modifier;
        if (!modifier || !modifier->m_codeFunction)
            return refuse(block, "a modifier without code");
    }
    const PModifierNetworkInfoPacket::Buffer* sizes = packet->buffers();
    uint8_t* const* destinations = block->outputTable();

    uint32_t inputBytes = 0, unbound = 0, bound = 0;
    for (uint32_t i = 0; i < inputCount; ++i)
        inputBytes += sizes[i].m_elementSize;
    // Sizes are summed per element, with outputs split by whether they have a destination, since
    // the two kinds lie in different parts of the scratch.
    for (uint32_t o = 0; o < outputCount; ++o)
        (destinations[o] ? bound : unbound) += sizes[inputCount + o].m_elementSize;
    const uint32_t elements = block->m_elementCount.load(std::memory_order_relaxed);
    // An input may be null when its elements have no bytes or when there are no elements at all.
    for (uint32_t i = 0; i < inputCount && elements; ++i)
        if (sizes[i].m_elementSize && !(block->m_inputs && block->m_inputs[i]))
            return refuse(block, "an input without data");
    // Bytes per element that the batch length is based on. With 28 input bytes, 12 bound and 16
    // unbound output bytes this is 16 + 2 * 40 = 96.
    const uint32_t budget = unbound + 2 * (inputBytes + bound);
    // Zero would divide by zero below, and 32768 is the largest budget that still gives a batch of
    // 8.
    if (budget == 0 || budget > kMaxBatchElementBytes)
        return refuse(block, budget == 0 ? "no element bytes" : "elements too large for a batch");
    uint8_t* scratch = t_scratch.get();
    if (!scratch)
        return refuse(block, "no scratch memory");
    // Rounded down to a multiple of 8: a budget of 96 gives 2730, hence 2728. Every output area
    // then also starts at a multiple of 8 bytes.
    const uint32_t batch = (kScratchSize / budget) & ~7u;

    // Current positions: inputs where they lie, outputs in the scratch, destinations advancing as copied. An output
    // with a destination that no modifier reads back is written straight there: same bytes, no copy.
    const uint8_t* inputs[256];
    uint8_t* outputs[256];
    uint8_t* targets[256];
    bool readBack[256] = {};
    for (uint32_t k = 0; k < modifiers; ++k) {
        const auto& instance = instances[k];
        const auto& code = codes[instance.m_codeIndex];
        // An input index at or past inputCount names another modifier's output, which therefore
        // has to stay in scratch while the batch runs.
        for (uint32_t i = 0; i < code.m_inputCount; ++i)
            if (instance.m_inputOutputIndices[i] >= inputCount)
                readBack[instance.m_inputOutputIndices[i] - inputCount] = true;
    }
    for (uint32_t i = 0; i < inputCount; ++i)
        inputs[i] = block->m_inputs ? block->m_inputs[i] : nullptr;
    uint8_t* loose = scratch;
    // Unbound outputs fill the scratch from its start, bound ones from here. In the example above
    // this is 2728 * 44 = 120032, and the bound area ends at 152768 of 262144 bytes.
    uint8_t* copied = scratch + size_t(batch) * (unbound + inputBytes);
    for (uint32_t o = 0; o < outputCount; ++o) {
        const uint32_t size = sizes[inputCount + o].m_elementSize;
        targets[o] = destinations[o];
        // A reference, so that the addition below advances whichever of the two cursors was
        // chosen.
        uint8_t*& area = destinations[o] ? copied : loose;
        outputs[o] = area;
        area += size_t(batch) * size;
    }

    uint32_t remaining = elements;
    while (remaining != 0) {
        // With a batch of 2728, 6000 elements run as 2728, 2728 and 544.
        const uint32_t n = std::min(remaining, batch);
        remaining -= n;
        // Repeated for each batch, because the targets have moved on since the last one while
        // scratch outputs start over at the same place.
        for (uint32_t o = 0; o < outputCount; ++o)
            if (targets[o] && !readBack[o])
                outputs[o] = targets[o];
        // Packet order is execution order: a modifier that reads an output needs the one that
        // writes it to have run earlier in the same batch.
        for (uint32_t k = 0; k < modifiers; ++k) {
            const auto& instance = instances[k];
            const auto& code = codes[instance.m_codeIndex];
            const uint8_t* indices = instance.m_inputOutputIndices;
            void* codeInputs[kMaxCodeInputs];
            void* codeOutputs[kMaxCodeOutputs];
            for (uint32_t i = 0; i < code.m_inputCount; ++i) {
                const uint32_t x = *indices++;
                codeInputs[i] = x < inputCount ? const_cast<uint8_t*>(inputs[x]) : outputs[x - inputCount];
            }
            for (uint32_t o = 0; o < code.m_outputCount; ++o)
                codeOutputs[o] = outputs[uint8_t(*indices++ - inputCount)];
            // The same address is handed out in every batch, so what a modifier stores there
            // carries over from batch to batch. The function receives the address of this local,
            // and changing the pointer itself has no lasting effect.
            void* persistent =
                block->m_persistentState ? block->m_persistentState + instance.m_persistentStateOffset : nullptr;
            code.m_modifier->m_codeFunction(block->stateOf(k), n, codeInputs, codeOutputs, &persistent);
        }
        // Null inputs stay null instead of turning into small bogus addresses.
        for (uint32_t i = 0; i < inputCount; ++i)
            if (inputs[i])
                inputs[i] += size_t(n) * sizes[i].m_elementSize;
        for (uint32_t o = 0; o < outputCount; ++o)
            if (targets[o]) {
                const size_t bytes = size_t(n) * sizes[inputCount + o].m_elementSize;
                // Copied after the whole chain, so the destination gets the final bytes. Outputs
                // written straight there just advance.
                if (readBack[o])
                    std::memcpy(targets[o], outputs[o], bytes);
                targets[o] += bytes;
            }
    }
    signalCompletion(block);
    return block;
}

// A bad packet does not fail the load: the network stays, but isEvaluable turns false for it.
PResult PModifierNetwork::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [](PBase* object) -> PResult {
        auto* network = static_cast<PModifierNetwork*>(object);
        if (const char* fault = network->findPacketFault()) {
            network->m_packetRejected = true;
            ttyPrintf(PTTY_WARNING, "PModifierNetwork: info packet rejected (%s); the network is not evaluated\n",
                      fault);
        }
        return PRESULT_OK;
    });
}

void PModifierNetwork::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PModifierAndInputs>>("PArray<PModifierAndInputs>");
    addMember<&PModifierNetwork::m_modifiers>(d, "m_modifiers", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_totalInputCount>(d, "m_totalInputCount", PMEMBER_TOOL_10);
    registerClass<PArray<PModifierNetworkBuffer>>("PArray<PModifierNetworkBuffer>");
    addMember<&PModifierNetwork::m_inputs>(d, "m_inputs", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_outputs>(d, "m_outputs", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_totalOutputElementSize>(d, "m_totalOutputElementSize", PMEMBER_TOOL_10);
    // An enumeration without named values: stored as its number.
    addMember<&PModifierNetwork::m_streamingStrategy>(d, "m_streamingStrategy", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_infoPacket>(d, "m_infoPacket", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_totalPersistentStateSize>(d, "m_totalPersistentStateSize", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_totalStateBlockSize>(d, "m_totalStateBlockSize", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_isCompiled>(d, "m_isCompiled", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_packetModifier>(d, "m_packetModifier", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_packetModifierCount>(d, "m_packetModifierCount", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_packetModifierInputCount>(d, "m_packetModifierInputCount", PMEMBER_TOOL_10);
    addMember<&PModifierNetwork::m_packetModifierOutputCount>(d, "m_packetModifierOutputCount", PMEMBER_TOOL_10);
    // PModifierNetworkDynamicMesh registers this array type under the same name; keep the two
    // strings alike.
    registerClass<PArray<int32_t>>("PArray<PInt32>");
    addMember<&PModifierNetwork::m_inputElementCountSources>(d, "m_inputElementCountSources", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
