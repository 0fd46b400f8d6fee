/*
 * Works out the axes, local frames and projections from which a separating distance between two
 * oriented boxes is found. ToLocal expresses one box in another's frame, where the other is a
 * plain slab along each axis; AxisPenetration then projects the box onto an axis and measures it
 * against that slab.
 */
#include "host/world/collisions/OrientedBox.h"

#include <cmath>

#include "engine/core/base/PNumbers.h"
#include "host/world/collisions/CollisionGeometry.h"

Vector2D OrientedBox::AxisU() const
{
    return {collision::CosineOfDegrees(angleDegrees), collision::SineOfDegrees(angleDegrees)};
}

Vector2D OrientedBox::AxisV() const
{
    return {-collision::SineOfDegrees(angleDegrees), collision::CosineOfDegrees(angleDegrees)};
}

OrientedBox OrientedBox::ToLocal(const OrientedBox& other) const
{
    const Vector2D d{other.centre.x - centre.x, other.centre.y - centre.y};
    // Degrees become steps of a 4096-step turn, negated to turn back: 45 degrees gives about -512.
    // Adding 1024, a quarter turn, reads the cosine from the same sine table.
    const double t = angleDegrees * -0.017453292519943295 * 4096.0 * 0.15915494309189535;
    const double s = collision::SineEntry(Quelm::truncateToInt32(t));
    const double c = collision::SineEntry(Quelm::truncateToInt32(t + 1024.0));
    OrientedBox local;
    local.centre = {d.x * c - d.y * s, d.x * s + d.y * c};
    local.halfWidth = other.halfWidth;
    local.halfHeight = other.halfHeight;
    local.angleDegrees = other.angleDegrees - angleDegrees;
    return local;
}

Projection ProjectOrientedBox(const Vector2D& axis, const OrientedBox& box)
{
    const Vector2D u = box.AxisU();
    const Vector2D v = box.AxisV();
    const double uw[2] = {box.halfWidth, -box.halfWidth};
    const double vh[2] = {box.halfHeight, -box.halfHeight};
    Projection result{1.7976931348623157e308, -1.7976931348623157e308};
    // The corners c + U hw + V hh, c - U hw + V hh, c + U hw - V hh, c - U hw - V hh.
    for (double h : vh) {
        for (double w : uw) {
            const double cx = box.centre.x + u.x * w + v.x * h;
            const double cy = box.centre.y + u.y * w + v.y * h;
            const double p = axis.x * cx + axis.y * cy;
            result.low = p < result.low ? p : result.low;
            result.high = p > result.high ? p : result.high;
        }
    }
    return result;
}

double AxisPenetration(const Vector2D& axis, double halfExtent, const OrientedBox& box)
{
    const Projection range = ProjectOrientedBox(axis, box);
    if (range.low >= halfExtent || range.high <= -halfExtent)
        return 0.0;
    // With a half extent of 10, a range of 6 to 14 gives -4 and 24, so -4 is returned; subtracting
    // it moves the box to 10, just touching, which counts as apart.
    const double p1 = range.low - halfExtent;
    const double p2 = range.high + halfExtent;
    return std::fabs(p1) <= std::fabs(p2) ? p1 : p2;
}
