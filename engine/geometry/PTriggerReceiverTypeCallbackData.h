#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PGameplay {

class PQuarryComponent;
class PTrigger;
class PTriggerReceiverComponent;
class PTriggerReceiverTypeCallbackData;

// Builds a record from the three classes' default objects, since the record has no default of its own.
class PClassDescriptorTriggerCallbackData
    : public PClassDescriptorWithoutDefaultConstructor<PTriggerReceiverTypeCallbackData> {
public:
    using PClassDescriptorWithoutDefaultConstructor::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override;
};

// The parties of one trigger event for a receiver type.
class PTriggerReceiverTypeCallbackData : public PBase {
public:
    using PDescriptor = PClassDescriptorTriggerCallbackData;
    static void registerMembers(PClassDescriptor& d);

    PTriggerReceiverTypeCallbackData(PTriggerReceiverComponent* receiver, PTrigger* trigger, PQuarryComponent* quarry)
        : m_triggerReceiverComponent(receiver), m_trigger(trigger), m_quarryComponent(quarry)
    {
    }

    PTriggerReceiverComponent* m_triggerReceiverComponent;
    PTrigger* m_trigger;
    PQuarryComponent* m_quarryComponent;
    uint32_t m_entryCount = 0;
};

} // namespace Quelm::PGameplay
