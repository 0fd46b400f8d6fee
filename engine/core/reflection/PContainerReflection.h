#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/core/base/PSharray.h"
#include "engine/core/base/PString.h"

namespace Quelm {

// ---- PString: one word, the text pointer with bit 0 marking text it does not own.

// Takes a script's string as well as an engine string.
class PClassDescriptorString : public PClassDescriptorConcrete<PString> {
public:
    using PClassDescriptorConcrete<PString>::PClassDescriptorConcrete;
    void getValueFromScriptContext(PScriptContext& context, void* value) override;
};

template <>
struct PClassTraits<PString> {
    using Descriptor = PClassDescriptorString;
    // m_buffer (a buffer of "PChar", alignment 2) and the script method c_str.
    static void registerMembers(PClassDescriptor& d);
    static void assign(PString& target, const PString& source)
    {
        if (&target != &source)
            target.set(source.c_str());
    }
};

// ---- Engine arrays. One descriptor per instantiation; the name is the one its first registration gives
// ("PArray<PUInt8>", "PSharray<PString>", ...). Every m_count carries the write mask 0x7FFFFFFF, so the
// not-owned bit is never written through reflection.

// Elements of a PArray member: the count word without bit 31, the pointer held, and external storage taken for
// counts of 0 or more (a negative count changes nothing). An array of pointers describes its elements by the
// class they point at, with the pointer flag.
template <typename E, size_t Alignment>
struct PClassTraits<PArray<E, Alignment>> {
    using A = PArray<E, Alignment>;
    using Descriptor = PClassDescriptorConcrete<A>;

    static void registerMembers(PClassDescriptor& d)
    {
        addWriteMask<&A::m_count>(addMember<&A::m_count>(d, "m_count"), kArrayCountMask);
        addBufferMember<&A::m_els>(d, "m_els", getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<E>>>(),
                                   uint32_t(A::kBlockAlignment),
                                   {[](const A& a) { return a.getCount(); }, nullptr, &external},
                                   std::is_pointer_v<E> ? uint32_t(PMEMBER_POINTER) : 0u);
    }

    static PResult external(A& a, void* buffer, int32_t count)
    {
        if (count < 0)
            return PRESULT_OK;
        a.setExternal(static_cast<E*>(buffer), uint32_t(count));
        return PRESULT_OK;
    }

    // An owned copy of the other's elements (strings as owned copies of their texts).
    static void assign(A& target, const A& source)
    {
        if (&target == &source)
            return;
        if constexpr (!std::is_same_v<E, PString>) {
            target.assign(source);
        } else {
            uint32_t n = source.getCount();
            E* block = n ? A::allocateBlock(n) : nullptr;
            if (n && !block)
                return;
            for (uint32_t i = 0; i < n; ++i) {
                ::new (&block[i]) PString();
                block[i].set(source[i].c_str());
            }
            target.adoptOwned(block, n);
        }
    }
};

// Elements of a PSharray member: the element in place of the pointer for one, the block for two or more.
template <typename E>
struct PClassTraits<PSharray<E>> {
    using S = PSharray<E>;
    using Descriptor = PClassDescriptorConcrete<S>;

    static void registerMembers(PClassDescriptor& d)
    {
        // An array of pointers describes its elements by the class they point at, with the pointer flag.
        addBufferMember<&S::m_u>(d, "m_u", getTypeDescriptor<std::remove_cv_t<std::remove_pointer_t<E>>>(),
                                 uint32_t(alignof(E) > 4 ? alignof(E) : 4),
                                 {[](const S& s) { return s.getCount(); },
                                  [](S& s) { return static_cast<void*>(s.storage()); }, &external},
                                 PMEMBER_ELEMENT_IN_PLACE | (std::is_pointer_v<E> ? uint32_t(PMEMBER_POINTER) : 0u));
        addWriteMask<&S::m_count>(addMember<&S::m_count>(d, "m_count"), kArrayCountMask);
    }

    static PResult external(S& s, void* buffer, int32_t count)
    {
        if (count == 1 && buffer == static_cast<void*>(&s.m_u)) {
            // The loader points a single element at its own slot: only bytes no member describes are filled.
            if constexpr (PReflectedClass<E>) {
                PClassDescriptor* elementClass = getTypeDescriptor<E>();
                elementClass->fillUndescribedBytes(elementClass->reflectedFromStart(buffer), 1);
            }
            return PRESULT_OK;
        }
        s.setExternal(static_cast<const E*>(buffer), count); // its result is the member operation's to report
        return PRESULT_OK;
    }

    static void assign(S& target, const S& source)
    {
        if constexpr (requires { target.assign(source); }) {
            target.assign(source);
        } else if (&target != &source) {
            uint32_t n = source.getCount();
            E* storage = target.allocateCopy(n, source.storage());
            if (storage || n == 0)
                target.setStorage(storage, n);
        }
    }
};

} // namespace Quelm
