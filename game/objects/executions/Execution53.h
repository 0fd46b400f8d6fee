#pragma once

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The press-driven executions: obj_execution_53 (the bare-handed finish) and obj_execution_562 (the same in a
// scripted scene, without score). Each attack press at frame 3 strikes; hit_timer more presses than the first are
// needed, and the last kills. Both draw with obj_execution_53_draw.

// What 562 does otherwise than 53.
struct PressExecutionRow {
    bool maskRule;         // mask 2: the first press kills
    bool reward;           // the kill reward (200, 400)
    bool corpseBySprite;   // corpse 154 for sprite 145, 634 for 645 (else the corpse's own); otherwise `corpse`
    const GMLVarHandle* corpse;
};
const PressExecutionRow& Execution53Row();
const PressExecutionRow& Execution562Row();

// The strike without the input test: at frame 3 the blow (sound 11, shake 3), a non-final one restarting the
// animation, the last one the kill and the player's return. `facingBack`: the re-created player faces
// screen_angle_150 (53's pad strike). The pad strike scripts call these.
void Execution53Strike(GMLObjectInstance* self, bool facingBack);
void Execution562Strike(GMLObjectInstance* self);

void obj_execution_53_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_53_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_53_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_562_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_562_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_562_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
