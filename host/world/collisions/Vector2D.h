#pragma once

// A point or a direction in room coordinates (y pointing down).
struct Vector2D {
    double x = 0.0;
    double y = 0.0;

    Vector2D() = default;
    Vector2D(double xValue, double yValue) : x(xValue), y(yValue) {}
    bool operator==(const Vector2D&) const = default;
};
