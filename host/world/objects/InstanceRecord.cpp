// The host's operations of gml::InstanceRecord (the record cell itself is the runtime's, GMLObjectRecord.h):
// setters, binding, the per-instance work of the passes and the event runners.

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/base/PNumbers.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/objects/GMLAlarm.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/objects/GMLObjectInstance.h"
#include "gml/runtime/objects/GMLObjectRecord.h"
#include "gml/runtime/grids/GMLPath.h"
#include "gml/runtime/values/GMLSaveStream.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "host/world/objects/WorldHooks.h"

namespace gml {

namespace {

constexpr int32_t kStepSubevent = 0;
constexpr int32_t kEndStepSubevent = 2;
constexpr int32_t kAnyKey = 1;
constexpr int32_t kOutsideRoom = 0;
constexpr int32_t kRoomStart = 4;
constexpr int32_t kRoomEnd = 5;
constexpr int32_t kAnimationEnd = 7;
constexpr int32_t kMouseHeld = 50;
constexpr int32_t kMousePressed = 53;
constexpr int32_t kMouseReleased = 56;

bool isTableSprite(int32_t index) { return index >= 0 && index < kSharedSpriteCount; }

// The same bits: a NaN is the same as itself, 0.0 differs from -0.0.
bool sameReal(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

// Writes a built-in through the instance's setter, as an assignment of the generated code would.
void assignReal(GMLObjectInstance* instance, int32_t slot, double value)
{
    instance->SetBuiltinReal(slot, value);
}

void assignInt(GMLObjectInstance* instance, int32_t slot, int32_t value)
{
    GMLVar number(value);
    instance->SetBuiltin(slot, number);
}

void releaseSprite(SpriteEntry*& entry)
{
    if (!entry)
        return;
    const WorldHooks& hooks = GetWorldHooks();
    if (hooks.releaseSprite && hooks.spriteIndexOf)
        hooks.releaseSprite(hooks.spriteIndexOf(entry));
    entry = nullptr;
}

SpriteEntry* takeSprite(int32_t spriteIndex)
{
    auto get = GetWorldHooks().getSprite;
    return get ? get(spriteIndex, true) : nullptr;
}

} // namespace

// --- state ------------------------------------------------------------------------------------------------------

void InstanceRecord::Reset()
{
    collisionBody = nullptr;
    spriteEntry = nullptr;
    instance = nullptr;
    id = objectIndex = parentIndex = roomIndex = -1;
    reserved1 = reserved2 = reserved3 = -1;
    hspeed = vspeed = speed = direction = 0.0;
    x = y = 0.0;
    image_angle = image_xscale = image_yscale = image_index = 0.0;
    solid = depth = visible = spriteIndex = maskIndex = 0;
    bodyQueued = false;
    destroyed = false;
    unlisted = false;
}

void InstanceRecord::Bind(const ObjectRecord* object, int32_t objectIndexValue, int32_t room,
                          GMLObjectInstance* gmlInstance)
{
    objectIndex = objectIndexValue;
    parentIndex = object ? object->parentIndex : -1;
    if (room == -1) {
        auto current = GetWorldHooks().currentRoomIndex;
        room = current ? current() : -1;
    }
    roomIndex = room;
    if (object && isTableSprite(object->spriteIndex))
        spriteEntry = takeSprite(object->spriteIndex);
    if (!gmlInstance)
        return;
    id = gmlInstance->GetId();
    instance = gmlInstance;
    assignInt(gmlInstance, kSlot_persistent, object ? object->persistent : 0);
    assignInt(gmlInstance, kSlot_visible, object ? object->visible : 1);
}

void InstanceRecord::ReleaseReferences()
{
    releaseSprite(spriteEntry);
    instance = nullptr;
}

void InstanceRecord::SetXPrevious(double value)
{
    if (instance)
        assignReal(instance, kSlot_xprevious, value);
}

void InstanceRecord::SetYPrevious(double value)
{
    if (instance)
        assignReal(instance, kSlot_yprevious, value);
}

void InstanceRecord::SetDepth(int32_t value)
{
    if (instance)
        assignInt(instance, kSlot_depth, value);
}

void InstanceRecord::SetDirection(double value)
{
    if (instance)
        assignReal(instance, kSlot_direction, value);
}

void InstanceRecord::SetSpeed(double value)
{
    if (instance)
        instance->SetSpeed(value);
}

void InstanceRecord::SetX(double value)
{
    if (instance)
        instance->SetX(value);
}

void InstanceRecord::SetY(double value)
{
    if (instance)
        instance->SetY(value);
}

void InstanceRecord::SetPosition(double newX, double newY)
{
    SetX(newX);
    SetY(newY);
}

void InstanceRecord::RefreshSprite()
{
    if (spriteIndex == -1) {
        releaseSprite(spriteEntry);
        return;
    }
    if (spriteEntry) {
        auto indexOf = GetWorldHooks().spriteIndexOf;
        if (indexOf && indexOf(spriteEntry) == spriteIndex)
            return;
        releaseSprite(spriteEntry);
    }
    spriteEntry = takeSprite(spriteIndex);
}

// --- saved form -------------------------------------------------------------------------------------------------

void InstanceRecord::Serialise(GMLSaveWriter& out) const
{
    // Only records with an instance are stored with a room; a header without its instance would misalign the
    // rest of the stream.
    if (!instance)
        return;
    out.WriteInt32(objectIndex);
    out.WriteInt32(id);
    out.WriteInt32(roomIndex);
    out.WriteInt32(reserved3);
    out.WriteInt32(reserved2);
    instance->Serialise(out);
}

bool InstanceRecord::Deserialise(GMLSaveReader& in)
{
    const int32_t savedObject = in.ReadInt32();
    const int32_t savedId = in.ReadInt32();
    const int32_t savedRoom = in.ReadInt32();
    const int32_t savedReserved3 = in.ReadInt32();
    const int32_t savedReserved2 = in.ReadInt32();
    if (in.Failed())
        return false;
    // Room states come from saves: an object that the table does not know fails the read instead of leaving a
    // record without a parent or an object.
    const ObjectRecord* object = HostGetObjectRecord(savedObject);
    if (savedObject < 0 || savedObject >= kObjectTypeCount || !object) {
        in.Fail("a stored instance record names no object type");
        return false;
    }
    GMLObjectInstance* body = GMLObjectInstance::CreateUninitialised();
    if (!body) {
        in.Fail("no free instance body for a stored instance record");
        return false;
    }
    if (!body->Deserialise(in)) {
        GMLObjectInstance::Dispose(body);
        return false;
    }
    // The header is written from the record the instance belongs to. One that names another object or id is
    // damage: the world looks instances up by the record's id and values name them by the instance's, so such a
    // record would lose every value that names it on the next save and load.
    if (body->GetId() != savedId || body->GetObjectIndex() != savedObject) {
        GMLObjectInstance::Dispose(body);
        in.Fail("a stored instance record names another object or id than its instance");
        return false;
    }
    objectIndex = savedObject;
    id = savedId;
    roomIndex = savedRoom;
    reserved3 = savedReserved3;
    reserved2 = savedReserved2;
    parentIndex = object->parentIndex;
    instance = body;
    body->AttachRecord(this);
    return true;
}

// --- passes -----------------------------------------------------------------------------------------------------

void InstanceRecord::BeginStep()
{
    // The begin-step event, then one frame of the instance's alarms.
    RunBeginStep(instance);
}

void InstanceRecord::Step()
{
    RunEvent(eGMLEvent_Step, kStepSubevent);
    GMLObjectInstance* self = instance;
    if (!self)
        return;

    // The record mirrors the variables, so a value they already hold is not written again: most instances
    // stand still, and each write reaches a value body of its own.
    if (!sameReal(xprevious, x))
        SetXPrevious(x);
    if (!sameReal(yprevious, y))
        SetYPrevious(y);

    if (GMLPath* path = self->GetVariable(kSlot_path_index)->ToPath()) {
        GMLVarHandle* position = self->GetVariable(kSlot_path_position);
        double fraction = position->ToReal() + self->GetVariable(kSlot_path_speed)->ToReal() / path->GetLength();
        const GMLPosition point = path->PositionAt(fraction > 1.0 ? 1.0 : fraction);
        if (fraction > 1.0) {
            fraction = 1.0;
            *self->GetVariable(kSlot_path_index) = GMLVarHandle(static_cast<GMLPath*>(nullptr));
        }
        SetDirection(point_direction(xprevious, yprevious, point.x, point.y));
        (*position)->AssignReal(fraction);
        SetX(point.x);
        SetY(point.y);
        SetSpeed(0.0);
    }

    RefreshSprite();

    // Animation. A sprite without frames wraps nothing (no fmod by 0).
    // An unchanged image_index is not written again (as above; the sprite's entry was taken just before).
    if (const double advanced = image_index + self->GetVariable(kSlot_image_speed)->ToReal();
        !sameReal(advanced, image_index))
        assignReal(self, kSlot_image_index, advanced);
    auto frameCount = GetWorldHooks().spriteFrameCount;
    const int32_t frames = spriteEntry && frameCount ? frameCount(spriteEntry) : 0;
    if (frames > 0) {
        const int32_t frame = Quelm::truncateToInt32(image_index);
        if (frame >= frames) {
            assignReal(self, kSlot_image_index, std::fmod(image_index, double(frames)));
            RunAnimationEndEvent();
        }
        if (frame < 0) {
            assignReal(self, kSlot_image_index, std::fmod(image_index, double(frames)) + double(frames));
            RunAnimationEndEvent();
        }
    } else if (image_index < 0.0) {
        assignInt(self, kSlot_image_index, 0);
    }

    // Strict: an instance exactly on the room's far edge is inside. Runs every step the instance is outside.
    if (x < 0.0 || y < 0.0 || x > room_width.ToReal() || y > room_height.ToReal())
        RunEvent(eGMLEvent_Other, kOutsideRoom);

    // Instances with a collision body are moved by the collision pass. There is no gravity.
    if (!collisionBody && std::fabs(speed) > 0.0) {
        const double s = speed;
        const double d = direction;
        SetX(x + lengthdir_x(s, d));
        SetY(y + lengthdir_y(s, d));
        const double slowed = speed - double(sign(speed)) * friction;
        SetSpeed(sign(slowed) == sign(speed) ? slowed : 0.0);
    }
}

void InstanceRecord::EndStep() { RunEvent(eGMLEvent_Step, kEndStepSubevent); }

void InstanceRecord::DrawInstance()
{
    RefreshSprite();
    if (visible != 0 && instance) {
        if (GMLEventHandler draw = HostGetEventHandler(objectIndex, eGMLEvent_Draw, 0)) {
            draw(instance, instance);
        } else {
            draw_sprite_ext(SpriteRefForIndex(spriteIndex), Quelm::truncateToInt32(image_index), x, y, image_xscale,
                            image_yscale, image_angle, instance->GetVariable(kSlot_image_blend)->ToColour(),
                            image_alpha);
        }
    }
    if (auto endOverride = GetWorldHooks().endProjectionOverride)
        endOverride();
}

// --- event runners ----------------------------------------------------------------------------------------------

bool InstanceRecord::RunEvent(int32_t kind, int32_t subevent)
{
    if (!instance)
        return false;
    GMLEventHandler handler = HostGetEventHandler(objectIndex, kind, subevent);
    if (!handler)
        return false;
    handler(instance, instance);
    return true;
}

void InstanceRecord::RunCreateEvent() { RunEvent(eGMLEvent_Create, 0); }

void InstanceRecord::RunDestroyEvent()
{
    RunEvent(eGMLEvent_Destroy, 0);
    destroyed = true;
}

void InstanceRecord::RunAlarmEvent(int32_t alarm) { gml::RunAlarmEvent(instance, alarm); }

void InstanceRecord::RunCollisionEvent(int32_t otherObjectIndex, InstanceRecord* other)
{
    if (!instance || !other)
        return;
    // The other object first, then its ancestors: a handler written for a parent serves all its children. The
    // walk is bounded by the number of object types, so a damaged table's parent loop cannot hang the pass.
    int32_t o = otherObjectIndex;
    for (int32_t steps = 0; o >= 0 && steps < kObjectTypeCount; ++steps) {
        const ObjectRecord* otherObject = HostGetObjectRecord(o);
        if (!otherObject)
            return;
        if (GMLEventHandler handler = HostGetEventHandler(objectIndex, eGMLEvent_Collision, o)) {
            handler(instance, other->instance);
            return;
        }
        o = otherObject->parentIndex;
    }
}

void InstanceRecord::RunKeyboardEvent(int32_t key)
{
    RunEvent(eGMLEvent_Keyboard, key);
    RunEvent(eGMLEvent_Keyboard, kAnyKey); // RunEvent checks the instance again
}

void InstanceRecord::RunKeyPressEvent(int32_t key)
{
    RunEvent(eGMLEvent_KeyPress, key);
    RunEvent(eGMLEvent_KeyPress, kAnyKey);
}

void InstanceRecord::RunKeyReleaseEvent(int32_t key)
{
    RunEvent(eGMLEvent_KeyRelease, key);
    RunEvent(eGMLEvent_KeyRelease, kAnyKey);
}

void InstanceRecord::RunMouseHeldEvent(int32_t button) { RunEvent(eGMLEvent_Mouse, kMouseHeld + button); }
void InstanceRecord::RunMousePressedEvent(int32_t button) { RunEvent(eGMLEvent_Mouse, kMousePressed + button); }
void InstanceRecord::RunMouseReleasedEvent(int32_t button) { RunEvent(eGMLEvent_Mouse, kMouseReleased + button); }
void InstanceRecord::RunRoomStartEvent() { RunEvent(eGMLEvent_Other, kRoomStart); }
void InstanceRecord::RunRoomEndEvent() { RunEvent(eGMLEvent_Other, kRoomEnd); }
void InstanceRecord::RunAnimationEndEvent() { RunEvent(eGMLEvent_Other, kAnimationEnd); }

} // namespace gml
