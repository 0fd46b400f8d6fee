/*
 * Keeps the installed fakes in a map by routine name and lets CallStub run the one that matches.
 */
#include "gml/runtime/objects/GMLStubRegistry.h"

#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

// Built on first use, so it is ready even for a caller that runs during static initialisation.
std::map<std::string, GMLStubFake>& GMLStubRegistry::Fakes()
{
    static std::map<std::string, GMLStubFake> s_fakes;
    return s_fakes;
}

void GMLStubRegistry::Install(const std::string& name, GMLStubFake fake)
{
    if (!fake) {
        Remove(name);
        return;
    }
    Fakes()[name] = std::move(fake);
    s_installed = &Fakes();
}

void GMLStubRegistry::Remove(const std::string& name)
{
    Fakes().erase(name);
    if (Fakes().empty())
        s_installed = nullptr;
}

void GMLStubRegistry::Clear() { Fakes().clear(); }

// The pointer leads into the map's node: installing other names leaves it valid, removing this one
// does not.
const GMLStubFake* GMLStubRegistry::Find(const std::string& name)
{
    auto found = Fakes().find(name);
    return found == Fakes().end() ? nullptr : &found->second;
}

size_t GMLStubRegistry::GetInstalledCount() { return Fakes().size(); }

GMLVarHandle CallStub(const char* name, GMLObjectInstance* self, GMLObjectInstance* other,
                      std::initializer_list<GMLVarHandle> arguments)
{
    const GMLStubFake* fake = GMLStubRegistry::Find(name);
    // NotBuiltYet aborts, so the null pointer is not dereferenced below.
    if (!fake)
        NotBuiltYet(name);
    return (*fake)(self, other, arguments);
}

} // namespace gml
