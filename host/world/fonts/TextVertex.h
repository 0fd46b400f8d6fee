#pragma once

// One vertex of a text mesh: the position in the text's own pixels (y up) and the page coordinate.
struct TextVertex {
    float x, y, z;
    float u, v;
};
static_assert(sizeof(TextVertex) == 20, "the Font effect's stream layout: Vertex at 0, ST at 12");
