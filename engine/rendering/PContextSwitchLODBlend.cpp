/*
 * Writes one key word that tells whether the instance is in the middle of a level-of-detail fade.
 * The word is written on every path, so the cursor moves by one even without an instance, level or
 * context.
 */
#include "engine/rendering/PContextSwitchLODBlend.h"

#include "engine/geometry/PLODLevel.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PRenderContext.h"

namespace Quelm::PRendering {

PResult PContextSwitchLODBlend::writeKey(const PEffect*, const PMeshInstance* instance,
                                         const PRenderContext* renderContext, uint32_t** cursor, PMeshSegmentContext*,
                                         const PMeshDrawRecord*)
{
    bool blending = false;
    const PLOD::PLODLevel* level = instance ? instance->m_lodLevel : nullptr;
    if (level && renderContext && renderContext->m_ditherNoiseTexture) {
        // A view past the level's records has no fade under way.
        const PLOD::PLODLevelContextRecord* record = level->getContextRecord(renderContext->m_lodViewIndex);
        // A missing record counts as 1, fully shown: 0.5 gives key 1, while 0 and 1 give key 0.
        const float factor = record ? record->blendValue : 1.0f;
        blending = factor != 0.0f && factor != 1.0f; // NaN fades
    }
    *(*cursor)++ = blending ? 1 : 0;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
