#pragma once

#include "host/world/collisions/Vector2D.h"

// A body's box as a centre, half sizes and an angle in degrees, for the separation that bounces take. Its axes
// turn in the opposite sense to the integer rotated box of the precise tests.
struct OrientedBox {
    Vector2D centre;
    double halfWidth = 0.0;
    double halfHeight = 0.0;
    double angleDegrees = 0.0;

    Vector2D AxisU() const;
    Vector2D AxisV() const;
    // `other` in this box's frame: its centre turned back by this box's angle, its angle less this one's.
    OrientedBox ToLocal(const OrientedBox& other) const;
};

// The smallest and largest projection of the box's corners on the axis.
struct Projection {
    double low = 0.0;
    double high = 0.0;
};
Projection ProjectOrientedBox(const Vector2D& axis, const OrientedBox& box);
// How far the box reaches into the slab [-h, h] along the axis, signed by the nearer way out; 0 when apart.
double AxisPenetration(const Vector2D& axis, double halfExtent, const OrientedBox& box);
