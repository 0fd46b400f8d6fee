/*
 * Copies a switch-word key, the one compareKey sorts by, and registers it for reflection.
 */
#include "engine/rendering/PNodeContext.h"

#include "engine/core/reflection/PContainerReflection.h"

namespace Quelm::PRendering {

PNodeContext& PNodeContext::operator=(const PNodeContext& other)
{
    if (this == &other)
        return *this;
    m_unused = other.m_unused;
    const uint32_t n = other.m_packedSwitches.getCount();
    // Null storage for a nonzero n means the allocation failed; the count then becomes 0, so
    // compareKey never reads through null.
    uint32_t* storage = m_packedSwitches.allocateCopy(n, other.m_packedSwitches.storage());
    m_packedSwitches.setStorage(storage, storage || n == 0 ? n : 0);
    return *this;
}

void PNodeContext::registerMembers(PClassDescriptor& d)
{
    registerClass<PSharray<uint32_t>>("PSharray<PUInt32>");
    addMember<&PNodeContext::m_packedSwitches>(d, "m_packedSwitches");
}

} // namespace Quelm::PRendering
