/*
 * Keeps placeholder descriptors in a fixed static table, filled in registration order and searched
 * linearly by name. Registration looks the name up first and constructs a new entry only when none
 * matches. Entries are never removed, so returned pointers stay valid.
 */
#include "engine/core/reflection/PClassPlaceholder.h"

#include <cstring>
#include <new>

#include "engine/core/base/PTTYCallback.h"

namespace Quelm {

namespace {

// Static storage: registrations allocate nothing. Room for every class of the engine.
constexpr uint32_t kCapacity = 256;
// Raw bytes, so no descriptor is constructed until its name is registered.
alignas(PClassPlaceholder) unsigned char g_storage[kCapacity][sizeof(PClassPlaceholder)];
uint32_t g_count = 0;

PClassPlaceholder* at(uint32_t index)
{
    // Valid only for an index below g_count; later slots hold no object yet.
    return std::launder(reinterpret_cast<PClassPlaceholder*>(g_storage[index]));
}

} // namespace

PClassPlaceholder::PClassPlaceholder(const char* name)
    : PClassDescriptor(nullptr, name, 0, 1, nullptr, 0)
{
    m_flags = PCLASS_ABSTRACT;
}

PClassPlaceholder* registerPlaceholderClass(const char* name)
{
    if (PClassPlaceholder* existing = findPlaceholderClass(name))
        return existing;
    if (g_count == kCapacity) {
        ttyPrintf(PTTY_FATAL, "Too many placeholder classes (at \"%s\")\n", name);
        return nullptr;
    }
    // The count grows as the slot is taken, so the next registration gets the following one.
    return ::new (static_cast<void*>(g_storage[g_count++])) PClassPlaceholder(name);
}

PClassPlaceholder* findPlaceholderClass(const char* name)
{
    if (!name)
        return nullptr;
    for (uint32_t i = 0; i < g_count; ++i)
        if (std::strcmp(at(i)->m_name, name) == 0)
            return at(i);
    return nullptr;
}

} // namespace Quelm
