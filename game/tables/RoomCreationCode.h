#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "gml/runtime/values/GMLEvents.h"

namespace gml {

// The creation code of rooms: one body per distinct room creation code, named after the lowest room that uses
// it, and the table from room index to body that the room change asks when it loads a room afresh (after the
// placed instances have run their instance creation code and their create events, before the room start
// events). A body has the form of an event handler and is called with two null instances: it works only on
// globals, resource constants and the instances of named objects.
constexpr int32_t kRoomCreationCodeCount = 175;

extern const std::array<GMLEventHandler, kRoomCreationCodeCount> g_roomCreationCode;

// The body of a room; null for a room without creation code and for an index outside 0..174 (the room table
// holds rooms up to 175, so the index is checked rather than read past the table).
GMLEventHandler GetRoomCreationCode(int32_t roomIndex);

void room1_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room3_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room14_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room20_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room23_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room31_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room33_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room42_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room48_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room51_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room56_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room59_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room61_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room90_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room91_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room92_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room109_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room111_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room112_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room130_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room131_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room132_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room145_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room146_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room153_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room166_creation(GMLObjectInstance* self, GMLObjectInstance* other);

// The level bodies, one per level room, each served by the level table.
void room12_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room24_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room25_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room26_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room37_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room38_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room69_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room71_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room75_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room103_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room104_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room105_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room110_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room113_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room134_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room137_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room138_creation(GMLObjectInstance* self, GMLObjectInstance* other);
void room149_creation(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
