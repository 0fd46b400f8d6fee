#include "game/scripts/enemy/GoreBursts.h"

#include "game/scripts/interface/MeleeGoreBursts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {
namespace bullet_gore {

using Place = GoreGroupRow::Place;
using Heading = GoreGroupRow::Heading;

// The bullet bursts' own groups; the rest (A: 781 all round, B: 784 outward, D: 2 to 4 786, E: the dormant 790)
// are the melee bursts' groups.
// clang-format off
const GoreGroupRow kGroups[] = {
    // name object          count bound base place           scatter speed base friction heading            spread aimed  stored speedLast
    {'J', &obj_effect_783, 12, 0, 0, Place::Scatter, 1, 2,   1, true,  Heading::AroundAngle, 90, true,  true,  false},
    {'K', &obj_effect_788,  6, 0, 0, Place::Offset,  2, 1,   2, false, Heading::FromCentre,  0,  true,  true,  false},
    {'L', &obj_effect_791,  5, 0, 0, Place::Centre,  0, 1,   1, false, Heading::AroundAngle, 40, true,  true,  false},
    {'M', &obj_effect_780,  1, 0, 0, Place::Centre,  0, 0,   0, false, Heading::Turned,      0,  false, true,  false},
    {'N', &obj_effect_788,  6, 0, 0, Place::Scatter, 2, 1,   2, false, Heading::FromCentre,  0,  true,  true,  false},
    {'O', &obj_effect_791,  5, 0, 0, Place::Scatter, 2, 1,   2, false, Heading::FromCentre,  0,  true,  true,  false},
};
// clang-format on

const GoreGroupRow& Group(char name) { return name < 'J' ? GoreGroup(name) : kGroups[name - 'J']; }

} // namespace bullet_gore
} // namespace

std::span<const GoreGroupRow> BulletGoreGroupRows() { return bullet_gore::kGroups; }

void scr_spawn_gore_burst(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                          const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& spray,
                          const GMLVarHandle& sprayX, const GMLVarHandle& sprayY, const GMLVarHandle& sprayAngle,
                          const GMLVarHandle& behind, const GMLVarHandle& unread)
{
    using bullet_gore::Group;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_spawn_gore_burst")) {
        (*fake)(self, other, {x, y, angle, spray, sprayX, sprayY, sprayAngle, behind, unread});
        return;
    }
    if (!MaskThrowsGore())
        return;
    // The pieces stay in a local value: the caller's effect_instance is left alone.
    const double cx = x.ToReal(), cy = y.ToReal(), dir = angle.ToReal();
    for (char name : {'A', 'B', 'J', 'D'})
        ThrowGoreGroup(self, Group(name), cx, cy, dir, false);
    if (behind.ToBool())
        ThrowGoreGroup(self, Group('K'), cx, cy, dir, false);
    if (spray.ToBool())
        ThrowGoreGroup(self, Group('L'), sprayX.ToReal(), sprayY.ToReal(), sprayAngle.ToReal(), false);
    // Kept as the script has it: guarded by a slot that nothing sets, and not by the unread ninth argument.
    if (Var(self, kSlot_enemy_flag_551).ToBool())
        ThrowGoreGroup(self, Group('E'), cx, cy, dir, false);
}

void scr_spawn_gore_burst_small(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& markX,
                                const GMLVarHandle& markY, const GMLVarHandle& extra)
{
    using bullet_gore::Group;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_spawn_gore_burst_small")) {
        (*fake)(self, other, {x, y, angle, markX, markY, extra});
        return;
    }
    if (!MaskThrowsGore())
        return;
    // Each piece with settings passes through the caller's effect_instance, which keeps the last.
    const double cx = x.ToReal(), cy = y.ToReal(), a = angle.ToReal();
    for (char name : {'A', 'B'})
        ThrowGoreGroup(self, Group(name), cx, cy, a, true);
    ThrowGoreGroup(self, Group('M'), markX.ToReal(), markY.ToReal(), a, true);
    for (char name : {'J', 'D'})
        ThrowGoreGroup(self, Group(name), cx, cy, a, true);
    if (extra.ToBool()) {
        for (char name : {'N', 'O'})
            ThrowGoreGroup(self, Group(name), cx, cy, a, true);
    }
}

} // namespace gml
