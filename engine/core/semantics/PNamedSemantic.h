#pragma once

#include <concepts>
#include <cstring>
#include <new>

#include "engine/core/base/PFreeList.h"
#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PNamedSemanticDescriptor.h"

namespace Quelm {

// Base of the values of a named semantic T (T derives from PNamedSemanticValue<T>). A semantic type names its
// descriptor template and its enumeration's name:
//   using PSemanticDescriptor = PNamedSemanticDescriptorForType<PFoo>;   // or ...ForDynamicType<PFoo>
//   static const char* getSemanticTypeName() { return "PFoo"; }
template <typename T>
class PNamedSemanticValue {
public:
    explicit PNamedSemanticValue(const char* name) : m_name(name) {}
    PNamedSemanticValue(const PNamedSemanticValue&) = delete;
    PNamedSemanticValue& operator=(const PNamedSemanticValue&) = delete;

    const char* getName() const { return m_name; }

    const char* m_name;
    T* m_nextValue = nullptr;
    bool m_linked = false;
    // Lives in the pools of PNamedSemanticDynamic<T>, which destroy it.
    bool m_createdByName = false;
};

// The values of one semantic type. A value is linked at the head, so the list runs from the newest value back
// to the oldest.
template <typename T>
class PNamedSemanticValues {
public:
    // Adds the value unless a value of its name exists already (then false).
    static bool add(T* value)
    {
        if (!value || value->m_linked || find(value->getName()))
            return false;
        value->m_nextValue = s_list.m_head;
        value->m_linked = true;
        s_list.m_head = value;
        ++s_list.m_count;
        return true;
    }
    // Walks from the head comparing names byte for byte.
    static T* find(const char* name)
    {
        if (!name)
            return nullptr;
        for (T* at = s_list.m_head; at; at = at->m_nextValue)
            if (at->getName() && std::strcmp(at->getName(), name) == 0)
                return at;
        return nullptr;
    }
    // The same, with ASCII letters compared without case.
    static T* findNoCase(const char* name)
    {
        if (!name)
            return nullptr;
        for (T* at = s_list.m_head; at; at = at->m_nextValue)
            if (at->getName() && equalsNoCase(at->getName(), name))
                return at;
        return nullptr;
    }
    // Nothing happens for a value that is not in the list.
    static void remove(T* value)
    {
        T* previous = nullptr;
        for (T* at = s_list.m_head; at; previous = at, at = at->m_nextValue) {
            if (at != value)
                continue;
            (previous ? previous->m_nextValue : s_list.m_head) = at->m_nextValue;
            at->m_nextValue = nullptr;
            at->m_linked = false;
            --s_list.m_count;
            return;
        }
    }
    static T* first() { return s_list.m_head; }
    static uint32_t count() { return s_list.m_count; }

private:
    static bool equalsNoCase(const char* a, const char* b)
    {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : char(c); };
        for (; *a && *b; ++a, ++b)
            if (lower(*a) != lower(*b))
                return false;
        return *a == *b;
    }

    struct List {
        T* m_head = nullptr;
        uint32_t m_count = 0;
    };
    // Constant-initialised and trivially destroyed: built-in values unlink themselves at exit, after it.
    inline static constinit List s_list{};
};

// Values of dynamic semantic types may be created by name at run time (reading a cluster never fails on an
// unknown name). T is constructed as T(name, 1): the name and the dynamic flag (a context switch's key word
// count), and may link itself; its destructor unlinks it.
template <typename T>
class PNamedSemanticDynamic {
public:
    // A created name and its terminator fill one slot of the name pool.
    static constexpr uint32_t kNameSlotSize = 64;
    static constexpr uint32_t kRecordsPerBlock = 256;

    // The value of that name, ASCII case ignored; else a new value from the type's pools, the first creation of
    // the run reporting it. Null for a null name, for a name too long for a slot (a cut name could alias
    // another), or when a pool cannot grow.
    static T* FindOrCreateDynamic(const char* name)
    {
        if (!name)
            return nullptr;
        if (T* value = PNamedSemanticValues<T>::findNoCase(name))
            return value;
        const size_t length = std::strlen(name) + 1;
        if (length > kNameSlotSize)
            return nullptr;
        if (!s_warned) {
            s_warned = true;
            ttyPrintf(PTTY_WARNING,
                      "PNamedSemanticDynamic::FindOrCreateDynamic : Performance warning - allocating freelist on demand "
                      "for '%s'.\n",
                      name);
        }
        Pools& pools = getPools();
        void* record = pools.m_records.take();
        if (!record)
            return nullptr;
        auto* slot = static_cast<char*>(pools.m_names.take());
        if (!slot) {
            pools.m_records.push(record);
            return nullptr;
        }
        std::memcpy(slot, name, length);
        T* value = ::new (record) T(slot, 1);
        value->m_createdByName = true;
        if (!value->m_linked)
            PNamedSemanticValues<T>::add(value);
        return value;
    }

