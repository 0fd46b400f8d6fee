#pragma once

#include <cstdint>

namespace gml {

class GMLAlarmArray;
class GMLAlarmInstance;
class GMLMotionGrid;
class GMLObject;
class GMLObjectInstance;
class GMLPath;
class GMLSaveReader;
class GMLSaveWriter;
class GMLVarHandle;
class IGMLVar;

// The entry points of object types, instances, alarms, paths and motion grids that values call. Object types
// and instances define theirs in GMLObject.cpp and GMLObjectInstance.cpp, alarms in GMLAlarm.cpp, paths and
// motion grids in GMLPath.cpp and GMLMotionGrid.cpp: values reach them without including them.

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
// Moves a value kept in place in an instance's slot (GMLVarHandle::InPlace) into a new value body, which `body`
// then points at, and returns a new count cell of 1 for it; the slot's storage is left empty and the pools count
// the cells instead of the slot's claims.
int32_t* InPlaceValueToCells(IGMLVar*& body);
// The run-time serial of the life an instance body holds now (0 for a body that holds no instance). A value
// that points at an instance keeps the serial it saw and counts as no instance once they differ.
uint32_t InstanceSerialOf(const GMLObjectInstance* instance);
// The instance of a saved value, read in full from the stream (or resolved when the stream already held it).
GMLObjectInstance* ReadSavedInstance(GMLSaveReader& in);
void WriteSavedInstance(GMLObjectInstance* instance, GMLSaveWriter& out);
// Takes back the body of an instance that a failed read made (GMLObjectInstance::Dispose); ignores null.
void DisposeSavedInstance(GMLObjectInstance* instance);

// The alarm of an index, created on first use; null for no array or a number out of range.
GMLAlarmInstance* AlarmOf(GMLAlarmArray* alarms, int32_t index);
// Ignores a null alarm.
void SetAlarmCountdown(GMLAlarmInstance* alarm, int32_t steps);

// The alarm array an instance owns (GMLAlarm.cpp).
GMLAlarmArray* CreateAlarmArray(int32_t instanceId);
void DestroyAlarmArray(GMLAlarmArray* alarms);
void RenameAlarmArray(GMLAlarmArray* alarms, int32_t instanceId);
void WriteAlarmArray(GMLAlarmArray* alarms, GMLSaveWriter& out);
void ReadAlarmArray(GMLAlarmArray* alarms, GMLSaveReader& in);

// Instances reach their alarm arrays through these links; tests may wrap them (to count live arrays). An entry
// set to null aborts with its name.
struct GMLAlarmLinks {
    GMLAlarmArray* (*create)(int32_t instanceId) = &CreateAlarmArray;
    void (*destroy)(GMLAlarmArray* alarms) = &DestroyAlarmArray;
    void (*setInstanceId)(GMLAlarmArray* alarms, int32_t instanceId) = &RenameAlarmArray;
    void (*serialise)(GMLAlarmArray* alarms, GMLSaveWriter& out) = &WriteAlarmArray;
    void (*deserialise)(GMLAlarmArray* alarms, GMLSaveReader& in) = &ReadAlarmArray;
};
GMLAlarmLinks& AlarmLinks();
GMLAlarmArray* NewAlarmArray(int32_t instanceId);
void DeleteAlarmArray(GMLAlarmArray* alarms);
void SetAlarmArrayInstanceId(GMLAlarmArray* alarms, int32_t instanceId);
void SerialiseAlarmArray(GMLAlarmArray* alarms, GMLSaveWriter& out);
void DeserialiseAlarmArray(GMLAlarmArray* alarms, GMLSaveReader& in);
// An alarm array that a value read on its own from a stream (no instance owns it) belongs to that value: noted
// when read, deleted when the value is cleared (else every load of such a value would lose one). Deleting it
// elsewhere (DeleteAlarmArray) forgets it too.
void NoteStandaloneAlarmArray(GMLAlarmArray* alarms);
void ReleaseStandaloneAlarmArray(GMLAlarmArray* alarms);

void DeletePath(GMLPath* path);
void DeleteMotionGrid(GMLMotionGrid* grid);
// Deep copies: a path's length and its own copy of the point list; a grid through its own copy.
GMLPath* CopyPath(const GMLPath* path);
GMLMotionGrid* CopyMotionGrid(const GMLMotionGrid* grid);
// The saved records of a path and a motion grid (after the value's tag and, for a path, its flag).
void SerialisePath(const GMLPath* path, GMLSaveWriter& out);
GMLPath* DeserialisePath(GMLSaveReader& in);
void SerialiseMotionGrid(const GMLMotionGrid* grid, GMLSaveWriter& out);
GMLMotionGrid* DeserialiseMotionGrid(GMLSaveReader& in);

} // namespace gml
