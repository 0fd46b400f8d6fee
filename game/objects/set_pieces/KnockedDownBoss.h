#pragma once

#include <cstdint>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// obj_scene_194, the boss 193 lying after one of its knock-downs (its own sprite 390): it slides to a stop, waits,
// and then gets up into a new boss, or after the last knock-down talks (conversation 1, the player under scene
// control) and waits to be executed; lying at frame 1 (the last two knock-downs) the player may execute it at once.
// An execution removes the player (each drops its weapon) and makes obj_execution_195 in its place.

// Frames by hand, friction 0.1, 60 steps of waiting, not the last knock-down.
void obj_scene_194_create(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_scene_194_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The weapon drop of a player-family instance whose execution starts (or, for 215, who takes the person along):
// sprites 1 and 133 carry no weapon and only mark themselves; every other drops one. The users differ in rows.
enum class ExecutionDropKind : uint8_t {
    // obj_thrown_weapon 8 px to the side of facing + 90, thrown 70 to 110 degrees off facing at 1 to 3, showing
    // the weapon of the instance's own sprite, with its rounds.
    Thrown,
    // obj_debris_7 at the instance, 45 degrees right of its direction at 1 to 2, friction 0.2, showing the first
    // player's weapon.
    Dropped,
};

struct ExecutionDropRow {
    const char* user;
    ExecutionDropKind kind;
    // The weapon's place and facing from the first obj_player_parent instead of the instance's own.
    bool firstPlayersPlace;
    // global.saved_x/saved_y := the first player's place, for an armed instance only.
    bool savesArmedPlace;
    // The mark of an unarmed instance (1); written 0 for an armed one when clearsMark.
    int32_t markSlot;
    bool clearsMark;
    // The instance is destroyed afterwards.
    bool removes;
};

// 194: each instance's own place and facing, unarmed ones get active 1, all removed.
extern const ExecutionDropRow kExecutionDrop194;
// 364: the weapon at the first player's place and facing, saved_x/saved_y for an armed instance.
extern const ExecutionDropRow kExecutionDrop364;
// 215: debris 7, busy 1 or 0, nobody removed.
extern const ExecutionDropRow kExecutionDrop215;

// The drop for one instance, and for every obj_player_parent instance (taken as a list first).
void ExecutionDropWeapon(GMLObjectInstance* player, const ExecutionDropRow& row);
void ExecutionDropWeapons(const ExecutionDropRow& row);

} // namespace gml