    // Unlinks and destroys every value created by name, then frees the pools' blocks. The next creation
    // allocates the pools again, and so warns again.
    static void removeDynamicValues()
    {
        getPools().release();
        s_warned = false;
    }

private:
    struct Pools {
        PFreeList m_records{uint32_t(sizeof(T)), kRecordsPerBlock, uint32_t(alignof(T)), "PNamedSemanticDynamic"};
        PFreeList m_names{kNameSlotSize, kRecordsPerBlock, 1, "PNamedSemanticDynamicNames"};

        // Values go before their blocks, so that static values unlinking later never walk freed records.
        ~Pools() { release(); }
        void release()
        {
            for (T* value = firstCreated(); value; value = firstCreated()) {
                PNamedSemanticValues<T>::remove(value);
                value->~T();
            }
            m_names.freeBlocks();
            m_records.freeBlocks();
        }
        static T* firstCreated()
        {
            for (T* at = PNamedSemanticValues<T>::first(); at; at = at->m_nextValue)
                if (at->m_createdByName)
                    return at;
            return nullptr;
        }
    };
    // Built on first use, so a creation during static initialisation finds it ready.
    static Pools& getPools()
    {
        static Pools pools;
        return pools;
    }
    // Once per type and allocation of the pools; not synchronised, like the lists.
    inline static constinit bool s_warned = false;
};

// The descriptor of a semantic type whose values are all registered by code.
template <typename T>
class PNamedSemanticDescriptorForType : public PNamedSemanticDescriptor {
public:
    explicit PNamedSemanticDescriptorForType(const char* name)
        : PNamedSemanticDescriptor(name, sizeof(T), alignof(T), &writeName, &readName)
    {
    }

    const char* getValueName(const void* value) override
    {
        return value ? static_cast<const T*>(value)->getName() : nullptr;
    }
    void* findValue(const char* name) override { return PNamedSemanticValues<T>::find(name); }
    PResult getAllValues(PArray<void*>& values) override
    {
        uint32_t n = PNamedSemanticValues<T>::count();
        void** block = nullptr;
        if (n) {
            block = PArray<void*>::allocateBlock(n);
            if (!block)
                return PRESULT_OUT_OF_MEMORY;
            uint32_t i = 0;
            for (T* at = PNamedSemanticValues<T>::first(); at && i < n; at = at->m_nextValue)
                block[i++] = at;
        }
        values.adoptOwned(block, n);
        return PRESULT_OK;
    }

protected:
    // A value is written as its name and its length with the terminator.
    static PResult writeName(const void* object, const uint8_t** bytes, uint32_t* byteCount, PInstanceListTable*)
    {
        const char* name = object ? static_cast<const T*>(object)->getName() : nullptr;
        *bytes = reinterpret_cast<const uint8_t*>(name);
        *byteCount = name ? uint32_t(std::strlen(name) + 1) : 0;
        return PRESULT_OK;
    }
    // The name must end inside the bytes given; an unterminated name finds nothing.
    static PResult readName(void** slot, const uint8_t* bytes, uint32_t byteCount, PInstanceListTable*)
    {
        const char* name = reinterpret_cast<const char*>(bytes);
        void* value = nullptr;
        if (name && byteCount && std::memchr(name, 0, byteCount))
            value = getTypeDescriptor<T>()->findValue(name);
        *slot = value;
        return value ? PRESULT_OK : PRESULT_NOT_FOUND;
    }
};

// The descriptor of a semantic type whose unknown names become new values.
template <typename T>
class PNamedSemanticDescriptorForDynamicType : public PNamedSemanticDescriptorForType<T> {
public:
    using PNamedSemanticDescriptorForType<T>::PNamedSemanticDescriptorForType;
    void* findValue(const char* name) override { return PNamedSemanticDynamic<T>::FindOrCreateDynamic(name); }
};

template <typename T>
concept PNamedSemanticType = requires {
    typename T::PSemanticDescriptor;
    { T::getSemanticTypeName() } -> std::convertible_to<const char*>;
};

// Built on first use; the module that owns the type registers it with PType::registerType. The descriptor lives
// in an unconstrained template: the compiler gives a static local of a concept-constrained specialization
// internal linkage, which would make one descriptor per translation unit.
template <typename T>
struct PNamedSemanticDescriptorStorage {
    static typename T::PSemanticDescriptor* get()
    {
        static typename T::PSemanticDescriptor descriptor(T::getSemanticTypeName());
        return &descriptor;
    }
};

template <PNamedSemanticType T>
struct PTypeDescriptorOf<T> {
    static typename T::PSemanticDescriptor* get() { return PNamedSemanticDescriptorStorage<T>::get(); }
};

} // namespace Quelm
