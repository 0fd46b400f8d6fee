#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The lying pickups: weapon pickup 581, the flag pickups 328 and 366, the door key 676, 260 and the collectibles
// 427, 428, 770, 771, 772. They share the weapon pickup's create, spin, front test and draw and differ in what a
// take needs and does; each member is a row served by one routine per event.

// How a member's draw gates its highlight, indicator and pulse.
enum class LyingPickupGate : uint8_t {
    None,         // always lit
    Mode,         // while mode is true (disabled until another object enables it)
    Pickup715Used // 581: indicator and pulse only while obj_pickup_715.can_interact is 1; highlight always
};

struct LyingPickupDrawRow {
    int32_t object;
    const GMLVarHandle* highlight;
    LyingPickupGate gate;
    // Indicator at (x + dx, y + dy) plus the bob lengthdir_x(bob, facing * bobRate), along x or along y.
    double dx, dy, bob, bobRate;
    bool bobAlongX;
    double rotation;
    double advance;
};

std::span<const LyingPickupDrawRow> LyingPickupDrawRows();

void obj_pickup_328_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_676_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_260_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_427_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_428_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_770_create(GMLObjectInstance* self, GMLObjectInstance* other);

void obj_pickup_581_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_328_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_366_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_260_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_427_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Enables itself once its slide has come to rest.
void obj_pickup_770_step(GMLObjectInstance* self, GMLObjectInstance* other);

// Not in room 128, not before 715 was used; an overlapping player: weapon drop, sprite 984, sound 9, level not active.
void obj_pickup_581_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// Overlap: hud_flag_609 cleared, sound 9, alarm 1 of every 310 at 1.
void obj_pickup_328_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// An obj_player and the front test: hud_flag_609 cleared, sound 9.
void obj_pickup_366_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// Front test: every door of 31 and of 21's family unlocked, sound 9.
void obj_pickup_676_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// Enabled and front test: prop_flag_680, a marker 542 where it lay, sound 9.
void obj_pickup_260_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);
// Enabled and front test: sound 9 (427, 428, 770, 771, 772).
void obj_pickup_427_mouse54(GMLObjectInstance* self, GMLObjectInstance* other);

// Room 124: the lying draw; elsewhere a plain draw with a small shadow.
void obj_pickup_581_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_328_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_366_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_260_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_427_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_771_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_772_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_770_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_pickup_428_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
