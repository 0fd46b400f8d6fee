#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_392 (object 392), the tough melee enemy of the family: a shot only wounds it and it bleeds out in its
// step (EnemyBleeding); it kills the player with a close strike in a ring of sparks, glows and walks on a legs
// layer of its own. Its room start is shared_room_start_clear_ammo.

// The walking AI's start, a random frame at walking speed 1, a new empty path, the start values, 120 blood.
void obj_enemy_392_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Falling: the loose part drops once at frame 5, and it stands still. Otherwise, with the window group solid: the
// bleed-out; then the swing pause, a path followed (nothing more that step) or out of a solid, the AI, and the
// strike on the step a swing starts at a player 16 px ahead.
void obj_enemy_392_step(GMLObjectInstance* self, GMLObjectInstance* other);
// Shot by the player's bullet (other): the glass alert, 0.2 slower, the pellets counted into its wounds (more than 3
// at once tear its corpse), the long shot and the blood. It never dies here.
void obj_enemy_392_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);
// A finished fall leaves its corpse; a standing sprite turns walking at rest; a finished swing walks on at 0.2.
void obj_enemy_392_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
// The glow, the legs (not while falling or standing) and the body, each with a drop shadow, turned by direction.
void obj_enemy_392_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
