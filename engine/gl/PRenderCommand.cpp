#include "engine/gl/PRenderCommand.h"

#include <cstring>

#include "engine/gl/PRenderInterface.h"

namespace Quelm::PRendering {

PResult executeRenderCommands(const uint8_t* begin, const uint8_t* end)
{
    PRenderInterface& device = PRenderInterface::getInstance();
    for (const uint8_t* at = begin; at < end;) {
        PRenderCommandHeader header;
        if (size_t(end - at) < sizeof(header))
            return PRESULT_CORRUPT_DATA;
        std::memcpy(&header, at, sizeof(header));
        if (header.m_size == 0 || header.m_size % kRenderCommandAlignment != 0 || header.m_size > size_t(end - at))
            return PRESULT_CORRUPT_DATA;
        switch (header.m_kind) {
        case PRenderCommandKind::Viewport: {
            const auto* command = reinterpret_cast<const PRenderCommandViewport*>(at);
            device.setViewport(command->m_x, command->m_y, command->m_width, command->m_height);
            break;
        }
        case PRenderCommandKind::Clear: {
            const auto* command = reinterpret_cast<const PRenderCommandClear*>(at);
            device.setClearColor(command->m_colour[0], command->m_colour[1], command->m_colour[2], command->m_colour[3]);
            device.clear(0x0B);
            break;
        }
        case PRenderCommandKind::Swap:
            device.swapBuffers();
            break;
        default:
            return PRESULT_NOT_FOUND;
        }
        at += header.m_size;
    }
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
