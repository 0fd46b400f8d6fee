#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// After a whole-game load: the reader gives every instance value a body of its own, outside the world. Those
// copies would count as live instances and hold pool cells for good, so each value that points at one is pointed
// at the restored live instance of the same id instead, or made undefined when none was restored, and the copies
// are freed. Roots: the globals, the built-in globals of the state file and the variables of every linked
// instance; arrays, lists and variable tables are walked, and so are the copies (a copy may hold the only path to
// another).
class GMLInstanceRelinker {
public:
    // Relinks every root; returns how many copies were freed.
    static int32_t RelinkAll();

private:
    void VisitRoot(GMLVarHandle& handle);
    // relink: point instance values at live instances (a value inside a copy that is freed needs nothing).
    void Visit(GMLVarHandle& handle, bool relink);
    void VisitInstanceVariables(GMLObjectInstance* instance, bool relink);
    void Free();

    std::unordered_set<const void*> m_seen;
    std::unordered_set<GMLObjectInstance*> m_copySet;
    std::vector<GMLObjectInstance*> m_copies;
};

} // namespace gml
