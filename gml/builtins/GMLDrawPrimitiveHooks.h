#pragma once

namespace gml {

// What the drawing primitives reach of the host's application, which fills these in when it starts. Without it
// there is no render target to clear, so nothing happens.
struct GMLDrawPrimitiveHooks {
    // Application::SetClearColour and Application::ClearRenderTarget: the current render target's clear colour,
    // then the target marked for clearing with a new render pass begun on it.
    void (*setClearColour)(float red, float green, float blue, float alpha) = nullptr;
    void (*clearRenderTarget)() = nullptr;
};

// The installed hooks; assign members directly.
GMLDrawPrimitiveHooks& DrawPrimitiveHooks();

} // namespace gml
