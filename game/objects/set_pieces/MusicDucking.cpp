/*
 * Fades the music down while a dialogue box is open and back up afterwards, one small change per
 * call, with the level kept on the calling instance.
 */
#include "game/objects/set_pieces/MusicDucking.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kDuckedLevel = 0.35;
constexpr double kDuckStep = 0.01;
constexpr double kRecoverStep = 0.05;
constexpr double kFullLevel = 1;

} // namespace

// Has to be called every step with the level already set. From 1 the fall takes about 65 calls,
// the recovery about 13.
void SceneDuckMusic(GMLObjectInstance* self)
{
    GMLVarHandle& level = Var(self, kSlot_setpiece_value_177);
    if (instance_exists(obj_dialogue_box)) {
        if (level > kDuckedLevel)
            level -= kDuckStep;
        music_set_volume(level.ToReal());
    } else if (level < kFullLevel) {
        level += kRecoverStep;
        music_set_volume(level.ToReal());
    }
}

} // namespace gml
