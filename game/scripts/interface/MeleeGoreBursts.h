#pragma once

#include <cstdint>
#include <span>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gore bursts of a melee kill, thrown while mask 22 or 26 is worn (else nothing happens). Self is the killed
// enemy; its facing is overwritten and its effect_instance keeps the last piece stored.
// A burst around (x, y): groups A, B, C (around the angle), D, E (flag) and F, one piece along the angle.
void scr_spawn_gore_burst_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& flag);
// A burst around (x, y): groups A, B, C (around a random angle), D, G (second flag), then H or I at random (first
// flag), the last three starting 23 units from the centre, opposite the angle.
void scr_spawn_gore_burst_melee_offset(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                       const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& first,
                                       const GMLVarHandle& second);

// One group of pieces: each column is drawn in this order (count, position, speed, direction). The bullet bursts
// throw their groups through the same routine.
struct GoreGroupRow {
    enum class Place { Centre, Scatter, Offset };
    // AroundFacing: self's facing - spread / 2 + r(spread); AroundAngle: the same around the burst's angle;
    // BesideAngle: the angle - spread / 2 - r(spread); Turned: only image_angle := the angle.
    enum class Heading { Random, FromCentre, AroundFacing, AroundAngle, BesideAngle, Angle, Turned, None };
    char name;
    const GMLVarHandle* object;
    int32_t count;      // 0: a bound round(r(boundRange)) + boundBase redrawn before every piece
    double boundRange;
    int32_t boundBase;
    Place place;
    double scatter;     // Scatter (and Offset when set): y then x, each - scatter + r(2 scatter)
    double speedRange;  // speed := r(speedRange) + speedBase; 0 with base 0: not set
    double speedBase;
    bool friction;      // friction := 0.2, between speed and direction
    Heading heading;
    double spread;      // the width of the heading's draw in degrees
    bool aimed;         // image_angle := the direction as stored
    bool stored;        // kept in self's effect_instance
    bool speedLast;     // the speed is set after the direction
};
// Groups A to I.
std::span<const GoreGroupRow> GoreGroupRows();
// Whether the worn mask throws gore: mask 22 or 26.
bool MaskThrowsGore();
// The group of that name (A to I).
const GoreGroupRow& GoreGroup(char name);
// Throws one group around (x, y) along the angle for self. With keep, each piece of a stored row is kept in self's
// effect_instance; without it, pieces stay in a local value.
void ThrowGoreGroup(GMLObjectInstance* self, const GoreGroupRow& row, double x, double y, double angle, bool keep);

} // namespace gml
