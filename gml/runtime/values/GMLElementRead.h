#pragma once

#include <cstdint>
#include <utility>

#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// An array element being read (GMLVarHandle::ReadIndex): the element's own handle while the array holds it, with
// no count taken or given back, or, for a value that Index answers with a handle of its own (a value that is no
// array, an index below 0), that handle, held until the read ends. It stands for a handle within the
// expression that read it and must not outlive it: a change to the array may end the element.
class GMLElementRead {
public:
    GMLElementRead(const GMLElementRead&) = delete;
    GMLElementRead& operator=(const GMLElementRead&) = delete;
    ~GMLElementRead()
    {
        if (m_own) [[unlikely]]
            DropOwn(m_own);
    }

    operator const GMLVarHandle&() const { return *m_element; }
    const GMLVarHandle& operator*() const { return *m_element; }
    const GMLVarHandle* operator->() const { return m_element; }

    // Neither an element nor what Index answers is ever a carried result, so a number is read from the body
    // straight away.
    GMLVarType GetType() const { return Handle().GetType(); }
    int32_t ToInt() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) [[likely]]
            return GMLVar::NumberToInt(kind, Held().RawPayload());
        return Handle().ToInt();
    }
    double ToReal() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Real) [[likely]]
            return Held().RealPayload();
        if (kind == eGMLVarType_Int)
            return double(Held().IntPayload());
        return Handle().ToReal();
    }
    bool ToBool() const
    {
        GMLVarType kind = Kind();
        if (kind == eGMLVarType_Int || kind == eGMLVarType_Real) [[likely]]
            return GMLVar::NumberToBool(kind, Held().RawPayload());
        return Handle().ToBool();
    }

private:
    friend class GMLVarHandle;
    explicit GMLElementRead(const GMLVarHandle& element) : m_element(&element), m_own(nullptr) {}
    explicit GMLElementRead(GMLVarHandle&& own) : m_own(HoldOwn(std::move(own))) { m_element = m_own; }

    // A handle of its own is held apart from this object (a read of an element then keeps no pointer to itself,
    // and its two words stay in registers); the rare reads that need one pay for it.
    static GMLVarHandle* HoldOwn(GMLVarHandle&& own);
    static void DropOwn(GMLVarHandle* own);

    const GMLVarHandle& Handle() const { return *m_element; }
    GMLVarType Kind() const { return Handle().m_body->StoredKind(); }
    const GMLVar& Held() const { return *static_cast<const GMLVar*>(Handle().m_body); }

    const GMLVarHandle* m_element; // the element, or the handle of its own
    GMLVarHandle* m_own; // null while an element the array holds is read
};

[[gnu::always_inline]] inline GMLElementRead GMLVarHandle::ReadIndex(int32_t i) const
{
    // An array is never carried: a carried value (its stand-in is no array) goes the general way, which gives it
    // cells first.
    if (m_body->StoredKind() == eGMLVarType_Array) [[likely]] {
        const GMLArray& array = *static_cast<GMLVar*>(m_body)->ArrayPayload();
        // What Index gives for an element the array holds, shared without a count (a negative index is far past
        // the end as an unsigned one; the element's address is compared, so the size is never divided out).
        const GMLVarHandle* element = array.data() + uint32_t(i);
        if (element < array.data() + array.size()) [[likely]]
            return GMLElementRead(*element);
    }
    return GMLElementRead(Body()->Index(i));
}

} // namespace gml
