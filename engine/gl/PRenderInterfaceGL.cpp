/*
 * Chains the fixed array of instanced-parameter nodes into the free list when the interface is
 * constructed.
 */
#include "engine/gl/PRenderInterfaceGL.h"

namespace Quelm::PRendering {

PRenderInterfaceGL::PRenderInterfaceGL()
{
    for (uint32_t i = 0; i + 1 < kInstancedNodeCount; ++i)
        m_instancedNodes[i].m_next = &m_instancedNodes[i + 1];
    m_freeNodes = &m_instancedNodes[0];
}

} // namespace Quelm::PRendering
