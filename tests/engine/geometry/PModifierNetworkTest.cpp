/*
 * Checks how the networks and network instances of PDynamicGeometry size, copy and release their
 * arrays, and which packets a network accepts. Arrays are mostly driven through the class
 * reflection and then read back from the object itself, so both views must agree. Out-of-memory
 * paths are reached by arming a countdown of allocations: 0 fails the next one, 1 the one after
 * it, and -1 disarms it. Packet layout is observed through a child-class visitor, and packet
 * limits by damaging a sound network that is built anew for each case. Tests that lend stack
 * arrays rely on AddressSanitizer to report a wrong free.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "engine/geometry/PModifierNetworkInstanceInput.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

using Packet = PModifierNetworkInfoPacket;

// TEST_F uses the fixture's class name as the suite name, so this empty subclass gives the shared
// fixture a name of its own here.
class ModifierNetworks : public ModifierNetworkClasses {};

TEST_F(ModifierNetworks, StreamInputArrayGrowsWithDefaultsAndKeepsItsStorageAtTheSameCount)
{
    PClassDataMemberArray* inputs = arrayMember(getTypeDescriptor<PModifierAndInputs>(), "m_inputs");
    ASSERT_NE(inputs, nullptr);
    PModifierAndInputs entry;
    // The reflected calls take a PBase pointer that stands for the object, so the typed address is
    // converted first.
    PBase* object = reflectedFromObject(&entry);
    ASSERT_EQ(inputs->resize(object, 1), PRESULT_OK);
    entry.m_inputs[0] = {};
    // 4 and 5 differ from the default of -1, so growing from 1 to 3 elements must carry element 0
    // over and not just construct it again.
    entry.m_inputs[0].m_source = 4;
    entry.m_inputs[0].m_stream = 5;
    ASSERT_EQ(inputs->resize(object, 3), PRESULT_OK);
    ASSERT_EQ(entry.m_inputs.getCount(), 3u);
    EXPECT_EQ(entry.m_inputs[0].m_source, 4);
    EXPECT_EQ(entry.m_inputs[0].m_stream, 5);
    for (uint32_t i = 1; i < 3; ++i) {
        EXPECT_EQ(entry.m_inputs[i].m_source, -1) << i;
        EXPECT_EQ(entry.m_inputs[i].m_stream, -1) << i;
    }

    PRenderStreamInput* storage = entry.m_inputs.data();
    // One armed failure serves both calls below: the resize to 3 must leave it unspent, and the
    // resize to 4 then runs into it. Swapping the two calls would lose the proof that an equal
    // count allocates nothing.
    PMemoryBase::injectFailure(0);
    EXPECT_EQ(inputs->resize(object, 3), PRESULT_OK) << "the same count allocates nothing";
    EXPECT_EQ(inputs->resize(object, 4), PRESULT_OUT_OF_MEMORY);
    // Disarm before anything else allocates. The checks in between are EXPECT and not ASSERT, so a
    // failed one still reaches this line and the failure cannot leak into a later test.
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(entry.m_inputs.data(), storage) << "a failed resize leaves the array as it was";
    EXPECT_EQ(entry.m_inputs.m_count, 3u);

    ASSERT_EQ(inputs->resize(object, 0), PRESULT_OK);
    EXPECT_EQ(entry.m_inputs.data(), nullptr) << "count 0 keeps no storage";
}

TEST_F(ModifierNetworks, ExternalStorageIsNeverFreedAndBecomesOwnedWhenResized)
{
    PClassDataMemberArray* outputs = arrayMember(getTypeDescriptor<PModifierNetwork>(), "m_outputs");
    ASSERT_NE(outputs, nullptr);
    // Declared outside the inner block so that it outlives the network and its contents can still
    // be checked after the network is destroyed.
    PModifierNetworkBuffer external[2] = {};
    external[1].m_info = 9;
    {
        PModifierNetwork network;
        PBase* object = reflectedFromObject(&network);
        EXPECT_EQ(outputs->setExternalBuffer(object, external, -1), PRESULT_INVALID_ARGUMENT);
        EXPECT_EQ(network.m_outputs.data(), nullptr) << "a negative count changes nothing";
        ASSERT_EQ(outputs->setExternalBuffer(object, external, 2), PRESULT_OK);
        // The ownership mark is kept inside m_count, so the raw word of a lent array differs from
        // its element count. Use getCount() for the length and m_count only where the mark
        // matters.
        EXPECT_EQ(network.m_outputs.m_count, 2u | kArrayNotOwned);
        // Asking for the count already present is not a no-op here: the word holds 2 plus the
        // mark, which is not equal to 2, so the array moves into storage of its own.
        ASSERT_EQ(outputs->resize(object, 2), PRESULT_OK);
        EXPECT_TRUE(network.m_outputs.isOwned()) << "external storage at the same count is copied";
        EXPECT_NE(network.m_outputs.data(), external);
        EXPECT_EQ(network.m_outputs[1].m_info, 9u);
        // Lend the array again, because the resize above made it owned and the destructor has to
        // run over external storage.
        ASSERT_EQ(outputs->setExternalBuffer(object, external, 2), PRESULT_OK);
    } // destroyed over external storage: nothing is freed (ASan would report the stack block)
    EXPECT_EQ(external[1].m_info, 9u);

    // The array type's element buffer is sized through its array only.
    PArray<PModifierNetworkBuffer> array;
    PClassDataMemberArray* elements = arrayMember(getTypeDescriptor<PArray<PModifierNetworkBuffer>>(), "m_els");
    ASSERT_NE(elements, nullptr);
    EXPECT_EQ(elements->resize(reflectedFromObject(&array), 3), PRESULT_UNSUPPORTED);
}

TEST_F(ModifierNetworks, ModifierListCopiesEachEntrysInputsAndFailsAsAWhole)
{
    PClassDataMemberArray* modifiers = arrayMember(getTypeDescriptor<PModifierNetwork>(), "m_modifiers");
    ASSERT_NE(modifiers, nullptr);
    PModifierNetwork network;
    PBase* object = reflectedFromObject(&network);
    ASSERT_EQ(modifiers->resize(object, 1), PRESULT_OK);
    network.m_modifiers[0].m_modifier = PModifier::find("Morph22");
    // Gives the entry an allocation of its own, so that growing the outer list needs two: one for
    // the list and one for these inputs.
    ASSERT_EQ(network.m_modifiers[0].m_inputs.resize(2), PRESULT_OK);
    network.m_modifiers[0].m_inputs[1].m_stream = 7;
    PModifierAndInputs* before = network.m_modifiers.data();

    // The second allocation, the first entry's inputs, fails: the resize fails and nothing changes.
    PMemoryBase::injectFailure(1);
    EXPECT_EQ(modifiers->resize(object, 2), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(network.m_modifiers.data(), before);
    EXPECT_EQ(network.m_modifiers.m_count, 1u);

    // Kept only to compare addresses; it must not be read after the resize. The old inputs are
    // still alive while they are copied, so the new storage cannot land on the same address.
    const PRenderStreamInput* oldInputs = network.m_modifiers[0].m_inputs.data();
    ASSERT_EQ(modifiers->resize(object, 2), PRESULT_OK);
    const PModifierAndInputs& kept = network.m_modifiers[0];
    EXPECT_STREQ(kept.m_modifier->m_name, "Morph22");
    ASSERT_EQ(kept.m_inputs.getCount(), 2u);
    EXPECT_NE(kept.m_inputs.data(), oldInputs) << "the entry's inputs are copied into storage of its own";
    EXPECT_TRUE(kept.m_inputs.isOwned());
    EXPECT_EQ(kept.m_inputs[1].m_stream, 7);
    const PModifierAndInputs& added = network.m_modifiers[1];
    EXPECT_EQ(added.m_modifier, nullptr);
    EXPECT_EQ(added.m_inputs.data(), nullptr);
}

TEST_F(ModifierNetworks, CopiesShareThePacketWhichOutlivesThemAndAFailedCopyIsEmpty)
{
    PacketStorage storage;
    // The counts are codes, instances, inputs and outputs, in that order; this packet has a single
    // instance and nothing else.
    Packet* packet = buildPacket(storage, 0, 1, 0, 0);
    PRenderStreamInput externalInputs[1];
    {
        PModifierNetwork network;
        network.m_infoPacket = packet;
        network.m_reserved0 = 11;
        network.m_reserved1 = 12;
        network.m_totalPersistentStateSize = 48;
        ASSERT_EQ(network.m_modifiers.resize(1), PRESULT_OK);
        // Lends the nested array, so the copy below has to take ownership one level down, inside
        // an entry, as well as in the outer list.
        network.m_modifiers[0].m_inputs.setExternal(externalInputs, 1);
        ASSERT_EQ(network.m_inputs.resize(2), PRESULT_OK);
        ASSERT_EQ(network.m_inputElementCountSources.resize(3), PRESULT_OK);
        // Marks the last of three elements, which a copy that stopped short would miss.
        network.m_inputElementCountSources[2] = -4;

        PModifierNetwork copy(network);
        EXPECT_EQ(copy.m_infoPacket, packet);
        EXPECT_EQ(copy.m_reserved0, 11u);
        EXPECT_EQ(copy.m_reserved1, 12u);
        EXPECT_EQ(copy.m_totalPersistentStateSize, 48u);
        ASSERT_EQ(copy.m_modifiers.getCount(), 1u);
        EXPECT_NE(copy.m_modifiers[0].m_inputs.data(), externalInputs);
        EXPECT_TRUE(copy.m_modifiers[0].m_inputs.isOwned());
        EXPECT_EQ(copy.m_inputs.getCount(), 2u);
        EXPECT_NE(copy.m_inputs.data(), network.m_inputs.data());
        ASSERT_EQ(copy.m_inputElementCountSources.getCount(), 3u);
        EXPECT_EQ(copy.m_inputElementCountSources[2], -4);

        // Every allocation of a copy failing in turn: 13, and the target holds no arrays at all.
        for (int32_t failing = 0; failing < 4; ++failing) {
            SCOPED_TRACE(failing);
            // The network needs four allocations: the modifier list, its entry's inputs, m_inputs
            // and m_inputElementCountSources. Its m_outputs is empty and needs none, so failing 0
            // to 3 covers each of them. The target starts as a filled copy, so empty arrays
            // afterwards show that the failed copy cleared it. It is built before the failure is
            // armed, as its own allocations would use up the countdown.
            PModifierNetwork target(copy);
            PMemoryBase::injectFailure(failing);
            EXPECT_EQ(target.copyFrom(network), PRESULT_OUT_OF_MEMORY);
            PMemoryBase::injectFailure(-1);
            // The raw words are compared, so an array left at length 0 but still marked as not
            // owned would fail too.
            for (uint32_t count : {target.m_modifiers.m_count, target.m_inputs.m_count, target.m_outputs.m_count,
                                   target.m_inputElementCountSources.m_count})
                EXPECT_EQ(count, 0u);
            EXPECT_EQ(target.m_modifiers.data(), nullptr);
            EXPECT_EQ(target.m_inputElementCountSources.data(), nullptr);
        }
    }
    EXPECT_EQ(packet->m_modifierInstanceCount, 1u) << "destroying networks leaves their packet";
}

// What a visitor is handed: where each run lies in the packet, its length and class.
struct HandedRun {
    // In bytes from the start of the packet, which keeps the expected values independent of where
    // the packet lies in memory.
    uint64_t m_offset;
    uint32_t m_count;
    std::string m_class;
    bool operator==(const HandedRun&) const = default;
};

// Records each run instead of acting on it. The packet serves only as the base for offsets, and
// m_deleting is the answer given when the visited class asks whether this is a deletion.
struct RecordingVisitor : PIChildClassVisitor {
    RecordingVisitor(const Packet* packet, bool deleting) : m_packet(packet), m_deleting(deleting) {}
    using PIChildClassVisitor::visit;
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t flags) override
    {
        EXPECT_EQ(flags, 0u);
        // The child arrives as a reflected pointer, which need not equal the address of the
        // record, so its class converts it back before the offset is taken.
        const uint8_t* start = childClass->startFromReflected(child);
        m_runs.push_back({uint64_t(start - reinterpret_cast<const uint8_t*>(m_packet)), count, childClass->getName()});
    }
    bool isDeleting() const override { return m_deleting; }

    const Packet* m_packet;
    bool m_deleting;
    std::vector<HandedRun> m_runs;
};

// Returns the runs in the order in which they were handed over, so comparing two results also
// checks that order.
std::vector<HandedRun> handedRuns(Packet* packet, bool deleting = false)
{
    RecordingVisitor visitor(packet, deleting);
    getTypeDescriptor<Packet>()->visitChildClasses(reflectedFromObject(packet), visitor);
    return visitor.m_runs;
}

TEST_F(ModifierNetworks, PacketHandsOverTheRecordRunsThatItHas)
{
    const char* codes = "PModifierNetworkInfoPacket_ModifierCode";
    const char* instances = "PModifierNetworkInfoPacket_ModifierInstance";
    const char* buffers = "PModifierNetworkInfoPacket_Buffer";
    PacketStorage storage;
    Packet* packet = buildPacket(storage, 2, 3, 2, 1);
    // The header and each code or instance take 32 bytes. The 2 codes therefore start at 32, the 3
    // instances at 32 + 2 * 32 = 96, and the buffers at 96 + 3 * 32 = 192. Inputs and outputs
    // share one run of 2 + 1 = 3 buffers.
    EXPECT_EQ(handedRuns(packet), (std::vector<HandedRun>{{32, 2, codes}, {32 * 3, 3, instances}, {32 * 6, 3, buffers}}));
    // The buffer records are 2 bytes each, so the block is 192 + 6 = 198 bytes with no padding at
    // the end.
    EXPECT_EQ(packet->blockSize(), 32u * 6 + 2 * 3);
    EXPECT_TRUE(handedRuns(packet, true).empty()) << "a deleting visitor gets nothing: the records own nothing";

    packet = buildPacket(storage, 0, 3, 1, 1);
    // A run of length 0 is left out and takes no room: without codes the instances move up to 32,
    // and the 2 buffers follow at 32 + 3 * 32 = 128.
    EXPECT_EQ(handedRuns(packet), (std::vector<HandedRun>{{32, 3, instances}, {32 * 4, 2, buffers}}));
    packet = buildPacket(storage, 1, 1, 0, 0);
    EXPECT_EQ(handedRuns(packet), (std::vector<HandedRun>{{32, 1, codes}, {64, 1, instances}}));
    packet = buildPacket(storage, 0, 0, 0, 0);
    EXPECT_TRUE(handedRuns(packet).empty());
}

// A sound network of two instances of one code (2 inputs, 1 output) over 2 inputs and 2 further buffers.
struct SoundNetwork {
    // Keeps the counts on both sides in step: 2 instances for 2 modifier entries, and 2 output
    // buffers for 2 outputs. Changing one side alone makes the packet unsound, which several of
    // the broken cases do.
    SoundNetwork()
    {
        packet = buildPacket(storage, 1, 2, 2, 2);
        packet->codes()[0].m_modifier = PModifier::find("Morph22");
        packet->codes()[0].m_inputCount = 2;
        packet->codes()[0].m_outputCount = 1;
        // Each row lists the inputs first and the output right after them. Buffers 0 and 1 are the
        // network's inputs, 2 and 3 the further ones. The first instance reads 0 and 1 and writes
        // 2; the second reads that result and 1 and writes 3.
        const uint8_t indices[2][3] = {{0, 1, 2}, {2, 1, 3}};
        for (uint32_t i = 0; i < 2; ++i) {
            std::memcpy(packet->instances()[i].m_inputOutputIndices, indices[i], 3);
            // Indices past the code's streams are not read.
            std::memset(packet->instances()[i].m_inputOutputIndices + 3, 0xEE, 20);
        }
        network.m_infoPacket = packet;
        (void)network.m_modifiers.resize(2);
        for (PModifierAndInputs& entry : network.m_modifiers)
            entry.m_modifier = PModifier::find("Morph22");
        (void)network.m_outputs.resize(2);
    }
    PacketStorage storage;
    Packet* packet;
    PModifierNetwork network;
};

// One rejected case: m_break damages a sound network, and m_name becomes the last part of the
// test's name, so it must be unique and made of letters, digits or underscores.
struct BrokenLimit {
    const char* m_name;
    std::function<void(SoundNetwork&)> m_break;
};

class PacketLimits : public ModifierNetworkClasses, public ::testing::WithParamInterface<BrokenLimit> {};

TEST_F(ModifierNetworks, SoundPacketPassesUpToItsLimits)
{
    SoundNetwork sound;
    EXPECT_EQ(sound.network.findPacketFault(), nullptr);
    // More streams than the modifier describes are accepted. The limits met here are 16 inputs and
    // 16 + 7 = 23 indices in all.
    sound.packet->codes()[0].m_inputCount = 16;
    sound.packet->codes()[0].m_outputCount = 7;
    for (uint32_t i = 0; i < 2; ++i) {
        // Bytes 0 to 15 are inputs and may all name buffer 1. Bytes 16 to 22 are outputs and must
        // name a buffer beyond the 2 inputs, here 3. Repeated indices are no fault.
        std::memset(sound.packet->instances()[i].m_inputOutputIndices, 1, 16);
        std::memset(sound.packet->instances()[i].m_inputOutputIndices + 16, 3, 7);
    }
    EXPECT_EQ(sound.network.findPacketFault(), nullptr) << "16 inputs and 7 outputs fill the 23 indices";
}

TEST_P(PacketLimits, PacketIsRejected)
{
    SoundNetwork sound;
    GetParam().m_break(sound);
    EXPECT_FALSE(sound.network.checkPacket());
}

// Each case starts from its own sound network, so the damage does not add up. In the case of the
// short size, 1 code, 2 instances and 4 buffers need 32 + 32 + 64 + 8 = 136 bytes, and m_size
// claims 135.
INSTANTIATE_TEST_SUITE_P(
    ModifierNetworks, PacketLimits,
    ::testing::Values(
        BrokenLimit{"NoPacket", [](SoundNetwork& s) { s.network.m_infoPacket = nullptr; }},
        BrokenLimit{"CodeWithoutModifier", [](SoundNetwork& s) { s.packet->codes()[0].m_modifier = nullptr; }},
        BrokenLimit{"EntryWithoutModifier", [](SoundNetwork& s) { s.network.m_modifiers[1].m_modifier = nullptr; }},
        BrokenLimit{"CodeIndexPastCodes", [](SoundNetwork& s) { s.packet->instances()[1].m_codeIndex = 1; }},
        BrokenLimit{"InputIndexPastBuffers",
                    [](SoundNetwork& s) { s.packet->instances()[0].m_inputOutputIndices[1] = 4; }},
        BrokenLimit{"OutputIndexPastBuffers",
                    [](SoundNetwork& s) { s.packet->instances()[1].m_inputOutputIndices[2] = 4; }},
        BrokenLimit{"OutputNamesAnInput",
                    [](SoundNetwork& s) { s.packet->instances()[0].m_inputOutputIndices[2] = 1; }},
        BrokenLimit{"SeventeenInputs", [](SoundNetwork& s) { s.packet->codes()[0].m_inputCount = 17; }},
        BrokenLimit{"SeventeenOutputs",
                    [](SoundNetwork& s) {
                        // Without inputs the total is 17, which is within the 23 indices, so the
                        // sum is not what is exceeded here.
                        s.packet->codes()[0].m_inputCount = 0;
                        s.packet->codes()[0].m_outputCount = 17;
                    }},
        BrokenLimit{"TwentyFourIndices",
                    [](SoundNetwork& s) {
                        // 12 is within the limit of 16 on either side; only the sum of 24 exceeds
                        // the 23 indices.
                        s.packet->codes()[0].m_inputCount = 12;
                        s.packet->codes()[0].m_outputCount = 12;
                    }},
        BrokenLimit{"FewerInputsThanTheModifierDescribes",
                    [](SoundNetwork& s) {
                        // With one input the output moves to position 1. The old rows hold 1
                        // there, which is an input buffer, and would break the rule on outputs
                        // instead. The indices are therefore rewritten so that the outputs are
                        // still 2 and 3.
                        s.packet->codes()[0].m_inputCount = 1;
                        const uint8_t indices[2][2] = {{0, 2}, {2, 3}}; // one input, one output each
                        for (uint32_t i = 0; i < 2; ++i)
                            std::memcpy(s.packet->instances()[i].m_inputOutputIndices, indices[i], 2);
                    }},
        BrokenLimit{"FewerOutputsThanTheModifierDescribes",
                    [](SoundNetwork& s) { s.packet->codes()[0].m_outputCount = 0; }},
        BrokenLimit{"SizeShortOfTheLastRecord",
                    [](SoundNetwork& s) { s.packet->m_size = uint32_t(s.packet->blockSize()) - 1; }},
        BrokenLimit{"InstanceCountDiffersFromModifiers", [](SoundNetwork& s) { (void)s.network.m_modifiers.resize(3); }},
        BrokenLimit{"OutputCountDiffersFromOutputs", [](SoundNetwork& s) { (void)s.network.m_outputs.resize(1); }}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(ModifierNetworks, InstancePersistentStateGrowsZeroedAndAligned)
{
    PClassDataMemberArray* state = arrayMember(getTypeDescriptor<PModifierNetworkInstance>(), "m_persistentState");
    ASSERT_NE(state, nullptr);
    PModifierNetworkInstance instance;
    PBase* object = reflectedFromObject(&instance);
    ASSERT_EQ(state->resize(object, 2), PRESULT_OK);
    // Four different values, so a swapped half or a shifted element would show after the growth.
    instance.m_persistentState[0] = {1, 2};
    instance.m_persistentState[1] = {3, 4};
    ASSERT_EQ(state->resize(object, 5), PRESULT_OK);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(instance.m_persistentState.data()) % 16, 0u);
    EXPECT_EQ(instance.m_persistentState[1].m_low, 3u);
    EXPECT_EQ(instance.m_persistentState[1].m_high, 4u);
    for (uint32_t i = 2; i < 5; ++i)
        EXPECT_EQ(instance.m_persistentState[i].m_low | instance.m_persistentState[i].m_high, 0u) << i;

    // User data for fewer modifiers than the network has: the later ones have none.
    PBase userData;
    // The array holds pointers. Copying an instance copies the pointer and not the object, so the
    // copy checked below still refers to this userData.
    PBase* entries[1] = {&userData};
    ASSERT_EQ(arrayMember(getTypeDescriptor<PModifierNetworkInstance>(), "m_modifierUserData")
                  ->setExternalBuffer(object, entries, 1),
              PRESULT_OK);
    EXPECT_EQ(instance.getUserData(0), &userData);
    EXPECT_EQ(instance.getUserData(1), nullptr);

    PModifierNetworkInstance copy(instance);
    EXPECT_TRUE(copy.m_modifierUserData.isOwned());
    EXPECT_EQ(copy.getUserData(0), &userData);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(copy.m_persistentState.data()) % 16, 0u);
    EXPECT_EQ(copy.m_persistentState[0].m_high, 2u);

    // The user data is copied, the persistent state finds no memory: the target keeps neither.
    PModifierNetworkInstance target;
    // The first allocation, for the user data, succeeds and the second fails, so the copy has to
    // give back something it already holds.
    PMemoryBase::injectFailure(1);
    EXPECT_EQ(target.copyFrom(instance), PRESULT_OUT_OF_MEMORY);
    PMemoryBase::injectFailure(-1);
    EXPECT_EQ(target.m_modifierUserData.m_count, 0u);
    EXPECT_EQ(target.m_modifierUserData.data(), nullptr);
    EXPECT_EQ(target.m_persistentState.m_count, 0u);
    EXPECT_EQ(target.m_persistentState.data(), nullptr);
}

TEST_F(ModifierNetworks, InstanceOverExternalArraysFreesNothingAndInputsStartUnset)
{
    // The arrays are declared before the instance and outlive it, as storage lent to an instance
    // must.
    PQWord state[2] = {};
    PBase* userData[1] = {nullptr};
    {
        PModifierNetworkInstance instance;
        instance.m_persistentState.setExternal(state, 2);
        instance.m_modifierUserData.setExternal(userData, 1);
    } // ASan reports a free of the stack arrays

    alignas(PModifierNetworkInstanceInput) uint8_t bytes[sizeof(PModifierNetworkInstanceInput)];
    // Fills the memory with a pattern that is neither 0 nor -1, so the values read below can only
    // come from the constructor.
    std::memset(bytes, 0x5A, sizeof bytes);
    PClassDescriptor* inputClass = getTypeDescriptor<PModifierNetworkInstanceInput>();
    ASSERT_TRUE(inputClass->constructInPlace(bytes));
    const auto* input = reinterpret_cast<const PModifierNetworkInstanceInput*>(bytes);
    EXPECT_EQ(input->m_source, -1);
    EXPECT_EQ(input->m_stream, -1);
    EXPECT_EQ(input->m_renderStream.m_dataBlock, nullptr);
    EXPECT_EQ(input->m_renderStream.m_vertexStream, nullptr);
    EXPECT_EQ(input->m_elementSize, 0u);
}

} // namespace
