#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;
struct DeathBurstRow;
struct ScenePlayerSwap;

// The trio enemies obj_enemy_trio_592, obj_enemy_trio_593 and obj_enemy_trio_595: each wanders at one pixel a step
// or stands, notices the player by a line-of-sight test every sixth step, then stands facing the player and backs
// away while the player is closer than 64 px, and dies in a burst of gore when a player-family instance strikes
// it. 595 also talks the first time the player comes near, swapping the player character 589 for its talking
// variant 656 and back. None of them has the boss encounters' restart key, music or checkpoint.
//
// The three share create, alarm 0 and draw up to the legs sprite, and one step skeleton; what differs is a row.

// Where an aware instance turns toward the player.
enum class TrioTurn : uint8_t {
    AfterSolidity, // at the end of the step's first half, once the window group is non-solid again
    BeforeStanding, // first thing in the aware branch, before its speed is cleared
};

struct TrioEnemyRow {
    const char* name;
    int32_t object;
    // Drawn under the body at twice its frame.
    const GMLVarHandle* legs;
    // Without a player-family instance the enemy stops and the step ends.
    bool playerGuard;
    // A sight result of 2 (only obstacles and windows on the line) counts as a sighting.
    bool seesThroughWindows;
    TrioTurn turn;
    // Backing away and the wall reversal also treat any door at the point as blocked.
    bool avoidsDoors;
    // The first approach starts conversation 0 and swaps the player variants; backing away waits for its end.
    bool converses;
    // A thrown object (594) overlapping the enemy strikes it too.
    bool thrownObjectsStrike;
    // The player swap run between the gore and the corpse, or none.
    const ScenePlayerSwap* swapBeforeCorpse;
    const GMLVarHandle* corpseSprite;
    double corpseSpeed;
    // A piece of gore 62 (sprite 460) leaves with corpse frames 0 to 2.
    bool extraGore;
};

std::span<const TrioEnemyRow> TrioEnemyRows();
// The death burst of all three (the encounters' DeathBurst).
extern const DeathBurstRow kDeathBurstTrio;
// The row of obj_enemy_trio_592, 593 or 595; null for another object.
const TrioEnemyRow* TrioEnemyRowOf(int32_t object);

// Create of 592 and 593: heading, speed 0 or 1 with its animation, alarm 0 in [60, 120), the first sight test in
// 0 to 7 steps, wandering.
void obj_enemy_trio_592_create(GMLObjectInstance* self, GMLObjectInstance* other);
// The same, then can_interact := 0 (the conversation not started).
void obj_enemy_trio_595_create(GMLObjectInstance* self, GMLObjectInstance* other);
// Alarm 0 of the three: only while wandering, a new heading and speed, and the alarm re-armed.
void obj_enemy_trio_alarm0(GMLObjectInstance* self, GMLObjectInstance* other);

// The step skeleton with the enemy's row: perception and movement, then the strike test and the death burst.
void TrioEnemyStep(GMLObjectInstance* self, GMLObjectInstance* other, const TrioEnemyRow& row);
void obj_enemy_trio_592_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_trio_593_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_trio_595_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The enemies' draw (EnemyDraw): glow with its flare, legs and body with their shadows, all turned by the direction
// the step left.
void obj_enemy_trio_592_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_trio_593_draw(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_trio_595_draw(GMLObjectInstance* self, GMLObjectInstance* other);

} // namespace gml
