/*
 * Connects a mesh's segments to the modifier networks that compute their vertex streams, and runs
 * one segment at a time. A caller asks for the state block's size, has the block initialized, then
 * calls generate or generateWithFence, which bind the segment's inputs and outputs and evaluate on
 * the calling thread. The job handed back is the preprocess block itself, and waitForJob releases
 * it. Every entry reaches its network through getSegmentNetwork, so a segment whose records do not
 * fit together counts as having none. Loading does the same check once more thoroughly and drops
 * the networks that fail it.
 */
#include "engine/geometry/PModifierNetworkDynamicMesh.h"

#include <new>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/core/threads/PThread.h"
#include "engine/geometry/PModifierArrays.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PSkinningModifiers.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PPreprocessRingBufferBlock.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PModifierNetworkDynamicMeshInstance.h"

namespace Quelm::PDynamicGeometry {

namespace {

using PRendering::PPreprocessRingBufferBlock;

// blockOf relies on this: the state block begins right behind the prefix, so a prefix of another
// size would put it at the wrong address.
static_assert(sizeof(PPreprocessRingBufferBlock) == PModifierNetworkStateBlock::kPrefixSize);

PModifierNetworkStateBlock* blockOf(PPreprocessRingBufferBlock* preprocess)
{
    return PModifierNetworkStateBlock::fromPrefix(preprocess);
}

// Recognizes the skinning modifiers by their state function, not by name. A further modifier that
// indexes bones has to be added here, or its indices go unchecked at load.
bool drawsPalette(const PModifier* modifier)
{
    return modifier->m_stateFunction == &computeSkinMatrices || modifier->m_stateFunction == &computeLocalSkinMatrices;
}

} // namespace

// Allocation results are dropped because an array that could not be copied is left empty.
// getSegmentNetwork then finds no record, or finds its groups past the arrays, and the segment is
// not evaluated. The input addresses are copied as pointers, so both meshes read the same vertex
// data.
PModifierNetworkDynamicMesh& PModifierNetworkDynamicMesh::operator=(const PModifierNetworkDynamicMesh& other)
{
    if (this == &other)
        return *this;
    m_mesh = other.m_mesh;
    (void)copyArrayOwned(m_dynamicStreams, other.m_dynamicStreams);
    (void)copyArrayOwned(m_segments, other.m_segments);
    (void)copyArrayOwned(m_modifierNetworkInputs, other.m_modifierNetworkInputs);
    (void)copyArrayOwned(m_modifierNetworkInputRenderStreams, other.m_modifierNetworkInputRenderStreams);
    (void)copyArrayOwned(m_modifierNetworkOutputs, other.m_modifierNetworkOutputs);
    (void)copyArrayOwned(m_segmentInputs, other.m_segmentInputs);
    return *this;
}

PModifierNetworkDynamicMesh::~PModifierNetworkDynamicMesh()
{
    m_segmentInputs.freeStorage();
    m_modifierNetworkOutputs.freeStorage();
    m_modifierNetworkInputRenderStreams.freeStorage();
    m_modifierNetworkInputs.freeStorage();
}

PRendering::PDynamicMeshInstance* PModifierNetworkDynamicMesh::createInstance(PCluster& cluster,
                                                                            PRendering::PDynamicMeshInstance* existing)
{
    // An instance that already exists is kept as it is, and nothing is allocated.
    if (existing)
        return existing;
    PClassDescriptor* descriptor = getTypeDescriptor<PRendering::PModifierNetworkDynamicMeshInstance>();
    PInstanceList* list = cluster.allocateInstanceListFor(1, descriptor, 0);
    PBase* object = list ? list->getObject(0) : nullptr;
    if (!object)
        return nullptr;
    // Constructed in place in the cluster's memory. The list yields the reflected base, which need
    // not be where the object starts, hence the conversion.
    return ::new (descriptor->startFromReflected(object)) PRendering::PModifierNetworkDynamicMeshInstance(this);
}

// Returns null when the segment can run, else the reason. The caller must have made sure that the
// segment lies within m_segmentInputs and that its record names a network, since both are used
// untested.
const char* PModifierNetworkDynamicMesh::findSegmentFault(uint32_t segment, bool checkIndices) const
{
    const PModifierNetworkDynamicMeshSegment& record = m_segmentInputs[segment];
    const PModifierNetwork* network = record.m_modifierNetwork;
    if (segment >= m_segments.getCount())
        return "no segment description";
    if (!network->isEvaluable())
        return "its network was rejected";
    // Checked again although loading may have done so, so the result does not depend on whether
    // networks or meshes were fixed up first.
    if (const char* fault = network->findPacketFault())
        return fault;
    const PModifierNetworkInfoPacket& packet = *network->m_infoPacket;
    // Widened before adding, so that a huge group start cannot wrap round to a small end and pass.
    const uint64_t inputEnd = uint64_t(record.m_segmentInputGroupStart) + packet.m_inputCount;
    const uint64_t outputEnd = uint64_t(record.m_segmentOutputGroupStart) + network->m_outputs.getCount();
    if (inputEnd > m_modifierNetworkInputs.getCount())
        return "its input group lies past the input addresses";
    if (outputEnd > m_modifierNetworkOutputs.getCount())
        return "its output group lies past the output bindings";
    // The tests below read vertex data, up to four bytes per element, so they run at load and not
    // on every evaluation.
    if (!checkIndices)
        return nullptr;
    const uint32_t elements = m_segments[segment].m_elementCount;
    uint8_t* const* inputs = m_modifierNetworkInputs.data() + record.m_segmentInputGroupStart;
    // The same rule as in executeStateBlock: null is fine for an input without bytes or a segment
    // without elements.
    for (uint32_t i = 0; i < packet.m_inputCount; ++i)
        if (!inputs[i] && elements && packet.buffers()[i].m_elementSize)
            return "an input without data";
    // Without a mesh or a matching mesh segment there are no bones, and any bone index then counts
    // as a fault.
    const uint32_t bones = m_mesh && segment < m_mesh->m_meshSegments.getCount()
                               ? m_mesh->m_meshSegments[segment].m_skinBones.getCount()
                               : 0;
    for (uint32_t k = 0; k < packet.m_modifierInstanceCount; ++k) {
        const auto& instance = packet.instances()[k];
        const auto& code = packet.codes()[instance.m_codeIndex];
        if (!drawsPalette(code.m_modifier) || code.m_inputCount == 0)
            continue;
        // The bone indices are the code's last input; one computed inside the network cannot be checked here.
        const uint32_t x = instance.m_inputOutputIndices[code.m_inputCount - 1];
        // An input that is still null here has nothing to read: it passed the test above because
        // there are no elements or its elements have no bytes.
        if (x >= packet.m_inputCount || !inputs[x])
            continue;
        // Each element has four one-byte bone indices, so 100 elements mean 400 bytes. With 30
        // bones 29 passes and 30 is a fault.
        for (uint64_t b = 0; b < 4 * uint64_t(elements); ++b)
            if (inputs[x][b] >= bones)
                return "a bone index past the segment's bones";
    }
    return nullptr;
}

// The common gate of sizing, initializing and evaluating. It repeats the structural checks on each
// call, so all three agree on whether a segment has a network.
PModifierNetwork* PModifierNetworkDynamicMesh::getSegmentNetwork(uint32_t segment) const
{
    if (segment >= m_segmentInputs.getCount() || !m_segmentInputs[segment].m_modifierNetwork)
        return nullptr;
    return findSegmentFault(segment, false) ? nullptr : m_segmentInputs[segment].m_modifierNetwork;
}

uint32_t PModifierNetworkDynamicMesh::getStateBlockSize(uint32_t segment, PModifierNetworkContext* context) const
{
    PModifierNetwork* network = getSegmentNetwork(segment);
    // 0 tells the caller that there is no block to set up for this segment.
    if (!network)
        return 0;
    const uint32_t size = network->getStateBlockSize(context);
    // Offsets and the output table's position are 16-bit.
    const uint32_t tablePosition = size - uint32_t(sizeof(uint8_t*)) * network->m_outputs.getCount();
    // Only the start of the pointer table has to fit 16 bits; the table itself may run past 64
    // KiB.
    if (tablePosition > 0xFFFF) {
        ttyPrintf(PTTY_WARNING, "PModifierNetworkDynamicMesh: segment %u needs a state block too large to lay out\n",
                  segment);
        return 0;
    }
    return size;
}

PResult PModifierNetworkDynamicMesh::initializeStateBlock(uint32_t segment, PModifierNetworkStateBlock* block,
                                                          PModifierNetworkContext* context,
                                                          std::atomic<uint32_t>* busyWord) const
{
    PModifierNetwork* network = getSegmentNetwork(segment);
    // Reports success with the block untouched, so success alone does not mean that there is
    // something to evaluate.
    if (!network || !block)
        return PRESULT_OK;
    return network->initializeStateBlock(block, context, busyWord);
}

// Expects a block that initializeStateBlock has laid out, and adds what changes per run:
// completion, destinations, inputs and element count.
PModifierNetworkStateBlock* PModifierNetworkDynamicMesh::evaluateSegment(uint32_t segment,
                                                                         PModifierNetworkStateBlock* block,
                                                                         PGeometry::PDataBlockGL* const* outputs,
                                                                         const PGeometry::PDynamicMeshFence* completion)
{
    PModifierNetwork* network = block ? getSegmentNetwork(segment) : nullptr;
    // Nothing is signalled on this path, which is why generateWithFence tests the same conditions
    // beforehand and settles its fence itself.
    if (!network)
        return nullptr;
    const PModifierNetworkDynamicMeshSegment& record = m_segmentInputs[segment];
    if (completion) {
        block->m_completionWord = const_cast<std::atomic<uint32_t>*>(completion->m_word);
        block->m_completionValue = completion->m_expectedValue;
    } else {
        // Without a fence the element count doubles as the completion word: it holds the count
        // until the executor has read it and finished, and then becomes 0.
        block->m_completionWord = &block->m_elementCount;
        block->m_completionValue = 0;
    }
    const uint32_t blocks = getDataBlockCount(segment);
    uint8_t** table = block->outputTable();
    for (uint32_t i = 0; i < network->m_outputs.getCount(); ++i) {
        const int32_t k = m_modifierNetworkOutputs[record.m_segmentOutputGroupStart + i];
        // A negative or too large binding leaves the slot as it was, null after
        // initializeStateBlock. A missing data block also gives null, and the output is then
        // computed but not copied anywhere.
        if (k >= 0 && uint32_t(k) < blocks)
            table[i] = outputs && outputs[k] ? static_cast<uint8_t*>(outputs[k]->m_streamingData) : nullptr;
    }
    const uint32_t inputCount = network->m_infoPacket->m_inputCount;
    block->m_inputTableBytes = uint16_t(sizeof(uint8_t*) * inputCount);
    // Points into the mesh's own array rather than a copy, so that array must not be reallocated
    // during the run.
    block->m_inputs = m_modifierNetworkInputs.data() + record.m_segmentInputGroupStart;
    // Relaxed is enough, as the executor reads the count on this same thread.
    block->m_elementCount.store(m_segments[segment].m_elementCount, std::memory_order_relaxed);
    return PModifierNetwork::executeStateBlock(block);
}

PGeometry::PDynamicMeshJob* PModifierNetworkDynamicMesh::generate(uint32_t segment,
                                                                 PPreprocessRingBufferBlock* preprocess,
                                                                 PGeometry::PDataBlockGL* const* destinations,
                                                                 PGeometry::PIndexDataBlockGL*)
{
    if (!preprocess || !getSegmentNetwork(segment))
        return nullptr;
    PModifierNetworkStateBlock* block = blockOf(preprocess);
    // The waiter gives the block back, once: the executor must leave the busy word alone.
    block->m_busyWord = nullptr;
    evaluateSegment(segment, block, destinations, nullptr);
    // The evaluation is already finished here. The job is just the prefix under another type,
    // which waitForJob casts back.
    return reinterpret_cast<PGeometry::PDynamicMeshJob*>(preprocess);
}

PGeometry::PDynamicMeshJob* PModifierNetworkDynamicMesh::generateWithFence(uint32_t segment,
                                                                          PPreprocessRingBufferBlock* preprocess,
                                                                          PGeometry::PDataBlockGL* const* destinations,
                                                                          PGeometry::PIndexDataBlockGL*,
                                                                          const PGeometry::PDynamicMeshFence& fence)
{
    if (!preprocess || !getSegmentNetwork(segment)) {
        // Whoever waits on the fence has to be let go even though nothing is evaluated. The null
        // job returned means that there is no block to give back either.
        if (fence.m_word)
            const_cast<std::atomic<uint32_t>*>(fence.m_word)->store(fence.m_expectedValue, std::memory_order_release);
        return nullptr;
    }
    PModifierNetworkStateBlock* block = blockOf(preprocess);
    block->m_busyWord = nullptr;
    evaluateSegment(segment, block, destinations, &fence);
    return reinterpret_cast<PGeometry::PDynamicMeshJob*>(preprocess);
}

// Must be called exactly once per non-null job, since it releases the block. A null job, as
// returned for a segment without a network, needs no wait.
PResult PModifierNetworkDynamicMesh::waitForJob(PGeometry::PDynamicMeshJob* job)
{
    if (!job)
        return PRESULT_OK;
    auto* preprocess = reinterpret_cast<PPreprocessRingBufferBlock*>(job);
    PModifierNetworkStateBlock* block = blockOf(preprocess);
    // Both are fetched before the release below, after which the block may be reused; the word
    // itself can lie inside the block.
    const std::atomic<uint32_t>* word = block->m_completionWord;
    const uint32_t expected = block->m_completionValue;
    PResult result = PRESULT_OK;
    if (word) {
        // Acquire pairs with the release store of the completion, so the destination bytes are
        // visible once the expected value is seen.
        const uint32_t seen = word->load(std::memory_order_acquire);
        if (seen == expected)
            result = PResult(seen);
        else
            while (word->load(std::memory_order_acquire) != expected)
                PThread::sleep(1);
    }
    preprocess->release();
    return result;
}

PResult PModifierNetworkDynamicMesh::fixupLoadedInstances(PInstanceList* instances)
{
    return forEachInstance(instances, [](PBase* object) -> PResult {
        auto* mesh = objectFromReflected<PModifierNetworkDynamicMesh>(object);
        for (uint32_t s = 0; s < mesh->m_segmentInputs.getCount(); ++s) {
            PModifierNetworkDynamicMeshSegment& record = mesh->m_segmentInputs[s];
            if (!record.m_modifierNetwork)
                continue;
            // Tested per segment, so one bad record does not cost the others their networks.
            if (const char* fault = mesh->findSegmentFault(s, true)) {
                ttyPrintf(PTTY_WARNING, "PModifierNetworkDynamicMesh: segment %u loses its modifier network (%s)\n",
                          s, fault);
                // From here on getSegmentNetwork returns null for this segment, and generate
                // returns no job.
                record.m_modifierNetwork = nullptr;
            }
        }
        return PRESULT_OK;
    });
}

void PModifierNetworkDynamicMesh::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<uint8_t*>>("PArray<PUInt8 *>");
    addMember<&PModifierNetworkDynamicMesh::m_modifierNetworkInputs>(d, "m_modifierNetworkInputs", PMEMBER_TOOL_10);
    registerClass<PArray<PRenderStream>>("PArray<PRenderStream>");
    addMember<&PModifierNetworkDynamicMesh::m_modifierNetworkInputRenderStreams>(
        d, "m_modifierNetworkInputRenderStreams", PMEMBER_TOOL_10);
    registerClass<PArray<int32_t>>("PArray<PInt32>");
    addMember<&PModifierNetworkDynamicMesh::m_modifierNetworkOutputs>(d, "m_modifierNetworkOutputs", PMEMBER_TOOL_10);
    registerClass<PArray<PModifierNetworkDynamicMeshSegment>>("PArray<PModifierNetworkDynamicMeshSegment>");
    addMember<&PModifierNetworkDynamicMesh::m_segmentInputs>(d, "m_segmentInputs", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
