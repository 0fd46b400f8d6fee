/*
 * Tests the evaluation of a modifier network at the level of its state block, without a mesh. Two
 * byte-wise modifiers, Scale and Add, form a small network, and their code records its calls in a
 * global list from which the tests read batch sizes, addresses and order. Block prepares the
 * memory: it asks for the size, lays out prefix and state block, and initialises them; bind then
 * has to supply input, output and completion word before executeStateBlock. The tests check
 * layout, batching and where outputs are written, and that completion is signalled even when
 * nothing is evaluated.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "engine/core/base/PMemoryBase.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

// Byte-wise test modifiers over elements of kElement bytes: 102 bytes put the batch budget U + 2S at 510 (one
// input, one buffer kept inside, one copied out), which gives batches of 512 elements.
constexpr uint32_t kElement = 102;

// One call of modifier code as the modifier saw it. The addresses are kept for comparison; those
// that lie in the evaluator's scratch must not be read through later.
struct Call {
    const char* m_modifier;
    uint32_t m_count;
    std::vector<const void*> m_inputs;
    std::vector<const void*> m_outputs;
    const void* m_parameters;
    void* m_persistent;
};
// Shared by modifier code and tests without a lock: the test that evaluates on another thread
// joins it before reading. SetUp empties the list, so the counts start at 0 for each test.
std::vector<Call> g_calls;

// Writes its factor (one byte, from the test) as its parameters.
uint8_t g_factor = 3;
// With a null destination it only reports its size; otherwise it also writes. One byte of the 4 it
// asks for is filled.
uint32_t scaleState(void* destination, PModifierNetworkContext*)
{
    if (destination)
        *static_cast<uint8_t*>(destination) = g_factor;
    return 4;
}
// The count is in elements, so a batch of 512 covers 512 * 102 = 52224 bytes. Products wrap at
// 256: 100 * 3 is stored as 44. The persistent counter adds up over the batches, which shows that
// they are all handed the same state.
void scaleCode(const void* parameters, uint32_t count, void* const* inputs, void* const* outputs, void** persistent)
{
    g_calls.push_back({"Scale", count, {inputs[0]}, {outputs[0]}, parameters, *persistent});
    const uint8_t factor = *static_cast<const uint8_t*>(parameters);
    const auto* in = static_cast<const uint8_t*>(inputs[0]);
    auto* out = static_cast<uint8_t*>(outputs[0]);
    for (uint32_t j = 0; j < count * kElement; ++j)
        out[j] = uint8_t(in[j] * factor);
    if (*persistent)
        *static_cast<uint32_t*>(*persistent) += count;
}
// Uses neither parameters nor persistent state and only records their addresses, so the test can
// check what a modifier without a state function is given.
void addCode(const void* parameters, uint32_t count, void* const* inputs, void* const* outputs, void** persistent)
{
    g_calls.push_back({"Add", count, {inputs[0], inputs[1]}, {outputs[0]}, parameters, *persistent});
    const auto* a = static_cast<const uint8_t*>(inputs[0]);
    const auto* b = static_cast<const uint8_t*>(inputs[1]);
    auto* out = static_cast<uint8_t*>(outputs[0]);
    for (uint32_t j = 0; j < count * kElement; ++j)
        out[j] = uint8_t(a[j] + b[j]);
}

PModifierStreamDesc g_one[1] = {{nullptr, PMODIFIER_FORMAT_FLOATS, 0}};
PModifierStreamDesc g_two[2] = {{nullptr, PMODIFIER_FORMAT_FLOATS, 0}, {nullptr, PMODIFIER_FORMAT_FLOATS, 0}};
PModifier g_scale("TestScale", &scaleState, &scaleCode, g_one, g_one);
PModifier g_add("TestAdd", nullptr, &addCode, g_two, g_one);

// Network input 0 -> Scale -> buffer 1 (kept inside); Add(input 0, buffer 1) -> buffer 2 (copied out).
struct TwoModifierNetwork {
    // The element size goes to all three buffers, so a test can make the network unfit for
    // evaluation by passing 0 or 8000. The packet lives in m_storage and the instance points to
    // m_network, so a copy of this object would still point into its source.
    explicit TwoModifierNetwork(uint16_t elementSize = kElement)
    {
        PModifierNetworkInfoPacket* packet = buildPacket(m_storage, 2, 2, 1, 2);
        PModifier* modifiers[2] = {&g_scale, &g_add};
        const uint32_t ins[2] = {1, 2};
        // Inputs come first, then outputs: Scale reads 0 and writes 1, its third entry being
        // unused; Add reads 0 and 1 and writes 2.
        const uint8_t indices[2][3] = {{0, 1, 0}, {0, 1, 2}};
        for (uint32_t i = 0; i < 2; ++i) {
            packet->codes()[i].m_modifier = modifiers[i];
            packet->codes()[i].m_inputCount = ins[i];
            packet->codes()[i].m_outputCount = 1;
            packet->instances()[i].m_codeIndex = uint8_t(i);
            // Offsets 0 and 16 split the 32 persistent bytes between the two modifiers, which is
            // what the two 16-byte entries of the instance's array hold.
            packet->instances()[i].m_persistentStateOffset = 16 * i;
            std::memcpy(packet->instances()[i].m_inputOutputIndices, indices[i], 3);
        }
        for (uint32_t b = 0; b < 3; ++b)
            packet->buffers()[b].m_elementSize = elementSize;
        m_network.m_infoPacket = packet;
        m_network.m_totalPersistentStateSize = 32;
        (void)m_network.m_modifiers.resize(2);
        m_network.m_modifiers[0].m_modifier = &g_scale;
        m_network.m_modifiers[1].m_modifier = &g_add;
        (void)m_network.m_outputs.resize(2);
        (void)m_instance.m_persistentState.resize(2);
        m_instance.m_modifierNetwork = &m_network;
    }

    PacketStorage m_storage;
    PModifierNetwork m_network;
    PModifierNetworkInstance m_instance;
};

// A block with its prefix, sized by the network and initialised; the busy word is the prefix's.
struct Block {
    Block(PModifierNetwork& network, PModifierNetworkInstance* instance)
    {
        PModifierNetworkContext context{nullptr, nullptr, instance, 0};
        m_size = network.getStateBlockSize(&context);
        // The 16 spare bytes let the start move up to a 16-byte boundary: an address 8 past one
        // moves by 8, an aligned one by 16 % 16 = 0. The 0xCD fill keeps bytes that initialisation
        // misses from passing as zeros. The vector must not be resized later, since m_start,
        // m_busy and m_block point into it.
        m_bytes.assign(PModifierNetworkStateBlock::kPrefixSize + m_size + 16, 0xCD);
        auto address = reinterpret_cast<uintptr_t>(m_bytes.data());
        m_start = m_bytes.data() + ((16 - address % 16) % 16);
        // Lies 8 bytes into the prefix and starts at 1, so that a test can see the executor clear
        // it.
        m_busy = ::new (m_start + 8) std::atomic<uint32_t>(1);
        m_block = PModifierNetworkStateBlock::fromPrefix(m_start);
        EXPECT_EQ(network.initializeStateBlock(m_block, &context, m_busy), PRESULT_OK);
    }

    // Binds one input and the copied-out output, with completion into `word`.
    void bind(uint8_t* input, uint8_t* destination, uint32_t elements, std::atomic<uint32_t>* word)
    {
        m_inputs[0] = input;
        m_block->m_inputs = m_inputs;
        m_block->m_inputTableBytes = sizeof(m_inputs);
        m_block->outputTable()[1] = destination;
        m_block->m_elementCount.store(elements);
        m_block->m_completionWord = word;
        m_block->m_completionValue = 77;
    }

    std::vector<uint8_t> m_bytes;
    uint8_t* m_start;
    uint32_t m_size;
    std::atomic<uint32_t>* m_busy;
    PModifierNetworkStateBlock* m_block;
    uint8_t* m_inputs[1] = {};
};

class ModifierNetworkStateBlocks : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
};

TEST_F(ModifierNetworkStateBlocks, LayoutFollowsTheHeaderAndEachStateFunction)
{
    TwoModifierNetwork net;
    Block block(net.m_network, &net.m_instance);
    // The header struct is followed by one 2-byte offset per modifier, 4 bytes here, and the sum
    // is rounded up to 16. The two bounds below allow less than 16 bytes of padding.
    const uint32_t header = PModifierNetworkStateBlock::headerSize(2);
    EXPECT_EQ(header % 16, 0u);
    EXPECT_GE(header, sizeof(PModifierNetworkStateBlock) + 4);
    EXPECT_LT(header, sizeof(PModifierNetworkStateBlock) + 4 + 16);
    EXPECT_EQ(block.m_size, header + 16 + 2 * sizeof(void*)) << "Scale's 4 bytes take 16; Add has no state";

    PModifierNetworkStateBlock& b = *block.m_block;
    EXPECT_EQ(b.offsetTable()[0], header);
    EXPECT_EQ(b.offsetTable()[1], header + 16);
    EXPECT_EQ(b.m_outputTablePosition, b.offsetTable()[1]) << "a modifier without state has a zero-length area";
    // The slots that the rounding leaves over are filled too, up to the end of the header.
    for (uint32_t slot = 2; sizeof(PModifierNetworkStateBlock) + 2 * slot < header; ++slot)
        EXPECT_EQ(b.offsetTable()[slot], 0xFFFF) << slot;
    EXPECT_EQ(*b.stateOf(0), g_factor);
    EXPECT_EQ(b.outputTable()[0], nullptr);
    EXPECT_EQ(b.outputTable()[1], nullptr);
    EXPECT_EQ(b.m_infoPacket, net.m_network.m_infoPacket);
    EXPECT_EQ(b.m_packetSize, uint16_t(net.m_network.m_infoPacket->m_size));
    EXPECT_EQ(b.m_inputs, nullptr);
    EXPECT_EQ(b.m_inputTableBytes, 0u);
    // The block points at the instance's own state and holds no copy, so what a modifier
    // accumulates there outlives the block.
    EXPECT_EQ(b.m_persistentState, reinterpret_cast<uint8_t*>(net.m_instance.m_persistentState.data()));
    EXPECT_EQ(b.m_persistentSize, 32u);
    EXPECT_EQ(b.m_busyWord, block.m_busy);

    Block bare(net.m_network, nullptr);
    EXPECT_EQ(bare.m_block->m_persistentState, nullptr);
    EXPECT_EQ(bare.m_block->m_persistentSize, 0u);
}

TEST_F(ModifierNetworkStateBlocks, BatchesOf512ThenTheRestReachTheDestinationBackToBack)
{
    TwoModifierNetwork net;
    Block block(net.m_network, &net.m_instance);
    // 1000 elements split into 512 and 488, and with two modifiers per batch that makes four
    // calls: Scale, Add, Scale, Add. The 8 extra output bytes catch a last batch that is written
    // out longer than 488 elements.
    const uint32_t elements = 1000;
    std::vector<uint8_t> input(elements * kElement), output(elements * kElement + 8, 0xEE);
    for (size_t j = 0; j < input.size(); ++j)
        input[j] = uint8_t(j * 7 + 1);
    std::atomic<uint32_t> done{0};
    block.bind(input.data(), output.data(), elements, &done);

    EXPECT_EQ(PModifierNetwork::executeStateBlock(block.m_block), block.m_block);

    ASSERT_EQ(g_calls.size(), 4u);
    const uint32_t counts[4] = {512, 512, 488, 488};
    for (uint32_t c = 0; c < 4; ++c)
        EXPECT_EQ(g_calls[c].m_count, counts[c]) << c;
    EXPECT_STREQ(g_calls[0].m_modifier, "Scale");
    EXPECT_STREQ(g_calls[1].m_modifier, "Add");
    EXPECT_EQ(g_calls[0].m_inputs[0], input.data()) << "inputs are read where they lie";
    EXPECT_EQ(g_calls[2].m_inputs[0], input.data() + 512 * kElement);
    EXPECT_EQ(g_calls[1].m_inputs[1], g_calls[0].m_outputs[0]) << "the kept buffer is read in the same batch";
    EXPECT_EQ(g_calls[1].m_parameters, block.m_block->stateOf(1));
    EXPECT_EQ(g_calls[0].m_persistent, net.m_instance.m_persistentState.data());
    EXPECT_EQ(g_calls[1].m_persistent, reinterpret_cast<uint8_t*>(net.m_instance.m_persistentState.data()) + 16);
    // 512 + 488, counted by Scale at offset 0 of the persistent area.
    EXPECT_EQ(*reinterpret_cast<uint32_t*>(net.m_instance.m_persistentState.data()), 1000u);
    // With a factor of 3 the output is four times the input modulo 256: an input of 100 gives 100
    // + 44 = 144.
    for (size_t j = 0; j < input.size(); ++j)
        ASSERT_EQ(output[j], uint8_t(input[j] + input[j] * g_factor)) << j;
    EXPECT_EQ(output[input.size()], 0xEE) << "nothing past the destination";
    EXPECT_EQ(done.load(), 77u);
    EXPECT_EQ(block.m_busy->load(), 0u);
    EXPECT_EQ(block.m_block->m_elementCount.load(), elements) << "the executor writes only completion and busy";
}

TEST_F(ModifierNetworkStateBlocks, AnOutputReadBackAndCopiedOutReachesBothItsReaderAndItsDestination)
{
    TwoModifierNetwork net;
    Block block(net.m_network, &net.m_instance);
    const uint32_t elements = 600;
    std::vector<uint8_t> input(elements * kElement), scaled(elements * kElement), output(elements * kElement);
    for (size_t j = 0; j < input.size(); ++j)
        input[j] = uint8_t(j * 3);
    std::atomic<uint32_t> done{0};
    block.bind(input.data(), output.data(), elements, &done);
    // Comes after bind, which fills entry 1 only. Buffer 1 now has both a reader inside the
    // network and a destination outside it.
    block.m_block->outputTable()[0] = scaled.data();
    PModifierNetwork::executeStateBlock(block.m_block);
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[1].m_inputs[1], g_calls[0].m_outputs[0]) << "Add reads Scale's output in the batch";
    EXPECT_NE(g_calls[0].m_outputs[0], scaled.data()) << "a buffer read back is written in the scratch";
    EXPECT_EQ(g_calls[1].m_outputs[0], output.data()) << "one no modifier reads goes straight out";
    // Takes the first batch's size from the recorded call, so the check does not depend on where
    // the 600 elements are split.
    EXPECT_EQ(g_calls[3].m_outputs[0], output.data() + g_calls[1].m_count * kElement);
    for (size_t j = 0; j < input.size(); ++j) {
        ASSERT_EQ(scaled[j], uint8_t(input[j] * g_factor)) << j;
        ASSERT_EQ(output[j], uint8_t(input[j] + input[j] * g_factor)) << j;
    }
}

TEST_F(ModifierNetworkStateBlocks, ZeroElementsRunNoCodeAndStillComplete)
{
    TwoModifierNetwork net;
    Block block(net.m_network, &net.m_instance);
    uint8_t input[kElement] = {}, output[kElement];
    std::memset(output, 0xEE, sizeof(output));
    std::atomic<uint32_t> done{0};
    // Input and output are valid, so the count of 0 is the only reason for no code to run. Were
    // completion skipped as well, a caller waiting on the word would never get on.
    block.bind(input, output, 0, &done);
    PModifierNetwork::executeStateBlock(block.m_block);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(done.load(), 77u);
    EXPECT_EQ(block.m_busy->load(), 0u);
    EXPECT_EQ(output[0], 0xEE);
}

struct RefusalCase {
    const char* m_name;
    // With 8000 bytes, U + 2S as described above comes to 8000 + 2 * 16000 = 40000 for a single
    // element.
    uint16_t m_elementSize;
    // Cuts the persistent array to one entry, 16 bytes where the network asks for 32.
    bool m_shortInstance;
    bool m_noScratch;
    bool m_noInput = false;
};

// Inherits the SetUp that clears the call list, on which the check for no calls depends.
class ModifierNetworkRefusals : public ModifierNetworkStateBlocks,
                                public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ModifierNetworkRefusals, LeaveDestinationsUntouchedCompleteAndWarnOncePerNetwork)
{
    const RefusalCase& c = GetParam();
    TwoModifierNetwork net(c.m_elementSize);
    if (c.m_shortInstance)
        (void)net.m_instance.m_persistentState.resize(1);
    TTYRecorder messages;
    // Sized for the largest case, 4 elements of 8000 bytes, so the same buffers serve all rows.
    std::vector<uint8_t> input(4 * 8000), output(4 * 8000, 0xEE);
    // Both rounds share the network but build a new block, so the single warning expected at the
    // end shows that the memory of having warned goes with the network and not with the block.
    for (int round = 0; round < 2; ++round) {
        Block block(net.m_network, &net.m_instance);
        std::atomic<uint32_t> done{0};
        block.bind(c.m_noInput ? nullptr : input.data(), output.data(), 4, &done);
        if (c.m_noScratch) {
            // The scratch is taken on a thread's first evaluation: a new thread whose first allocation fails.
            std::thread([&] {
                // Armed inside the thread, directly before the evaluation, so that the scratch is
                // the allocation that fails, and switched off again before the thread ends. The
                // second round starts another thread, which has no scratch yet either.
                PMemoryBase::injectFailure(0);
                PModifierNetwork::executeStateBlock(block.m_block);
                PMemoryBase::injectFailure(-1);
            }).join();
        } else {
            PModifierNetwork::executeStateBlock(block.m_block);
        }
        EXPECT_EQ(done.load(), 77u);
        EXPECT_EQ(block.m_busy->load(), 0u);
    }
    EXPECT_TRUE(g_calls.empty());
    for (uint8_t byte : output)
        ASSERT_EQ(byte, 0xEE);
    EXPECT_EQ(messages.count("state block not evaluated"), 1u) << messages.m_text;
}

// Each row breaks one condition and leaves the others sound, so a refusal can be put down to it.
// After the element size come short instance, no scratch and no input, the last left out where it
// is false.
INSTANTIATE_TEST_SUITE_P(Cases, ModifierNetworkRefusals,
                         ::testing::Values(RefusalCase{"NoElementBytes", 0, false, false},
                                           RefusalCase{"ElementsTooLargeForABatch", 8000, false, false},
                                           RefusalCase{"PersistentStateTooSmall", kElement, true, false},
                                           RefusalCase{"NoScratch", kElement, false, true},
                                           RefusalCase{"InputWithoutData", kElement, false, false, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

} // namespace
