/*
 * Places a window so that its frame and client area together sit centred: the client size grows by
 * the frame, that outer box is centred, and the frame's left and top lead back to the client's
 * corner.
 */
#include "engine/framework/PWindowGeometry.h"

namespace Quelm::PFramework {

PSize computeOuterSize(int32_t width, int32_t height, const Platform::FrameExtents& frame)
{
    return PSize{width + frame.left + frame.right, height + frame.top + frame.bottom};
}

Platform::Rect centreInBounds(const Platform::Rect& bounds, PSize outer)
{
    return Platform::Rect{bounds.x + (bounds.width >> 1) - (outer.m_width >> 1),
                          bounds.y + (bounds.height >> 1) - (outer.m_height >> 1), outer.m_width, outer.m_height};
}

Platform::Rect computeWindowedClientRect(const Platform::Rect& bounds, int32_t width, int32_t height,
                                         const Platform::FrameExtents& frame)
{
    // Bounds 1920x1080 at 0,0, client 800x600, frame 1 left, 1 right, 30 top, 1 bottom: outer
    // 802x631 at 559,225, client at 560,255.
    const Platform::Rect outer = centreInBounds(bounds, computeOuterSize(width, height, frame));
    return Platform::Rect{outer.x + frame.left, outer.y + frame.top, width, height};
}

} // namespace Quelm::PFramework
