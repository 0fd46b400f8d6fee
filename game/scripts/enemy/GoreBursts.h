#pragma once

#include <span>

#include "game/scripts/interface/MeleeGoreBursts.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

class GMLObjectInstance;

// The gore bursts of a bullet's hit, thrown while mask 22 or 26 is worn (else nothing happens), through the melee
// bursts' group routine.
// The larger burst at (x, y) in a direction: groups A, B, J (within 45 degrees of the direction), D, then K (the
// splash 23 px behind) when `behind`, L (the second spray at its point and direction) when `spray`, and E when the
// caller's enemy_flag_551 is set (nothing sets it). The ninth argument is not read; self's effect_instance is left
// alone.
void scr_spawn_gore_burst(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                          const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& spray,
                          const GMLVarHandle& sprayX, const GMLVarHandle& sprayY, const GMLVarHandle& sprayAngle,
                          const GMLVarHandle& behind, const GMLVarHandle& unread);
// The small burst at (x, y) along an angle: groups A, B, M (the wound mark at its point, turned to the angle), J,
// D, then N and O (the extra splash) when `extra`; self's effect_instance keeps the last piece given settings.
void scr_spawn_gore_burst_small(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& markX,
                                const GMLVarHandle& markY, const GMLVarHandle& extra);

// The bullet bursts' own groups J to O.
std::span<const GoreGroupRow> BulletGoreGroupRows();

} // namespace gml
