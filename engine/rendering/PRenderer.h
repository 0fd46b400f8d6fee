#pragma once

#include <cstdint>

#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PRendererBase.h"

namespace Quelm::PRendering {

// The frame renderer the application embeds.
class PRenderer : public PRendererBase {
public:
    explicit PRenderer(PRendererContext& context) : PRendererBase(context) {}

    // Under the render lock takes the render interface's size as its viewport, and lays its two command areas
    // out in storage (size1 rounded down to the command alignment, then size2). 1 for null storage.
    PResult initialize(uint8_t* storage, uint32_t size1, uint32_t size2);

    // Waits until the render thread has run everything queued, then empties the areas.
    void finish() override;
    PResult flushRenderThread();

    // Records the viewport and keeps it as the current one; 13 when there is no command space.
    PResult setViewport(int32_t x, int32_t y, int32_t width, int32_t height);
    // Records a clear of colour, depth and stencil; 13 when there is no command space.
    PResult clear(float red, float green, float blue, float alpha);
    // Records the swap; 13 when there is no command space.
    PResult present();

    const PRenderRect& getViewport() const { return m_viewport; }

private:
    PRenderRect m_viewport;
};

} // namespace Quelm::PRendering
