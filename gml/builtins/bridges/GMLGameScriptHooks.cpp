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

GMLVarHandle RunGameScript(const char* name,
                           GMLVarHandle (*hook)(GMLObjectInstance*, GMLObjectInstance*, const GMLVarHandle&,
                                                const GMLVarHandle&),
                           GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& a,
                           const GMLVarHandle& b)
{
    if (hook && !GMLStubRegistry::FakeFor(name))
        return hook(self, other, a, b);
    return CallStub(name, self, other, {a, b});
}

} // namespace gml
