#include <gtest/gtest.h>

#include <vector>

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "tests/engine/geometry/ModifierNetworkScene.h"
#include "tests/engine/geometry/ModifierNetworkTestSupport.h"
#include "tests/engine/rendering/EffectTestSupport.h"
#include "tests/tools/cluster/ClusterLoadTestSupport.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

class ModifierNetworkCluster : public ModifierNetworkClasses {
protected:
    PResult load(ModifierNetworkScene& scene, bool otherByteOrder, PCluster& cluster)
    {
        ClusterTool::ClusterWriter writer;
        scene.addTo(writer);
        m_file = writer.write({otherByteOrder});
        EXPECT_FALSE(m_file.empty()) << writer.getError();
        PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
        return PSerialization::PBinary::loadCluster(reader, cluster);
    }

    std::vector<uint8_t> m_file;
    PCluster m_cluster;
};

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
        EXPECT_EQ(a.m_modifier, b.m_modifier) << "resolved by name";
        EXPECT_EQ(a.m_persistentStateOffset, b.m_persistentStateOffset);
        EXPECT_EQ(a.m_stateBlockOffset, b.m_stateBlockOffset);
        ASSERT_EQ(a.m_inputs.getCount(), b.m_inputs.getCount());
        for (uint32_t k = 0; k < b.m_inputs.getCount(); ++k) {
            EXPECT_EQ(a.m_inputs[k].m_source, b.m_inputs[k].m_source);
            EXPECT_EQ(a.m_inputs[k].m_stream, b.m_inputs[k].m_stream);
        }
    }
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
    ASSERT_EQ(seeds.size(), 4u);
    for (const std::vector<uint8_t>& seed : seeds) {
        ASSERT_FALSE(seed.empty());
        PCluster cluster;
        PSerialization::PStreamReaderMemory reader(seed.data(), uint32_t(seed.size()));
        EXPECT_EQ(PSerialization::PBinary::loadCluster(reader, cluster), PRESULT_OK);
    }
}

TEST_F(ModifierNetworkCluster, UnknownModifierLoadsAsNullAndTheNetworkIsNotEvaluated)
{
    PModifier gone("LeftTheRegistry", nullptr, nullptr, {}, {});
    ASSERT_EQ(PModifier::registerModifier(&gone), PRESULT_OK);
    ModifierNetworkScene scene("LeftTheRegistry");
    ClusterTool::ClusterWriter writer;
    scene.addTo(writer);
    m_file = writer.write();
    ASSERT_FALSE(m_file.empty()) << writer.getError();
    PModifier::unregisterModifier(&gone);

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
    std::memcpy(&m_file[at + 8], &tooMany, 4);
    PSerialization::PStreamReaderMemory reader(m_file.data(), uint32_t(m_file.size()));
    EXPECT_EQ(PSerialization::PBinary::loadCluster(reader, m_cluster), PRESULT_CORRUPT_DATA);
}

} // namespace
