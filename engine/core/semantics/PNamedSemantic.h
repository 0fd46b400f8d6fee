#pragma once

#include <concepts>
#include <cstring>
#include <new>

#include "engine/core/base/PMemoryBase.h"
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
    struct List {
        T* m_head = nullptr;
        uint32_t m_count = 0;
    };
    // Constant-initialised and trivially destroyed: built-in values unlink themselves at exit, after it.
    inline static constinit List s_list{};
};

// Values of dynamic semantic types may be created by name at run time (reading a cluster never fails on an
// unknown name); their owner removes them at shut-down.
template <typename T>
class PNamedSemanticDynamic {
public:
    // The value of that name, created (with its own copy of the name) when there is none; null when the
    // allocation fails.
    static T* FindOrCreateDynamic(const char* name)
    {
        if (!name)
            return nullptr;
        if (T* value = PNamedSemanticValues<T>::find(name))
            return value;
        size_t length = std::strlen(name) + 1;
        char* copy = static_cast<char*>(PMemoryBase::allocate(length, 1));
        if (!copy)
            return nullptr;
        std::memcpy(copy, name, length);
        T* value = new (std::nothrow) T(copy);
        if (!value) {
            PMemoryBase::free(copy);
            return nullptr;
        }
        created().push(value, copy);
        PNamedSemanticValues<T>::add(value);
        return value;
    }

    // Removes and frees every value created at run time.
    static void removeDynamicValues()
    {
        Created& list = created();
        for (uint32_t i = 0; i < list.m_count; ++i) {
            PNamedSemanticValues<T>::remove(list.m_entries[i].m_value);
            delete list.m_entries[i].m_value;
            PMemoryBase::free(list.m_entries[i].m_name);
        }
        PMemoryBase::free(list.m_entries);
        list = Created{};
    }

private:
    struct Entry {
        T* m_value;
        char* m_name;
    };
    struct Created {
        Entry* m_entries = nullptr;
        uint32_t m_count = 0;
        uint32_t m_capacity = 0;
        void push(T* value, char* name)
        {
            if (m_count == m_capacity) {
                uint32_t capacity = m_capacity ? m_capacity * 2 : 8;
                auto* grown = static_cast<Entry*>(PMemoryBase::allocate(capacity * sizeof(Entry), alignof(Entry)));
                if (!grown)
                    return; // kept in the value list; only its removal at shut-down is lost
                if (m_count)
                    std::memcpy(static_cast<void*>(grown), m_entries, m_count * sizeof(Entry));
                PMemoryBase::free(m_entries);
                m_entries = grown;
                m_capacity = capacity;
            }
            m_entries[m_count++] = Entry{value, name};
        }
    };
    static Created& created()
    {
        static Created list;
        return list;
    }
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
