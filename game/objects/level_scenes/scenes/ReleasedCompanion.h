#pragma once

namespace gml {

class GMLObjectInstance;

// The released companion: the person 728 talks (its alarm 0, shared_alarm0_start_dialogue, 60 steps after its
// creation), plays its release animation (sprite 1207), during which it sends the companion 729 sliding out to its
// right, and once the companion has talked turns into the variant 656 where it stands. At room start it places and
// tilts view 0 by its offset from the room centre. The companion drops a gore 211 as it slows, comes to rest,
// animates and talks (conversation 1). 728 draws by default, 729 with shared_draw_self.
void obj_npc_728_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_728_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_728_room_start(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_729_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_729_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
