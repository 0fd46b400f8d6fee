#pragma once

namespace gml {

class GMLObjectInstance;

// How enemies notice the player: by sight and by the noise of a shot.

// The hearing test of a shot. Every enemy of the base family that is idle, within hearing (300 px, 100 under
// mask 12) and not of the deaf kinds routes to a random point near the player that no wall separates from it
// (player_flag_82 1 when a route was found); the three shortest routes are walked at speed 2 in ai_state 2.
// global.execution_mode counts the enemies whose route matched one of the three lengths; the lengths stay in a
// new list in global.distance_list (the previous one is freed). Rooms 118 and 119 set mode 1 on the children of
// obj_enemy_166. A noise point that 1,000 draws leave behind a wall sends nobody.
void scr_alert_enemies_to_noise(GMLObjectInstance* self, GMLObjectInstance* other);

// The sight test of one enemy, once every 31 steps: a player nearer than 220 px with no wall, door or glass 39
// between them gives ai_state 1, or 2 when a window or obstacle 50 lies on the line (the player's position kept
// in enemy_value_264/265); a hidden one ends a chase with one path toward it (state 1) or to where it was last
// seen (state 2), and state 0.
void scr_enemy_spot_player(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
