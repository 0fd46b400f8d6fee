#pragma once

#include <new>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm {

class PTypedObjectDescriptor;

// An object together with the class it is known as. The PBase descriptor stands for "no class"; a miss of a
// look-up is a null object. Copied as its two words.
class PTypedObject : public PBase {
public:
    using PDescriptor = PTypedObjectDescriptor;
    static void registerMembers(PClassDescriptor& d);

    PTypedObject() = default;
    PTypedObject(PBase* object, PClassDescriptor* classDescriptor) : m_object(object), m_classDescriptor(classDescriptor) {}

    PBase* m_object = nullptr;
    PClassDescriptor* m_classDescriptor = PClassDescriptorBase::getInstance();
};

static_assert(std::is_trivially_copyable_v<PTypedObject>);

// Clusters may not create a typed object on their own, yet construction in place gives the empty one. In
// scripts a typed object is the object it refers to, of the class it carries (nil without an object).
class PTypedObjectDescriptor : public PClassDescriptorWithoutDefaultConstructor<PTypedObject> {
public:
    using PClassDescriptorWithoutDefaultConstructor<PTypedObject>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override
    {
        ::new (memory) PTypedObject();
        return true;
    }
    void putValueToScriptContext(PScriptContext& context, const void* value) override;
    // Pops the top value: an engine object gives {object, its class (PBase when it names none)}, anything else
    // the empty typed object.
    void getValueFromScriptContext(PScriptContext& context, void* value) override;
};

} // namespace Quelm
