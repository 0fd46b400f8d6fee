/*
 * Throws groups of gore pieces around a point, driven by a table with one row per kind of piece. A
 * script builds a Burst from its arguments and throws groups by letter; Throw settles how many
 * pieces, and Piece creates each one and gives it place, speed, friction and direction. The order
 * of groups and of steps within a piece fixes the order of the random draws, so moving one changes
 * the outcome of a given seed. Group C takes its direction from the thrower's facing, which the
 * scripts therefore set before throwing it.
 */
#include "game/scripts/interface/MeleeGoreBursts.h"

#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace gore_bursts {

using Place = GoreGroupRow::Place;
using Heading = GoreGroupRow::Heading;

// How far behind the centre, against the burst's angle, the groups placed by Offset appear.
constexpr double kOffsetDistance = 23;
constexpr double kFriction = 0.2;

// clang-format off
const GoreGroupRow kGroups[] = {
    // name object          count bound base place           scatter speed base friction heading             spread aimed  stored speedLast
    {'A', &obj_effect_781, 18, 0, 0, Place::Centre,  0, 1,   2, false, Heading::Random,       0,  true,  true,  false},
    {'B', &obj_effect_784,  6, 0, 0, Place::Scatter, 2, 1,   2, false, Heading::FromCentre,   0,  true,  true,  false},
    {'C', &obj_effect_783, 12, 0, 0, Place::Scatter, 1, 2,   1, true,  Heading::AroundFacing, 90, true,  true,  false},
    {'D', &obj_effect_786,  0, 2, 2, Place::Scatter, 7, 0,   0, false, Heading::None,         0,  false, false, false},
    {'E', &obj_effect_790,  8, 0, 0, Place::Centre,  0, 1,   1, false, Heading::BesideAngle,  40, true,  true,  false},
    {'F', &obj_effect_782,  1, 0, 0, Place::Centre,  0, 1,   1, false, Heading::Angle,        0,  false, true,  true},
    {'G', &obj_effect_791,  0, 1, 1, Place::Offset,  0, 1,   1, false, Heading::FromCentre,   0,  true,  true,  false},
    {'H', &obj_effect_788,  6, 0, 0, Place::Offset,  0, 1,   2, false, Heading::FromCentre,   0,  true,  true,  false},
    {'I', &obj_effect_789,  0, 1, 1, Place::Offset,  0, 0.5, 1, false, Heading::FromCentre,   0,  true,  true,  false},
};
// clang-format on

const GoreGroupRow& Group(char name) { return kGroups[name - 'A']; }

// The settings shared by all groups of one burst: the instance that throws, the centre and the
// angle in degrees.
struct Burst {
    GMLObjectInstance* self;
    double x, y, angle;
    // When false, even the groups marked as stored leave the thrower's effect_instance alone.
    bool keep = true;

    // With angle 0 the point lies 23 px to the left of the centre, at the same height.
    double OffsetX() const { return x + lengthdir_x(kOffsetDistance, angle - 180); }
    double OffsetY() const { return y + lengthdir_y(kOffsetDistance, angle - 180); }

    // Group C, with range 2 and base 1, gets a speed from 1 up to 3.
    void SetSpeed(const GMLVarHandle& piece, const GoreGroupRow& row) const
    {
        const double speed = random_real(row.speedRange);
        piece.Member(kSlot_speed) = speed + row.speedBase;
    }

    void Piece(const GoreGroupRow& row) const
    {
        double px = x, py = y;
        if (row.place == Place::Offset) {
            px = OffsetX();
            py = OffsetY();
        }
        // A scatter of 7 moves the piece by -7 to +7 on each axis. Centre places, and Offset
        // places without scatter, draw no random number here.
        if (row.place == Place::Scatter || (row.place == Place::Offset && row.scatter > 0)) {
            // y is drawn before x.
            const double dy = random_real(2 * row.scatter);
            py = py - row.scatter + dy;
            const double dx = random_real(2 * row.scatter);
            px = px - row.scatter + dx;
        }
        // Takes the new instance when it is not to be kept, so the steps below work the same way
        // in both cases.
        GMLVarHandle unstored;
        GMLVarHandle& piece = row.stored && keep ? Var(self, kSlot_effect_instance) : unstored;
        instance_create(piece, px, py, row.object->ToObject());
        // These pieces stay where they were created, and no random number is drawn for speed or
        // direction.
        if (row.heading == Heading::None)
            return;
        if (row.heading == Heading::Turned) {
            piece.Member(kSlot_image_angle) = angle;
            return;
        }
        // Decides whether the random number for the speed is drawn before or after the direction
        // is worked out.
        if (!row.speedLast)
            SetSpeed(piece, row);
        if (row.friction)
            piece.Member(kSlot_friction) = kFriction;
        piece.Member(kSlot_direction) = DirectionOf(row, piece);
        // Turns the picture to point along its flight; otherwise it keeps the angle it was created
        // with.
        if (row.aimed)
            piece.Member(kSlot_image_angle) = piece.Member(kSlot_direction);
        if (row.speedLast)
            SetSpeed(piece, row);
    }

