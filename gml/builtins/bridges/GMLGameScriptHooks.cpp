/*
 * Keeps one hook table for the process, empty until the game sets its members, and sends a script
 * without a hook to its stub.
 */
#include "gml/builtins/bridges/GMLGameScriptHooks.h"

#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

GMLGameScriptHooks& GameScriptHooks()
{
    static GMLGameScriptHooks s_hooks;
    return s_hooks;
}

void RunGameScript(const char* name, void (*hook)(GMLObjectInstance*, GMLObjectInstance*), GMLObjectInstance* self,
                   GMLObjectInstance* other)
{
    if (hook && !GMLStubRegistry::FakeFor(name))
        hook(self, other);
    else
        CallStub(name, self, other);
}

} // namespace gml
