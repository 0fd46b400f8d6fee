#pragma once

#include <cstdint>
#include <utility>

#include "gml/runtime/GMLVar.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gml {

// An array element being read (GMLVarHandle::ReadIndex): the element's own handle while the array holds it, with
// no count taken or given back, or, for a value that Index answers with a handle of its own (a value that is no
// array, an index below 0), that handle, held here until the read ends. It stands for a handle within the
// expression that read it and must not outlive it: a change to the array may end the element.
class GMLElementRead {
public:
    GMLElementRead(const GMLElementRead&) = delete;
    GMLElementRead& operator=(const GMLElementRead&) = delete;
    ~GMLElementRead()
    {
        if (m_element == &m_own.handle)
            m_own.handle.~GMLVarHandle();
    }

    operator const GMLVarHandle&() const { return *m_element; }
    const GMLVarHandle& operator*() const { return *m_element; }
    const GMLVarHandle* operator->() const { return m_element; }

    // Neither an element nor what Index answers is ever a carried result, so a number is read from the body
    // straight away.
    GMLVarType GetType() const { return m_element->GetType(); }
    int32_t ToInt() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) [[likely]]
            return GMLVar::NumberToInt(kind, Held().RawPayload());
        return m_element->ToInt();
    }
    double ToReal() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Real) [[likely]]
            return Held().RealPayload();
        if (kind == eGMLVarType_Int)
            return double(Held().IntPayload());
        return m_element->ToReal();
    }
    bool ToBool() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) [[likely]]
            return GMLVar::NumberToBool(kind, Held().RawPayload());
        return m_element->ToBool();
    }

private:
    friend class GMLVarHandle;
    explicit GMLElementRead(const GMLVarHandle& element) : m_element(&element) {}
    explicit GMLElementRead(GMLVarHandle&& own)
    {
        if (own.IsCarried())
            own.GiveBody();
        new (&m_own.handle) GMLVarHandle(std::move(own));
        m_element = &m_own.handle;
    }

    GMLVarType Kind() const { return m_element->m_body->StoredKind(); }
    const GMLVar& Held() const { return *static_cast<const GMLVar*>(m_element->m_body); }

    const GMLVarHandle* m_element;
    // Constructed only for a handle of its own, so that reading an element the array holds touches nothing here.
    union Own {
        Own() {}
        ~Own() {}
        GMLVarHandle handle;
    } m_own;
};

inline GMLElementRead GMLVarHandle::ReadIndex(int32_t i) const
{
    // An array is never carried: a carried value goes the general way, which gives it cells first.
    if (!IsCarried() && m_body->StoredKind() == eGMLVarType_Array) [[likely]] {
        const GMLArray& array = *static_cast<GMLVar*>(m_body)->ArrayPayload();
        if (uint32_t(i) < array.size()) [[likely]] // what Index gives for an element the array holds, shared without a count
            return GMLElementRead(array[uint32_t(i)]);
    }
    return GMLElementRead(Body()->Index(i));
}

} // namespace gml
