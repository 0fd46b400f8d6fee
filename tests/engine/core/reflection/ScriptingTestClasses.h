/*
 * Provides small reflected classes, the helpers that register them, and a recorder for printed
 * messages. Each class names its members in a static registerMembers, and completed<T>() registers
 * the whole set, fetches the descriptor of T and fills in its members, so a test can start from
 * that one call.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/core/reflection/PRegistrationList.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/base/PTTYCallback.h"
#include "tests/engine/core/reflection/TestRegistrations.h"

// Small reflected classes shared by the binding, caller and container tests.
namespace scripting_test {

using namespace Quelm;

// Shaped like the engine's typed object: an object with the class it is known as.
struct PTestTypedObject {
    using PDescriptor = PClassDescriptorConcrete<PTestTypedObject>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestTypedObject::m_object>(d, "m_object");
        addMember<&PTestTypedObject::m_classDescriptor>(d, "m_classDescriptor");
    }
    PBase* m_object = nullptr;
    // Not null by default, so a default-built element names a class even while m_object is null.
    PClassDescriptor* m_classDescriptor = PClassDescriptorBase::getInstance();
};

// Holds both array forms side by side: m_instances is reported as PARRAY_QUELM_ARRAY and m_names
// as PARRAY_QUELM_SHARRAY.
struct PTestHolder : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestHolder>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestHolder::m_instances>(d, "m_instances");
        addMember<&PTestHolder::m_names>(d, "m_names");
        addMember<&PTestHolder::m_strings>(d, "m_strings");
        addMember<&PTestHolder::m_bytes>(d, "m_bytes");
    }
    PArray<PTestTypedObject> m_instances;
    PSharray<PString> m_names;
    PArray<PString> m_strings;
    PArray<uint8_t> m_bytes;
};

struct PTestAnimal : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestAnimal>;
    static void registerMembers(PClassDescriptor& d)
    {
        addMember<&PTestAnimal::m_legs>(d, "m_legs");
        addMethod<&PTestAnimal::getLegs>(d, "getLegs");
        addMethod<&PTestAnimal::addLegs>(d, "addLegs");
        addMethod<&PTestAnimal::greet>(d, "greet");
        addMethod<&PTestAnimal::getSelf>(d, "getSelf");
        addMethod<&PTestAnimal::getTyped>(d, "getTyped");
        addMethod<&PTestAnimal::scale>(d, "scale");
        addMethod<&PTestAnimal::addLegs>(d, "getLegs"); // a second record of a listed name stays out
        addFunction<&PTestAnimal::Count>(d, "Count");
    }
    int32_t getLegs() const { return m_legs; }
    // Returns the new total: on a fresh animal, addLegs(2) gives 6.
    int32_t addLegs(int32_t n) { return m_legs += n; }
    // The text lives in the animal, so the pointer is good only while the animal exists, and the
    // next call overwrites it. The buffer has 32 bytes, of which "hello " takes 6 and the
    // terminator 1, so a name is cut after 25 characters.
    const char* greet(const char* who)
    {
        std::snprintf(m_greeting, sizeof m_greeting, "hello %s", who ? who : "(null)");
        return m_greeting;
    }
    PTestAnimal& getSelf() { return *this; }
    // Returned by value, unlike getSelf, so the caller receives a copy and changes to it do not
    // reach m_typed.
    PTestTypedObject getTyped() { return m_typed; }
    // Mixes floating-point and integer arguments: with 4 legs, scale(2.5, 3) gives 13.0.
    double scale(double factor, int64_t offset) { return m_legs * factor + double(offset); }
    // Static, hence registered with addFunction. Null gives 99, which a default animal's 4 cannot
    // be mistaken for.
    static uint32_t Count(const PTestAnimal* other) { return other ? uint32_t(other->m_legs) : 99u; }

    int32_t m_legs = 4;
    char m_greeting[32] = {};
    PTestTypedObject m_typed;
};

// Adds no members of its own; PReflectedParent names the parent class, an alias the classes
// directly under PBase do without.
struct PTestDog : PTestAnimal {
    using PDescriptor = PClassDescriptorConcrete<PTestDog>;
    using PReflectedParent = PTestAnimal;
    static void registerMembers(PClassDescriptor&) {}
};

// m_weight is not registered, so the descriptor does not list it.
struct PTestRock : PBase {
    using PDescriptor = PClassDescriptorConcrete<PTestRock>;
    static void registerMembers(PClassDescriptor&) {}
    int32_t m_weight = 1;
};

// This function hides the global one of the same name, so the call at the end needs its leading ::
// to reach the version that takes the steps.
inline void registerTestClasses()
{
    static const PRegistrationStep steps[] = {
        [] { registerClass<PTestTypedObject>("PTestTypedObject"); },
        [] { registerClass<PArray<PTestTypedObject>>("PArray<PTestTypedObject>"); },
        [] { registerClass<PTestHolder>("PTestHolder"); },
        [] { registerClass<PTestAnimal>("PTestAnimal"); },
        [] { registerClass<PTestDog>("PTestDog"); },
        [] { registerClass<PTestRock>("PTestRock"); },
    };
    ::registerTestClasses(steps);
}

// The classes are registered before the descriptor is fetched, and its members come last. Every
// call runs the steps again, so they must be repeatable.
template <typename T>
PClassDescriptor* completed()
{
    registerTestClasses();
    PClassDescriptor* d = getTypeDescriptor<T>();
    d->ensureMembersRegistered();
    return d;
}

// Receives printed messages for as long as it lives. Each recorder puts back the callback it
// replaced, so nested ones must be destroyed in reverse order of creation.
struct MessageRecorder : PTTYCallback {
    std::vector<std::pair<int32_t, std::string>> m_messages;
    PTTYCallback* m_previous;
    MessageRecorder() { m_previous = setTTYCallback(this); }
    ~MessageRecorder() { setTTYCallback(m_previous); }
    void print(int32_t level, const char* text) override { m_messages.emplace_back(level, text); }
    // Both the level and the whole text must match; part of a message is not enough.
    bool saw(int32_t level, const std::string& text) const
    {
        for (const auto& [l, t] : m_messages)
            if (l == level && t == text)
                return true;
        return false;
    }
};

} // namespace scripting_test
