#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "engine/core/PEngineModules.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/geometry/PModifierNetwork.h"
#include "engine/geometry/PUtilityDynamicGeometry.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

// The rendering classes completed, the render data types and the dynamic-geometry module started: its classes
// registered and the fourteen built-in modifiers listed, as engine start leaves them.
class ModifierNetworkClasses : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        prepareRenderingClasses();
        Quelm::PSerialization::PUtilitySerialization().initialize();
        Quelm::registerModule<Quelm::PGeometry::PUtilityGeometry>().initialize();
        ASSERT_EQ(Quelm::registerModule<Quelm::PDynamicGeometry::PUtilityDynamicGeometry>().initialize(),
                  Quelm::PRESULT_OK);
    }
    static void TearDownTestSuite()
    {
        Quelm::registerModule<Quelm::PDynamicGeometry::PUtilityDynamicGeometry>().terminate();
        Quelm::registerModule<Quelm::PGeometry::PUtilityGeometry>().terminate();
    }
};

// The array member `name` of a class.
inline Quelm::PClassDataMemberArray* arrayMember(Quelm::PClassDescriptor* owner, const char* name)
{
    owner->ensureMembersRegistered();
    const auto& members = owner->getDataMembers();
    for (const Quelm::PClassMember* m = members.first(); m; m = members.next(m))
        if (std::strcmp(m->m_name, name) == 0)
            return static_cast<Quelm::PClassDataMember*>(const_cast<Quelm::PClassMember*>(m))->asArrayMember();
    return nullptr;
}

// Room for a packet and its records, 16-byte aligned.
struct alignas(16) PacketStorage {
    uint8_t m_bytes[1024] = {};
};

// A packet header with `codes` code records and `instances` instance records (zeroed) in the storage.
inline Quelm::PDynamicGeometry::PModifierNetworkInfoPacket* buildPacket(PacketStorage& storage, uint32_t codes,
                                                                         uint32_t instances, uint16_t inputs,
                                                                         uint16_t outputs)
{
    using Packet = Quelm::PDynamicGeometry::PModifierNetworkInfoPacket;
    auto* packet = ::new (storage.m_bytes) Packet();
    packet->m_modifierCodeCount = codes;
    packet->m_modifierInstanceCount = instances;
    packet->m_inputCount = inputs;
    packet->m_outputCount = outputs;
    packet->m_size = uint32_t(packet->blockSize());
    for (uint32_t c = 0; c < codes; ++c)
        ::new (&packet->codes()[c]) Packet::Code();
    for (uint32_t i = 0; i < instances; ++i)
        ::new (&packet->instances()[i]) Packet::Instance();
    for (uint32_t b = 0; b < packet->bufferCount(); ++b)
        ::new (&packet->buffers()[b]) Packet::Buffer();
    return packet;
}
