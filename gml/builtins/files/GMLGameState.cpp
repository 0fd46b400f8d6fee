#include "gml/builtins/files/GMLGameState.h"

#include "gml/runtime/GMLStubRegistry.h"

namespace gml {

// A stub: a test may stand a fake in for it.
void PerformPendingGameLoad() { CallStub("gml::PerformPendingGameLoad", nullptr, nullptr); }

} // namespace gml
