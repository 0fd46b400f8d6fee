#pragma once

#include <cstdint>

#include "host/world/collisions/IntegerBox.h"
#include "host/world/collisions/MaskPlacement.h"
#include "host/world/collisions/Vector2D.h"

// The collision code's arithmetic. Every angle goes through the runtime's 4096-entry sine table, truncated to a
// table step, and every double-to-integer step through the shared truncation (NaN or out of range: INT32_MIN):
// the results must match the game's to the pixel, so the order of the multiplications is kept as it stands.
namespace collision {

// The table entry of a step (any integer: the low 12 bits are taken).
double SineEntry(int32_t step);
// The table position of an angle in degrees, before truncation.
double TableStepOfDegrees(double degrees);
double SineOfDegrees(double degrees);
double CosineOfDegrees(double degrees);
// The cosine of an angle in radians.
double TableCos(double radians);
// v turned by r radians (the table's sine and cosine of r).
Vector2D RotateVector(double radians, const Vector2D& v);
// trunc(v + 0.5).
int32_t RoundToPixel(double v);
// 1, -1 or 0 (also for a NaN).
double Sign(double x);

// The whole-pixel box of a sprite box (edges less the origin) scaled, turned by `degrees` and placed at (x, y).
IntegerBox ComputeRotatedBounds(int32_t left, int32_t top, int32_t right, int32_t bottom, double x, double y,
                                double xscale, double yscale, double degrees);
// Some integer point of the rectangle (edges included) lies on a set pixel of the placed mask.
bool MaskHitInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const MaskPlacement& placed);
// Some integer point of the rectangle lies on set pixels of both placed masks.
bool MasksOverlapInRect(int32_t x0, int32_t x1, int32_t y0, int32_t y1, const MaskPlacement& a,
                        const MaskPlacement& b);
// The segment P1-P2 crosses the edge E1-E2: distance along the segment and position along the edge. Parallel
// lines and a segment of length 0 cross nothing.
bool SegmentIntersection(const Vector2D& p1, const Vector2D& p2, const Vector2D& e1, const Vector2D& e2,
                         double& distance, double& edgeParameter);

} // namespace collision
