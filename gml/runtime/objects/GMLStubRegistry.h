#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// What stands in for a stubbed script or built-in: self, other and the GML arguments; gives the result (an
// undefined handle for a routine without one).
using GMLStubFake = std::function<GMLVarHandle(GMLObjectInstance* self, GMLObjectInstance* other,
                                               std::initializer_list<GMLVarHandle> arguments)>;

// A routine that generated code calls before it is built is a stub: it calls CallStub with its own name. Without
// a fake installed under that name the call aborts naming the routine (never a silent default); a test installs
// a fake for the names it needs, so the calling code stays as it is. Main thread only.
class GMLStubRegistry {
public:
    // Replaces any fake of the name; an empty function removes it.
    static void Install(const std::string& name, GMLStubFake fake);
    static void Remove(const std::string& name);
    // Removes every fake.
    static void Clear();
    // Null when no fake is installed under the name.
    static const GMLStubFake* Find(const std::string& name);
    static size_t GetInstalledCount();
    // The seam a built script begins with, so that a handler's tests can keep a fake of it: the fake installed
    // under the name, else null. While no fake is installed at all (the game), one test of a pointer.
    static const GMLStubFake* FakeFor(const char* name) { return s_installed ? Find(name) : nullptr; }
    // The same seam for a script without arguments whose result is not used: runs the fake if there is one;
    // true when it ran, and the script's own body is then skipped.
    static bool RunFake(const char* name, GMLObjectInstance* self, GMLObjectInstance* other)
    {
        const GMLStubFake* fake = FakeFor(name);
        if (fake)
            (*fake)(self, other, {});
        return fake != nullptr;
    }

private:
    static std::map<std::string, GMLStubFake>& Fakes();
    // The fakes while there is one, else null.
    static inline const std::map<std::string, GMLStubFake>* s_installed = nullptr;
};

// The body of every stub: the installed fake's result, else "<name>: not built yet" and abort.
GMLVarHandle CallStub(const char* name, GMLObjectInstance* self, GMLObjectInstance* other,
                      std::initializer_list<GMLVarHandle> arguments = {});

} // namespace gml
