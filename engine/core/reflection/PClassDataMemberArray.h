#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/base/PSharray.h"

namespace Quelm {

// A data member holding several elements; the kind says how they are stored.
class PClassDataMemberArray : public PClassDataMember {
public:
    PClassDataMemberArray(PClassDescriptor* owner, PType* type, const char* name, uint32_t offset, uint32_t flags,
                          uint32_t arrayKind, uint32_t storageAlignment)
        : PClassDataMember(owner, type, name, offset, flags, arrayKind), m_storageAlignment(storageAlignment),
          m_arrayKind(arrayKind)
    {
    }
    PClassDataMemberArray* asArrayMember() override { return this; }
    // A table of the current elements (1-based), built in one go.
    void putValueToScriptContext(PScriptContext& context, PBase* object) override;
    // Reads entries 1..count of a table on top into the elements (the array keeps its size and the table stays
    // on the stack); returns the count, or the top value's type code when it is not a table.
    int32_t readTable(PScriptContext& context, PBase* object);
    void getValueFromScriptContext(PScriptContext& context, PBase* object) override { readTable(context, object); }

    virtual uint32_t getCount(PBase* object) = 0;
    virtual PResult resize(PBase* object, uint32_t count) = 0;
    virtual void* getElements(PBase* object) = 0;
    virtual const void* getElements(const PBase* object) { return getElements(const_cast<PBase*>(object)); }
    // Makes the array refer to memory it does not own (cluster pointer-array fix-ups).
    virtual PResult setExternalBuffer(PBase* object, void* buffer, int32_t count) = 0;
    virtual PType* getElementType() { return m_type; }
    virtual bool hasPointerElements() { return isPointer(); }

    uint32_t m_storageAlignment;
    uint32_t m_arrayKind;
};

// Kind 1: a fixed count of elements in place. Only one element's size is checked against the class.
class PClassDataMemberArrayFixedSize : public PClassDataMemberArray {
public:
    PClassDataMemberArrayFixedSize(PClassDescriptor* owner, PType* elementType, const char* name, uint32_t offset,
                                   uint32_t flags, uint32_t count)
        : PClassDataMemberArray(owner, elementType, name, offset, flags, PARRAY_FIXED, elementType->getAlignment()),
          m_elementCount(count)
    {
    }
    uint32_t getCount(PBase*) override { return m_elementCount; }
    PResult resize(PBase*, uint32_t) override { return PRESULT_UNSUPPORTED; }
    void* getElements(PBase* object) override { return getAddress(object); }
    PResult setExternalBuffer(PBase*, void*, int32_t) override { return PRESULT_UNSUPPORTED; }

    uint32_t m_elementCount;
};

// Kind 2: the member holds a pointer to a buffer; its owner class T gives the count, the elements and the way to
// point it at external memory through callbacks (any of them may be null).
template <typename T>
class PClassDataMemberArrayDynamic : public PClassDataMemberArray {
public:
    struct Callbacks {
        uint32_t (*m_count)(const T& object);
        void* (*m_elements)(T& object);
        PResult (*m_externalBuffer)(T& object, void* buffer, int32_t count);
    };

    PClassDataMemberArrayDynamic(PClassDescriptor* owner, PType* elementType, const char* name, uint32_t offset,
                                 uint32_t flags, uint32_t storageAlignment, Callbacks callbacks)
        : PClassDataMemberArray(owner, elementType, name, offset, flags, PARRAY_POINTER_BUFFER, storageAlignment),
          m_callbacks(callbacks)
    {
    }
    uint32_t getCount(PBase* object) override { return m_callbacks.m_count ? m_callbacks.m_count(owner(object)) : 0; }
    PResult resize(PBase*, uint32_t) override { return PRESULT_UNSUPPORTED; }
    void* getElements(PBase* object) override
    {
        if (m_callbacks.m_elements)
            return m_callbacks.m_elements(owner(object));
        return *static_cast<void**>(getAddress(object));
    }
    PResult setExternalBuffer(PBase* object, void* buffer, int32_t count) override
    {
        if (!m_callbacks.m_externalBuffer)
            return PRESULT_NOT_INITIALIZED;
        return m_callbacks.m_externalBuffer(owner(object), buffer, count);
    }

    Callbacks m_callbacks;

private:
    T& owner(PBase* object) { return *static_cast<T*>(ownerStart(object)); }
    void* ownerStart(PBase* object);
};

// Kind 3: an engine PArray member (A is the PArray instantiation); its type is the array class's descriptor.
template <typename A>
class PClassDataMemberQuelmArray : public PClassDataMemberArray {
public:
    using Element = std::remove_pointer_t<decltype(A::m_els)>;

