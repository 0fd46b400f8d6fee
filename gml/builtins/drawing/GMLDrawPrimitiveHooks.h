#pragma once

#include <cstdint>

namespace gml {

// What the drawing primitives reach of the host's application, which fills these in when it starts. Without it
// there is no render target to clear, so nothing happens.
struct GMLDrawPrimitiveHooks {
    // Application::SetClearColour and Application::ClearRenderTarget: the current render target's clear colour,
    // then the target marked for clearing with a new render pass begun on it.
    void (*setClearColour)(float red, float green, float blue, float alpha) = nullptr;
    void (*clearRenderTarget)() = nullptr;

    // The shape manager's current colour and alpha, which shapes and text draw with.
    void (*setColour)(float red, float green, float blue) = nullptr;
    void (*setAlpha)(float alpha) = nullptr;
    // The record (r, g, b, a) of the current colour and alpha.
    const float* (*currentColour)() = nullptr;
    // Blend mode 0, 1 or 2: the sprite batch flushed, then the normal, additive or subtractive technique.
    void (*setBlendMode)(int32_t mode) = nullptr;

    // Filled shapes in room pixels (y growing downwards), each with four-float colours (r, g, b, a). Every one
    // flushes the sprite batch first and draws at once at the current draw depth.
    // (left, top) is the top-left corner; c1 top-left, c2 top-right, c3 bottom-right, c4 bottom-left.
    void (*drawRectangle)(float left, float top, float width, float height, const float* c1, const float* c2,
                          const float* c3, const float* c4) = nullptr;
    // Widened by width to the left of the direction from the first end to the second, as seen on screen.
    void (*drawLine)(float x1, float y1, float x2, float y2, float width, const float* c1, const float* c2) = nullptr;
    void (*drawCircle)(float x, float y, float radius, const float* inner, const float* outer) = nullptr;
    void (*drawTriangle)(float x1, float y1, float x2, float y2, float x3, float y3, const float* c1, const float* c2,
                         const float* c3) = nullptr;
};

// The installed hooks; assign members directly.
GMLDrawPrimitiveHooks& DrawPrimitiveHooks();

} // namespace gml
