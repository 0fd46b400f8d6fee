/*
 * Replaces the shared random generator with a default-constructed one, dropping its current state.
 */
#include "game/objects/front_end/title/DemoLevelGate.h"

#include "gml/builtins/values/GMLRandom.h"

namespace gml {

void obj_demo_level_gate_create(GMLObjectInstance * /*self*/, GMLObjectInstance * /*other*/) {
  g_random = GMLRandom{};
}

} // namespace gml
