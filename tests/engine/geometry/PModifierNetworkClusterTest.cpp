/*
 * Writes modifier networks, their packets, instances and meshes to cluster files in memory, loads
 * them back and compares. The tests build a source scene, let ClusterWriter turn it into bytes,
 * sometimes alter those bytes, and pass them to loadCluster() through a memory reader. Loaded
 * objects are then found by class with objectsOf(). Pointers between objects must lead to the
 * loaded copies, while modifiers are resolved by name in the registry, so the registry's state at
 * load time decides the result.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/cluster/PClusterFileReader.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "tests/engine/geometry/ModifierNetworkMeshCluster.h"
#include "tests/engine/geometry/ModifierNetworkScene.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

// Fixture for the cluster tests, on top of the registered classes and built-in modifiers. m_file
// and m_cluster serve tests that load once; tests that load in a loop use a fresh local cluster
// for each round, so that nothing from an earlier load is found.
class ModifierNetworkCluster : public ModifierNetworkClasses {
protected:
    PResult load(ModifierNetworkScene& scene, bool otherByteOrder, PCluster& cluster)
    {
        ClusterTool::ClusterWriter writer;
        scene.addTo(writer);
        m_file = writer.write({otherByteOrder});
        // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void. An
        // empty file is reported here and the load is still tried.
        EXPECT_FALSE(m_file.empty()) << writer.getError();
        PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
        return PSerialization::PBinary::loadCluster(reader, cluster);
    }

    std::vector<uint8_t> m_file;
    PCluster m_cluster;
};

// Compares field by field, since the two networks' arrays lie at different addresses. The ASSERTs
// on counts guard the indexing after them, but they leave only this helper: the calling test goes
// on.
void expectEqualNetworks(const PModifierNetwork& loaded, const PModifierNetwork& written)
{
    EXPECT_EQ(loaded.m_totalOutputElementSize, written.m_totalOutputElementSize);
    EXPECT_EQ(loaded.m_totalInputCount, written.m_totalInputCount);
    EXPECT_EQ(loaded.m_streamingStrategy, written.m_streamingStrategy);
    EXPECT_EQ(loaded.m_totalPersistentStateSize, written.m_totalPersistentStateSize);
    EXPECT_EQ(loaded.m_totalStateBlockSize, written.m_totalStateBlockSize);
    EXPECT_EQ(loaded.m_isCompiled, written.m_isCompiled);
    EXPECT_EQ(loaded.m_packetModifier, written.m_packetModifier);
    EXPECT_EQ(loaded.m_packetModifierCount, written.m_packetModifierCount);
    EXPECT_EQ(loaded.m_packetModifierInputCount, written.m_packetModifierInputCount);
    EXPECT_EQ(loaded.m_packetModifierOutputCount, written.m_packetModifierOutputCount);
    ASSERT_EQ(loaded.m_modifiers.getCount(), written.m_modifiers.getCount());
    for (uint32_t m = 0; m < written.m_modifiers.getCount(); ++m) {
        SCOPED_TRACE(m);
        const PModifierAndInputs& a = loaded.m_modifiers[m];
        const PModifierAndInputs& b = written.m_modifiers[m];
        // Comparing addresses is right here: a modifier is not copied into the cluster, and both
        // networks must point at the same registry entry.
        EXPECT_EQ(a.m_modifier, b.m_modifier) << "resolved by name";
        EXPECT_EQ(a.m_persistentStateOffset, b.m_persistentStateOffset);
        EXPECT_EQ(a.m_stateBlockOffset, b.m_stateBlockOffset);
        ASSERT_EQ(a.m_inputs.getCount(), b.m_inputs.getCount());
        for (uint32_t k = 0; k < b.m_inputs.getCount(); ++k) {
            EXPECT_EQ(a.m_inputs[k].m_source, b.m_inputs[k].m_source);
            EXPECT_EQ(a.m_inputs[k].m_stream, b.m_inputs[k].m_stream);
        }
    }
    // Inputs and outputs have the same element type, so one loop body checks both arrays, taken as
    // pairs of pointers to the loaded and the written one.
    for (auto [a, b] : {std::pair{&loaded.m_inputs, &written.m_inputs}, std::pair{&loaded.m_outputs, &written.m_outputs}}) {
        ASSERT_EQ(a->getCount(), b->getCount());
        for (uint32_t i = 0; i < b->getCount(); ++i) {
            EXPECT_EQ((*a)[i].m_type, (*b)[i].m_type);
            EXPECT_EQ((*a)[i].m_modifier, (*b)[i].m_modifier);
            EXPECT_EQ((*a)[i].m_stream, (*b)[i].m_stream);
            EXPECT_EQ((*a)[i].m_elementSize, (*b)[i].m_elementSize);
            EXPECT_EQ((*a)[i].m_info, (*b)[i].m_info);
        }
    }
    // These are the fixed values of ModifierNetworkScene, not read from `written`, so this helper
    // only fits networks made by that scene.
    ASSERT_EQ(loaded.m_inputElementCountSources.getCount(), 2u);
    EXPECT_EQ(loaded.m_inputElementCountSources[1], -1);
}

void expectEqualPackets(const ModifierNetworkScene::Packet& a, const ModifierNetworkScene::Packet& b)
{
    EXPECT_EQ(a.m_size, b.m_size);
    EXPECT_EQ(a.m_streamingStrategy, b.m_streamingStrategy);
    EXPECT_EQ(a.m_totalPersistentStateSize, b.m_totalPersistentStateSize);
    ASSERT_EQ(a.m_modifierCodeCount, b.m_modifierCodeCount);
    ASSERT_EQ(a.m_modifierInstanceCount, b.m_modifierInstanceCount);
    // The counts are checked before the loops, which take their bounds from `b` and would
    // otherwise read past the records of a shorter `a`.
    ASSERT_EQ(a.bufferCount(), b.bufferCount());
    for (uint32_t c = 0; c < b.m_modifierCodeCount; ++c) {
        EXPECT_EQ(a.codes()[c].m_modifier, b.codes()[c].m_modifier);
        EXPECT_EQ(a.codes()[c].m_inputCount, b.codes()[c].m_inputCount);
        EXPECT_EQ(a.codes()[c].m_outputCount, b.codes()[c].m_outputCount);
    }
    for (uint32_t i = 0; i < b.m_modifierInstanceCount; ++i) {
        EXPECT_EQ(a.instances()[i].m_persistentStateOffset, b.instances()[i].m_persistentStateOffset);
        EXPECT_EQ(a.instances()[i].m_stateBlockOffset, b.instances()[i].m_stateBlockOffset);
        EXPECT_EQ(a.instances()[i].m_codeIndex, b.instances()[i].m_codeIndex);
        // The scene sets only the first four indices of an instance; comparing 23 bytes also shows
        // stray values in the slots behind them.
        EXPECT_EQ(0, std::memcmp(a.instances()[i].m_inputOutputIndices, b.instances()[i].m_inputOutputIndices, 23));
    }
    for (uint32_t k = 0; k < b.bufferCount(); ++k)
        EXPECT_EQ(a.buffers()[k].m_elementSize, b.buffers()[k].m_elementSize);
}

TEST_F(ModifierNetworkCluster, NetworkPacketAndInstanceLoadBackEqualInBothByteOrders)
{
    for (bool other : {false, true}) {
        SCOPED_TRACE(other);
        ModifierNetworkScene scene;
        // The source must agree with its own packet first, or a mistake in the scene would look
        // like a loading error.
        ASSERT_TRUE(scene.m_network.checkPacket());
        PCluster cluster;
        ASSERT_EQ(load(scene, other, cluster), PRESULT_OK);
        const auto packets = objectsOf<PModifierNetworkInfoPacket>(cluster);
        const auto networks = objectsOf<PModifierNetwork>(cluster);
        const auto instances = objectsOf<PModifierNetworkInstance>(cluster);
        ASSERT_EQ(packets.size(), 1u);
        ASSERT_EQ(networks.size(), 1u);
        ASSERT_EQ(instances.size(), 1u);
        const PModifierNetwork& network = *networks[0];
        // The pointer must have been moved to the packet in this cluster; the scene's own packet
        // is still alive, so a stale address would not crash but would fail here.
        EXPECT_EQ(network.m_infoPacket, packets[0]);
        EXPECT_TRUE(network.isEvaluable());
        expectEqualNetworks(network, scene.m_network);
        expectEqualPackets(*packets[0], *scene.m_packet);
        EXPECT_STREQ(packets[0]->codes()[1].m_modifier->m_name, "SkinVertex");
        EXPECT_STREQ(network.m_inputs[0].m_type->getName(), "Vertex");

        const PModifierNetworkInstance& instance = *instances[0];
        EXPECT_EQ(instance.m_modifierNetwork, networks[0]);
        ASSERT_EQ(instance.m_persistentState.getCount(), 2u);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(instance.m_persistentState.data()) % 16, 0u);
        // The low half of the first entry and the high half of the second are checked, so swapped
        // halves are noticed. Reversed bytes are too: 0x1122334455667788 would then read as
        // 0x8877665544332211.
        EXPECT_EQ(instance.m_persistentState[0].m_low, 0x1122334455667788u);
        EXPECT_EQ(instance.m_persistentState[1].m_high, 0x8877665544332211u);
        ASSERT_EQ(instance.m_modifierUserData.getCount(), 2u);
        EXPECT_EQ(instance.getUserData(0), nullptr);
        EXPECT_EQ(instance.getUserData(1), reflectedFromObject(networks[0])) << "any object, through PBase";
    }
}

TEST_F(ModifierNetworkCluster, PacketWithoutRecordsAndEmptyArraysLoad)
{
    PacketStorage storage;
    // Zero codes, instances, inputs and outputs leave the packet with its header alone. The
    // instance is given no network either, so a null pointer goes through the file as well.
    PModifierNetworkInfoPacket* packet = buildPacket(storage, 0, 0, 0, 0);
    PModifierNetwork network;
    network.m_infoPacket = packet;
    PModifierNetworkInstance instance;
    ClusterTool::ClusterWriter writer;
    writer.addObject(*getTypeDescriptor<PModifierNetworkInfoPacket>(), reflectedFromObject(packet));
    writer.addObject(*getTypeDescriptor<PModifierNetwork>(), reflectedFromObject(&network));
    writer.addObject(*getTypeDescriptor<PModifierNetworkInstance>(), reflectedFromObject(&instance));
    m_file = writer.write();
    ASSERT_FALSE(m_file.empty()) << writer.getError();
    PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
    const auto networks = objectsOf<PModifierNetwork>(m_cluster);
    const auto instances = objectsOf<PModifierNetworkInstance>(m_cluster);
    ASSERT_EQ(networks.size(), 1u);
    ASSERT_EQ(instances.size(), 1u);
    EXPECT_TRUE(networks[0]->isEvaluable()) << "no modifiers and no outputs agree with an empty packet";
    EXPECT_EQ(networks[0]->m_modifiers.data(), nullptr);
    EXPECT_EQ(instances[0]->m_modifierNetwork, nullptr);
    EXPECT_EQ(instances[0]->m_persistentState.m_count, 0u);
}

TEST_F(ModifierNetworkCluster, FuzzSeedsAreWrittenAndLoad)
{
    const auto seeds = writeModifierNetworkSeeds();
    // Two byte orders of the full scene, one scene with an unknown modifier, one empty packet and
    // one skinning mesh. The seed writer leaves out a seed it cannot prepare, such as the mesh
    // when SkinVertex is not listed, so the count shows a silent loss.
    ASSERT_EQ(seeds.size(), 5u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_FALSE(seed.empty());
        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(seed.data(), uint32_t(seed.size()));
        EXPECT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
    }
}

TEST_F(ModifierNetworkCluster, UnknownModifierLoadsAsNullAndTheNetworkIsNotEvaluated)
{
    // The order matters: the modifier is registered before the scene is built, because the scene
    // finds it by name, and stays so until the file is written. It is unregistered before the
    // load, which then meets a name it cannot resolve.
    PModifier gone("LeftTheRegistry", nullptr, nullptr, {}, {});
    ASSERT_EQ(PModifier::registerModifier(&gone), PRESULT_OK);
    ModifierNetworkScene scene("LeftTheRegistry");
    ClusterTool::ClusterWriter writer;
    scene.addTo(writer);
    m_file = writer.write();
    ASSERT_FALSE(m_file.empty()) << writer.getError();
    PModifier::unregisterModifier(&gone);

    // Created before the load so that it catches what loading prints. The message must have come
    // exactly once by the end, with checkPacket() and isEvaluable() called in between.
    TTYRecorder messages;
    PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
    const auto networks = objectsOf<PModifierNetwork>(m_cluster);
    const auto packets = objectsOf<PModifierNetworkInfoPacket>(m_cluster);
    ASSERT_EQ(networks.size(), 1u);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(networks[0]->m_modifiers[1].m_modifier, nullptr);
    EXPECT_EQ(packets[0]->codes()[1].m_modifier, nullptr);
    EXPECT_STREQ(packets[0]->codes()[0].m_modifier->m_name, "Morph23");
    EXPECT_FALSE(networks[0]->checkPacket());
    EXPECT_FALSE(networks[0]->isEvaluable());
    EXPECT_EQ(messages.count("info packet rejected"), 1u) << messages.m_text;
}

TEST_F(ModifierNetworkCluster, PacketCountsPastTheStoredPacketAreCorrupt)
{
    ModifierNetworkScene scene;
    ClusterTool::ClusterWriter writer;
    scene.addTo(writer);
    m_file = writer.write();
    ASSERT_FALSE(m_file.empty()) << writer.getError();
    // The packet's instance count as stored: the header lies at the start of its list's objects.
    const uint32_t count = scene.m_packet->m_modifierInstanceCount;
    // Searches byte by byte for four consecutive words: the packet's size, two codes, two
    // instances, and the input and output counts, two 16-bit values of 2 that read together as
    // 0x00020002. Matching four words makes a chance hit elsewhere unlikely. Zero stands for not
    // found.
    size_t at = 0;
    for (size_t i = 0; i + 16 <= m_file.size(); ++i) {
        uint32_t words[4];
        std::memcpy(words, &m_file[i], 16);
        if (words[0] == scene.m_packet->m_size && words[1] == 2 && words[2] == count && words[3] == 0x00020002u) {
            at = i;
            break;
        }
    }
    ASSERT_NE(at, 0u) << "the packet header was not found";
    const uint32_t tooMany = 40;
    // Byte 8 of the header is the third word, the instance count. The stored size stays as it was,
    // so 40 instances reach past the packet and the load must fail rather than read them.
    std::memcpy(&m_file[at + 8], &tooMany, 4);
    PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
    EXPECT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_CORRUPT_DATA);
}

// A skinning mesh whose three inputs lie in three data blocks of the cluster: positions, weights, bone indices.
class ModifierNetworkMeshInCluster : public ModifierNetworkCluster {
protected:
    void SetUp() override
    {
        // Built in place with emplace, as the mesh holds pointers into itself, and only here, as
        // SkinVertex must already be listed. The loops below fill the first nine bytes of each
        // input with a pattern shifted by the input's number: 0, 1, 2 for the first, 1, 2, 0 for
        // the second. Swapped blocks would therefore differ. The three vertices' bone indices take
        // 12 bytes; the last three stay 0, also below 3.
        m_source.emplace(PModifier::find("SkinVertex"), std::vector<uint16_t>{12, 16, 4}, uint16_t(12), 3);
        for (uint32_t i = 0; i < 3; ++i)
            for (uint32_t k = 0; k < 9; ++k)
                reinterpret_cast<uint8_t*>(m_source->input(i))[k] = uint8_t((k + i) % 3); // bone indices below 3
        // Comes after the inputs are filled, because the constructor copies their bytes into the
        // data blocks. Three bones match indices 0 to 2.
        m_scene.emplace(*m_source, 3);
        ASSERT_TRUE(m_scene->m_complete);
    }

    // The loaded mesh and its data blocks in file order.
    PModifierNetworkDynamicMesh* loadedMesh(PCluster& cluster, std::vector<PGeometry::PDynamicDataBlock*>& blocks)
    {
        blocks = objectsOf<PGeometry::PDynamicDataBlock>(cluster);
        const auto meshes = objectsOf<PModifierNetworkDynamicMesh>(cluster);
        return meshes.size() == 1 ? meshes[0] : nullptr;
    }

    // The scene keeps a reference to the source, so the source is declared first and destroyed
    // last.
    std::optional<OneModifierMesh> m_source;
    std::optional<ModifierNetworkMeshCluster> m_scene;
};

TEST_F(ModifierNetworkMeshInCluster, InputAddressesPointIntoTheLoadedDataBlocksInEveryByteOrderAndGroupOption)
{
    for (bool other : {false, true})
        for (uint8_t options : {uint8_t(0), ClusterTool::kAllFixupOptions}) {
            SCOPED_TRACE(testing::Message() << "other byte order " << other << ", options " << int(options));
            ClusterTool::ClusterWriter::Options how{other};
            how.m_fixupOptions = options;
            // The same scene is written four times, for two byte orders with two sets of fixup
            // options, and the outcome must not depend on either.
            m_file = m_scene->write({}, how);
            ASSERT_FALSE(m_file.empty()) << m_scene->m_error;
            PCluster cluster;
            PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
            ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
            std::vector<PGeometry::PDynamicDataBlock*> blocks;
            PModifierNetworkDynamicMesh* mesh = loadedMesh(cluster, blocks);
            ASSERT_NE(mesh, nullptr);
            ASSERT_EQ(blocks.size(), 3u);
            ASSERT_EQ(mesh->m_modifierNetworkInputs.getCount(), 3u);
            ASSERT_EQ(mesh->m_modifierNetworkInputRenderStreams.getCount(), 3u);
            for (uint32_t i = 0; i < 3; ++i) {
                SCOPED_TRACE(i);
                // The stored address has to become the start of the loaded block's data. The bytes
                // are then compared with the written block, which shows that the right data lies
                // there.
                EXPECT_EQ(mesh->m_modifierNetworkInputs[i], blocks[i]->m_data.data());
                EXPECT_EQ(0, std::memcmp(mesh->m_modifierNetworkInputs[i], m_scene->m_blocks[i].m_data.data(),
                                         m_scene->m_blocks[i].m_data.getCount()));
                EXPECT_EQ(mesh->m_modifierNetworkInputRenderStreams[i].m_dataBlock, blocks[i]);
                EXPECT_EQ(mesh->m_modifierNetworkInputRenderStreams[i].m_vertexStream, &blocks[i]->m_streams[0]);
            }
            EXPECT_NE(mesh->getSegmentNetwork(0), nullptr) << "the load check found its inputs and bones sound";
        }
}

TEST_F(ModifierNetworkMeshInCluster, AnInputInsideAnArrayKeepsItsOffsetAndOneOutsideTheClusterIsRefused)
{
    // Moves the address one 16-byte element into a block of 48 bytes, so it no longer equals the
    // start of any array. The distance must survive the load, as checked below.
    m_scene->m_mesh.m_modifierNetworkInputs[1] += 16; // the second weight
    m_file = m_scene->write();
    ASSERT_FALSE(m_file.empty()) << m_scene->m_error;
    PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
    ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_OK);
    std::vector<PGeometry::PDynamicDataBlock*> blocks;
    PModifierNetworkDynamicMesh* mesh = loadedMesh(m_cluster, blocks);
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(mesh->m_modifierNetworkInputs[1], blocks[1]->m_data.data() + 16);

    // Data the cluster does not hold (the source's own input vectors), and the bytes of a listed object, which a
    // loader would take as a place in array data.
    for (uint8_t* elsewhere : {reinterpret_cast<uint8_t*>(m_source->input(2)),
                               reinterpret_cast<uint8_t*>(&m_scene->m_blocks[2].m_elementCount)}) {
        // Writing must refuse such an address: it returns an empty file and names the member in
        // the error. Only input 2 is changed, so the shifted but valid input 1 is not what it
        // complains about.
        m_scene->m_mesh.m_modifierNetworkInputs[2] = elsewhere;
        EXPECT_TRUE(m_scene->write().empty());
        EXPECT_NE(m_scene->m_error.find("ModifierNetworkDynamicMesh::m_modifierNetworkInputs"), std::string::npos)
            << m_scene->m_error;
    }
}

// Pointer records into array data as another writer may lay them: any offset inside the target list's array data,
// its end included, is a place there; past it the file is damaged.
TEST_F(ModifierNetworkMeshInCluster, HandMadeDataPointersLoadWhereTheyPointOrFailPastTheArrayData)
{
    using namespace PSerialization::PBinary;
    // One valid file serves as the base for the cases below. It is also read into its tables, so
    // that a single pointer record can be changed without touching the rest.
    const std::vector<uint8_t> file = m_scene->write();
    ASSERT_FALSE(file.empty()) << m_scene->m_error;
    PClusterFileContents contents;
    {
        PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
        ASSERT_EQ(readClusterFile(reader, contents), PRESULT_OK);
    }
    // The record of the first input address and the size of the blocks' array data.
    uint32_t record = ~0u;
    // Stops at the first record whose member is named m_modifierNetworkInputs and whose element is
    // 0. The member index is compared with the member count before it is used to look up the name.
    for (uint32_t r = 0; r < contents.m_pointerFixups.getCount() && record == ~0u; ++r) {
        const PPointerFixup& f = contents.m_pointerFixups[r];
        if (f.m_member < contents.m_namespace.header().m_memberCount && f.m_element == 0 &&
            std::string(contents.m_namespace.string(contents.m_namespace.members()[f.m_member].m_name)) ==
                "m_modifierNetworkInputs")
            record = r;
    }
    ASSERT_NE(record, ~0u);
    const PPointerFixup written = contents.m_pointerFixups[record];
    const uint32_t arraysSize = contents.m_lists[written.m_targetList].m_arraysSize;
    // Makes sure that eight bytes further is still inside the array data, so the first case
    // differs from the one at the end.
    ASSERT_GT(arraysSize, written.m_targetOffset + 8);

    struct Case {
        const char* m_what;
        uint32_t m_offset;
        PResult m_result;
    };
    const Case cases[] = {
        {"eight bytes further", written.m_targetOffset + 8, PRESULT_OK},
        {"the end of the array data", arraysSize, PRESULT_OK},
        {"past the array data", arraysSize + 1, PRESULT_CORRUPT_DATA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_what);
        std::vector<PPointerFixup> records(contents.m_pointerFixups.begin(), contents.m_pointerFixups.end());
        // Changes a copy, so the next case starts again from the records as written.
        records[record].m_targetOffset = c.m_offset;
        // The tables end the file (no platform data): the pointer table is encoded again, list by list.
        const PClusterHeader& h = contents.m_header;
        // Cuts off both tables at the end of the file. The new pointer table is appended first and
        // then the array table, taken unchanged from the original file, which keeps their order.
        std::vector<uint8_t> made(file.begin(), file.end() - long(h.m_pointerFixupSize + h.m_arrayFixupSize));
        std::vector<uint8_t> table;
        size_t at = 0;
        // Records are encoded per instance list, and `at` marks where the current list's records
        // begin. It advances by that list's record count, so the lists must be visited in file
        // order.
        for (const PInstanceListHeader& list : contents.m_lists) {
            ClusterTool::encodePointerFixups(
                table, std::vector<PPointerFixup>(records.begin() + long(at), records.begin() + long(at + list.m_pointerFixupCount)),
                list.m_count);
            at += list.m_pointerFixupCount;
        }
        made.insert(made.end(), table.begin(), table.end());
        made.insert(made.end(), file.end() - long(h.m_arrayFixupSize), file.end());
        const uint32_t size = uint32_t(table.size());
        // Another offset may encode to a different length, so the header's size of the pointer
        // table, at byte 28, must be brought up to date or the array table would be looked for in
        // the wrong place.
        std::memcpy(&made[28], &size, 4);
        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(made.data(), uint32_t(made.size()));
        ASSERT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), c.m_result);
        if (c.m_result != PRESULT_OK)
            continue;
        std::vector<PGeometry::PDynamicDataBlock*> blocks;
        PModifierNetworkDynamicMesh* mesh = loadedMesh(cluster, blocks);
        ASSERT_NE(mesh, nullptr);
        // The written record pointed at the start of block 0's data, so stepping back by its
        // offset gives the start of the list's array data. For the first case the input must then
        // lie eight bytes into block 0.
        const uint8_t* arrayData = blocks[0]->m_data.data() - written.m_targetOffset;
        EXPECT_EQ(mesh->m_modifierNetworkInputs[0], arrayData + c.m_offset);
    }
}

} // namespace
