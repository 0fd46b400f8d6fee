/*
 * Turns the GML drawing calls for rectangles, lines, triangles and circles into small meshes for
 * the shape renderer. The Draw methods take GML coordinates, negate y and pass on to the Submit
 * methods, which work out corners and colours. Lines, rectangles and triangles then share one path
 * that flushes the sprites, takes a pool segment and fills scratch vertices, while circles reuse
 * one mesh given to the renderer at construction. ResetFrame has to run once a frame, or the pool
 * halves fill up and later shapes are dropped.
 */
#include "host/world/drawing/ShapeDrawingManager.h"

#include <cmath>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/runtime/values/GMLMath.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/world/drawing/ShapeVertex.h"
#include "host/world/drawing/SpriteManager.h"

using Quelm::ttyPrintf;

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The hook lambdas capture nothing, so they reach the manager through this pointer. It is null
// exactly when the hooks are empty.
ShapeDrawingManager* s_hookedShapes = nullptr;

} // namespace

ShapeDrawingManager::ShapeDrawingManager(SpriteManager& sprites, ShapeRenderer& renderer, FrameScratch& scratch)
    : m_sprites(sprites), m_renderer(renderer), m_scratch(scratch)
{
    float circle[kCircleVertices * kCircleVertexFloats];
    BuildCircleMesh(kCircleSegments, circle);
    m_renderer.SetCircleMesh(circle, kCircleVertices);
}

ShapeDrawingManager::~ShapeDrawingManager()
{
    // A manager that was replaced by another one must not empty the hooks of its successor.
    if (s_hookedShapes == this)
        InstallHooks(nullptr);
}

void ShapeDrawingManager::InstallHooks(ShapeDrawingManager* manager)
{
    s_hookedShapes = manager;
    gml::GMLDrawPrimitiveHooks& hooks = gml::DrawPrimitiveHooks();
    if (!manager) {
        hooks.setColour = nullptr;
        hooks.setAlpha = nullptr;
        hooks.currentColour = nullptr;
        hooks.setBlendMode = nullptr;
        hooks.drawRectangle = nullptr;
        hooks.drawLine = nullptr;
        hooks.drawCircle = nullptr;
        hooks.drawTriangle = nullptr;
        return;
    }
    hooks.setColour = [](float red, float green, float blue) { s_hookedShapes->SetColour(red, green, blue); };
    hooks.setAlpha = [](float alpha) { s_hookedShapes->SetAlpha(alpha); };
    hooks.currentColour = [] { return s_hookedShapes->GetColour(); };
    // Any other mode leaves the blend state alone and flushes nothing.
    hooks.setBlendMode = [](int32_t mode) {
        if (mode == 0)
            s_hookedShapes->SetBlendNormal();
        else if (mode == 1)
            s_hookedShapes->SetBlendAdditive();
        else if (mode == 2)
            s_hookedShapes->SetBlendSubtractive();
    };
    hooks.drawRectangle = [](float left, float top, float width, float height, const float* c1, const float* c2,
                             const float* c3, const float* c4) {
        s_hookedShapes->DrawRectangleColours(left, top, width, height, c1, c2, c3, c4);
    };
    hooks.drawLine = [](float x1, float y1, float x2, float y2, float width, const float* c1, const float* c2) {
        s_hookedShapes->DrawLineWidthColours(x1, y1, x2, y2, width, c1, c2);
    };
    hooks.drawCircle = [](float x, float y, float radius, const float* inner, const float* outer) {
        s_hookedShapes->DrawCircleColours(x, y, radius, inner, outer);
    };
    hooks.drawTriangle = [](float x1, float y1, float x2, float y2, float x3, float y3, const float* c1,
                            const float* c2, const float* c3) {
        s_hookedShapes->DrawTriangleColours(x1, y1, x2, y2, x3, y3, c1, c2, c3);
    };
}

