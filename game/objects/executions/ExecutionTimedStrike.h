#pragma once

#include <array>
#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The timed strike executions 206, 776, 775 and 774: the frame rises by a fixed step, strikes come when it passes
// the marks of the member's row (each mark once, body_state counting them), and at the end frame the corpse, the
// player with the weapon and the kill (1000 + 600 x multiplier) follow. No input is read.

// What a mark does: the blood burst along a turn of the body's angle, sound 22 alone (775's first mark), or 774's
// finale.
enum class TimedStrikeAction : uint8_t { Blood, SoundOnly, Finale };

struct TimedStrikeMark {
    double frame;
    TimedStrikeAction action;
    double along; // the blood's distance and turn from image_angle
    double turn;
};

struct TimedStrikeRow {
    int32_t object;
    double step; // R
    double end;  // E
    std::array<TimedStrikeMark, 3> marks;
    int32_t markCount; // mark i fires at body_state i
    const GMLVarHandle* corpse;
    bool corpseAnimates; // image_speed 0.2 on the corpse; else image_yscale 1
    const GMLVarHandle* playerSprite;
    double weaponOverride;        // negative: left as the player's create set it
    const GMLVarHandle* beneath;  // a sprite drawn beneath at the same frame (776)
};
const TimedStrikeRow& TimedStrikeRowOf(int32_t object);

void obj_execution_206_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_206_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_776_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_775_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_774_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_execution_206_draw(GMLObjectInstance* self, GMLObjectInstance* other); // 206, 775 and 774
void obj_execution_776_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
