/*
 * Lets reflection create a trigger event record in raw memory although its constructor demands a
 * receiver, a trigger and a quarry. The default objects of the three classes stand in, and the
 * record just points at them, so they must outlive it.
 */
#include "engine/geometry/PTriggerReceiverTypeCallbackData.h"

#include <new>

#include "engine/geometry/PQuarryComponent.h"
#include "engine/geometry/PTrigger.h"
#include "engine/geometry/PTriggerReceiverComponent.h"

namespace Quelm::PGameplay {

bool PClassDescriptorTriggerCallbackData::constructInPlace(void* memory)
{
    PBase* receiver = getTypeDescriptor<PTriggerReceiverComponent>()->getDefaultObject();
    PBase* trigger = getTypeDescriptor<PTrigger>()->getDefaultObject();
    PBase* quarry = getTypeDescriptor<PQuarryComponent>()->getDefaultObject();
    // All three are checked before the placement new: if one is missing the answer is false, the
    // memory stays untouched and no record with a null party arises.
    if (!receiver || !trigger || !quarry)
        return false;
    ::new (memory) PTriggerReceiverTypeCallbackData(objectFromReflected<PTriggerReceiverComponent>(receiver),
                                                    objectFromReflected<PTrigger>(trigger),
                                                    objectFromReflected<PQuarryComponent>(quarry));
    return true;
}

void PTriggerReceiverTypeCallbackData::registerMembers(PClassDescriptor& d)
{
    addMember<&PTriggerReceiverTypeCallbackData::m_triggerReceiverComponent>(d, "m_triggerReceiverComponent");
    addMember<&PTriggerReceiverTypeCallbackData::m_trigger>(d, "m_trigger");
    addMember<&PTriggerReceiverTypeCallbackData::m_quarryComponent>(d, "m_quarryComponent");
    addMember<&PTriggerReceiverTypeCallbackData::m_entryCount>(d, "m_entryCount");
}

} // namespace Quelm::PGameplay
