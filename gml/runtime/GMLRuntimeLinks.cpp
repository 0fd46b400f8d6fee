#include "gml/runtime/GMLRuntimeLinks.h"

#include <cstdlib>

#include "engine/core/PTTYCallback.h"
#include "gml/runtime/GMLMotionGrid.h"
#include "gml/runtime/GMLPath.h"

namespace gml {

void NotBuiltYet(const char* name)
{
    Quelm::ttyPrintf(Quelm::PTTY_FATAL, "%s: not built yet\n", name);
    std::abort();
}

GMLObject* GetGMLObject(int32_t) { NotBuiltYet("gml::GetGMLObject"); }
int32_t ObjectIndexOf(const GMLObject*) { NotBuiltYet("gml::ObjectIndexOf"); }
GMLVarHandle* ObjectVariable(GMLObject*, int32_t) { NotBuiltYet("gml::ObjectVariable"); }
bool ObjectListsInstance(GMLObject*, GMLObjectInstance*) { NotBuiltYet("gml::GMLObject::GetInstances"); }
int32_t InstanceIdOf(const GMLObjectInstance*) { NotBuiltYet("gml::InstanceIdOf"); }
int32_t InstanceObjectIndexOf(const GMLObjectInstance*) { NotBuiltYet("gml::InstanceObjectIndexOf"); }
GMLVarHandle* InstanceVariable(GMLObjectInstance*, int32_t) { NotBuiltYet("gml::InstanceVariable"); }
GMLAlarmInstance* AlarmOf(GMLAlarmArray*, int32_t) { NotBuiltYet("gml::AlarmOf"); }
void SetAlarmCountdown(GMLAlarmInstance*, int32_t) { NotBuiltYet("gml::GMLAlarmInstance::SetCountdown"); }
void DeletePath(GMLPath* path) { delete path; }
void DeleteMotionGrid(GMLMotionGrid* grid) { delete grid; }
GMLPath* CopyPath(const GMLPath* path) { return new GMLPath(*path); }
GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid* grid)
{
    auto* copy = new GMLMotionGrid(0, 0, 0, 0, 0, 0);
    copy->Copy(*grid);
    return copy;
}

} // namespace gml
