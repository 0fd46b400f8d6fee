#include "engine/geometry/PModifierNetwork.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/geometry/PModifierArrays.h"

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

const char* PModifierNetwork::findPacketFault() const
{
    const PModifierNetworkInfoPacket* packet = m_infoPacket;
    if (!packet)
        return "no info packet";
    for (const PModifierAndInputs& entry : m_modifiers)
        if (!entry.m_modifier)
            return "a modifier entry names no modifier";
    if (packet->m_modifierInstanceCount != m_modifiers.getCount())
        return "instance count differs from the modifier count";
    if (packet->m_outputCount != m_outputs.getCount())
        return "output count differs from the network's outputs";
    const auto* codes = packet->codes();
    for (uint32_t c = 0; c < packet->m_modifierCodeCount; ++c) {
        if (!codes[c].m_modifier)
            return "a code record names no modifier";
        if (codes[c].m_inputCount > kMaxCodeInputs || codes[c].m_outputCount > kMaxCodeOutputs ||
            codes[c].m_inputCount + codes[c].m_outputCount > PModifierNetworkInfoPacket::Instance::kIndexCount)
            return "a code takes too many streams";
    }
    const uint32_t inputs = packet->m_inputCount;
    const uint32_t buffers = packet->bufferCount();
    const auto* instances = packet->instances();
    for (uint32_t i = 0; i < packet->m_modifierInstanceCount; ++i) {
        const auto& instance = instances[i];
        if (instance.m_codeIndex >= packet->m_modifierCodeCount)
            return "a code index past the code records";
        const auto& code = codes[instance.m_codeIndex];
        for (uint32_t k = 0; k < code.m_inputCount + code.m_outputCount; ++k) {
            const uint32_t index = instance.m_inputOutputIndices[k];
            if (index >= buffers)
                return "a buffer index past the buffers";
            if (k >= code.m_inputCount && index < inputs)
                return "an output names a network input";
        }
    }
    return nullptr;
}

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
    registerClass<PArray<int32_t>>("PArray<PInt32>");
    addMember<&PModifierNetwork::m_inputElementCountSources>(d, "m_inputElementCountSources", PMEMBER_TOOL_10);
}

} // namespace Quelm::PDynamicGeometry
