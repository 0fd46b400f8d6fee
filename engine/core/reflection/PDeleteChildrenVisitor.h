#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptor.h"

namespace Quelm::PInternal {

// Destroys in place the children a header object reports, each element through its class; the object's own
// destruction runs it before the header goes.
class PDeleteChildrenVisitor : public PIChildClassVisitor {
public:
    using PIChildClassVisitor::visit;
    // Headers whose children own nothing may skip them.
    bool isDeleting() const override { return true; }
    void visit(PBase* child, PClassDescriptor* childClass, uint32_t count, uint32_t /*flags*/) override
    {
        if (!child || !childClass)
            return;
        uint8_t* start = childClass->startFromReflected(child);
        for (uint32_t e = 0; e < count; ++e)
            childClass->destructInPlace(childClass->reflectedFromStart(start + size_t(e) * childClass->getSize()));
    }
};

} // namespace Quelm::PInternal
