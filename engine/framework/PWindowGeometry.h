#pragma once

#include <cstdint>

#include "platform/PlatformTypes.h"

namespace Quelm::PFramework {

struct PSize {
    int32_t m_width = 0;
    int32_t m_height = 0;
    bool operator==(const PSize&) const = default;
};

// The size of a framed window whose client area is width by height.
PSize computeOuterSize(int32_t width, int32_t height, const Platform::FrameExtents& frame);

// Where a window of outer size lands centred in bounds: each half taken by an arithmetic shift, so odd sizes
// round towards minus infinity. A window larger than the bounds overhangs them equally on both sides.
Platform::Rect centreInBounds(const Platform::Rect& bounds, PSize outer);

// The client rectangle of a windowed window of that client size centred (frame included) in bounds.
Platform::Rect computeWindowedClientRect(const Platform::Rect& bounds, int32_t width, int32_t height,
                                         const Platform::FrameExtents& frame);

} // namespace Quelm::PFramework
