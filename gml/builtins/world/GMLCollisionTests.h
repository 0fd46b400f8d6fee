#pragma once

#include <cstdint>

namespace gml {

class GMLObject;
class GMLVarHandle;

// The collision tests of an instance at a trial position, the moves with collision handling, the line test, the
// motion built-in and the solid switches of the window group. They decide which bodies are candidates, whether
// only solid ones count and where the instance stands for the test; the geometry is the host's collision
// manager's (GMLCollisionHooks). No built-in here reports an error: what names no instance, has no record or no
// collision body (or no collision manager is running) is a free place, no contact and no move.

// True when self, put at (x, y), meets no solid body of another instance (its position is restored). No
// instance, no instance record or no active collision body (or no collision manager): free.
bool place_free(const GMLVarHandle& self, const GMLVarHandle& other, double x, double y);

// True when self, put at (x, y), meets the target: an instance (or an instance id), an object or an array of
// objects ([n, object 1, ..., object n]; the objects and their descendants, at most 1,024 of them). An object
// value as self with an instance as target trades places with it; an undefined target, two objects or a self
// without an active body: false. Self's position is written for the test and restored afterwards through the
// instance's x and y (each write queues its body for the grid).
bool place_meeting(const GMLVarHandle& self, const GMLVarHandle& other, double x, double y,
                   const GMLVarHandle& target);

// One pixel at a time along the direction until the next step would touch a solid body (any body for
// move_contact_all), at most `maximum` steps (1,000 for a negative maximum); nothing when the instance touches
// one already or the maximum is 0. Self as an instance or an id.
void move_contact_solid(const GMLVarHandle& self, const GMLVarHandle& other, double direction, double maximum);
void move_contact_all(const GMLVarHandle& self, const GMLVarHandle& other, double direction, double maximum);
// One pixel at a time along the direction until the instance touches no solid body, at most `maximum` steps
// (1,000 for a negative maximum); nothing when it touches none or the maximum is 0. Only for an instance value:
// an id does nothing.
void move_outside_solid(const GMLVarHandle& self, const GMLVarHandle& other, double direction, double maximum);
// The instance's motion reflected off the solid bodies (any body for move_bounce_all) it would touch after one
// step of its speed; its position stays. Only for an instance value; the advanced flag bounces the same way.
void move_bounce_solid(const GMLVarHandle& self, const GMLVarHandle& other, bool advanced);
void move_bounce_all(const GMLVarHandle& self, const GMLVarHandle& other, bool advanced);

// True when the segment crosses the rotated box of one of the object's instances (descendants included, masks
// not consulted); at most the first 256 bodies of the object's list take part. With notMe set, self's own body
// is left out, and a self that names no instance gives false. A null object: false. `precise` is not used.
bool collision_line(const GMLVarHandle& self, const GMLVarHandle& other, double x1, double y1, double x2,
                    double y2, GMLObject* object, int32_t precise, bool notMe);

// hspeed += lengthdir_x (speed, direction), then vspeed += lengthdir_y (speed, direction); each write
// recomputes speed and direction.
void motion_add(const GMLVarHandle& self, const GMLVarHandle& other, double direction, double speed);

// solid := 0 on every instance of the glass, window and the two enemy-like objects (39, 38, 55, 57, 56, 58, 457,
// 458); enable sets solid := 1 on all but the last two, which so stay non-solid after a disable. The argument
// is ignored.
void solid_group_disable(const GMLVarHandle& ignored);
void solid_group_enable(const GMLVarHandle& ignored);

// solid := value on every instance of the object's live list (descendants included): the instance's value and
// its record's flag. Nothing for an object that was never used.
void SetSolidOfObject(int32_t objectIndex, int32_t solid);

} // namespace gml
