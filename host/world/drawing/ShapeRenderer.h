#pragma once

#include <cstdint>

// What shape drawing asks of the renderer: the engine's mesh-instance drawing with the "Quad" and "Circle"
// effects in the game, a recorder in tests. Every call comes after the sprite batch was flushed.
class ShapeRenderer {
public:
    enum class Pool { Quads, Triangles };

    virtual ~ShapeRenderer() = default;
    // The render-pass type every later draw (sprites and text too) uses: "QV_BlendNormal" and its siblings.
    virtual void SetPassType(const char* passType) = 0;
    // One line, rectangle or triangle as a triangle strip without indices through mesh segment `segment` of the
    // pool (quads 0..127, triangles 0..63): vertexCount vertices of 28 bytes (x, y, z, r, g, b, a) that lie in
    // frame scratch memory.
    virtual void DrawShape(Pool pool, int32_t segment, const void* vertices, uint32_t vertexCount) = 0;
    // The circle fan, once at start: vertexCount vertices of 16 bytes (x, y, centre weight, rim weight).
    virtual void SetCircleMesh(const float* vertices, uint32_t vertexCount) = 0;
    // The circle fan placed by "PosSize" (centre x, centre y, z, diameter), mixing "Color1" and "Color2".
    virtual void DrawCircle(const float posSize[4], const float inner[4], const float outer[4]) = 0;
};
