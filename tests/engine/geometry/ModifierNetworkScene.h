#pragma once

#include <cstring>
#include <new>
#include <vector>

#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PModifierNetworkInstance.h"
#include "tests/engine/geometry/ModifierNetworkMeshCluster.h"
#include "tools/cluster/ClusterWriter.h"

// A network of two modifiers, its info packet (two codes, two instances, two inputs, two further buffers) and
// an instance of it, ready for the cluster writer. The modifiers are found by name, so the registry must list
// them; the buffers' data types need the render data types. Also the seed of the cluster fuzz target.
struct ModifierNetworkScene {
    using Packet = Quelm::PDynamicGeometry::PModifierNetworkInfoPacket;

    explicit ModifierNetworkScene(const char* secondModifier = "SkinVertex")
    {
        using namespace Quelm;
        using namespace Quelm::PDynamicGeometry;
        m_packet = ::new (m_storage) Packet();
        Packet& p = *m_packet;
        p.m_modifierCodeCount = 2;
        p.m_modifierInstanceCount = 2;
        p.m_inputCount = 2;
        p.m_outputCount = 2;
        p.m_streamingStrategy = 1;
        p.m_totalPersistentStateSize = 32;
        p.m_size = uint32_t(p.blockSize());
        const char* names[2] = {"Morph23", secondModifier};
        const uint32_t streams[2][2] = {{2, 1}, {3, 1}};
        for (uint32_t c = 0; c < 2; ++c) {
            auto* code = ::new (&p.codes()[c]) Packet::Code();
            code->m_modifier = PModifier::find(names[c]);
            code->m_inputCount = streams[c][0];
            code->m_outputCount = streams[c][1];
        }
        const uint8_t indices[2][4] = {{0, 1, 2, 0}, {2, 0, 1, 3}};
        for (uint32_t i = 0; i < 2; ++i) {
            auto* instance = ::new (&p.instances()[i]) Packet::Instance();
            instance->m_codeIndex = uint8_t(i);
            instance->m_persistentStateOffset = 16 * i;
            instance->m_stateBlockOffset = 48 + 16 * i;
            std::memcpy(instance->m_inputOutputIndices, indices[i], 4);
        }
        const uint16_t sizes[4] = {12, 12, 12, 16};
        for (uint32_t b = 0; b < 4; ++b)
            (::new (&p.buffers()[b]) Packet::Buffer())->m_elementSize = sizes[b];

        m_network.m_infoPacket = m_packet;
        m_network.m_totalOutputElementSize = 28;
        m_network.m_totalInputCount = 2;
        m_network.m_streamingStrategy = 1;
        m_network.m_totalPersistentStateSize = 32;
        m_network.m_totalStateBlockSize = 96;
        m_network.m_isCompiled = true;
        m_network.m_packetModifier = -1;
        m_network.m_packetModifierCount = 2;
        m_network.m_packetModifierInputCount = 5;
        m_network.m_packetModifierOutputCount = 2;
        (void)m_network.m_modifiers.resize(2);
        for (uint32_t m = 0; m < 2; ++m) {
            PModifierAndInputs& entry = m_network.m_modifiers[m];
            entry.m_modifier = PModifier::find(names[m]);
            entry.m_persistentStateOffset = 16 * m;
            entry.m_stateBlockOffset = 48 + 16 * m;
            (void)entry.m_inputs.resize(streams[m][0]);
            for (uint32_t k = 0; k < streams[m][0]; ++k) {
                entry.m_inputs[k].m_source = m == 0 ? -1 : int32_t(k);
                entry.m_inputs[k].m_stream = int32_t(k % 2);
            }
        }
        (void)m_network.m_inputs.resize(2);
        (void)m_network.m_outputs.resize(2);
        for (uint32_t b = 0; b < 2; ++b) {
            m_network.m_inputs[b].m_type = PNamedSemanticValues<PGeometry::PRenderDataType>::find("Vertex");
            m_network.m_inputs[b].m_elementSize = 12;
            m_network.m_inputs[b].m_info = b;
            m_network.m_outputs[b].m_modifier = b;
            m_network.m_outputs[b].m_stream = 1;
            m_network.m_outputs[b].m_elementSize = sizes[2 + b];
        }
        (void)m_network.m_inputElementCountSources.resize(2);
        m_network.m_inputElementCountSources[0] = 0;
        m_network.m_inputElementCountSources[1] = -1;

        m_instance.m_modifierNetwork = &m_network;
        (void)m_instance.m_persistentState.resize(2);
        m_instance.m_persistentState[0] = {0x1122334455667788u, 1};
        m_instance.m_persistentState[1] = {2, 0x8877665544332211u};
        // No user data for the first modifier; any object will do for the second.
        (void)m_instance.m_modifierUserData.resize(2);
        m_instance.m_modifierUserData[1] = Quelm::reflectedFromObject(&m_network);
    }

