/*
 * Passes typed objects to and from scripts as the object they refer to, and registers the pair's
 * two members. An object pushed without a class comes back under the PBase descriptor.
 */
#include "engine/core/reflection/PTypedObject.h"

namespace Quelm {

void PTypedObject::registerMembers(PClassDescriptor& d)
{
    addMember<&PTypedObject::m_object>(d, "m_object", PMEMBER_TOOL_10);
    addMember<&PTypedObject::m_classDescriptor>(d, "m_classDescriptor", PMEMBER_TOOL_10);
}

void PTypedObjectDescriptor::putValueToScriptContext(PScriptContext& context, const void* value)
{
    const auto* typed = static_cast<const PTypedObject*>(value);
    context.pushObject(typed->m_classDescriptor, typed->m_object);
}

void PTypedObjectDescriptor::getValueFromScriptContext(PScriptContext& context, void* value)
{
    PClassDescriptor* objectClass = nullptr;
    PBase* object = nullptr;
    // Starts as the empty typed object, so a value that is not an engine object replaces the
    // target's old contents instead of leaving them.
    PTypedObject result;
    if (context.toObject(-1, &objectClass, &object) && object)
        result = {object, objectClass ? objectClass : PClassDescriptorBase::getInstance()};
    context.pop(1);
    *static_cast<PTypedObject*>(value) = result;
}

} // namespace Quelm
