#pragma once

#include <cstdint>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PRendering {
class PRenderer;
}

namespace Quelm::PFramework {

// A rectangle of the window that an application renders on its own. x and y are measured from the top left
// of the window; GL's are from the bottom left, which render converts.
class PApplicationViewport : public PBase, public PMemoryBase {
public:
    // Reflected without members: the framework only names the class.
    using PDescriptor = PClassDescriptorWithoutDefaultConstructor<PApplicationViewport>;
    static void registerMembers(PClassDescriptor&) {}

    PApplicationViewport(PRendering::PRenderer* renderer, int32_t x, int32_t y, int32_t width, int32_t height)
        : m_renderer(renderer), m_x(x), m_y(y), m_width(width), m_height(height)
    {
    }
    virtual ~PApplicationViewport() = default;

    // Called at shut-down, before the viewport is deleted.
    virtual PResult exit() { return PRESULT_OK; }
    // Sets the renderer's viewport to this rectangle, flipped to GL's bottom-up rows by the window height.
    // 21 without a current application, 1 without a renderer.
    virtual PResult render();
    // Called after the window size changed (the rectangle already rescaled).
    virtual PResult resized() { return PRESULT_OK; }

    // Scales the rectangle from the old window size to the new one, in integers (towards zero). Nothing when
    // the old size has a zero side: there is no proportion to keep then.
    void rescale(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight);

    PRendering::PRenderer* m_renderer;
    int32_t m_x;
    int32_t m_y;
    int32_t m_width;
    int32_t m_height;
};

} // namespace Quelm::PFramework
