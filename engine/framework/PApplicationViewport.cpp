/*
 * Turns a rectangle kept in top-left window coordinates into a renderer viewport and rescales it
 * in proportion when the window changes size.
 */
#include "engine/framework/PApplicationViewport.h"

#include "engine/framework/PApplication.h"
#include "engine/rendering/PRenderer.h"

namespace Quelm::PFramework {

PResult PApplicationViewport::render()
{
    PApplication* application = PApplication::getCurrentApplication();
    if (!application)
        return PRESULT_NOT_INITIALIZED;
    if (!m_renderer)
        return PRESULT_NULL_POINTER;
    const int32_t windowHeight = application->getSettings().m_height;
    // GL wants the bottom edge counted from below: with a window height of 1080, y 100 and height
    // 200 give 1080 - 100 - 200 = 780.
    return m_renderer->setViewport(m_x, windowHeight - m_y - m_height, m_width, m_height);
}

void PApplicationViewport::rescale(int32_t oldWidth, int32_t oldHeight, int32_t newWidth, int32_t newHeight)
{
    // A zero old side would divide by zero.
    if (oldWidth == 0 || oldHeight == 0)
        return;
    auto scale = [](int32_t value, int32_t newSize, int32_t oldSize) {
        // The product is 64-bit so that it cannot overflow before the division. Truncation does
        // not undo itself: 101 scaled from 1920 to 1280 is 67, and scaled back is 100.
        return int32_t(int64_t(newSize) * value / oldSize);
    };
    m_x = scale(m_x, newWidth, oldWidth);
    m_y = scale(m_y, newHeight, oldHeight);
    m_width = scale(m_width, newWidth, oldWidth);
    m_height = scale(m_height, newHeight, oldHeight);
}

} // namespace Quelm::PFramework
