#pragma once

#include "engine/core/threads/PEvent.h"
#include "engine/core/threads/PSemaphore.h"
#include "engine/gl/PRenderCommand.h"

namespace Quelm::PRendering {

// One entry of the render thread's queue, and the layout of a job renderer's job record: a command range, the
// event that hands it over and the semaphore to give one count back to once it has run.
struct PRenderQueueSlot {
    const PRenderCommand* m_firstCommand = nullptr;
    const PRenderCommand* m_commandsEnd = nullptr;
    PEvent m_event;
    PSemaphore* m_completion = nullptr;
};

} // namespace Quelm::PRendering
