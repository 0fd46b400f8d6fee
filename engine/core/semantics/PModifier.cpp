#include "engine/core/semantics/PModifier.h"

#include <cstring>

#include "engine/core/semantics/PNamedSemantic.h"

namespace Quelm::PDynamicGeometry {

PModifier::PModifier(const char* name, StateFunction stateFunction, CodeFunction codeFunction,
                     std::span<PModifierStreamDesc> inputs, std::span<PModifierStreamDesc> outputs, uint32_t word0,
                     uint32_t word1)
    : m_name(name), m_stateFunction(stateFunction), m_codeFunction(codeFunction),
      m_words{word0, word1, 0, 0, 0, 0xFFFFFFFFu, 0, 6, 0, 0}
{
    m_inputDescs.setExternal(inputs.data(), uint32_t(inputs.size()));
    m_outputDescs.setExternal(outputs.data(), uint32_t(outputs.size()));
}

PModifier::~PModifier()
{
    unregisterModifier(this);
    m_outputDescs.freeStorage();
    m_inputDescs.freeStorage();
}

PModifier* PModifier::find(const char* name)
{
    if (!name)
        return nullptr;
    for (PModifier* at = s_head; at; at = at->m_next)
        if (at->m_name && std::strcmp(at->m_name, name) == 0)
            return at;
    return nullptr;
}

PResult PModifier::registerModifier(PModifier* modifier)
{
    if (!modifier || !modifier->m_name)
        return PRESULT_INSUFFICIENT_DATA;
    if (find(modifier->m_name))
        return PRESULT_ALREADY_EXISTS;
    // A record listed under its own name is found above, so it is never linked twice.
    modifier->m_next = s_head;
    s_head = modifier;
    return PRESULT_OK;
}

PResult PModifier::unregisterModifier(PModifier* modifier)
{
    for (PModifier** link = &s_head; *link; link = &(*link)->m_next)
        if (*link == modifier) {
            *link = modifier->m_next;
            modifier->m_next = nullptr;
            break;
        }
    return PRESULT_OK;
}

uint32_t PModifier::count()
{
    uint32_t n = 0;
    for (PModifier* at = s_head; at; at = at->m_next)
        ++n;
    return n;
}

namespace {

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
