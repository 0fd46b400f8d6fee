#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_549, the armed guard over the arena fight: while animals are left it holds the line 12 px below it,
// stopping and shooting a player who crosses it (phase 0); then it takes control away (obj_player_variant_67) for
// conversation 2 (2), gives it back and fights (3): it runs at the player and kills within 38 px, or stands and
// shoots across walls and obstacles. From phase 3 a thrown weapon knocks it down for good, and a player who steps
// within 12 px executes it (obj_execution_834). After a kill (4) it plays its kill animation once.

void obj_enemy_549_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Knocked down: only the execution check. Otherwise the phase blocks in order (a phase changed by one block is
// seen by the later ones).
void obj_enemy_549_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The knock-down by a thrown weapon (other) from phase 3 on: it slides along the throw, bleeds, and the weapon
// bounces off.
void obj_enemy_549_collision_obj_thrown_weapon(GMLObjectInstance* self, GMLObjectInstance* other);
// The firing animation's end makes it ready for the next shot.
void obj_enemy_549_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The legs while it moves, the shadow and the body, all turned by its direction.
void obj_enemy_549_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
