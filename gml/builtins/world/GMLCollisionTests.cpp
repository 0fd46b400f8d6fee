#include "gml/builtins/world/GMLCollisionTests.h"

#include <array>

#include "gml/builtins/world/GMLCollisionHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/values/GMLVar.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

// What place_meeting's object list and collision_line's body list hold at most.
constexpr int32_t kMeetingObjectCapacity = 1024;
constexpr int32_t kLineBodyCapacity = 256;

// The objects of the solid switches, in the order they are switched; enable stops before the last two.
constexpr std::array<int32_t, 8> kSolidGroup = {39, 38, 55, 57, 56, 58, 457, 458};
constexpr size_t kSolidGroupEnabled = 6;

InstanceRecord* RecordOf(GMLObjectInstance* instance) { return instance ? instance->GetRecord() : nullptr; }

bool HasActiveBody(InstanceRecord* record)
{
    auto hasActiveBody = CollisionHooks().hasActiveBody;
    return record && record->collisionBody && hasActiveBody && hasActiveBody(record);
}

// Self stands at (x, y) while it lives: the position is written through the instance's x and y, as the record's
// setters write it, and put back the same way, so each write queues the body for the grid. Where self stands
// there already (the most common test, at its own place), the writes would change nothing but the moved mark:
// the trial and the return each give that mark alone.
class TrialPosition {
public:
    TrialPosition(GMLObjectInstance* instance, const InstanceRecord* record, double x, double y)
        : m_instance(instance), m_x(record->x), m_y(record->y), m_moves(!instance->StandsAt(x, y))
    {
        if (!m_moves) {
            m_instance->MarkMoved();
            return;
        }
        m_instance->SetX(x);
        m_instance->SetY(y);
    }
    ~TrialPosition()
    {
        if (!m_moves) {
            m_instance->MarkMoved();
            return;
        }
        m_instance->SetX(m_x);
        m_instance->SetY(m_y);
    }
    TrialPosition(const TrialPosition&) = delete;
    TrialPosition& operator=(const TrialPosition&) = delete;

private:
    GMLObjectInstance* m_instance;
    double m_x;
    double m_y;
    bool m_moves;
};

bool MeetsInstance(GMLObjectInstance* instance, InstanceRecord* record, double x, double y,
                   const GMLVarHandle& target)
{
    InstanceRecord* targetRecord = RecordOf(target.ToInstance());
    CollisionBody* candidate = targetRecord ? targetRecord->collisionBody : nullptr;
    auto collidesWithAny = CollisionHooks().collidesWithAny;
    if (!candidate || !collidesWithAny || !HasActiveBody(record))
        return false;
    TrialPosition trial(instance, record, x, y);
    return collidesWithAny(record, &candidate, 1);
}

// The object indices a target names: one object, or the objects of [n, object 1, ..., object n] (elements that
// name no object are skipped). -1 when the target is neither an array nor an object.
int32_t ObjectList(const GMLVarHandle& target, std::array<int32_t, kMeetingObjectCapacity>& objects)
{
    if (target.GetType() != eGMLVarType_Array) {
        GMLObject* object = target.ToObject();
        if (!object)
            return -1;
        objects[0] = object->GetObjectIndex();
        return 1;
    }
    // An array value's body is always the tagged value itself (proxies never answer the array kind).
    const IGMLVar* body = target.GetBody();
    const size_t size =
        body->StoredKind() == eGMLVarType_Array ? static_cast<const GMLVar*>(body)->ArrayPayload()->size() : 0;
    const int32_t named = target.ReadIndex(0).ToInt();
    int32_t count = 0;
    // Elements past the end name nothing, so the walk stops there whatever element 0 claims.
    for (int32_t i = 1; i <= named && size_t(i) < size && count < kMeetingObjectCapacity; ++i) {
        GMLObject* object = target.ReadIndex(i)->ToObject();
        if (object)
            objects[size_t(count++)] = object->GetObjectIndex();
    }
    return count;
}

bool MeetsObjects(GMLObjectInstance* instance, InstanceRecord* record, double x, double y,
                  const GMLVarHandle& target)
{
    std::array<int32_t, kMeetingObjectCapacity> objects;
    const int32_t count = ObjectList(target, objects);
    auto meetsObjects = CollisionHooks().meetsObjects;
    if (count < 0 || !meetsObjects || !HasActiveBody(record))
        return false;
    TrialPosition trial(instance, record, x, y);
    return meetsObjects(record, objects.data(), count);
}

// The objects the target of place_meeting names, told to the hook: an instance's (or an id's) object, or those of
// ObjectList.
void TellNamedObjects(void (*namesObject)(int32_t, const char*), const GMLVarHandle& target)
{
    const GMLVarType targetType = target.GetType();
    if (targetType == eGMLVarType_Instance || targetType == eGMLVarType_Int) {
        if (const InstanceRecord* named = RecordOf(target.ToInstance()))
            namesObject(named->objectIndex, "place_meeting");
        return;
    }
    std::array<int32_t, kMeetingObjectCapacity> objects;
    const int32_t count = ObjectList(target, objects);
    for (int32_t i = 0; i < count; ++i)
        namesObject(objects[size_t(i)], "place_meeting");
}

void Move(GMLObjectInstance* instance, double direction, double distance, int32_t mode, bool solidOnly)
{
    InstanceRecord* record = RecordOf(instance);
    auto moveInstance = CollisionHooks().moveInstance;
    if (record && record->collisionBody && moveInstance)
        moveInstance(record, direction, distance, mode, solidOnly);
}

