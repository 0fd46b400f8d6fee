#include "engine/rendering/PRendererBase.h"

#include "engine/gl/PRenderThread.h"

namespace Quelm::PRendering {

void PRendererBase::setCommandAreas(uint8_t* storage, uint32_t size1, uint32_t size2)
{
    const uint32_t first = size1 & ~(kRenderCommandAlignment - 1);
    m_areas[0] = {storage, storage, storage ? storage + first : nullptr};
    uint8_t* second = storage ? storage + first : nullptr;
    m_areas[1] = {second, second, second ? second + size2 : nullptr};
}

void PRendererBase::resetCommandAreas()
{
    m_areas[0].reset();
    m_areas[1].reset();
}

void PRendererBase::finish() { resetCommandAreas(); }

PResult PRendererBase::submit()
{
    PRenderThread& thread = PRenderThread::getInstance();
    thread.queueCommands(m_areas[0].m_begin, m_areas[0].m_cursor);
    const PResult result = thread.flush();
    resetCommandAreas();
    return result;
}

} // namespace Quelm::PRendering
