#pragma once

// One quad of the sprite batch, all 32-bit floats.
struct SpriteBatchItem {
    // Corner colours RGBA 0..1: top-left, bottom-left, top-right, bottom-right as seen on screen.
    float colours[4][4] = {{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}};
    // The point of the quad at the position, in scaled pixels from its top-left corner.
    float originX = 0.0f;
    float originY = 0.0f;
    // World units; y is the GML y negated, the world's y growing upwards.
    float x = 0.0f;
    float y = 0.0f;
    float sine = 0.0f;
    float cosine = 1.0f;
    float u = 0.0f;
    float v = 0.0f;
    float uSize = 0.0f;
    float vSize = 0.0f;
    // Drawn size in scaled pixels.
    float width = 0.0f;
    float height = 0.0f;
    float z = 0.0f;
    float angle = 0.0f; // radians
};
static_assert(sizeof(SpriteBatchItem) == 30 * sizeof(float));
