#pragma once

// Where a text mesh is drawn: the world matrix scale (xScale, yScale, 1), then the turn by angle degrees
// counter-clockwise, then the translation (x, y, z) in world coordinates (the GML y already negated).
struct TextPlacement {
    float x = 0;
    float y = 0;
    float z = 0;
    float xScale = 1;
    float yScale = 1;
    float angle = 0;
};
