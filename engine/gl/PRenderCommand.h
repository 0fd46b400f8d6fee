#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/base/PResult.h"

namespace Quelm::PRendering {

class PRenderInterface;

// The kinds a command record carries; the interpreter accepts more than the renderer records.
enum PRenderCommandKind : int32_t {
    PRENDER_COMMAND_DRAW = 1,
    PRENDER_COMMAND_DRAW_INSTANCED = 2,
    PRENDER_COMMAND_DRAW_PASS = 3,
    PRENDER_COMMAND_VIEWPORT = 4,
    PRENDER_COMMAND_SCISSOR = 5,
    PRENDER_COMMAND_CLEAR_COLOR = 6,
    PRENDER_COMMAND_CLEAR_COLOR_PACKED = 7,
    PRENDER_COMMAND_CLEAR_COLOR_PACKED64 = 8,
    PRENDER_COMMAND_CLEAR_DEPTH = 9,
    PRENDER_COMMAND_CLEAR_STENCIL = 10,
    PRENDER_COMMAND_COLOR_TARGET = 11,
    PRENDER_COMMAND_DEPTH_STENCIL_TARGET = 12,
    PRENDER_COMMAND_READ_PIXELS = 13,
    PRENDER_COMMAND_COPY_RENDER_TARGET = 14,
    PRENDER_COMMAND_BEGIN = 16,
    PRENDER_COMMAND_CLEAR = 17,
    PRENDER_COMMAND_END = 18,
    PRENDER_COMMAND_PRESENT = 19,
    PRENDER_COMMAND_CREATE_INDEX_BUFFERS = 38,
    PRENDER_COMMAND_UPLOAD_INDEX_DATA = 39,
    PRENDER_COMMAND_CREATE_VERTEX_BUFFERS = 40,
    PRENDER_COMMAND_UPLOAD_VERTEX_DATA = 41,
    PRENDER_COMMAND_STRING_MARKER = 42,
    PRENDER_COMMAND_STRING_MARKER_COPY = 43,
    PRENDER_COMMAND_END_MARKER = 44,
    PRENDER_COMMAND_FLUSH_CALLBACK = 45,
};

// What a flush callback (kind 45) receives.
struct PRenderCommandCallbackArguments {
    PRenderInterface* m_renderInterface;
    void* m_argument;
};
using PRenderCommandCallback = void (*)(PRenderCommandCallbackArguments* arguments);

// One fixed-size command record. Arguments take 8-byte slots so that pointers fit; numbers and floats are
// stored in the low bytes of a slot.
struct PRenderCommand {
    static constexpr uint32_t kArgumentCount = 16;

    int32_t m_kind;
    uint32_t m_spare;
    uint64_t m_arguments[kArgumentCount];

    template <typename T>
    void set(uint32_t index, T value)
    {
        static_assert(sizeof(T) <= sizeof(uint64_t));
        m_arguments[index] = 0;
        std::memcpy(&m_arguments[index], &value, sizeof(T));
    }
    template <typename T>
    T get(uint32_t index) const
    {
        static_assert(sizeof(T) <= sizeof(uint64_t));
        T value;
        std::memcpy(&value, &m_arguments[index], sizeof(T));
        return value;
    }
};

static_assert(sizeof(PRenderCommand) == 8 + 16 * 8);

// Executes [first, end) in order on the calling thread, which holds the render-context lock; unknown kinds do
// nothing and failures of single commands are ignored. Draws go through their passes; the last one's pass is
// ended at the range's end.
void executeRenderCommands(const PRenderCommand* first, const PRenderCommand* end);

// Executes one command that is neither a draw nor a flush callback.
void executeRenderCommand(PRenderInterface& device, const PRenderCommand& command);

} // namespace Quelm::PRendering
