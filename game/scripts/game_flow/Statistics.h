#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The platform statistics. Not built yet: calls its stub.
// Adds the amount to the named statistic while the platform services are on, then saves the progress.
void scr_add_stat(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name,
                  const GMLVarHandle& amount);
// Hands the achievement's identifier to the achievement service while the platform services are on.
void scr_unlock_achievement(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& name);

} // namespace gml
