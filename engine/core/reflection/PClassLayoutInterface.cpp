/*
 * Answers layout queries from each type's own size and alignment, with one shared instance handed
 * to callers.
 */
#include "engine/core/reflection/PClassLayoutInterface.h"

#include "engine/core/reflection/PClassDataMember.h"
#include "engine/core/reflection/PType.h"

namespace Quelm {

uint32_t PClassLayoutInterface::getPointerSize() const { return kReflectedPointerSize; }
uint32_t PClassLayoutInterface::getSize(const PType& type) const { return type.getSize(); }
uint32_t PClassLayoutInterface::getAlignment(const PType& type) const { return type.getAlignment(); }

// Both outputs are written on each call, so callers need not initialize them, but neither pointer
// may be null.
void PClassLayoutInterface::getFirstExtra(const PType&, uint32_t* first, uint32_t* second) const
{
    *first = 0;
    *second = 0;
}

void PClassLayoutInterface::getSecondExtra(const PType&, uint32_t* first, uint32_t* second) const
{
    *first = 0;
    *second = 0;
}

PClassLayoutInterface* PClassLayoutInterface::getInstance()
{
    // Built on the first call; it holds no data members, so callers share no mutable state through
    // it.
    static PClassLayoutInterface instance;
    return &instance;
}

} // namespace Quelm
