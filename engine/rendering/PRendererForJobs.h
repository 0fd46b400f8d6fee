#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PResult.h"
#include "engine/rendering/PRendererContext.h"

namespace Quelm::PRendering {

// A renderer that a worker job records into; one per worker thread, sharing the frame renderer's context.
class alignas(16) PRendererForJobs {
public:
    explicit PRendererForJobs(PRendererContext& context) : m_context(&context) {}

    PRendererContext& getContext() const { return *m_context; }

private:
    PRendererContext* m_context;
};

using PRendererForJobsArray = PArray<PRendererForJobs, 16>;

// Makes the array hold count job renderers, each sharing context; nothing when it already holds that many.
// 13 (array unchanged) when the storage cannot be allocated.
PResult createJobRenderers(PRendererForJobsArray& renderers, uint32_t count, PRendererContext& context);

// Frees the array's storage when it owns it, and empties it.
void freeJobRenderers(PRendererForJobsArray& renderers);

} // namespace Quelm::PRendering
