#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_dog (object 41), the fast unarmed enemy: it roams, chases the player along a path and kills by running
// into them; a shot may spare it once. Its room start is shared_room_start_clear_ammo; its draw is also
// obj_enemy_235's.

// The dog's AI start, a random run-cycle phase at speed 1, the start values.
void obj_enemy_dog_create(GMLObjectInstance* self, GMLObjectInstance* other);
// An alerted dog counts into the kill multiplier; with the window group solid: a path's run (state 3 ends at its
// end) or out of a solid while roaming; faster than 1 it kills the player it touches and is gone; then its AI.
void obj_enemy_dog_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The glow and the body with its drop shadow, turned by direction.
void obj_enemy_dog_draw(GMLObjectInstance* self, GMLObjectInstance* other);
// Shot by the player's bullet (other): the pellet count lowering hit_timer, the long shot and the blood; on death
// its own award (the kill share 200 grows with the multiplier, the bonus 100 + 20 a pellet does not), the corpse
// (sprite 131) thrown along the shot and the statistic "Dogs".
void obj_enemy_dog_collision_obj_player_bullet(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
