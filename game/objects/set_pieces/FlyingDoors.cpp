#include "game/objects/set_pieces/FlyingDoors.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace flying_doors {

constexpr double kDoorFriction = 0.15;
constexpr double kBrokenFrame = 9;
constexpr double kBreakUpLeast = 0.3;
constexpr double kBreakUpSpread = 0.2;
constexpr int32_t kDebrisPieces = 6;
constexpr double kDebrisTopSpeed = 4;
constexpr double kDebrisFriction = 0.2;
constexpr int32_t kShards = 16;
constexpr double kShardSpacing = 2;
constexpr double kShardInset = 2;
constexpr double kShardSpread = 20;
constexpr double kShardLeastSpeed = 1;
constexpr double kShardSpeedSpread = 3;

// The door's area: 32 x 60 above and left of the origin upright, 60 x 32 above and right of it sideways; the
// debris starts inside it and flies out from its centre.
struct DebrisPattern {
    double sideX; // -1: the area lies left of the origin, 1: right
    double width;
    double height;
};
constexpr DebrisPattern kUpright{-1, 32, 60};
constexpr DebrisPattern kSideways{1, 60, 32};

const DebrisPattern& PatternFor(GMLObjectInstance* self)
{
    return Var(self, kSlot_image_angle) == 0 ? kUpright : kSideways;
}

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void BreakUp(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) += kBreakUpLeast + random_real(kBreakUpSpread);
}

void ThrowDebris(GMLObjectInstance* self, const DebrisPattern& pattern)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double fromX = x + pattern.sideX * pattern.width / 2, fromY = y - pattern.height / 2;
    for (int32_t i = 0; i < kDebrisPieces; ++i) {
        // The later argument is drawn first.
        const double up = random_real(pattern.height);
        const double across = random_real(pattern.width);
        GMLVarHandle& piece = Var(self, kSlot_new_instance);
        instance_create(piece, x + pattern.sideX * across, y - up, obj_floor_decal_422.ToObject());
        piece.Member(kSlot_direction) =
            point_direction(fromX, fromY, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
        piece.Member(kSlot_speed) = random_real(kDebrisTopSpeed);
        piece.Member(kSlot_friction) = kDebrisFriction;
    }
}

// The window W (self of this part) sprays its shards along its glass, then plays a glass sound and goes.
// `alongX`: a row to the right below the origin; else a column downward right of it.
template <class Direction>
void Shatter(GMLObjectInstance* window, bool alongX, Direction direction)
{
    GMLVarHandle& loop = Var(window, kSlot_loop_index);
    loop = 0;
    for (int32_t i = 0; i < kShards; ++i) {
        const double along = loop.ToReal() * kShardSpacing;
        const double x = Real(window, kSlot_x) + (alongX ? along : kShardInset);
        const double y = Real(window, kSlot_y) + (alongX ? kShardInset : along);
        GMLVarHandle& shard = Var(window, kSlot_new_instance);
        instance_create(shard, x, y, obj_glass_shard.ToObject());
        shard.Member(kSlot_direction) = direction();
        shard.Member(kSlot_speed) = kShardLeastSpeed + random_real(kShardSpeedSpread);
        loop += 1;
    }
    sound_play(choose(snd_22, snd_23).ToSound());
    instance_destroy(GMLVarHandle(window));
}

void Broken(GMLObjectInstance* window, const GMLVarHandle& brokenObject)
{
    GMLVarHandle made;
    instance_create(made, Real(window, kSlot_x), Real(window, kSlot_y), brokenObject.ToObject());
}

} // namespace flying_doors

void obj_set_piece_part_421_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace flying_doors;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = kDoorFriction;
    Var(self, kSlot_debris_spawned) = 0;
}

void obj_set_piece_part_421_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace flying_doors;
    if (Var(self, kSlot_image_index) < kBrokenFrame) {
        BreakUp(self);
        return;
    }
    GMLVarHandle& spawned = Var(self, kSlot_debris_spawned);
    if (!(spawned == 0))
        return;
    ThrowDebris(self, PatternFor(self));
    spawned = 1;
}

void obj_set_piece_part_484_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace flying_doors;
    if (Var(self, kSlot_image_index) < kBrokenFrame)
        BreakUp(self);
}

void obj_set_piece_part_484_collision_obj_window_57(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace flying_doors;
    Broken(other, obj_window_broken_58);
    // A window at the door's own x counts as right of it: its shards go right.
    const bool doorOnTheRight = Real(other, kSlot_x) < Real(self, kSlot_x);
    Shatter(other, false, [doorOnTheRight] {
        return doorOnTheRight ? 180 - kShardSpread / 2 + random_real(kShardSpread)
                              : -kShardSpread / 2 + random_real(kShardSpread);
    });
}

void obj_set_piece_part_484_collision_obj_window_55(GMLObjectInstance* /*self*/, GMLObjectInstance* other)
{
    using namespace flying_doors;
    // Downward whichever side the door came from.
    Broken(other, obj_window_broken_56);
    Shatter(other, true, [] { return 270 - kShardSpread / 2 + random_real(kShardSpread); });
}

} // namespace gml
