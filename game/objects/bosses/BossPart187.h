#pragma once

namespace gml {

class GMLObjectInstance;

// obj_boss_part_187, boss 183 crawling after the last blow: it lies 30 steps, rolls over (sprite 373) and, past
// frame 8, shifts by its angle, starts crawling (sprite 380) and holds the closing conversation with the player as
// the scene form; afterwards it crawls in pushes, turning when blocked, and from 130 steps after the blow a player
// showing sprite 22 within 14 px finishes it (obj_execution_232). It has no draw of its own.

void obj_boss_part_187_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_boss_part_187_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