    PClassDataMemberQuelmArray(PClassDescriptor* owner, PType* arrayType, const char* name, uint32_t offset,
                               uint32_t flags)
        : PClassDataMemberArray(owner, arrayType, name, offset, flags, PARRAY_QUELM_ARRAY, alignof(Element))
    {
    }
    uint32_t getCount(PBase* object) override { return array(object).getCount(); }
    PResult resize(PBase* object, uint32_t count) override
    {
        if constexpr (!std::is_trivially_copyable_v<Element> && !std::is_same_v<Element, PString>)
            return array(object).resize(count); // elements with constructors of their own (segments, data blocks)
        else
            return resizePlain(array(object), count);
    }
    PResult resizePlain(A& a, uint32_t count)
    {
        if (count == a.m_count)
            return PRESULT_OK;
        Element* block = nullptr;
        if (count) {
            block = A::allocateBlock(count);
            if (!block)
                return PRESULT_OUT_OF_MEMORY;
            uint32_t kept = std::min(count, a.getCount());
            if constexpr (std::is_same_v<Element, PString>) {
                // Strings keep owned copies of their texts; the old ones go with the old block.
                for (uint32_t i = 0; i < count; ++i)
                    ::new (&block[i]) PString();
                for (uint32_t i = 0; i < kept; ++i) {
                    if (block[i].set(a.m_els[i].c_str()) != PRESULT_OK) {
                        for (uint32_t j = 0; j < count; ++j)
                            block[j].~PString();
                        PMemoryBase::free(block);
                        return PRESULT_OUT_OF_MEMORY;
                    }
                }
            } else {
                copyConstructElements(block, a.m_els, kept);
                // New elements take the element type's default value ({null, PBase} for a typed object).
                for (uint32_t i = kept; i < count; ++i)
                    ::new (static_cast<void*>(&block[i])) Element();
            }
        }
        a.adoptOwned(block, count);
        return PRESULT_OK;
    }
    void* getElements(PBase* object) override { return array(object).m_els; }
    PResult setExternalBuffer(PBase* object, void* buffer, int32_t count) override
    {
        if (count < 0)
            return PRESULT_INVALID_ARGUMENT;
        array(object).setExternal(static_cast<Element*>(buffer), uint32_t(count));
        return PRESULT_OK;
    }
    // An array of pointers lists the class its elements point at.
    PType* getElementType() override { return getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<Element>>>(); }
    bool hasPointerElements() override { return std::is_pointer_v<Element>; }

private:
    A& array(PBase* object) { return *static_cast<A*>(getAddress(object)); }
};

// Kind 4: an engine PSharray member (S is the PSharray instantiation).
template <typename S>
class PClassDataMemberQuelmSharray : public PClassDataMemberArray {
public:
    using Element = std::remove_reference_t<decltype(std::declval<S&>()[0])>;

    PClassDataMemberQuelmSharray(PClassDescriptor* owner, PType* arrayType, const char* name, uint32_t offset,
                                 uint32_t flags)
        : PClassDataMemberArray(owner, arrayType, name, offset, flags, PARRAY_QUELM_SHARRAY, alignof(Element))
    {
    }
    uint32_t getCount(PBase* object) override { return array(object).getCount(); }
    PResult resize(PBase* object, uint32_t count) override
    {
        if constexpr (requires(S& s) { s.resize(count); })
            return array(object).resize(count); // element types with rules of their own
        else
            return resizePlain(array(object), count);
    }
    PResult resizePlain(S& s, uint32_t count)
    {
        if (count == s.m_count)
            return PRESULT_OK;
        uint32_t kept = std::min(count, s.getCount());
        Element* storage = nullptr;
        if (count >= 2) {
            storage = static_cast<Element*>(PMemoryBase::allocate(size_t(count) * sizeof(Element), alignof(Element)));
            if (!storage)
                return PRESULT_OUT_OF_MEMORY;
            if (kept)
                std::memcpy(static_cast<void*>(storage), s.storage(), size_t(kept) * sizeof(Element));
            std::memset(static_cast<void*>(storage + kept), 0, size_t(count - kept) * sizeof(Element));
        } else if (count == 1) {
            Element first{};
            if (kept)
                std::memcpy(static_cast<void*>(&first), s.storage(), sizeof(Element));
            storage = s.allocateCopy(1, &first);
        }
        s.setStorage(storage, count);
        return PRESULT_OK;
    }
    void* getElements(PBase* object) override { return array(object).storage(); }
    PResult setExternalBuffer(PBase* object, void* buffer, int32_t count) override
    {
        return array(object).setExternal(static_cast<const Element*>(buffer), count);
    }
    // An array of pointers lists the class its elements point at.
    PType* getElementType() override { return getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<Element>>>(); }
    bool hasPointerElements() override { return std::is_pointer_v<Element>; }

private:
    S& array(PBase* object) { return *static_cast<S*>(getAddress(object)); }
};

} // namespace Quelm
