#pragma once

#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The bleed-out of the enemies that a shot only wounds (obj_enemy_392 and obj_enemy_162): their steps count the
// pellets that hit them (enemy_value_167, the wounds W) against their blood (enemy_value_330, 120 at the start).
// One routine serves both; their sprites and corpse frames are a row each.

// A corpse frame: base, plus 0 or 1 at random when `random`.
struct BleedingCorpseFrame {
    double base;
    bool random;
};

struct BleedingRow {
    const char* name;
    const GMLVarHandle* fall;       // the standing death's falling sprite
    const GMLVarHandle* corpse;     // the corpse's sprite
    BleedingCorpseFrame moving;     // the corpse of a death while moving
    BleedingCorpseFrame fallen;     // the corpse at the end of the fall
    const GMLVarHandle* lostPart;   // a part that falls off a moving death at half its speed (obj_gore_399); none
    bool stopsOnFalling;            // speed := 0 when the fall starts
};

const BleedingRow& Enemy392Bleeding();
const BleedingRow& Enemy162Bleeding();
std::span<const BleedingRow* const> BleedingRows();

// The bleeding part of the step while wounded (with the window group solid): between ticks only the wait counts
// down; a tick (every 4 - W steps, each one from W = 4 on) loses 1 + W/4 blood and one time in four drops an
// obj_gore_14 within 8 px. Out of blood, or more than 6 wounds: a moving enemy becomes a corpse with its motion, a
// standing one starts to fall (the player's lock on it released with the lock-off sound), and the kill award is
// B = 500 + 20 W, K = 150. True when the step ends here; the window group is then made non-solid again.
bool EnemyBleed(GMLObjectInstance* self, GMLObjectInstance* other, const BleedingRow& row);

// The walking start both bleeding enemies share.
void EnemyBleedingCreate(GMLObjectInstance* self, GMLObjectInstance* other);

// Shot by the player's bullet: the plain glass alert, 0.2 slower while faster than that, the pellets counted into
// the wounds (more than 3 at once tear the corpse: enemy_flag_274), the long shot and the blood. Never a death.
void EnemyWoundingShot(GMLObjectInstance* self, GMLObjectInstance* bullet);

// The end of the fall: a corpse sliding back at 0.5, and self destroyed.
void EnemyBleedingFallEnds(GMLObjectInstance* self, const BleedingRow& row);

} // namespace gml
