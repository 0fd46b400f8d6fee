#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_scene_controller_580, the instructor of the tutorial room: it faces the player, talks in conversations 0, 2,
// 4 and 7 (the player swapped for its scene form meanwhile), waits between them for each stage's enemies to be
// cleared, raises and lowers the coloured markers, opens doors, marks floor things with bobbing arrows and at last
// sends the level controller on to room 44. It writes the room's checkpoint before its first step, serves the
// gamepad's restart button, and at room end clears the level statistics and the tutorial's mask.

// image_angle 270, still, phase 0; every player-family instance stops showing its talk indicator; a 30-step wait;
// alarm 1 next tick.
void obj_scene_controller_580_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The checkpoint: the room as it starts, with this controller in phase 0.
void obj_scene_controller_580_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_controller_580_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The own sprite turned by image_angle, then the phase's arrows (sprite 184) bobbing by
// lengthdir_x(3, global.temp_angle * 8).
void obj_scene_controller_580_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_controller_580_room_end(GMLObjectInstance* self, GMLObjectInstance* other);

// The room end's writes, in order: globals first to last (a single global when equal) := value.
struct TutorialRoomEndRow {
    int32_t first;
    int32_t last;
    double value;
};
std::span<const TutorialRoomEndRow> TutorialRoomEndRows();

// The enemy counts of the stages: the sum of instance_number over the objects (descendants included).
std::span<const GMLVarHandle* const> TutorialCountA();
std::span<const GMLVarHandle* const> TutorialCountB();
std::span<const GMLVarHandle* const> TutorialCountC();

} // namespace gml
