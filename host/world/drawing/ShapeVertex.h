#pragma once

// One vertex of a line, rectangle or triangle: the world position and the colour.
struct ShapeVertex {
    float x, y, z;
    float r, g, b, a;
};
static_assert(sizeof(ShapeVertex) == 28, "the Quad effect's stream layout: Vertex at 0, Color at 12");
