#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorHeader.h"
#include "engine/geometry/PModifierNetworkInfoPacket_Buffer.h"
#include "engine/geometry/PModifierNetworkInfoPacket_ModifierCode.h"
#include "engine/geometry/PModifierNetworkInfoPacket_ModifierInstance.h"

namespace Quelm::PDynamicGeometry {

// The compact description of a network that the executor walks: this 32-byte header, then in one block the code
// records, the instance records (execution order) and the buffer element sizes (inputs, then further buffers).
// Further buffer i is named by index `m_inputCount + i`.
class alignas(16) PModifierNetworkInfoPacket : public PBase {
public:
    using PDescriptor = PClassDescriptorHeader<PModifierNetworkInfoPacket>;
    using Code = PModifierNetworkInfoPacket_ModifierCode;
    using Instance = PModifierNetworkInfoPacket_ModifierInstance;
    using Buffer = PModifierNetworkInfoPacket_Buffer;
    static void registerMembers(PClassDescriptor& d);
    // Hands over the code, instance and buffer records, each run only when it has records; nothing to a visitor
    // that deletes, since the records own nothing.
    static void visitChildClasses(PModifierNetworkInfoPacket& packet, PIChildClassVisitor& visitor);

    // Byte offsets of the record runs from the header's start, and the end of the last.
    static constexpr uint64_t codesOffset() { return sizeof(PModifierNetworkInfoPacket); }
    uint64_t instancesOffset() const { return codesOffset() + sizeof(Code) * uint64_t(m_modifierCodeCount); }
    uint64_t buffersOffset() const { return instancesOffset() + sizeof(Instance) * uint64_t(m_modifierInstanceCount); }
    uint64_t blockSize() const { return buffersOffset() + sizeof(Buffer) * uint64_t(bufferCount()); }
    uint32_t bufferCount() const { return uint32_t(m_inputCount) + m_outputCount; }

    Code* codes() { return reinterpret_cast<Code*>(bytesAt(codesOffset())); }
    Instance* instances() { return reinterpret_cast<Instance*>(bytesAt(instancesOffset())); }
    Buffer* buffers() { return reinterpret_cast<Buffer*>(bytesAt(buffersOffset())); }
    const Code* codes() const { return const_cast<PModifierNetworkInfoPacket*>(this)->codes(); }
    const Instance* instances() const { return const_cast<PModifierNetworkInfoPacket*>(this)->instances(); }
    const Buffer* buffers() const { return const_cast<PModifierNetworkInfoPacket*>(this)->buffers(); }

    uint32_t m_size = 0; // its low 16 bits go into every state block header
    uint32_t m_modifierCodeCount = 0;
    uint32_t m_modifierInstanceCount = 0; // the network's modifier count
    uint16_t m_inputCount = 0;
    uint16_t m_outputCount = 0; // outputs and intermediate buffers: the count of the network's m_outputs
    int32_t m_streamingStrategy = 0; // the rest is carried only
    uint32_t m_totalPersistentStateSize = 0;
    uint32_t m_totalStateBlockSize = 0;
    uint32_t m_spuModifierCodeSize = 0;

private:
    uint8_t* bytesAt(uint64_t offset) { return reinterpret_cast<uint8_t*>(this) + offset; }
};

static_assert(sizeof(PModifierNetworkInfoPacket) == 32 && alignof(PModifierNetworkInfoPacket) == 16);

} // namespace Quelm::PDynamicGeometry
