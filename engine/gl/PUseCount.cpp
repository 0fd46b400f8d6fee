/*
 * Lets a thread wait for the render thread to be done with what it recorded. Both waits submit the
 * thread's own pending commands first; unsubmitted ones would never run while the thread sleeps.
 */
#include "engine/gl/PUseCount.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PThread.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderThread.h"

namespace Quelm::PRendering {

namespace {

struct PendingCommands {
    PPendingCommandsSubmit m_submit = nullptr;
    void* m_owner = nullptr;
};

thread_local PendingCommands t_pending;

} // namespace

void setPendingCommandsSubmitter(PPendingCommandsSubmit submit, void* owner)
{
    // Clearing checks the owner, so a renderer that goes late cannot remove the submitter another
    // has set since.
    if (submit)
        t_pending = {submit, owner};
    else if (t_pending.m_owner == owner)
        t_pending = {};
}

void waitUntilUnused(int32_t& count)
{
    if (readUseCount(count) <= 0)
        return;
    if (t_pending.m_submit)
        t_pending.m_submit(t_pending.m_owner);
    while (readUseCount(count) > 0)
        PThread::sleep(1);
}

void waitUntilRecordedCommandsRan()
{
    PRenderThread& thread = PRenderThread::getInstance();
    if (thread.isRunning() && PRenderContextLock::isHeldByThisThread()) {
        ttyPrintf(PTTY_FATAL, "Waiting for the render thread under the render-context lock, which it needs to run\n");
        std::abort();
    }
    // Submit comes before flush, which covers only commands already queued.
    if (t_pending.m_submit)
        t_pending.m_submit(t_pending.m_owner);
    thread.flush();
}

} // namespace Quelm::PRendering
