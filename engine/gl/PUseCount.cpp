#include "engine/gl/PUseCount.h"

#include "engine/core/threads/PThread.h"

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

} // namespace Quelm::PRendering
