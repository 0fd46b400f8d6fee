/*
 * Turns script-level drawing calls into calls through the host's function pointers, which are
 * looked up in DrawPrimitiveHooks() on each call. Coordinates, radii and widths are narrowed from
 * double to float, and colours are flattened into four-float arrays by withAlpha or currentColour.
 * The plain shapes take the host's current colour whole, while the coloured ones take RGB from
 * their arguments and only the alpha from the host. No state is stored here, and a drawing or
 * setter hook that is unset is skipped silently.
 */
#include "gml/builtins/drawing/GMLDrawPrimitives.h"

#include <algorithm>
#include <cmath>

#include "gml/builtins/drawing/GMLDrawPrimitiveHooks.h"
#include "gml/runtime/values/GMLColour.h"

namespace gml {

namespace {

// A colour argument with the current alpha, as the shape manager takes it.
struct ShapeColour {
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

// Takes the fourth float of the host's colour. With no hook, or a null result from it, shapes come
// out opaque.
float currentAlpha()
{
    const GMLDrawPrimitiveHooks& hooks = DrawPrimitiveHooks();
    const float* colour = hooks.currentColour ? hooks.currentColour() : nullptr;
    return colour ? colour[3] : 1.0f;
}

// A null colour keeps the struct's zeroed RGB, so it comes out black but still carries the given
// alpha.
ShapeColour withAlpha(const GMLColour* colour, float alpha)
{
    ShapeColour out;
    if (colour) {
        out.rgba[0] = float(colour->GetRed());
        out.rgba[1] = float(colour->GetGreen());
        out.rgba[2] = float(colour->GetBlue());
    }
    out.rgba[3] = alpha;
    return out;
}

ShapeColour currentColour()
{
    const GMLDrawPrimitiveHooks& hooks = DrawPrimitiveHooks();
    ShapeColour out;
    // Opaque white is the fallback when the host supplies no colour; the alpha is already 1 from
    // the struct's initialiser.
    out.rgba[0] = out.rgba[1] = out.rgba[2] = 1.0f;
    if (const float* colour = hooks.currentColour ? hooks.currentColour() : nullptr)
        std::copy(colour, colour + 4, out.rgba);
    return out;
}

void rectangle(double x1, double y1, double x2, double y2, const ShapeColour& c1, const ShapeColour& c2,
               const ShapeColour& c3, const ShapeColour& c4)
{
    auto draw = DrawPrimitiveHooks().drawRectangle;
    if (!draw)
        return;
    const float ax = float(x1), ay = float(y1), bx = float(x2), by = float(y2);
    // The hook takes a top-left corner and a size, so corners (10, 20) and (4, 50) become origin
    // (4, 20) with size 6 by 30. The colours are not reordered with them: c1 goes to the top-left
    // even when the caller passes the corners swapped.
    draw(std::min(ax, bx), std::min(ay, by), std::fabs(ax - bx), std::fabs(ay - by), c1.rgba, c2.rgba, c3.rgba,
         c4.rgba);
}

} // namespace

int32_t draw_clear_alpha(const GMLColour* colour, double alpha)
{
    if (!colour)
        return 0;
    const GMLDrawPrimitiveHooks& hooks = DrawPrimitiveHooks();
    // The colour has to be set before the clear, because clearRenderTarget takes no colour of its
    // own. Each hook is tested separately, so one works without the other.
    if (hooks.setClearColour)
        hooks.setClearColour(float(colour->GetRed()), float(colour->GetGreen()), float(colour->GetBlue()),
                             float(alpha));
    if (hooks.clearRenderTarget)
        hooks.clearRenderTarget();
    return 0;
}

int32_t draw_clear(const GMLColour* colour) { return draw_clear_alpha(colour, 0.0); }

bool draw_set_blend_mode(int32_t mode)
{
    if (mode < 0 || mode > 2)
        return true;
    if (auto set = DrawPrimitiveHooks().setBlendMode)
        set(mode);
    return true;
}

void draw_set_color(const GMLColour* colour)
{
    // The alpha of 0 is only a filler: setColour receives three components, so it goes no further.
    const ShapeColour c = withAlpha(colour, 0.0f);
    if (auto set = DrawPrimitiveHooks().setColour)
        set(c.rgba[0], c.rgba[1], c.rgba[2]);
}

void draw_set_alpha(double alpha)
{
    if (auto set = DrawPrimitiveHooks().setAlpha)
        set(float(alpha));
}

void draw_rectangle(double x1, double y1, double x2, double y2)
{
    const ShapeColour c = currentColour();
    rectangle(x1, y1, x2, y2, c, c, c, c);
}

void draw_rectangle_color(double x1, double y1, double x2, double y2, const GMLColour* c1, const GMLColour* c2,
                          const GMLColour* c3, const GMLColour* c4)
{
    // Read once, so that the four corners share one alpha.
    const float alpha = currentAlpha();
    rectangle(x1, y1, x2, y2, withAlpha(c1, alpha), withAlpha(c2, alpha), withAlpha(c3, alpha),
              withAlpha(c4, alpha));
}

void draw_line_color(double x1, double y1, double x2, double y2, const GMLColour* c1, const GMLColour* c2)
{
    draw_line_width_color(x1, y1, x2, y2, 1.0, c1, c2);
}

void draw_line_width_color(double x1, double y1, double x2, double y2, double w, const GMLColour* c1,
                           const GMLColour* c2)
{
    auto draw = DrawPrimitiveHooks().drawLine;
    if (!draw)
        return;
    const float alpha = currentAlpha();
    // The colour arrays sit in temporaries that die at the end of this statement, so the hook has
    // to copy the floats rather than keep the pointers.
    draw(float(x1), float(y1), float(x2), float(y2), float(w), withAlpha(c1, alpha).rgba, withAlpha(c2, alpha).rgba);
}

int32_t draw_circle(double x, double y, double r)
{
    if (auto draw = DrawPrimitiveHooks().drawCircle) {
        const ShapeColour c = currentColour();
        // The same colour at centre and rim gives a flat fill.
        draw(float(x), float(y), float(r), c.rgba, c.rgba);
    }
    return 0;
}

void draw_circle_color(double x, double y, double r, const GMLColour* c1, const GMLColour* c2)
{
    auto draw = DrawPrimitiveHooks().drawCircle;
    if (!draw)
        return;
    const float alpha = currentAlpha();
    draw(float(x), float(y), float(r), withAlpha(c1, alpha).rgba, withAlpha(c2, alpha).rgba);
}

void draw_triangle_color(double x1, double y1, double x2, double y2, double x3, double y3, const GMLColour* c1,
                         const GMLColour* c2, const GMLColour* c3)
{
    auto draw = DrawPrimitiveHooks().drawTriangle;
    if (!draw)
        return;
    const float alpha = currentAlpha();
    draw(float(x1), float(y1), float(x2), float(y2), float(x3), float(y3), withAlpha(c1, alpha).rgba,
         withAlpha(c2, alpha).rgba, withAlpha(c3, alpha).rgba);
}

} // namespace gml
