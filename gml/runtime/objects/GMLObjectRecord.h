#pragma once

#include <cstdint>

// The host's collision body and sprite entry: a record points at them and never looks inside.
class CollisionBody;
class SpriteEntry;

namespace gml {

class GMLObjectInstance;
class GMLSaveReader;
class GMLSaveWriter;

// The fields of an object type's record in the objects data table that object types and instances read. The
// host parses the table; the runtime sees it through the host hook.
struct ObjectRecord {
    int32_t spriteIndex = -1; // -1 none
    int32_t depth = 0;
    int32_t parentIndex = -1; // -1 none
    int32_t maskIndex = -1;   // -1 none
    int32_t solid = 0;
    int32_t visible = 1;
    int32_t persistent = 0;
    uint8_t pooledInstances = 0; // non-zero: the object type recycles its instance bodies
    uint8_t collides = 0;        // non-zero: the object's instances get a collision body
};

// The object manager's record of one instance, in cells of the instance-record pool. The runtime mirrors the
// built-in variables into it at once (the step, draw and collision passes read them). The operations below are
// the host's (host/world/objects/InstanceRecord.cpp): the runtime calls none of them and links nothing of the host.
struct InstanceRecord {
    CollisionBody* collisionBody = nullptr; // null for an instance without collisions
    SpriteEntry* spriteEntry = nullptr;     // one counted reference of the sprite manager's entry; null for none
    GMLObjectInstance* instance = nullptr;  // null for a record without a GML instance
    int32_t id = -1;
    int32_t objectIndex = -1;
    int32_t parentIndex = -1;
    int32_t roomIndex = -1;
    // Set to -1 when the record is taken and never given another value; the third and the second travel with
    // the instance in a stored room's state.
    int32_t reserved1 = -1;
    int32_t reserved2 = -1;
    int32_t reserved3 = -1;
    // Beside the fields above, in the record's first bytes: the passes that run few handlers read no more.
    bool bodyQueued = false; // the collision body waits for the next grid update
    bool destroyed = false;  // the destroy event has run; the passes skip the record until the flush
    bool unlisted = false;   // taken out of the object manager's lists ahead of its removal (the flush's batch)

    double hspeed = 0.0;
    double vspeed = 0.0;
    double speed = 0.0;
    double direction = 0.0;
    double x = 0.0;
    double y = 0.0;
    double xprevious = 0.0;
    double yprevious = 0.0;
    double friction = 0.0;
    double image_angle = 0.0;
    double image_xscale = 1.0;
    double image_yscale = 1.0;
    double image_index = 0.0;
    double image_alpha = 1.0;

    int32_t solid = 0;
    int32_t depth = 0;
    int32_t visible = 1;
    int32_t persistent = 0;
    int32_t spriteIndex = -1;
    int32_t maskIndex = -1;

    // --- host operations ------------------------------------------------------------------------------------

    // The state of a freshly taken cell.
    void Reset();
    // Object index and parent from the object's record, the room (-1: the current room), the object's sprite
    // entry; with an instance also its id, and its persistent and visible variables from the object's record.
    void Bind(const ObjectRecord* object, int32_t objectIndex, int32_t room, GMLObjectInstance* gmlInstance);
    // Gives back the sprite entry and forgets the instance.
    void ReleaseReferences();
    void SetRoom(int32_t room) { roomIndex = room; }

    // Each writes the instance's variable (mirrored into the record); nothing without an instance.
    void SetXPrevious(double value);
    void SetYPrevious(double value);
    void SetDepth(int32_t value);
    void SetDirection(double value);
    void SetSpeed(double value);
    void SetX(double value);
    void SetY(double value);
    void SetPosition(double newX, double newY);
    // Keeps the sprite entry equal to sprite_index.
    void RefreshSprite();

    // Object index, id, room, the third and second reserved values (int32 each), then the instance.
    void Serialise(GMLSaveWriter& out) const;
    // Reads that form into a reset record and makes its instance. False (the reader marked failed, no
    // instance left behind) for an object index that the objects table does not know, a damaged instance, or a
    // header whose object index or id differs from the instance's.
    bool Deserialise(GMLSaveReader& in);

    // The per-instance work of the step and draw passes.
    void BeginStep();
    void Step();
    void EndStep();
    void DrawInstance();

    // The event runners: each does nothing without an instance or a handler.
    bool RunEvent(int32_t kind, int32_t subevent);
    void RunCreateEvent();
    // Marks the record destroyed, with or without an instance or handler.
    void RunDestroyEvent();
    void RunAlarmEvent(int32_t alarm);
    // The handler for the other object, else for each of its ancestors in turn; other = the other's instance.
    void RunCollisionEvent(int32_t otherObjectIndex, InstanceRecord* other);
    void RunKeyboardEvent(int32_t key);
    void RunKeyPressEvent(int32_t key);
    void RunKeyReleaseEvent(int32_t key);
    void RunMouseHeldEvent(int32_t button);
    void RunMousePressedEvent(int32_t button);
    void RunMouseReleasedEvent(int32_t button);
    void RunRoomStartEvent();
    void RunRoomEndEvent();
    void RunAnimationEndEvent();
};

} // namespace gml
