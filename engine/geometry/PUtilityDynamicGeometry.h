#pragma once

#include "engine/core/base/PUtility.h"

namespace Quelm::PDynamicGeometry {

// Brings the dynamic-geometry classes into the type registry and lists the fourteen built-in vertex modifiers
// at engine start; terminate takes the modifiers off the list again.
class PUtilityDynamicGeometry : public PUtility {
public:
    PUtilityDynamicGeometry() : PUtility("DynamicGeometry", kDefaultPriority) {}
    // 17 for a modifier without a name, 18 for a name listed already; a failed start lists none of the built-ins.
    PResult initialize() override;
    PResult terminate() override;
};

} // namespace Quelm::PDynamicGeometry
