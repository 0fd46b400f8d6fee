#pragma once

#include "engine/core/base/PArray.h"
#include "engine/core/semantics/PNamedSemanticDescriptor.h"

namespace Quelm::PDynamicGeometry {

// The type descriptor of "PModifier": values are records of the registry, stored in clusters by name.
class PModifierDescriptor : public PNamedSemanticDescriptor {
public:
    explicit PModifierDescriptor(const char* name);
    const char* getValueName(const void* value) override;
    void* findValue(const char* name) override;
    // Storage for exactly the listed records when the count word differs (the old storage released when owned);
    // an empty registry leaves count 0 and no storage. 13 without memory, the array unchanged.
    PResult getAllValues(PArray<void*>& values) override;
};

} // namespace Quelm::PDynamicGeometry
