#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// People who talk near the player: each opens its first conversation once when the first of the player family comes
// closer than its reach (strictly), and some react to its end. The common start and each person's room, reach and
// values are a row.
struct TalkingPersonRow {
    int32_t object;
    const GMLVarHandle* room; // the only room it talks in (and only with a player present), or null
    double reach;
    int32_t conversation;
    double imageSpeed;
    bool leavesWithRoomFlag; // destroyed at creation when global.room_flag_165 is set
};
std::span<const TalkingPersonRow> TalkingPersonRows();
const TalkingPersonRow& TalkingPersonRowOf(int32_t object);

void obj_npc_390_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_390_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_758_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_758_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_759_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_759_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_823_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_823_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_823_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_413_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_413_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
