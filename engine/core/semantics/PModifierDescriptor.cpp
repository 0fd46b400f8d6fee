/*
 * Connects the modifier registry to the named-semantic system: a modifier is written as its name
 * and found again by that name. The constructor hands writeName and readName to the base
 * descriptor, and the overrides answer queries from PModifier's list. A modifier must therefore be
 * registered before its name is read back.
 */
#include "engine/core/semantics/PModifierDescriptor.h"

#include <cstring>

#include "engine/core/semantics/PModifier.h"

namespace Quelm::PDynamicGeometry {

namespace {

// The bytes are the modifier's own name, not a copy, and the count includes the terminator: Skin
// gives 5, a null object 0.
PResult writeName(const void* object, const uint8_t** bytes, uint32_t* byteCount, PInstanceListTable*)
{
    const char* name = object ? static_cast<const PModifier*>(object)->m_name : nullptr;
    *bytes = reinterpret_cast<const uint8_t*>(name);
    *byteCount = name ? uint32_t(std::strlen(name) + 1) : 0;
    return PRESULT_OK;
}

// The name must end inside the bytes given; an unterminated name finds nothing.
PResult readName(void** slot, const uint8_t* bytes, uint32_t byteCount, PInstanceListTable*)
{
    const char* name = reinterpret_cast<const char*>(bytes);
    // The terminator is looked for first because find compares up to it and knows nothing of
    // byteCount.
    PModifier* value = name && byteCount && std::memchr(name, 0, byteCount) ? PModifier::find(name) : nullptr;
    *slot = value;
    return value ? PRESULT_OK : PRESULT_NOT_FOUND;
}

} // namespace

PModifierDescriptor::PModifierDescriptor(const char* name)
    : PNamedSemanticDescriptor(name, sizeof(PModifier), alignof(PModifier), &writeName, &readName)
{
}

const char* PModifierDescriptor::getValueName(const void* value)
{
    return value ? static_cast<const PModifier*>(value)->m_name : nullptr;
}

void* PModifierDescriptor::findValue(const char* name) { return PModifier::find(name); }

PResult PModifierDescriptor::getAllValues(PArray<void*>& values)
{
    const uint32_t n = PModifier::count();
    // An array that already has n entries is refilled in place, so repeated queries allocate
    // nothing while the count stays the same.
    if (values.m_count != n) {
        void** block = nullptr;
        if (n) {
            block = PArray<void*>::allocateBlock(n);
            if (!block)
                return PRESULT_OUT_OF_MEMORY;
            std::memset(static_cast<void*>(block), 0, sizeof(void*) * n);
        }
        values.adoptOwned(block, n);
    }
    uint32_t i = 0;
    for (PModifier* at = PModifier::first(); at && i < n; at = at->m_next)
        values.m_els[i++] = at;
    return PRESULT_OK;
}

} // namespace Quelm::PDynamicGeometry