    double DirectionOf(const GoreGroupRow& row, const GMLVarHandle& piece) const
    {
        switch (row.heading) {
        case Heading::Random: return random_real(360);
        case Heading::FromCentre:
            // Uses the piece's actual position, so the piece must exist first. A piece at the
            // Offset place always flies straight away from the centre: with angle 0 it goes
            // towards 180.
            return point_direction(x, y, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
        case Heading::AroundFacing: {
            const double spread = random_real(row.spread);
            // Even to both sides: with spread 90 and facing 0 the directions run from -45 to 45.
            return Var(self, kSlot_facing).ToReal() - row.spread / 2 + spread;
        }
        case Heading::AroundAngle: {
            const double spread = random_real(row.spread);
            return angle - row.spread / 2 + spread;
        }
        case Heading::BesideAngle: {
            const double spread = random_real(row.spread);
            // To one side only: with spread 40 and angle 100 the directions run from 80 down to
            // 40.
            return angle - row.spread / 2 - spread;
        }
        case Heading::Angle:
        case Heading::Turned:
        case Heading::None: break;
        }
        return angle;
    }

    void Throw(char name) const { Throw(Group(name)); }

    void Throw(const GoreGroupRow& row) const
    {
        // A positive count is exact and draws no random number for the amount; a count of 0 hands
        // over to the random bound.
        if (row.count > 0) {
            for (int32_t i = 0; i < row.count; ++i)
                Piece(row);
            return;
        }
        // The bound is drawn anew before every piece and once more to end.
        for (int32_t i = 0;; ++i) {
            // Group D has range 2 and base 2, so each bound is 2 to 4. Two pieces are certain, and
            // the loop ends by the fifth test at the latest, when i is 4.
            const int32_t bound = round(random_real(row.boundRange)) + row.boundBase;
            if (i >= bound)
                break;
            Piece(row);
        }
    }
};

} // namespace gore_bursts
} // namespace

// The gate of both scripts below; ThrowGoreGroup does not ask it, so its callers decide for
// themselves.
bool MaskThrowsGore()
{
    const GMLVarHandle& mask = Global(kGlobal_mask_number);
    return mask == 22 || mask == 26;
}

std::span<const GoreGroupRow> GoreGroupRows() { return gore_bursts::kGroups; }

// Found by the distance from 'A', so 'C' is row 2. The name must be 'A' to 'I', and the rows must
// stay in the order of the letters.
const GoreGroupRow& GoreGroup(char name) { return gore_bursts::Group(name); }

void ThrowGoreGroup(GMLObjectInstance* self, const GoreGroupRow& row, double x, double y, double angle, bool keep)
{
    const gore_bursts::Burst burst{self, x, y, angle, keep};
    burst.Throw(row);
}

void scr_spawn_gore_burst_melee(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& flag)
{
    using namespace gore_bursts;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_spawn_gore_burst_melee")) {
        (*fake)(self, other, {x, y, angle, flag});
        return;
    }
    if (!MaskThrowsGore())
        return;
    const Burst burst{self, x.ToReal(), y.ToReal(), angle.ToReal()};
    burst.Throw('A');
    burst.Throw('B');
    // Group C spreads around this facing, so it is set first; the thrower keeps it after the
    // burst.
    Var(self, kSlot_facing) = angle;
    burst.Throw('C');
    burst.Throw('D');
    if (flag.ToBool())
        burst.Throw('E');
    // The last stored group, so effect_instance ends up holding its single piece.
    burst.Throw('F');
}

void scr_spawn_gore_burst_melee_offset(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& x,
                                       const GMLVarHandle& y, const GMLVarHandle& angle, const GMLVarHandle& first,
                                       const GMLVarHandle& second)
{
    using namespace gore_bursts;
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_spawn_gore_burst_melee_offset")) {
        (*fake)(self, other, {x, y, angle, first, second});
        return;
    }
    if (!MaskThrowsGore())
        return;
    const Burst burst{self, x.ToReal(), y.ToReal(), angle.ToReal()};
    burst.Throw('A');
    burst.Throw('B');
    // Sends group C in a random direction instead of along the angle, and stays as the thrower's
    // facing afterwards.
    Var(self, kSlot_facing) = random_real(360);
    burst.Throw('C');
    burst.Throw('D');
    // The second flag is acted on before the first; swapping them would change the random sequence
    // when both are set.
    if (second.ToBool())
        burst.Throw('G');
    if (first.ToBool()) {
        // Rounding a number between 0 and 1 gives 0 or 1 with about equal chance: six pieces of H,
        // or one or two of I.
        const int32_t pick = round(random_real(1));
        burst.Throw(pick == 0 ? 'H' : 'I');
    }
}

} // namespace gml
