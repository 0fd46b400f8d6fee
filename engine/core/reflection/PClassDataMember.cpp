/*
 * Ties a member record to its owner class and moves the member's value between an object and the
 * script stack. Construction offers the record to the owner's list, and destruction takes it out
 * again. Script reads and writes first turn the object pointer into the member's address, then let
 * the declared type convert the value. A separate resolver object can attach itself to a member to
 * supply a type per object.
 */
#include "engine/core/reflection/PClassDataMember.h"

#include "engine/core/reflection/PClassDataMemberArray.h"
#include "engine/core/reflection/PClassDescriptor.h"

namespace Quelm {

PClassDataMember::PClassDataMember(PClassDescriptor* owner, PType* type, const char* name, uint32_t offset,
                                   uint32_t flags, uint32_t arrayKind)
    : PClassData(owner, name, flags), m_type(type), m_offset(offset)
{
    // This size is used only for the owner's bounds check. Pointer members count as one pointer,
    // whatever they point at, and a fixed array counts as a single element.
    uint32_t byteSize = (arrayKind == PARRAY_POINTER_BUFFER || (flags & PMEMBER_POINTER)) ? kReflectedPointerSize
                                                                                         : type->getSize();
    if (owner)
        owner->addDataMember(this, byteSize); // a refused member stays out of the class
}

PClassDataMember::~PClassDataMember()
{
    // A member the owner refused was never linked, and a destroyed owner has already unlinked its
    // members, so both cases skip the removal.
    if (PSimpleDoubleListElement<PClassMember>::isLinked()) {
        if (m_classDescriptor)
            m_classDescriptor->removeDataMember(this);
        else
            PSimpleDoubleListElement<PClassMember>::unlink();
    }
    unlinkAnnotations();
}

void* PClassDataMember::getAddress(PBase* object) const
{
    // The object pointer addresses the PBase part, so the owner's start comes first: with
    // m_offsetToBase 8 and m_offset 20, the member lies 12 bytes past the given pointer.
    return reinterpret_cast<uint8_t*>(object) - m_classDescriptor->m_offsetToBase + m_offset;
}

PType* PClassDataMember::getType(PBase* object) const
{
    if (m_dynamicType)
        if (PType* type = m_dynamicType->getType(object))
            return type;
    return m_type;
}

uint32_t PClassDataMember::getArrayKind() const
{
    PClassDataMemberArray* array = const_cast<PClassDataMember*>(this)->asArrayMember();
    return array ? array->m_arrayKind : PARRAY_NONE;
}

bool PClassDataMember::isOutOfPlaceBuffer() const
{
    return getArrayKind() == PARRAY_POINTER_BUFFER && !(m_flags & PMEMBER_ELEMENT_IN_PLACE);
}

uint32_t PClassDataMember::getInPlaceCount() const
{
    PClassDataMemberArray* array = const_cast<PClassDataMember*>(this)->asArrayMember();
    return array && array->m_arrayKind == PARRAY_FIXED ? static_cast<PClassDataMemberArrayFixedSize*>(array)->m_elementCount
                                                       : 1;
}

void PClassDataMember::getValueFromScriptContext(PScriptContext& context, PBase* object)
{
    void* address = getAddress(object);
    if (isPointer())
        m_type->getPointerFromScriptContext(context, static_cast<void**>(address));
    else
        m_type->getValueFromScriptContext(context, address);
}

void PClassDataMember::putValueToScriptContext(PScriptContext& context, PBase* object)
{
    void* address = getAddress(object);
    if (isPointer())
        m_type->putPointerToScriptContext(context, static_cast<void* const*>(address));
    else
        m_type->putValueToScriptContext(context, address);
}

PIClassDataMemberDynamicType::PIClassDataMemberDynamicType(PClassDataMember* member) : m_member(member)
{
    if (member) {
        member->m_flags |= PMEMBER_DYNAMIC_TYPE;
        member->m_dynamicType = this;
    }
}

PIClassDataMemberDynamicType::~PIClassDataMemberDynamicType()
{
    // Another resolver may have been bound to the member since, and its pointer must survive this
    // destructor.
    if (m_member && m_member->m_dynamicType == this)
        m_member->m_dynamicType = nullptr;
}

} // namespace Quelm
