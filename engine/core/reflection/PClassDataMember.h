#pragma once

#include <cstdint>

#include "engine/core/reflection/PAnnotation.h"
#include "engine/core/reflection/PClassMember.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

class PClassDataMemberArray;
class PIClassDataMemberDynamicType;

// Storage of an array member.
enum : uint32_t {
    PARRAY_NONE = 0,
    PARRAY_FIXED = 1,          // a fixed count of elements in place
    PARRAY_POINTER_BUFFER = 2, // a pointer to a buffer reached through callbacks
    PARRAY_QUELM_ARRAY = 3,    // an engine PArray
    PARRAY_QUELM_SHARRAY = 4,  // an engine PSharray
};

// Bytes a pointer occupies in a reflected object: this build's own pointer size.
constexpr uint32_t kReflectedPointerSize = sizeof(void*);

class PClassData : public PClassMember {
public:
    using PClassMember::PClassMember;
};

// One data member of a class: its type, its byte offset from the start of its owner class and its flags.
// Constructing the record registers it with its owner (a refused member stays out of the class).
class PClassDataMember : public PClassData, public PAnnotatable {
public:
    PClassDataMember(PClassDescriptor* owner, PType* type, const char* name, uint32_t offset, uint32_t flags,
                     uint32_t arrayKind = PARRAY_NONE);
    // Leaves its owner's list.
    virtual ~PClassDataMember();
    virtual PClassDataMemberArray* asArrayMember() { return nullptr; }
    virtual void getValueFromScriptContext(PScriptContext& context, PBase* object);
    virtual void putValueToScriptContext(PScriptContext& context, PBase* object);

    // The per-object type when the member has one (falling back to the declared type), else the declared type.
    PType* getType(PBase* object) const;
    // The member's address in the object given by its reflected pointer.
    void* getAddress(PBase* object) const;
    bool isPointer() const { return (m_flags & PMEMBER_POINTER) != 0; }
    // An array of pointers to a buffer whose element does not sit in place: the object holds only the pointer.
    bool isOutOfPlaceBuffer() const;
    // Kind of array, PARRAY_NONE for a plain member.
    uint32_t getArrayKind() const;
    // Elements the object holds in place: the fixed count for kind 1, else 1.
    uint32_t getInPlaceCount() const;

    PType* m_type;
    uint32_t m_offset;
    PIClassDataMemberDynamicType* m_dynamicType = nullptr;
};

class PNamedSemanticDescriptor;

// A member holding a named-semantic value.
class PClassDataMemberEnum : public PClassDataMember {
public:
    PClassDataMemberEnum(PClassDescriptor* owner, PType* type, const char* name, uint32_t offset, uint32_t flags,
                         PNamedSemanticDescriptor* enumeration)
        : PClassDataMember(owner, type, name, offset, flags | PMEMBER_ENUM), m_enumeration(enumeration)
    {
    }

    PNamedSemanticDescriptor* m_enumeration;
};

// Resolves a member's type per object. Binding to a member sets its flag 0x4 and its dynamic-type pointer.
class PIClassDataMemberDynamicType {
public:
    explicit PIClassDataMemberDynamicType(PClassDataMember* member);
    virtual ~PIClassDataMemberDynamicType();
    virtual PType* getType(PBase* object) = 0;

    PClassDataMember* m_member;
};

// The type is what T's getter returns for the object (the declared type when it returns null).
template <typename T, typename Getter = PClassDescriptor* (T::*)() const>
class PClassDataMemberDynamicType : public PIClassDataMemberDynamicType {
public:
    PClassDataMemberDynamicType(PClassDataMember* member, Getter getter) : PIClassDataMemberDynamicType(member), m_getter(getter) {}
    PType* getType(PBase* object) override;

    Getter m_getter;
};

} // namespace Quelm
