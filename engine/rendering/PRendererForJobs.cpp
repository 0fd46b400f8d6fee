#include "engine/rendering/PRendererForJobs.h"

#include <new>
#include <type_traits>

namespace Quelm::PRendering {

// The array frees its block without running element destructors.
static_assert(std::is_trivially_destructible_v<PRendererForJobs>);

PResult createJobRenderers(PRendererForJobsArray& renderers, uint32_t count, PRendererContext& context)
{
    if (renderers.getCount() == count)
        return PRESULT_OK;
    PRendererForJobs* block = nullptr;
    if (count > 0) {
        block = PRendererForJobsArray::allocateBlock(count);
        if (!block)
            return PRESULT_OUT_OF_MEMORY;
        for (uint32_t i = 0; i < count; ++i)
            new (&block[i]) PRendererForJobs(context);
    }
    renderers.adoptOwned(block, count);
    return PRESULT_OK;
}

void freeJobRenderers(PRendererForJobsArray& renderers) { renderers.freeStorage(); }

} // namespace Quelm::PRendering
