#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The exit markers obj_touch_pickup_81 (object 81) and obj_touch_pickup_170 (object 170): an invisible wall while
// enemies remain, a bobbing arrow once the room is clear; a player character that touches an open one hands its
// target_room to the level controller. Both use obj_touch_pickup_81_create.

// The plain arrow's frame by the exit's direction: the row whose slot (step_x or step_y) holds `value`.
struct ExitArrowRow {
    int32_t slot;
    int32_t value;
    int32_t frame;
};
std::span<const ExitArrowRow> ExitArrowRows();

// The taken exit's animated arrow: where it swings (along x for the horizontal exits, y for the vertical) and
// its rotation, by the exit's direction.
struct ChosenExitRow {
    int32_t slot;
    int32_t value;
    bool swingAlongX;
    double rotation;
};
std::span<const ChosenExitRow> ChosenExitRows();

void obj_touch_pickup_81_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_touch_pickup_81_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_touch_pickup_170_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Self the exit, other the touching player-family instance.
void obj_touch_pickup_81_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_touch_pickup_170_collision_obj_player_parent(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_touch_pickup_81_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_touch_pickup_170_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
