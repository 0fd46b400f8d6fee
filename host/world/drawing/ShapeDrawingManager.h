#pragma once

#include <cstdint>

#include "host/world/drawing/ShapeRenderer.h"

class FrameScratch;
class SpriteManager;

// Draws the GML primitives (rectangles, lines of a width, triangles, circles with an inner and an outer colour),
// each at once as its own small mesh after the sprite batch was flushed, so that shapes and sprites keep their
// order. It keeps the current draw colour and alpha that text drawing shares, and the blend mode as the
// renderer's render-pass type. Main thread only, after construction.
class ShapeDrawingManager {
public:
    static constexpr int32_t kQuadSegments = 128;    // two halves of 64 lines and rectangles
    static constexpr int32_t kTriangleSegments = 64; // two halves of 32 triangles
    static constexpr int32_t kCircleSegments = 24;
    static constexpr int32_t kCircleVertices = kCircleSegments + 2;
    static constexpr uint32_t kCircleVertexFloats = 4;

    ShapeDrawingManager(SpriteManager& sprites, ShapeRenderer& renderer, FrameScratch& scratch);
    ShapeDrawingManager(const ShapeDrawingManager&) = delete;
    ShapeDrawingManager& operator=(const ShapeDrawingManager&) = delete;
    // Empties the drawing hooks when they are this manager's.
    ~ShapeDrawingManager();

    void SetColour(float red, float green, float blue);
    void SetAlpha(float alpha);
    // The current colour (r, g, b, a); text drawing reads it through this address.
    const float* GetColour() const { return m_colour; }

    void SetBlendNormal();
    void SetBlendAdditive();
    void SetBlendSubtractive();

    // GML coordinates: each negates y.
    void DrawRectangleAt(float x, float y, float width, float height);
    void DrawRectangleColours(float x, float y, float width, float height, const float c1[4], const float c2[4],
                              const float c3[4], const float c4[4]);
    void DrawLineColours(float x1, float y1, float x2, float y2, const float c1[4], const float c2[4]);
    void DrawLineWidthColours(float x1, float y1, float x2, float y2, float width, const float c1[4],
                              const float c2[4]);
    void DrawTriangleColours(float x1, float y1, float x2, float y2, float x3, float y3, const float c1[4],
                             const float c2[4], const float c3[4]);
    void DrawCircleAt(float x, float y, float radius);
    void DrawCircleColours(float x, float y, float radius, const float inner[4], const float outer[4]);

    // World coordinates (y grows upwards). (x, y) is the rectangle's top-left corner; c1 top-left, c2 top-right,
    // c3 bottom-right, c4 bottom-left.
    void SubmitRectangle(float x, float y, float width, float height, const float c1[4], const float c2[4],
                         const float c3[4], const float c4[4]);
    // Widened by width to the left of the direction from the first point to the second; a line of zero length
    // draws nothing.
    void SubmitLine(float x1, float y1, float x2, float y2, float width, const float c1[4], const float c2[4]);
    void SubmitTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const float c1[4],
                        const float c2[4], const float c3[4]);
    void SubmitCircle(float x, float y, float radius, const float inner[4], const float outer[4]);

    // At the start of every game frame: the other half of each pool, both counts 0.
    void ResetFrame();

    // The circle fan of `segments` slices: centre, the rim from the top clockwise, the top again; 4 floats per
    // vertex (position, centre weight, rim weight) into out (segments + 2 vertices).
    static void BuildCircleMesh(int32_t segments, float* out);

    // Fills the colour, blend and shape hooks of the drawing built-ins with this manager; null empties them (the
    // render-target clear hooks are the application's and stay).
    static void InstallHooks(ShapeDrawingManager* manager);

    int32_t GetQuadCount() const { return m_quadCount; }
    int32_t GetTriangleCount() const { return m_triangleCount; }

private:
    // The next segment of a pool half, -1 when the half is used up (one message per frame).
    int32_t takeSegment(ShapeRenderer::Pool pool);
    void submit(ShapeRenderer::Pool pool, const float (*positions)[2], const float* const* colours, uint32_t count);
    void setPassType(const char* passType);

    SpriteManager& m_sprites;
    ShapeRenderer& m_renderer;
    FrameScratch& m_scratch;
    float m_colour[4] = {1, 1, 1, 1};
    int32_t m_quadHalf = 0;
    int32_t m_quadCount = 0;
    int32_t m_triangleHalf = 0;
    int32_t m_triangleCount = 0;
    bool m_quadsReported = false;
    bool m_trianglesReported = false;
};
