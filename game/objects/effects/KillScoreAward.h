#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// A kill's score award at `at` (the victim, or the door that hit it): the popup "+<points><text 1474>" 12 px above
// it (held in its new_instance), the points added to global.score and global.kill_points, 100 steps more on the
// combo timer, and the kill's place recorded at global.kill_count, which counts on.
void AwardKillScore(GMLObjectInstance* at, const GMLVarHandle& points);

} // namespace gml
