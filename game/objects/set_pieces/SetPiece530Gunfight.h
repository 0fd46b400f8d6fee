#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// Set piece 530's gunfight (its phase 4): the sprite shown is the state. It stands up, fires two guns from
// alternating sides, reloads, loses one gun to a thrown object 63, fights on with the other and is defeated by a
// second hit; the defeat's last frame sets phase 5.

// One state of the fight.
struct SetPiece530FightState {
    const GMLVarHandle* sprite;
    // Frames a step (0: held by the step); firing states cycle, the others run up to lastFrame.
    double frameStep;
    double lastFrame;
    bool fires;
    // The state it leaves for (a firing state: when empty at a firing frame); null: the fight ends (phase 5).
    const GMLVarHandle* next;
    // Rounds on leaving a reload (0: the magazine kept).
    int32_t refill;
    // The state a hit by a thrown object 63 puts it in; null: the hit is ignored and the object kept.
    const GMLVarHandle* whenHit;
};
std::span<const SetPiece530FightState> SetPiece530FightStates();

// The phase-4 step (run by the set piece's step with no dialogue box and after the hand-back).
void SetPiece530Gunfight(GMLObjectInstance* self, GMLObjectInstance* other);

// A gun knocked away: in a two-gun state to the left, in a one-gun state to the right; otherwise nothing.
void obj_set_piece_530_collision_obj_thrown_object_63(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
