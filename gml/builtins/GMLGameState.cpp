/*
 * Passes the pending game load on to NotBuiltYet, under its qualified name.
 */
#include "gml/builtins/GMLGameState.h"

#include "gml/runtime/GMLRuntimeLinks.h"

namespace gml {

void PerformPendingGameLoad() { NotBuiltYet("gml::PerformPendingGameLoad"); }

} // namespace gml
