#pragma once

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The steps of the group of obj_enemy_parent_347 and its twins 30 and 28, three families with their differences
// as data: the gunmen 347, 348, 30 (the base enemy's step without its room-edge bounce), the patrols 346, 28 and
// the melee fighters 349, 350 (which kill a player they touch while engaged).

void obj_enemy_parent_347_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_348_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_30_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_346_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_28_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_349_step(GMLObjectInstance* self, GMLObjectInstance* other);
void obj_enemy_350_step(GMLObjectInstance* self, GMLObjectInstance* other);

// The melee step that 349 and 350 share with the melee enemies 37 and 40, their differences as a row.
struct EnemyMeleeRow {
    const GMLVarHandle* unarmed; // the unarmed sprite: inactive, adds nothing to the kill multiplier
    void (*ai)(GMLObjectInstance*, GMLObjectInstance*);
    bool edgeBounce;
    double pathAnimationBelow; // the path animation is raised to 0.2 while below this
    bool unstick;
    bool killBeforeAi;  // the kill test runs with the windows still solid, before the AI script
    bool attackerFirst; // global.attacker set before the sprite changes
    bool stopOnKill;    // the killer stops (speed 0)
};
void EnemyMeleeStep(GMLObjectInstance* self, GMLObjectInstance* other, const EnemyMeleeRow& row);

} // namespace gml
