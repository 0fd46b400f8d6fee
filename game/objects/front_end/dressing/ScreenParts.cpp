/*
 * Runs two kinds of silhouettes that cross the screen and are replaced when they have left it.
 * Both share PartCreate and PartStep, and a row of kParts supplies the object, the speeds and the
 * side of exit. The create picks a random size, from which speed and height follow; each step then
 * replaces a part that is out and derives the image from x. A replacement goes through its own
 * create, so it gets a new size, speed and height.
 */
#include "game/objects/front_end/dressing/ScreenParts.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace screen_parts {

constexpr double kSizeRange = 0.25;
constexpr double kSmallestSize = 0.75;
constexpr double kBaseY = 80;
constexpr double kLiftPerSize = 32;
constexpr double kEdgeMargin = 100;
constexpr double kRespawnSpread = 60;
constexpr double kLastFrame = 9;

// Negative speeds run left, since direction 0 points right.
const PartSpeedRoom kLeftwardRooms[] = {
    {&rm_18, -3}, {&rm_85, -3}, {&rm_76, -1}, {&rm_116, -4.5}, {&rm_156, -7},
};
const PartSpeedRoom kRightwardRooms[] = {{&rm_115, 0.2}};

// The event functions below pick their row by index, so the order must stay.
const ScreenPartRow kParts[] = {
    {&obj_screen_part_97, 0, kLeftwardRooms, PartRespawn::LeftOfRoom},
    {&obj_screen_part_139, 3, kRightwardRooms, PartRespawn::RightOfRoom},
};

void PartCreate(GMLObjectInstance *self, const ScreenPartRow &row) {
  Var(self, kSlot_image_blend) = c_black;
  GMLVarHandle &size = Var(self, kSlot_prop_position_145);
  size = random_real(kSizeRange) + kSmallestSize;
  const double s = size.ToReal();
  // Cubing widens the spread of speeds: size 0.75 gives about 0.42 and size 1 gives 1, so smaller
  // parts lag behind.
  const double cube = s * s * s;
  GMLVarHandle &speed = Var(self, kSlot_speed);
  if (row.anyRoomSpeed != 0)
    speed = cube * row.anyRoomSpeed;
  // With anyRoomSpeed 0 an unlisted room leaves speed unwritten. Object 139 moves at cube * 3, and
  // in room 115 at cube * 3 * 0.2 = cube * 0.6.
  for (const PartSpeedRoom &rule : row.rooms) {
    if (room == *rule.room) {
      if (row.anyRoomSpeed != 0)
        speed *= rule.factor;
      else
        speed = cube * rule.factor;
      break;
    }
  }
  Var(self, kSlot_image_xscale) = size;
  // Sizes from 0.75 to 1 give y from 56 to 48, so larger parts sit higher.
  Var(self, kSlot_y) = kBaseY - s * kLiftPerSize;
  Var(self, kSlot_line_count) = 0;
}

bool PartLeft(GMLObjectInstance *self, const ScreenPartRow &row) {
  const GMLVarHandle &x = Var(self, kSlot_x);
  if (row.respawn == PartRespawn::LeftOfRoom)
    return x < -kEdgeMargin;
  return x > room_width + kEdgeMargin;
}

void PartStep(GMLObjectInstance *self, const ScreenPartRow &row) {
  if (PartLeft(self, row)) {
    // The old part goes at the frame's end; the rest of its step still runs.
    instance_destroy(self);
    // Entry is on the side opposite the exit, so a new part does not count as gone at once.
    const double enterX = row.respawn == PartRespawn::LeftOfRoom
                              ? room_width.ToReal() + kEdgeMargin
                              : -kEdgeMargin - random_real(kRespawnSpread);
    GMLVarHandle created;
    instance_create(created, enterX, Var(self, kSlot_y).ToReal(),
                    row.object->ToObject());
  }
  GMLVarHandle &frame = Var(self, kSlot_line_count);
  // Runs from 9 at x = 0 down to 0 at x = room_width. In a room 900 wide, x = -100 gives 10 and x
  // = 1000 gives -1, hence the limits below.
  frame = kLastFrame - Var(self, kSlot_x).ToReal() *
                           (1 / (room_width.ToReal() / kLastFrame));
  GMLVarHandle &image = Var(self, kSlot_image_index);
  image = round(frame.ToReal());
  if (image < 0)
    image = 0;
  if (image > kLastFrame)
    image = kLastFrame;
}

} // namespace screen_parts

std::span<const ScreenPartRow> ScreenPartRows() { return screen_parts::kParts; }

void obj_screen_part_97_create(GMLObjectInstance *self, GMLObjectInstance *) {
  screen_parts::PartCreate(self, screen_parts::kParts[0]);
}

void obj_screen_part_97_step(GMLObjectInstance *self, GMLObjectInstance *) {
  screen_parts::PartStep(self, screen_parts::kParts[0]);
}

void obj_screen_part_139_create(GMLObjectInstance *self, GMLObjectInstance *) {
  screen_parts::PartCreate(self, screen_parts::kParts[1]);
}

void obj_screen_part_139_step(GMLObjectInstance *self, GMLObjectInstance *) {
  screen_parts::PartStep(self, screen_parts::kParts[1]);
}

} // namespace gml
