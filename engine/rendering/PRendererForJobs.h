#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/gl/PRenderQueueSlot.h"
#include "engine/rendering/PRendererBase.h"

namespace Quelm::PRendering {

// A renderer that a worker job records into; one per worker thread, sharing the application's render context.
// Its submit hands the recorded range to the job record it was given.
class alignas(16) PRendererForJobs : public PRendererBase {
public:
    explicit PRendererForJobs(PRenderContext* renderContext) : PRendererBase(renderContext) {}

    // 0 and nothing changed without a job record; else the range goes to the record and both rings advance.
    // 5 for an empty job slot.
    PResult submit() override;

    PRenderQueueSlot** m_jobRecord = nullptr;
};

using PRendererForJobsArray = PArray<PRendererForJobs, 16>;

// Makes the array hold count job renderers, each sharing renderContext; nothing when it already holds that many.
// 13 (array unchanged) when the storage cannot be allocated.
PResult createJobRenderers(PRendererForJobsArray& renderers, uint32_t count, PRenderContext* renderContext);

// Destroys the job renderers and the array's storage when it owns it, and empties it.
void freeJobRenderers(PRendererForJobsArray& renderers);

} // namespace Quelm::PRendering
