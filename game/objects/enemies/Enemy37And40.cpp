/*
 * Describes two melee enemies as constant rows and passes them to shared create and step
 * functions, so a change of behaviour here is mostly a change of a row's values.
 */
#include "game/objects/enemies/Enemy37And40.h"

#include "game/objects/enemies/EnemyGroup347Steps.h"
#include "game/objects/enemies/EnemyParent.h"
#include "game/objects/enemies/EnemyTypes234To240.h"
#include "game/scripts/enemy/EnemyStartStates.h"
#include "game/scripts/enemy/EnemyStateMachine.h"
#include "game/tables/ResourceConstants.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace melee37and40 {

// The two start rows differ in name, start script and pace. Values are matched by position, so
// they must keep the field order of EnemyStartRow.
const EnemyStartRow kStart37{"obj_enemy_37", &scr_enemy_init_ai_37, EnemyStartPace::Walk, 0, 0, 0, true,
                             EnemyStartExtra::None};
const EnemyStartRow kStart40{"obj_enemy_40", &scr_enemy_init_ai_standing, EnemyStartPace::Stand, 0, 0, 0, true,
                             EnemyStartExtra::None};

// The rows hold the address of spr_34, not its value, so the handle is read when the row is used.
const EnemyMeleeRow kMelee37{&spr_34, &scr_enemy_ai_37, true, 1, true, false, true, true};
const EnemyMeleeRow kMelee40{&spr_34, &scr_enemy_ai_40, false, 0.2, false, true, false, true};

} // namespace melee37and40

void obj_enemy_37_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyStartFromRow(self, other, melee37and40::kStart37);
}
void obj_enemy_40_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyStartFromRow(self, other, melee37and40::kStart40);
}
void obj_enemy_37_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyMeleeStep(self, other, melee37and40::kMelee37);
}
void obj_enemy_40_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    EnemyMeleeStep(self, other, melee37and40::kMelee40);
}

void shared_animation_end_melee_swing_to_walk(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The swing goes first, so the idle test sees the sprite it leaves.
    shared_animation_end_melee_swing(self, other);
    shared_enemy_idle_to_walk(self, other);
}

} // namespace gml
