#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The scenery silhouettes of the front-end screens: obj_screen_part_97 drifts
// leftwards, obj_screen_part_139 rightwards. Each picks a size s in [0.75, 1)
// when made, sits at y = 80 - 32 s, moves at a speed growing with s^3 and,
// once past its edge, is replaced by a fresh part at the other side. The
// owning screen draws them (their draw is shared_empty_handler). One routine
// serves both; what differs is a row.

// A room whose parts move at s^3 x factor (or, for a part that moves in every
// room, whose speed is further multiplied by the factor).
struct PartSpeedRoom {
  const GMLVarHandle *room;
  double factor;
};

// Where a part leaves the picture and where its replacement enters.
enum class PartRespawn : uint8_t {
  LeftOfRoom,  // x < -100: a new part at room_width + 100
  RightOfRoom, // x > room_width + 100: a new part at -100 - random(60)
};

struct ScreenPartRow {
  const GMLVarHandle *object;
  // The speed factor of every room; 0: the part moves only in the listed
  // rooms, at their factor (elsewhere its speed stays 0).
  double anyRoomSpeed;
  std::span<const PartSpeedRoom> rooms; // tested in order, the first match
  PartRespawn respawn;
};
std::span<const ScreenPartRow> ScreenPartRows();

void obj_screen_part_97_create(GMLObjectInstance *self,
                               GMLObjectInstance *other);
void obj_screen_part_97_step(GMLObjectInstance *self, GMLObjectInstance *other);
void obj_screen_part_139_create(GMLObjectInstance *self,
                                GMLObjectInstance *other);
void obj_screen_part_139_step(GMLObjectInstance *self,
                              GMLObjectInstance *other);

} // namespace gml
