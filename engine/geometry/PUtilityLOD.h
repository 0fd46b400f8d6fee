#pragma once

#include "engine/core/base/PUtility.h"

namespace Quelm::PLOD {

// Brings the level-of-detail types and classes into the type registry at engine start; undoes nothing.
class PUtilityLOD : public PUtility {
public:
    PUtilityLOD() : PUtility("LOD", kDefaultPriority) {}
    PResult initialize() override;
};

} // namespace Quelm::PLOD