GMLObjectInstance* InstanceValue(const GMLVarHandle& self)
{
    return self.GetType() == eGMLVarType_Instance ? self.ToInstance() : nullptr;
}

} // namespace

bool place_free(const GMLVarHandle& self, const GMLVarHandle&, double x, double y)
{
    InstanceRecord* record = RecordOf(self.ToInstance());
    auto placeFree = CollisionHooks().placeFree;
    if (!record || !placeFree)
        return true;
    return placeFree(record, x, y);
}

bool place_meeting(const GMLVarHandle& self, const GMLVarHandle& other, double x, double y,
                   const GMLVarHandle& target)
{
    const GMLVarType targetType = target.GetType();
    if (targetType == eGMLVarType_Undefined)
        return false;
    if (self.GetType() == eGMLVarType_Object) {
        if (targetType == eGMLVarType_Instance)
            return place_meeting(target, other, x, y, self);
        if (targetType == eGMLVarType_Object)
            return false;
    }
    GMLObjectInstance* instance = self.ToInstance();
    InstanceRecord* record = RecordOf(instance);
    if (!record)
        return false;
    if (auto namesObject = CollisionHooks().namesObject)
        TellNamedObjects(namesObject, target);
    if (!record->collisionBody)
        return false;
    if (targetType == eGMLVarType_Instance || targetType == eGMLVarType_Int)
        return MeetsInstance(instance, record, x, y, target);
    return MeetsObjects(instance, record, x, y, target);
}

void move_contact_solid(const GMLVarHandle& self, const GMLVarHandle&, double direction, double maximum)
{
    Move(self.ToInstance(), direction, maximum, GMLCollisionHooks::kMoveContact, true);
}

void move_contact_all(const GMLVarHandle& self, const GMLVarHandle&, double direction, double maximum)
{
    Move(self.ToInstance(), direction, maximum, GMLCollisionHooks::kMoveContact, false);
}

void move_outside_solid(const GMLVarHandle& self, const GMLVarHandle&, double direction, double maximum)
{
    Move(InstanceValue(self), direction, maximum, GMLCollisionHooks::kMoveOutside, true);
}

void move_bounce_solid(const GMLVarHandle& self, const GMLVarHandle&, bool advanced)
{
    const int32_t mode = advanced ? GMLCollisionHooks::kMoveBounceAdvanced : GMLCollisionHooks::kMoveBounce;
    Move(InstanceValue(self), 0.0, 0.0, mode, true);
}

void move_bounce_all(const GMLVarHandle& self, const GMLVarHandle&, bool advanced)
{
    const int32_t mode = advanced ? GMLCollisionHooks::kMoveBounceAdvanced : GMLCollisionHooks::kMoveBounce;
    Move(InstanceValue(self), 0.0, 0.0, mode, false);
}

bool collision_line(const GMLVarHandle& self, const GMLVarHandle&, double x1, double y1, double x2, double y2,
                    GMLObject* object, int32_t, bool notMe)
{
    if (!object)
        return false;
    if (auto namesObject = CollisionHooks().namesObject)
        namesObject(object->GetObjectIndex(), "collision_line");
    CollisionBody* excluded = nullptr;
    if (notMe) {
        GMLObjectInstance* instance = self.ToInstance();
        if (!instance)
            return false;
        InstanceRecord* record = instance->GetRecord();
        excluded = record ? record->collisionBody : nullptr;
    }
    // Which bodies of a longer list take part is ours to say: the first 256 in list order.
    std::array<CollisionBody*, kLineBodyCapacity> bodies;
    int32_t count = 0;
    for (GMLObjectInstance* instance : object->GetInstances()) {
        if (count == kLineBodyCapacity)
            break;
        InstanceRecord* record = instance ? instance->GetRecord() : nullptr;
        CollisionBody* body = record ? record->collisionBody : nullptr;
        if (body && body != excluded)
            bodies[size_t(count++)] = body;
    }
    auto collisionLine = CollisionHooks().collisionLine;
    if (count == 0 || !collisionLine)
        return false;
    return collisionLine(bodies.data(), count, x1, y1, x2, y2);
}

void motion_add(const GMLVarHandle& self, const GMLVarHandle&, double direction, double speed)
{
    GMLObjectInstance* instance = self.ToInstance();
    if (!instance)
        return;
    *instance->GetVariable(kSlot_hspeed) += lengthdir_x(speed, direction);
    *instance->GetVariable(kSlot_vspeed) += lengthdir_y(speed, direction);
}

void SetSolidOfObject(int32_t objectIndex, int32_t solid)
{
    if (objectIndex < 0 || objectIndex >= kObjectTypeCount || !g_objects[objectIndex])
        return;
    // Setting solid runs no handler, so the list cannot change under the walk.
    for (GMLObjectInstance* instance : g_objects[objectIndex]->GetInstances())
        instance->SetSolid(solid);
}

void solid_group_disable(const GMLVarHandle&)
{
    for (int32_t object : kSolidGroup)
        SetSolidOfObject(object, 0);
}

void solid_group_enable(const GMLVarHandle&)
{
    for (size_t i = 0; i < kSolidGroupEnabled; ++i)
        SetSolidOfObject(kSolidGroup[i], 1);
}

} // namespace gml
