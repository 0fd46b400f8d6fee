#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The sight, chase and search helpers of the enemy state machine. (tx, ty) is the player's position as the caller
// reads it; step is the sight test's step; n is not read.

// An unaware enemy's look, once every 31 steps: a player in clear sight starts reaction_timer at 15 (when idle at
// -1); one seen only through a window or past obstacle 50 gives ai_state 2 at once (the path ended). A standing
// enemy sees within player_distance (220 px, 100 under mask 18); a moving one as far as the line is open.
void scr_enemy_look(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                    const GMLVarHandle& ty, const GMLVarHandle& step);
// The same, keeping the path while ai_state becomes 2.
void scr_enemy_look_b(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                      const GMLVarHandle& ty, const GMLVarHandle& step);
// The dog's look: scr_enemy_look_b with the stepped sight test, to which intact windows are walls.
void scr_dog_look(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                  const GMLVarHandle& step);

// The sight re-test after every chase step: clear gives state 1 (reaction_timer 10), a window state 2, blocked
// stops the enemy and sends it in state 3 along a path near the point (state 0 without one).
void scr_enemy_recheck_sight(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                             const GMLVarHandle& ty, const GMLVarHandle& step);
// The armed chase: gains 0.25 toward the point up to speed 3 beyond 80 px, within it slows by 0.25 and turns
// wander_direction at most 10 degrees a step; fires when delay_timer has run out; then the re-test.
void scr_enemy_chase_and_shoot(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                               const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step);
// The melee chase: gains 0.5 up to speed 3 beyond 12 px, within it slows and turns; then the re-test.
void scr_enemy_chase_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                           const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step);
// The dog's chase: gains 0.5 toward the player up to speed 5 beyond 4 px, bouncing off what it would run into,
// and stops within; then the re-test.
void scr_dog_chase(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                   const GMLVarHandle& n, const GMLVarHandle& step);
// State 2 of the armed enemies, while rounds are left: beyond 280 px a path toward the player; within it the
// enemy stops, aims, fires and re-tests.
void scr_enemy_shoot_through_window(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                                    const GMLVarHandle& ty, const GMLVarHandle& n, const GMLVarHandle& step);
// State 3 along the search path, a sight test every 21 steps: clear gives state 1 at speed 2; blocked without a
// path gives back the unaware walk; the path's end leaves the enemy standing in state 0 (enemy_flag_190 1).
void scr_enemy_search(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                      const GMLVarHandle& ty, const GMLVarHandle& step);
// The search of the window-watching types: clear gives state 1, a window state 2, the path's end state 0.
void scr_enemy_search_window(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx,
                             const GMLVarHandle& ty, const GMLVarHandle& step);
// The dog's search: scr_enemy_search without the standing sprite at the path's end.
void scr_dog_search(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& tx, const GMLVarHandle& ty,
                    const GMLVarHandle& step);

} // namespace gml
