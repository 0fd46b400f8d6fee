/*
 * Supplies the arithmetic for the collision tests: table sines, box and vector turns, pixel walks
 * over masks and a segment crossing. Angles become steps of 4096 to a turn, cut to whole steps,
 * and the sines and cosines come from the GML sine table. MaskHitInRect and MasksOverlapInRect map
 * room pixels back into a mask through placedPixelSet. Callers do well to pass a clipped
 * rectangle, as the walks try its pixels one by one.
 */
#include "host/world/collisions/CollisionGeometry.h"

#include <cmath>

#include "engine/core/base/PNumbers.h"
#include "gml/runtime/values/GMLMath.h"
#include "host/world/collisions/CollisionMaskEntry.h"

namespace collision {

namespace {

constexpr double kGeoRadians = 0.017453292519943295;
constexpr double kGeoInverseTwoPi = 0.15915494309189535;
constexpr double kGeoTableSize = 4096.0;
constexpr double kGeoQuarter = 1024.0;
constexpr double kGeoParallel = 2.220446049250313e-16;

int32_t geoTrunc(double v) { return Quelm::truncateToInt32(v); }

bool maskPixelSet(const CollisionMaskEntry* entry, int32_t frame, int32_t u, int32_t v)
{
    return entry && entry->valid && entry->mask && entry->mask->IsSolid(frame, u, v);
}

// The sines and cosines by which a mask test maps a room point back into the mask, one set per placement.
struct MaskTurn {
    double cu, su, sv, cv;
};

bool placedPixelSet(const MaskPlacement& placed, const MaskTurn& turn, int64_t px, int64_t py)
{
    const int32_t dx = geoTrunc(double(px) - placed.x);
    const int32_t dy = geoTrunc(double(py) - placed.y);
    // Undoes the placement in reverse: turn back, divide by the scale, add the origin. Unturned at
    // scale 2, with the place at 100 and origin 16, room x 110 gives 10, then 5, then mask column
    // 21. The scales must not be 0; both callers return early on that.
    const int32_t u = geoTrunc((double(dx) * turn.cu + double(dy) * turn.su) / placed.xscale + double(placed.originX));
    const int32_t v = geoTrunc((double(dx) * turn.sv + double(dy) * turn.cv) / placed.yscale + double(placed.originY));
    return maskPixelSet(placed.mask, placed.frame, u, v);
}

MaskTurn pairTurn(const MaskPlacement& placed)
{
    const double r = placed.angleDegrees * kGeoRadians;
    MaskTurn turn;
    // cu and cv are the cosine, su minus the sine and sv the sine, as in MaskHitInRect. Steps are
    // truncated, so reordering the factors could pick a neighbouring table entry.
    turn.cu = TableCos(-r);
    turn.su = SineEntry(geoTrunc(r * -kGeoTableSize * kGeoInverseTwoPi));
    turn.sv = TableCos(1.5707963267948966 - r);
    turn.cv = SineEntry(geoTrunc(kGeoQuarter - r * kGeoTableSize * kGeoInverseTwoPi));
    return turn;
}

} // namespace

// The mask wraps negative and large steps into the table, which works for a power-of-two size: of
// 4096 entries, step -1 reads 4095.
double SineEntry(int32_t step) { return gml::SineTable()[size_t(step & (gml::kSineTableSize - 1))]; }

double TableStepOfDegrees(double degrees) { return degrees * kGeoRadians * kGeoTableSize * kGeoInverseTwoPi; }

// One degree is about 11.38 steps, so entry 11 is read; the cosine adds a quarter turn, 1024, and
// reads 1035.
double SineOfDegrees(double degrees) { return SineEntry(geoTrunc(TableStepOfDegrees(degrees))); }

double CosineOfDegrees(double degrees) { return SineEntry(geoTrunc(TableStepOfDegrees(degrees) + kGeoQuarter)); }

double TableCos(double radians)
{
    return SineEntry(geoTrunc(radians * kGeoTableSize * kGeoInverseTwoPi + kGeoQuarter));
}

Vector2D RotateVector(double radians, const Vector2D& v)
{
    const double t = radians * kGeoTableSize * kGeoInverseTwoPi;
    const double s = SineEntry(geoTrunc(t));
    const double c = SineEntry(geoTrunc(t + kGeoQuarter));
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

int32_t RoundToPixel(double v) { return geoTrunc(v + 0.5); }

double Sign(double x) { return x > 0.0 ? 1.0 : (x < 0.0 ? -1.0 : 0.0); }

IntegerBox ComputeRotatedBounds(int32_t left, int32_t top, int32_t right, int32_t bottom, double x, double y,
                                double xs, double ys, double a)
{
    // The box covers whole pixels: the far edge is one pixel further, then one less.
    const double X0 = double(left) * xs;
    // Bounds 0 to 31 at scale 2 give 0 to 63, so the doubled last pixel is covered whole.
    const double X1 = (double(right) + 1.0) * xs - 1.0;
    const double Y0 = double(top) * ys;
    const double Y1 = (double(bottom) + 1.0) * ys - 1.0;
    IntegerBox box;
    if (a == 0.0) {
        // A negative scale puts X1 left of X0, so the two change places.
        box.left = RoundToPixel(x + (xs >= 0.0 ? X0 : X1));
        box.right = RoundToPixel(x + (xs >= 0.0 ? X1 : X0));
        box.top = RoundToPixel(y + (ys >= 0.0 ? Y0 : Y1));
        box.bottom = RoundToPixel(y + (ys >= 0.0 ? Y1 : Y0));
        return box;
    }
    const double S = SineOfDegrees(a);
    const double C = CosineOfDegrees(a);
    // The quarter of the turn, 0 to 3, with negative angles folded in: -45 becomes 315 and gives
    // 3. P marks the quarters with a negative cosine, Q those with a negative sine.
    const int32_t q = geoTrunc(std::fmod(std::fmod(a, 360.0) + 360.0, 360.0) * 0.011111111111111112);
    const bool P = q == 1 || q == 2;
    const bool Q = q == 2 || q == 3;
    const bool sx = xs >= 0.0;
    const bool sy = ys >= 0.0;
    // A local point (u, v) lies at (x + u C + v S, y - u S + v C): pick the extreme corners of that turn.
    const double Xa = P != sx ? X0 : X1, Xb = P != sx ? X1 : X0;
    const double Ya = Q != sy ? Y0 : Y1, Yb = Q != sy ? Y1 : Y0;
    // At 120 degrees with positive scales the cosine is negative and the sine positive, so left
    // takes X1 and Y0.
    box.left = RoundToPixel(x + Xa * C + Ya * S);
    box.right = RoundToPixel(x + Xb * C + Yb * S);
    const double Yc = P != sy ? Y0 : Y1, Yd = P != sy ? Y1 : Y0;
    const double Xc = Q != sx ? X1 : X0, Xd = Q != sx ? X0 : X1;
    box.top = RoundToPixel(y + Yc * C - Xc * S);
    box.bottom = RoundToPixel(y + Yd * C - Xd * S);
    return box;
}

bool MaskHitInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const MaskPlacement& placed)
{
    if (placed.xscale == 0.0 || placed.yscale == 0.0)
        return false;
    const double t = TableStepOfDegrees(placed.angleDegrees);
    MaskTurn turn;
    turn.cu = SineEntry(geoTrunc(kGeoQuarter - t)); // the cosine
    turn.su = SineEntry(geoTrunc(-t));           // minus the sine
    // Half a turn less the angle has the same sine as the angle.
    turn.sv = SineEntry(geoTrunc((kGeoQuarter - t) + kGeoQuarter)); // the sine
    turn.cv = turn.cu;
    // 64-bit counters: an edge at INT32_MAX must end the loop, not wrap it.
    for (int64_t py = y0; py <= y1; ++py) {
        for (int64_t px = x0; px <= x1; ++px) {
            if (placedPixelSet(placed, turn, px, py))
                return true;
        }
    }
    return false;
}

bool MasksOverlapInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const MaskPlacement& a,
                        const MaskPlacement& b)
{
    if (a.xscale == 0.0 || a.yscale == 0.0 || b.xscale == 0.0 || b.yscale == 0.0)
        return false;
    const MaskTurn turnA = pairTurn(a);
    const MaskTurn turnB = pairTurn(b);
    for (int64_t py = y0; py <= y1; ++py) {
        for (int64_t px = x0; px <= x1; ++px) {
            if (placedPixelSet(a, turnA, px, py) && placedPixelSet(b, turnB, px, py))
                return true;
        }
    }
    return false;
}

