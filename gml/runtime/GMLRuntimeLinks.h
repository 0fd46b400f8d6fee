#pragma once

#include <cstdint>

namespace gml {

class GMLAlarmArray;
class GMLAlarmInstance;
class GMLMotionGrid;
class GMLObject;
class GMLObjectInstance;
class GMLPath;
class GMLVarHandle;

// The entry points of object types, instances, alarms, paths and motion grids that values call. Those parts of
// the runtime are not built yet: until they are, each of these aborts with its own name.

[[noreturn]] void NotBuiltYet(const char* name);

// The object type of an index 0 to 875, created on first use.
GMLObject* GetGMLObject(int32_t objectIndex);
int32_t ObjectIndexOf(const GMLObject* object);
// The handle that an object-qualified variable designates: the front instance's own, or the object's proxy.
GMLVarHandle* ObjectVariable(GMLObject* object, int32_t slot);
// Whether the instance is in the object's live instance list (which holds its descendants' instances too).
bool ObjectListsInstance(GMLObject* object, GMLObjectInstance* instance);

int32_t InstanceIdOf(const GMLObjectInstance* instance);
int32_t InstanceObjectIndexOf(const GMLObjectInstance* instance);
// The instance's variable handle of a slot, created undefined on first use.
GMLVarHandle* InstanceVariable(GMLObjectInstance* instance, int32_t slot);

// The alarm of an index, created on first use.
GMLAlarmInstance* AlarmOf(GMLAlarmArray* alarms, int32_t index);
void SetAlarmCountdown(GMLAlarmInstance* alarm, int32_t steps);

void DeletePath(GMLPath* path);
void DeleteMotionGrid(GMLMotionGrid* grid);
// Deep copies: a path's length and its own copy of the point list; a grid through its own copy.
GMLPath* CopyPath(const GMLPath* path);
GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid* grid);

} // namespace gml
