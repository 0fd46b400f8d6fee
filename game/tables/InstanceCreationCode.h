#pragma once

#include <cstdint>

#include "game/tables/InstanceCreationTable.h"
#include "gml/runtime/values/GMLEvents.h"

namespace gml {

class GMLVarHandle;

// The creation code of placed instances: a few statements that adjust one placed instance before its create
// event, looked up by (room index, placed instance id) when the room change creates a room's placed instances.
// Ids repeat across rooms, so the room always takes part in the key.

// The program's table. The pairs of the level content come with the room data; the ones here are those whose
// bodies are fixed by themselves.
extern const InstanceCreationTable g_instanceCreationTable;

// The body of a placed instance, or null; no side effects.
GMLEventHandler FindInstanceCreationCode(int32_t room, int32_t id);
// The entry the room change uses: what FindInstanceCreationCode gives.
GMLEventHandler GetInstanceCreationCode(int32_t room, int32_t id);

// The routines of the body families, which the bodies are made of. Numbers are assigned as the bodies write them:
// an int as an int, a real as a real.

// The probe of an exit trigger: one pixel along one axis.
enum class ExitProbe { XPlus, YPlus, YMinus };
// While the place one pixel along the probe is free, the scale of that axis grows by `step`: the instance grows
// until its enlarged mask, one pixel further, meets a solid. The growth also stops before the instance would be
// larger than its room, so an instance without a mask (for which every place is free) cannot grow for ever.
void GrowExitTrigger(GMLObjectInstance* self, ExitProbe probe, double step);
// target_room := the room, then step_x and step_y := the exit direction.
void SetExit(GMLObjectInstance* self, const GMLVarHandle& targetRoom, int32_t stepX, int32_t stepY);
// target_room := the room after (next) or before (previous) the current room in the room order.
void SetExitToNextRoom(GMLObjectInstance* self, int32_t stepX, int32_t stepY);
void SetExitToPreviousRoom(GMLObjectInstance* self, int32_t stepX, int32_t stepY);
void SetRoomAmounts(GMLObjectInstance* self, int32_t amount137, int32_t amount138);
// image_index, image_angle, direction and the other single settings of the families.
void SetInstanceInt(GMLObjectInstance* self, int32_t slot, int32_t value);
void SetInstanceReal(GMLObjectInstance* self, int32_t slot, double value);
void SetInstanceValue(GMLObjectInstance* self, int32_t slot, const GMLVarHandle& value);
// Position nudge: x += dx, y += dy (integer additions).
void NudgeInstance(GMLObjectInstance* self, int32_t dx, int32_t dy);
// Mirror: the chosen scales := -1.
void MirrorInstance(GMLObjectInstance* self, bool x, bool y);
// Random angle, direction or image: slot := base + random_real(range), or base - random_real(range); one draw.
void SetRandomOffset(GMLObjectInstance* self, int32_t slot, double base, double sign, double range);
// Random choice: image_angle := choose(-45, 45, 135, 315), or image_index := choose(2, 3, 4, 5).
void ChooseDiagonalAngle(GMLObjectInstance* self);
void ChooseImage2To5(GMLObjectInstance* self);
// Panel: both scales := the size, the two colours, and turn_sign unless it is kNoTurnSign.
constexpr int32_t kNoTurnSign = -1;
void SetPanel(GMLObjectInstance* self, double xscale, double yscale, const GMLVarHandle& back,
              const GMLVarHandle& text, int32_t turnSign);
// Angle towards an object: image_angle := the direction from self to the object's first instance.
void FaceObject(GMLObjectInstance* self, const GMLVarHandle& object);

// The bodies that are fixed by themselves.
void room14_inst140002_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room14_inst140051_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room12_inst101488_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room48_inst105635_creation(GMLObjectInstance* self, GMLObjectInstance* other);
// A random image angle; also the create handler of obj_interactive_407 and obj_decor_757.
void room17_inst102002_creation(GMLObjectInstance* self, GMLObjectInstance* other);
// image_speed := 0.
void shared_create_stop_animation(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