// The rim has radius 0.5, so scaling by the diameter gives the wanted circle. The caller provides
// room for 4 * (segments + 2) floats, which is 104 for 24 segments, and segments must be above 0
// to give any slices.
void ShapeDrawingManager::BuildCircleMesh(int32_t segments, float* out)
{
    const std::array<double, gml::kSineTableSize>& table = gml::SineTable();
    auto rim = [&](double angle, float* vertex) {
        // The angle becomes one of 4096 table steps, and the mask wraps a full turn to step 0. The
        // cosine is the sine 1024 steps, a quarter turn, further on. For k = 0 the angle is 2 pi,
        // step 4096 wraps to 0, and the vertex is (0, 0.5), the top.
        const int32_t index = int32_t(std::trunc(angle * 4096.0 / kTwoPi));
        vertex[0] = float(0.5 * table[size_t(index & 4095)]);
        vertex[1] = float(0.5 * table[size_t((index + 1024) & 4095)]);
        vertex[2] = 0.0f;
        vertex[3] = 1.0f;
    };
    // The centre carries weights (1, 0) and the rim (0, 1), so the two colours blend from the
    // middle outwards.
    out[0] = 0.0f, out[1] = 0.0f, out[2] = 1.0f, out[3] = 0.0f;
    for (int32_t k = 0; k < segments; ++k)
        rim(kTwoPi - double(k) * (kTwoPi / double(segments)), out + 4 * (k + 1));
    // Repeats the top vertex to close the last slice of the fan.
    rim(0.0, out + 4 * (segments + 1));
}

void ShapeDrawingManager::SetColour(float red, float green, float blue)
{
    m_colour[0] = red;
    m_colour[1] = green;
    m_colour[2] = blue;
}

void ShapeDrawingManager::SetAlpha(float alpha) { m_colour[3] = alpha; }

// Sprites still waiting in the batch were meant for the old blend mode, so they are drawn before
// the pass type changes.
void ShapeDrawingManager::setPassType(const char* passType)
{
    m_sprites.Flush();
    m_renderer.SetPassType(passType);
}

void ShapeDrawingManager::SetBlendNormal() { setPassType("QV_BlendNormal"); }
void ShapeDrawingManager::SetBlendAdditive() { setPassType("QV_BlendAdditive"); }
void ShapeDrawingManager::SetBlendSubtractive() { setPassType("QV_BlendSubtractive"); }

void ShapeDrawingManager::DrawRectangleAt(float x, float y, float width, float height)
{
    SubmitRectangle(x, -y, width, height, m_colour, m_colour, m_colour, m_colour);
}

void ShapeDrawingManager::DrawRectangleColours(float x, float y, float width, float height, const float c1[4],
                                               const float c2[4], const float c3[4], const float c4[4])
{
    SubmitRectangle(x, -y, width, height, c1, c2, c3, c4);
}

void ShapeDrawingManager::DrawLineColours(float x1, float y1, float x2, float y2, const float c1[4], const float c2[4])
{
    SubmitLine(x1, -y1, x2, -y2, 1.0f, c1, c2);
}

void ShapeDrawingManager::DrawLineWidthColours(float x1, float y1, float x2, float y2, float width, const float c1[4],
                                               const float c2[4])
{
    SubmitLine(x1, -y1, x2, -y2, width, c1, c2);
}

void ShapeDrawingManager::DrawTriangleColours(float x1, float y1, float x2, float y2, float x3, float y3,
                                              const float c1[4], const float c2[4], const float c3[4])
{
    SubmitTriangle(x1, -y1, x2, -y2, x3, -y3, c1, c2, c3);
}

void ShapeDrawingManager::DrawCircleAt(float x, float y, float radius)
{
    SubmitCircle(x, -y, radius, m_colour, m_colour);
}

void ShapeDrawingManager::DrawCircleColours(float x, float y, float radius, const float inner[4], const float outer[4])
{
    SubmitCircle(x, -y, radius, inner, outer);
}

// Hands out segments from the half that belongs to this frame: 64 for quads, 32 for triangles.
// With m_quadHalf at 64 and five quads drawn, the next segment is 69.
int32_t ShapeDrawingManager::takeSegment(ShapeRenderer::Pool pool)
{
    const bool quads = pool == ShapeRenderer::Pool::Quads;
    int32_t& count = quads ? m_quadCount : m_triangleCount;
    const int32_t capacity = (quads ? kQuadSegments : kTriangleSegments) / 2;
    if (count >= capacity) {
        // The other half may still be read by the render thread: nothing of this frame may go there.
        bool& reported = quads ? m_quadsReported : m_trianglesReported;
        if (!reported)
            ttyPrintf(0, "Shapes: more than %d %s in one frame, the rest are not drawn\n", capacity,
                      quads ? "lines and rectangles" : "triangles");
        reported = true;
        return -1;
    }
    return (quads ? m_quadHalf : m_triangleHalf) + count++;
}

