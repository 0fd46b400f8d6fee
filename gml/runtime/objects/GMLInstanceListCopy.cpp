#include "gml/runtime/objects/GMLInstanceListCopy.h"

#include <vector>

#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"

namespace gml {

namespace {

struct TakenInstance {
    GMLObjectInstance* instance;
    uint32_t serial;
};

// Every copy standing now, the innermost last; a copy is taken after and dropped before those around it.
std::vector<TakenInstance>& takenStack()
{
    static std::vector<TakenInstance> s_taken;
    return s_taken;
}

} // namespace

GMLInstanceListCopy::GMLInstanceListCopy(const GMLObject* object)
{
    std::vector<TakenInstance>& taken = takenStack();
    m_begin = taken.size();
    if (object) {
        for (GMLObjectInstance* instance : object->GetInstances())
            taken.push_back({instance, InstanceSerialOf(instance)});
    }
    m_end = taken.size();
}

GMLInstanceListCopy::~GMLInstanceListCopy() { takenStack().resize(m_begin); }

GMLObjectInstance* GMLInstanceListCopy::At(size_t i) const
{
    // By index each time: a nested copy may have moved the stack's storage.
    const TakenInstance& entry = takenStack()[m_begin + i];
    return entry.serial != 0 && InstanceSerialOf(entry.instance) == entry.serial ? entry.instance : nullptr;
}

} // namespace gml
