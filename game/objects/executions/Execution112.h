#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The frame-driven executions: obj_execution_112 (the finish of a body with sprite 216) and obj_execution_203 (the
// finish of the crawling enemy). Each plays its frames at a fixed rate, strikes the blow at one frame and at the
// last rewards the kill, leaves the corpse and gives the player back. Both draw with obj_execution_53_draw.

// What 203 does otherwise than 112.
struct FrameExecutionRow {
    double frameStep;
    double lastFrame;
    double blowFrame;
    bool bloodyBlow;     // sounds 6 and 17, shake 4 and eight drops of blood; else sound 19 only
    bool maskRule;       // mask 4 adds 4 to the combo multiplier before the reward
    double bonus;        // the reward: bonus + 400 x multiplier
    int32_t caption;     // the text added to global.stats_list
    const GMLVarHandle* corpse;
    bool corpseFrame;    // the corpse's image_index := random(4)
    bool contactPush;    // the new player moves toward a wall, 12 px at most; else out of solids, 16 px at most
};
const FrameExecutionRow& Execution112Row();
const FrameExecutionRow& Execution203Row();

void obj_execution_112_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_112_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_203_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_203_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
