#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

#include "engine/core/base/PMemoryBase.h"
#include "engine/core/base/PResult.h"
#include "engine/gl/PRenderCommand.h"
#include "engine/rendering/PRendererContext.h"

namespace Quelm::PRendering {

// A region of caller storage that commands are recorded into.
struct PCommandArea {
    uint8_t* m_begin = nullptr;
    uint8_t* m_cursor = nullptr;
    uint8_t* m_end = nullptr;

    void reset() { m_cursor = m_begin; }
    bool isEmpty() const { return m_cursor == m_begin; }
};

// Records render commands into two command areas and hands them to the render thread.
class PRendererBase : public PMemoryBase {
public:
    explicit PRendererBase(PRendererContext& context) : m_context(&context) {}
    PRendererBase(const PRendererBase&) = delete;
    PRendererBase& operator=(const PRendererBase&) = delete;
    virtual ~PRendererBase() = default;

    virtual void finish();
    // Hands the first area's commands to the render thread, waits until they have run (the areas are reused at
    // once), then empties both areas; the first failure of their execution, or 0.
    virtual PResult submit();

    const PCommandArea& getCommandArea(uint32_t index) const { return m_areas[index]; }
    PRendererContext& getContext() const { return *m_context; }

protected:
    // Lays the two areas out in storage: the first size1 bytes (rounded down to the command alignment), the
    // second size2 bytes after it.
    void setCommandAreas(uint8_t* storage, uint32_t size1, uint32_t size2);

    // Appends a command record of type T to the first area; 13 when the area has no room.
    template <typename T>
    PResult record(PRenderCommandKind kind, const T& command)
    {
        static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % kRenderCommandAlignment == 0);
        PCommandArea& area = m_areas[0];
        if (!area.m_cursor || size_t(area.m_end - area.m_cursor) < sizeof(T))
            return PRESULT_OUT_OF_MEMORY;
        T stored = command;
        stored.m_header = {kind, uint32_t(sizeof(T))};
        std::memcpy(area.m_cursor, &stored, sizeof(T));
        area.m_cursor += sizeof(T);
        return PRESULT_OK;
    }

    void resetCommandAreas();

    PRendererContext* m_context;
    PCommandArea m_areas[2];
};

} // namespace Quelm::PRendering
