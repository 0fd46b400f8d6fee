/*
 * Reflects the reflection classes themselves: descriptors, member records and namespaces. A class
 * pointer travels as text: writeClassName yields the class name and readClassName looks it up
 * among the registered types, so the class must be registered under that name before it is read.
 * The descriptor of descriptors installs this pair when it registers its members.
 */
#include "engine/core/reflection/PClassDescriptorTemplates.h"

#include <cstring>

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

void failUnregisteredClass(const char* what)
{
    ttyPrintf(PTTY_FATAL, "Class descriptor of '%s' asked for before its registration ran\n", what);
    std::abort();
}

namespace {

// A class pointer is written as the class name with its terminator; dynamic classes have no such name.
PResult writeClassName(const void* object, const uint8_t** bytes, uint32_t* byteCount, PInstanceListTable*)
{
    const PClassDescriptor* descriptor = static_cast<const PClassDescriptor*>(object);
    if (descriptor && descriptor->isDynamic())
        return PRESULT_WRONG_TYPE;
    // The bytes point at the descriptor's own name, so they last no longer than it does. A null
    // pointer gives no bytes and still succeeds.
    const char* name = descriptor ? descriptor->m_name : nullptr;
    *bytes = reinterpret_cast<const uint8_t*>(name);
    *byteCount = name ? uint32_t(std::strlen(name) + 1) : 0;
    return PRESULT_OK;
}

PResult readClassName(void** slot, const uint8_t* bytes, uint32_t byteCount, PInstanceListTable*)
{
    const char* name = reinterpret_cast<const char*>(bytes);
    // The terminator must lie within the given bytes before the name is used as a string: "Vec3"
    // needs a count of 5, and with 4 it is not looked up.
    PType* type = (name && byteCount && std::memchr(name, 0, byteCount)) ? PType::findType(name) : nullptr;
    PClassDescriptor* descriptor = type ? type->asClassDescriptor() : nullptr;
    *slot = descriptor;
    return descriptor ? PRESULT_OK : PRESULT_NOT_FOUND;
}

} // namespace

PClassDescriptorForClassDescriptor::PClassDescriptorForClassDescriptor(const char* name, uint32_t size,
                                                                       uint32_t alignment, PClassDescriptor* parent,
                                                                       int32_t offsetFromParent)
    : PClassDescriptorForType<PClassDescriptor>(name, size, alignment, parent, offsetFromParent, PCLASS_ABSTRACT)
{
}

bool PClassDescriptorForClassDescriptor::destructInPlace(PBase* object)
{
    // The destructor is virtual, so the actual kind of descriptor is torn down; its memory is not
    // freed here.
    static_cast<PClassDescriptor*>(object)->~PClassDescriptor();
    return true;
}

void PClassDescriptorForClassDescriptor::registerMembers()
{
    PType::registerType(this);
    m_referenceToBytes = writeClassName;
    m_referenceFromBytes = readClassName;
    addMethod<&PClassDescriptor::isTypeOf>(*this, "isTypeOf");
    completeRegistration();
}

void PClassTraits<PClassMember>::registerMembers(PClassDescriptor& d)
{
    addMember<&PClassMember::m_classDescriptor>(d, "m_classDescriptor");
    addMember<&PClassMember::m_flags>(d, "m_flags");
}

void PClassTraits<PNamespace>::registerMembers(PClassDescriptor& d)
{
    addMethod<&PNamespace::getClassDescriptor>(d, "getClassDescriptor");
    addFunction<&PNamespace::GetGlobalNamespace>(d, "GetGlobalNamespace");
}

} // namespace Quelm
