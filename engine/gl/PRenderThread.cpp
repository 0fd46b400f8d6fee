#include "engine/gl/PRenderThread.h"

#include "engine/gl/PRenderCommand.h"
#include "engine/gl/PRenderContextLock.h"

namespace Quelm::PRendering {

PRenderThread& PRenderThread::getInstance()
{
    static PRenderThread instance;
    return instance;
}

PResult PRenderThread::start()
{
    if (m_running)
        return PRESULT_OK;
    PThreadAttributes attributes(&PRenderThread::entry);
    attributes.m_stackSize = kStackSize;
    attributes.m_argument = this;
    attributes.m_name = "QuelmEngineRenderThread";
    if (const PResult result = m_thread.create(attributes))
        return result;
    m_running = true;
    return PRESULT_OK;
}

void PRenderThread::stop()
{
    if (!m_running)
        return;
    flush();
    push(Entry{nullptr, nullptr, true});
    m_thread.join(nullptr);
    m_thread.destroy();
    m_running = false;
}

void PRenderThread::queueCommands(const uint8_t* begin, const uint8_t* end)
{
    if (begin == end)
        return;
    if (!m_running) {
        PRenderContextLock hold;
        noteResult(executeRenderCommands(begin, end));
        return;
    }
    push(Entry{begin, end, false});
}

PResult PRenderThread::flush()
{
    std::unique_lock<std::mutex> hold(m_mutex);
    m_changed.wait(hold, [this] { return m_count == 0 && !m_executing; });
    const PResult result = m_firstFailure;
    m_firstFailure = PRESULT_OK;
    return result;
}

void PRenderThread::push(const Entry& entry)
{
    std::unique_lock<std::mutex> hold(m_mutex);
    m_changed.wait(hold, [this] { return m_count < kQueueCapacity; });
    m_queue[(m_head + m_count) % kQueueCapacity] = entry;
    ++m_count;
    m_changed.notify_all();
}

void PRenderThread::noteResult(PResult result)
{
    std::lock_guard<std::mutex> hold(m_mutex);
    if (m_firstFailure == PRESULT_OK)
        m_firstFailure = result;
}

uint32_t PRenderThread::entry(void* self)
{
    static_cast<PRenderThread*>(self)->run();
    return 0;
}

void PRenderThread::run()
{
    for (;;) {
        Entry next;
        {
            std::unique_lock<std::mutex> hold(m_mutex);
            m_changed.wait(hold, [this] { return m_count > 0; });
            next = m_queue[m_head];
            m_head = (m_head + 1) % kQueueCapacity;
            --m_count;
            m_executing = !next.m_stop;
        }
        if (next.m_stop) {
            std::lock_guard<std::mutex> hold(m_mutex);
            m_changed.notify_all();
            return;
        }
        PResult result;
        {
            PRenderContextLock hold;
            result = executeRenderCommands(next.m_begin, next.m_end);
        }
        std::lock_guard<std::mutex> hold(m_mutex);
        if (m_firstFailure == PRESULT_OK)
            m_firstFailure = result;
        m_executing = false;
        m_changed.notify_all();
    }
}

} // namespace Quelm::PRendering
