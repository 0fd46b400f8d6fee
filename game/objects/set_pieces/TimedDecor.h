#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// Decor with timed animation and puff emitters: it rests, and at random intervals plays its animation once; each alarm
// 0 sets the speed and re-arms at once (at the start of the pass, not its end), and the animation end (the shared stop
// body) rests it again. 584 and 829 have no alarm and animate all the time. One create and one alarm routine serve the
// table; the emitters 372 and 862 also puff 100 steps after each pass.
struct TimedDecorRow {
    int32_t object;
    double createSpeed;  // image_speed at creation (not 0: one pass right away)
    double firstRange;   // alarm[0] := random_real(firstRange) + 1; 0: no alarm
    double alarmSpeed;   // image_speed set by alarm 0
    double nextRange;    // alarm[0] := random_real(nextRange) + nextBase
    double nextBase;
};
std::span<const TimedDecorRow> TimedDecorRows();
const TimedDecorRow* TimedDecorRowOf(int32_t object);

// Creates: 369's serves 370, 538's 760, 376's 583, 584's 829, 372's 862.
void obj_decor_369_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_538_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_371_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_376_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_584_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_372_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Alarms 0: 538's serves 760, 372's 862.
void obj_decor_369_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_370_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_538_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_371_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_376_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_decor_583_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_372_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);

// The emitters: the end of a pass stops it and arms alarm 1 at 100; alarm 1 puffs an effect 18 7 px away at
// direction + 35 (372) or direction - 180 (862), at speed 0.1, alpha 0.7, turned to that angle.
void obj_effect_372_animation_end(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_372_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_effect_862_alarm1(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
