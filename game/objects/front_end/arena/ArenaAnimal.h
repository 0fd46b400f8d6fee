#pragma once

namespace gml {

class GMLObjectInstance;

// obj_enemy_550, the arena's animal: idle (phase 0) until the set piece releases it; then it stalks the player for
// 120 steps at up to speed 1 (1), pounces at 5 (2) and mauls a player it reaches within 12 px. Only the player's
// swing of sprite 954 hurts it: the first hit stuns it (3), and it swipes back from frame 8, the second kills it.
// Its draw is shared_draw_with_small_shadow.

// The idle animation plays now and then (1 in 10), alarm 0 re-armed at 30 + random(100); phase 0, 120 steps of
// stalking, one hit to spare.
void obj_enemy_550_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Idle breathing: the animation plays once more; the alarm re-arms itself in every phase.
void obj_enemy_550_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
// The stalk, the pounce, the swing's hit test, the stun's swipe, in that order (a phase changed by one block is
// seen by the later ones); without a player the animal stops and a moving one lies down.
void obj_enemy_550_step(GMLObjectInstance* self, GMLObjectInstance* other);
// The idle animation stops at its end; the stun's first part turns into the pounce sprite.
void obj_enemy_550_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
