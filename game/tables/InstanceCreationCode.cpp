#include "game/tables/InstanceCreationCode.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLObject.h"
#include "gml/runtime/objects/GMLSimulation.h"

namespace gml {

namespace {

// Sorted by room, then id.
constexpr InstanceCreationRow kInstanceCreationRows[] = {
    {12, 101488, room12_inst101488_creation},
    {14, 140002, room14_inst140002_creation},
    {14, 140051, room14_inst140051_creation},
    {17, 102002, room17_inst102002_creation},
    {21, 102525, shared_create_stop_animation},
    {48, 105635, room48_inst105635_creation},
};

} // namespace

constinit const InstanceCreationTable g_instanceCreationTable{kInstanceCreationRows};

GMLEventHandler FindInstanceCreationCode(int32_t room, int32_t id) { return g_instanceCreationTable.Find(room, id); }

GMLEventHandler GetInstanceCreationCode(int32_t room, int32_t id) { return FindInstanceCreationCode(room, id); }

void GrowExitTrigger(GMLObjectInstance* self, ExitProbe probe, double step)
{
    const GMLVarHandle selfValue(self);
    const double x = Var(self, kSlot_x).ToReal() + (probe == ExitProbe::XPlus ? 1.0 : 0.0);
    const double y =
        Var(self, kSlot_y).ToReal() + (probe == ExitProbe::YPlus ? 1.0 : probe == ExitProbe::YMinus ? -1.0 : 0.0);
    const bool alongX = probe == ExitProbe::XPlus;
    GMLVarHandle& scale = Var(self, alongX ? kSlot_image_xscale : kSlot_image_yscale);
    // A mask is at least a pixel per unit of scale: beyond the room's size the instance would be larger than its
    // room. Without this an instance that meets nothing (no mask, no solid) would grow for ever.
    const double limit = (alongX ? room_width : room_height).ToReal();
    while (place_free(selfValue, selfValue, x, y)) {
        if (!(scale.ToReal() + step <= limit))
            break;
        scale += step;
    }
}

void SetExit(GMLObjectInstance* self, const GMLVarHandle& targetRoom, int32_t stepX, int32_t stepY)
{
    Var(self, kSlot_target_room) = targetRoom;
    Var(self, kSlot_step_x) = stepX;
    Var(self, kSlot_step_y) = stepY;
}

void SetExitToNextRoom(GMLObjectInstance* self, int32_t stepX, int32_t stepY)
{
    Var(self, kSlot_target_room).SetRoom(room_next(room.ToRoom()));
    Var(self, kSlot_step_x) = stepX;
    Var(self, kSlot_step_y) = stepY;
}

void SetExitToPreviousRoom(GMLObjectInstance* self, int32_t stepX, int32_t stepY)
{
    Var(self, kSlot_target_room).SetRoom(room_previous(room.ToRoom()));
    Var(self, kSlot_step_x) = stepX;
    Var(self, kSlot_step_y) = stepY;
}

void SetRoomAmounts(GMLObjectInstance* self, int32_t amount137, int32_t amount138)
{
    Var(self, kSlot_room_amount_137) = amount137;
    Var(self, kSlot_room_amount_138) = amount138;
}

void SetInstanceInt(GMLObjectInstance* self, int32_t slot, int32_t value) { Var(self, slot) = value; }

void SetInstanceReal(GMLObjectInstance* self, int32_t slot, double value) { Var(self, slot) = value; }

void SetInstanceValue(GMLObjectInstance* self, int32_t slot, const GMLVarHandle& value) { Var(self, slot) = value; }

void NudgeInstance(GMLObjectInstance* self, int32_t dx, int32_t dy)
{
    Var(self, kSlot_x) += dx;
    Var(self, kSlot_y) += dy;
}

void MirrorInstance(GMLObjectInstance* self, bool x, bool y)
{
    if (x)
        Var(self, kSlot_image_xscale) = -1;
    if (y)
        Var(self, kSlot_image_yscale) = -1;
}

void SetRandomOffset(GMLObjectInstance* self, int32_t slot, double base, double sign, double range)
{
    const double draw = random_real(range);
    Var(self, slot) = base + sign * draw;
}

void ChooseDiagonalAngle(GMLObjectInstance* self)
{
    // choose answers one of its arguments: it is copied before they go at the end of the statement.
    Var(self, kSlot_image_angle) = choose(GMLVarHandle(-45), GMLVarHandle(45), GMLVarHandle(135), GMLVarHandle(315));
}

void ChooseImage2To5(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) = choose(GMLVarHandle(2), GMLVarHandle(3), GMLVarHandle(4), GMLVarHandle(5));
}

void SetPanel(GMLObjectInstance* self, double xscale, double yscale, const GMLVarHandle& back,
              const GMLVarHandle& text, int32_t turnSign)
{
    Var(self, kSlot_image_xscale) = xscale;
    Var(self, kSlot_image_yscale) = yscale;
    Var(self, kSlot_back_colour) = back;
    Var(self, kSlot_text_colour) = text;
    if (turnSign != kNoTurnSign)
        Var(self, kSlot_turn_sign) = turnSign;
}

void FaceObject(GMLObjectInstance* self, const GMLVarHandle& object)
{
    GMLObject* type = object.ToObject();
    const GMLVarHandle* otherX = type ? type->GetVariable(kSlot_x) : nullptr;
    const GMLVarHandle* otherY = type ? type->GetVariable(kSlot_y) : nullptr;
    Var(self, kSlot_image_angle) = point_direction(Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(),
                                                   otherX ? otherX->ToReal() : 0.0, otherY ? otherY->ToReal() : 0.0);
}

// The demo level's enemy armed with a second kind of gun (the walking sprite an enemy starts with chooses its
// weapon; its melee enemies take theirs from their room start).
void room14_inst140002_creation(GMLObjectInstance* self, GMLObjectInstance*)
{
    SetInstanceValue(self, kSlot_sprite_index, spr_138);
}

// The demo level's car, against its left wall: turned so that the player, coming from the right, is pulled in
// leftward.
void room14_inst140051_creation(GMLObjectInstance* self, GMLObjectInstance*)
{
    Var(self, kSlot_image_angle) = 270;
}

void room12_inst101488_creation(GMLObjectInstance* self, GMLObjectInstance*)
{
    GrowExitTrigger(self, ExitProbe::YPlus, 0.25);
    SetExitToNextRoom(self, -1, 0);
}

void room48_inst105635_creation(GMLObjectInstance* self, GMLObjectInstance*)
{
    SetExit(self, rm_59, 1, 0);
    SetRoomAmounts(self, -576, -344);
    GrowExitTrigger(self, ExitProbe::YMinus, 0.5);
}

void room17_inst102002_creation(GMLObjectInstance* self, GMLObjectInstance*)
{
    SetRandomOffset(self, kSlot_image_angle, 0.0, 1.0, 360.0);
}

void shared_create_stop_animation(GMLObjectInstance* self, GMLObjectInstance*) { Var(self, kSlot_image_speed) = 0; }

} // namespace gml
