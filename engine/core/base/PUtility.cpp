/*
 * Keeps modules in one linked list sorted by rising priority, edited through a pointer to the link
 * so that the head needs no special case.
 */
#include "engine/core/base/PUtility.h"

namespace Quelm {

namespace {

// Constant-initialized, so it is null before the constructor of any static module runs.
PUtility* g_first = nullptr;

} // namespace

PUtility::PUtility(const char* name, uint32_t priority) : m_name(name), m_priority(priority)
{
    PUtility** link = &g_first;
    while (*link && (*link)->m_priority < priority)
        link = &(*link)->m_next;
    m_next = *link;
    *link = this;
}

PUtility::~PUtility()
{
    for (PUtility** link = &g_first; *link; link = &(*link)->m_next) {
        if (*link == this) {
            *link = m_next;
            break;
        }
    }
    m_next = nullptr;
}

PUtility* PUtility::getFirst() { return g_first; }

} // namespace Quelm
