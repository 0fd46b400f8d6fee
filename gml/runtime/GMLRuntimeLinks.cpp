#include "gml/runtime/GMLRuntimeLinks.h"

#include <cstdlib>

#include "engine/core/PTTYCallback.h"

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
void DeletePath(GMLPath*) { NotBuiltYet("gml::DeletePath"); }
void DeleteMotionGrid(GMLMotionGrid*) { NotBuiltYet("gml::DeleteMotionGrid"); }
GMLPath* CopyPath(const GMLPath*) { NotBuiltYet("gml::CopyPath"); }
GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid*) { NotBuiltYet("gml::GMLMotionGrid::Copy"); }

} // namespace gml