// Common path of the pooled shapes; positions and colours run in parallel, one entry per vertex.
// The sprites are flushed first so that those drawn earlier stay beneath the shape. A segment is
// used up even if the scratch allocation then fails.
void ShapeDrawingManager::submit(ShapeRenderer::Pool pool, const float (*positions)[2], const float* const* colours,
                                 uint32_t count)
{
    m_sprites.Flush();
    const int32_t segment = takeSegment(pool);
    if (segment < 0)
        return;
    auto* vertices = static_cast<ShapeVertex*>(m_scratch.Allocate(uint32_t(sizeof(ShapeVertex)) * count));
    if (!vertices)
        return;
    // Shapes take the depth the sprite manager is at, as sprites do.
    const float z = m_sprites.GetCurrentZ();
    for (uint32_t i = 0; i < count; ++i)
        vertices[i] = {positions[i][0], positions[i][1], z, colours[i][0], colours[i][1], colours[i][2], colours[i][3]};
    m_renderer.DrawShape(pool, segment, vertices, count);
}

// Corners go out in strip order: top-left, top-right, bottom-left, bottom-right. That is why c4
// comes before c3 in the colour list. For x 10, y -20, width 30 and height 40 they are (10, -20),
// (40, -20), (10, -60) and (40, -60).
void ShapeDrawingManager::SubmitRectangle(float x, float y, float width, float height, const float c1[4],
                                          const float c2[4], const float c3[4], const float c4[4])
{
    const float positions[4][2] = {{x, y}, {x + width, y}, {x, y - height}, {x + width, y - height}};
    const float* colours[4] = {c1, c2, c4, c3};
    submit(ShapeRenderer::Pool::Quads, positions, colours, 4);
}

void ShapeDrawingManager::SubmitLine(float x1, float y1, float x2, float y2, float width, const float c1[4],
                                     const float c2[4])
{
    const float dx = x2 - x1, dy = y2 - y1;
    const float length = std::sqrt(dx * dx + dy * dy);
    // No direction to widen along; dividing by the length would give NaN corners.
    if (!(length > 0.0f))
        return;
    // The direction turned a quarter to the left and scaled to the width. From (0, 0) to (10, 0)
    // with width 2 the offset is (0, 2), so the given points form one edge of the strip, not its
    // middle.
    const float ox = -dy * width / length, oy = dx * width / length;
    const float positions[4][2] = {{x1, y1}, {x2, y2}, {x1 + ox, y1 + oy}, {x2 + ox, y2 + oy}};
    const float* colours[4] = {c1, c2, c1, c2};
    submit(ShapeRenderer::Pool::Quads, positions, colours, 4);
}

void ShapeDrawingManager::SubmitTriangle(float x1, float y1, float x2, float y2, float x3, float y3, const float c1[4],
                                         const float c2[4], const float c3[4])
{
    const float positions[3][2] = {{x1, y1}, {x2, y2}, {x3, y3}};
    const float* colours[3] = {c1, c2, c3};
    submit(ShapeRenderer::Pool::Triangles, positions, colours, 3);
}

// Takes no pool segment, so the per-frame limits do not apply to circles. The fourth value is the
// diameter because the mesh has radius 0.5: radius 10 passes 20.
void ShapeDrawingManager::SubmitCircle(float x, float y, float radius, const float inner[4], const float outer[4])
{
    m_sprites.Flush();
    const float posSize[4] = {x, y, m_sprites.GetCurrentZ(), 2.0f * radius};
    m_renderer.DrawCircle(posSize, inner, outer);
}

void ShapeDrawingManager::ResetFrame()
{
    m_quadCount = 0;
    m_triangleCount = 0;
    // Switches between the two halves: 64 - 0 gives 64, and 64 - 64 gives 0 again. Triangles do
    // the same with 32.
    m_quadHalf = kQuadSegments / 2 - m_quadHalf;
    m_triangleHalf = kTriangleSegments / 2 - m_triangleHalf;
    m_quadsReported = false;
    m_trianglesReported = false;
}