    void addTo(ClusterTool::ClusterWriter& writer)
    {
        using namespace Quelm;
        writer.addObject(*getTypeDescriptor<Packet>(), reflectedFromObject(m_packet));
        writer.addObject(*getTypeDescriptor<PDynamicGeometry::PModifierNetwork>(), reflectedFromObject(&m_network));
        writer.addObject(*getTypeDescriptor<PDynamicGeometry::PModifierNetworkInstance>(),
                         reflectedFromObject(&m_instance));
    }

    alignas(16) uint8_t m_storage[256] = {};
    Packet* m_packet;
    Quelm::PDynamicGeometry::PModifierNetwork m_network;
    Quelm::PDynamicGeometry::PModifierNetworkInstance m_instance;
};

// The cluster fuzz target's seeds of these classes: the scene in both byte orders, a scene whose second modifier
// is unknown when loading, a packet without records with an empty network and instance, and a skinning mesh whose
// input addresses point into data blocks. Needs the classes
// and the built-in modifiers registered (the dynamic-geometry and geometry modules started).
inline std::vector<std::vector<uint8_t>> writeModifierNetworkSeeds()
{
    using namespace Quelm;
    using namespace Quelm::PDynamicGeometry;
    std::vector<std::vector<uint8_t>> seeds;
    {
        ModifierNetworkScene scene;
        ClusterTool::ClusterWriter writer;
        scene.addTo(writer);
        for (bool other : {false, true})
            seeds.push_back(writer.write({other}));
    }
    {
        PModifier gone("SeedModifierLeftTheRegistry", nullptr, nullptr, {}, {});
        if (PModifier::registerModifier(&gone) == PRESULT_OK) {
            ModifierNetworkScene scene(gone.m_name);
            ClusterTool::ClusterWriter writer;
            scene.addTo(writer);
            seeds.push_back(writer.write());
            PModifier::unregisterModifier(&gone);
        }
    }
    {
        alignas(16) uint8_t storage[64] = {};
        auto* packet = ::new (storage) PModifierNetworkInfoPacket();
        PModifierNetwork network;
        network.m_infoPacket = packet;
        PModifierNetworkInstance instance;
        ClusterTool::ClusterWriter writer;
        writer.addObject(*getTypeDescriptor<PModifierNetworkInfoPacket>(), reflectedFromObject(packet));
        writer.addObject(*getTypeDescriptor<PModifierNetwork>(), reflectedFromObject(&network));
        writer.addObject(*getTypeDescriptor<PModifierNetworkInstance>(), reflectedFromObject(&instance));
        seeds.push_back(writer.write());
    }
    if (PModifier* skin = PModifier::find("SkinVertex")) {
        OneModifierMesh source(skin, {12, 16, 4}, 12, 3);
        ModifierNetworkMeshCluster mesh(source, 2);
        if (mesh.m_complete)
            seeds.push_back(mesh.write());
    }
    return seeds;
}
