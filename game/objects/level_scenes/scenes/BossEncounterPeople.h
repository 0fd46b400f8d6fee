#pragma once

namespace gml {

class GMLObjectInstance;

// The people of the encounter with the boss 655. The person 739 knocks the boss (in its phase 5) away from itself,
// walks up to it, holds conversation 3, and in its final animation (sprite 1221) sets off the boss's reaction (gore,
// shake, sounds, the boss frames 1 to 3) and at frame 9 turns into the second character 589, opening the doors 31
// and 173. It draws with shared_draw_with_small_shadow_by_direction. The person 698 eases view 0 toward every boss
// and tilts it by the boss's offset from the room centre while no dialogue box is open; it draws by default.
void obj_npc_739_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_739_step(GMLObjectInstance* self, GMLObjectInstance* other);
// image_speed := 0.25.
void obj_npc_698_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_npc_698_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
