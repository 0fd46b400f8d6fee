/*
 * Keeps the global registry of vertex modifiers as a singly linked list threaded through the
 * records themselves, so registering allocates nothing. A record is constructed unlisted, joins
 * through registerModifier and leaves through unregisterModifier or its destructor. It must stay
 * at its address while listed.
 */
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
    // Comes first so that the list never leads to a record whose tables are gone; for an unlisted
    // record it does nothing.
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
    // The loop holds the address of the pointer that leads to the current record, so the head and
    // a middle record are unlinked by the same assignment. A null or unlisted modifier matches
    // nothing.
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

} // namespace Quelm::PDynamicGeometry
