#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

// The records the renderer writes into its command areas and the render thread executes, in order. Each starts
// with the header; its size (header included) is a multiple of kRenderCommandAlignment.
enum class PRenderCommandKind : uint32_t {
    Viewport = 1,
    Clear = 2,
    Swap = 3,
};

constexpr uint32_t kRenderCommandAlignment = 16;

struct PRenderCommandHeader {
    PRenderCommandKind m_kind;
    uint32_t m_size;
};

struct alignas(kRenderCommandAlignment) PRenderCommandViewport {
    PRenderCommandHeader m_header;
    int32_t m_x, m_y, m_width, m_height;
};

struct alignas(kRenderCommandAlignment) PRenderCommandClear {
    PRenderCommandHeader m_header;
    float m_colour[4];
};

struct alignas(kRenderCommandAlignment) PRenderCommandSwap {
    PRenderCommandHeader m_header;
};

// Executes [begin, end) through the render interface; the caller holds the render lock. 6 for a record whose
// size is not a whole number of aligned units or runs past the end, 19 for an unknown kind; the records
// before it have run.
PResult executeRenderCommands(const uint8_t* begin, const uint8_t* end);

} // namespace Quelm::PRendering
