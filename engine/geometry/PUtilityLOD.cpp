/*
 * Start-up step that puts two level-of-detail value types into the registry, then has the level
 * and group classes register their members; it reports success in every case.
 */
#include "engine/geometry/PUtilityLOD.h"

#include "engine/core/semantics/PEngineSemantics.h"
#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"

namespace Quelm::PLOD {

PResult PUtilityLOD::initialize()
{
    // A type registered already stays as it is.
    PType::registerType(getTypeDescriptor<PLODMetricType>());
    PType::registerType(getTypeDescriptor<PLODBlendType>());
    getTypeDescriptor<PLODLevel>()->ensureMembersRegistered();
    getTypeDescriptor<PLODGroup>()->ensureMembersRegistered();
    return PRESULT_OK;
}

} // namespace Quelm::PLOD
