#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The stationary enemies 457, 458 and 469: they stand where the room puts them, play their idle animation until
// they see the player, play the alert animation once by hand and hold its last frame; the bullet hit routine of
// the small enemy family kills them into their dead sprite, whose animation the step plays once. 469 also burns
// when the player shows the burning sprite right beside it.

struct StationaryEnemyRow {
    int32_t object;
    const GMLVarHandle* idleSprite;
    const GMLVarHandle* alertSprite;
    // The dead sprites whose animation the step plays to the last dead frame and holds (469: shot and burnt).
    const GMLVarHandle* deadSprites[2];
    double lastDeadFrame;
    // Set on fire by the player (469).
    bool burns;
};

// The three rows, in object order.
std::span<const StationaryEnemyRow> StationaryEnemyRows();

// The step of a stationary enemy by its row.
void StationaryEnemyStep(GMLObjectInstance* self, GMLObjectInstance* other, const StationaryEnemyRow& row);

// 457 and 469: idle animation at 0.1, hit_timer 0.
void obj_enemy_457_create(GMLObjectInstance* self, GMLObjectInstance* other);
// 458: idle animation at 0.05, hit_timer 0.
void obj_enemy_458_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_457_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_458_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_469_step(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