bool SegmentIntersection(const Vector2D& p1, const Vector2D& p2, const Vector2D& e1, const Vector2D& e2,
                         double& distance, double& edgeParameter)
{
    const Vector2D v{p2.x - p1.x, p2.y - p1.y};
    const double length = std::sqrt(v.x * v.x + v.y * v.y);
    // A segment of length 0 has no direction: it crosses nothing (instead of dividing by 0).
    if (!(length > 0.0))
        return false;
    const Vector2D d{v.x / length, v.y / length};
    const double m = (e2.x - e1.x) * d.y - (e2.y - e1.y) * d.x;
    // An edge of length 0 also makes m 0 and ends here.
    if (m >= -kGeoParallel && m <= kGeoParallel)
        return false;
    // s is the place on the edge from 0 to 1, ends included. For (0, 0) to (10, 0) against (4, -2)
    // to (4, 6), m is -8, s 0.25 and the distance 4.
    const double s = ((p1.x - e1.x) * d.y + (e1.y - p1.y) * d.x) / m;
    if (s < 0.0 || s > 1.0)
        return false;
    edgeParameter = s;
    // Dividing by the larger component of d keeps the divisor away from 0.
    if (std::fabs(d.y) < std::fabs(d.x))
        distance = (e1.x + s * (e2.x - e1.x) - p1.x) / d.x;
    else
        distance = (e1.y + s * (e2.y - e1.y) - p1.y) / d.y;
    return distance >= 0.0 && distance <= length;
}

} // namespace collision
