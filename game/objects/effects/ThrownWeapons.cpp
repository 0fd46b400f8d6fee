#include "game/objects/effects/ThrownWeapons.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace thrown_weapons {

constexpr int32_t kShards = 24;
constexpr double kShardSpacing = 1.5;
constexpr double kShardTopSpeed = 5;
constexpr double kShardSpread = 16;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void Shatter(GMLObjectInstance* window, bool alongX, double turnBase, const GMLVarHandle& broken)
{
    GMLVarHandle& loop = Var(window, kSlot_loop_index);
    loop = 0;
    const double turn = Real(window, kSlot_turn_sign);
    for (int32_t i = 0; i < kShards; ++i) {
        const double offset = loop.ToReal() * kShardSpacing;
        GMLVarHandle& shard = Var(window, kSlot_new_instance);
        instance_create(shard, Real(window, kSlot_x) + (alongX ? offset : 0),
                        Real(window, kSlot_y) + (alongX ? 0 : offset), obj_glass_shard.ToObject());
        shard.Member(kSlot_speed) = random_real(kShardTopSpeed);
        shard.Member(kSlot_direction) = turnBase + turn * 90 - kShardSpread / 2 + random_real(kShardSpread);
        loop += 1;
    }
    GMLVarHandle made;
    instance_create(made, Real(window, kSlot_x), Real(window, kSlot_y), broken.ToObject());
    instance_destroy(GMLVarHandle(window));
}

void Play(std::initializer_list<const GMLVarHandle*> sounds)
{
    for (const GMLVarHandle* sound : sounds)
        sound_play(sound->ToSound());
}

} // namespace thrown_weapons

void BreakWindowByThrow(GMLObjectInstance* self, GMLObjectInstance* window,
                        std::initializer_list<const GMLVarHandle*> sounds55,
                        std::initializer_list<const GMLVarHandle*> sounds57)
{
    using namespace thrown_weapons;
    const GMLVarHandle& kind = Var(window, kSlot_object_index);
    if (kind == obj_window_55) {
        Var(window, kSlot_turn_sign) = Var(self, kSlot_vspeed) > 0 ? -1 : 1;
        Shatter(window, true, 0, obj_window_broken_56);
        Play(sounds55);
    } else if (kind == obj_window_57) {
        Var(window, kSlot_turn_sign) = Var(self, kSlot_hspeed) > 0 ? -1 : 1;
        Shatter(window, false, 90, obj_window_broken_58);
        Play(sounds57);
    }
}

} // namespace gml
