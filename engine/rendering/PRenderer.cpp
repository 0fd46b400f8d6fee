#include "engine/rendering/PRenderer.h"

#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"

namespace Quelm::PRendering {

PResult PRenderer::initialize(uint8_t* storage, uint32_t size1, uint32_t size2)
{
    if (!storage)
        return PRESULT_NULL_POINTER;
    {
        PRenderContextLock hold;
        const PRenderInterface& device = PRenderInterface::getInstance();
        m_viewport = {0, 0, device.getWidth(), device.getHeight()};
    }
    setCommandAreas(storage, size1, size2);
    return PRESULT_OK;
}

void PRenderer::finish()
{
    PRenderThread::getInstance().flush();
    PRendererBase::finish();
}

PResult PRenderer::flushRenderThread() { return PRenderThread::getInstance().flush(); }

PResult PRenderer::setViewport(int32_t x, int32_t y, int32_t width, int32_t height)
{
    PRenderCommandViewport command{{}, x, y, width, height};
    if (const PResult result = record(PRenderCommandKind::Viewport, command))
        return result;
    m_viewport = {x, y, width, height};
    return PRESULT_OK;
}

PResult PRenderer::clear(float red, float green, float blue, float alpha)
{
    PRenderCommandClear command{{}, {red, green, blue, alpha}};
    return record(PRenderCommandKind::Clear, command);
}

PResult PRenderer::present()
{
    // Submission waits for each range to run, so the previous present has always completed here.
    PRenderCommandSwap command{};
    if (const PResult result = record(PRenderCommandKind::Swap, command))
        return result;
    ++m_context->m_frameIndex;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
