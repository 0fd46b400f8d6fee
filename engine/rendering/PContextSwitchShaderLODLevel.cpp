/*
 * Makes the shader level of detail part of the effect key. The level comes from the instance's LOD
 * group, and writeKey limits it to the levels the effect supports.
 */
#include "engine/rendering/PContextSwitchShaderLODLevel.h"

#include <algorithm>

#include "engine/geometry/PLODGroup.h"
#include "engine/geometry/PLODLevel.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PMeshInstance.h"

namespace Quelm::PRendering {

PResult PContextSwitchShaderLODLevel::getPossibleValues(const PEffect* effect, PArray<PArray<uint32_t>>& values)
{
    return getCountingValues(values, effect ? effect->m_numSupportedShaderLODLevels : 0);
}

PResult PContextSwitchShaderLODLevel::writeKey(const PEffect* effect, const PMeshInstance* instance,
                                               const PRenderContext*, uint32_t** cursor, PMeshSegmentContext*,
                                               const PMeshDrawRecord*)
{
    const PLOD::PLODLevel* level = instance ? instance->m_lodLevel : nullptr;
    // An instance without a level or group uses level 0.
    const uint32_t groupLevel = level && level->m_lodGroup ? level->m_lodGroup->getShaderLODLevel() : 0;
    // With 3 supported levels, group level 5 becomes 2. Zero levels are handled apart, since
    // levels - 1 would wrap to the largest uint32 and limit nothing.
    const uint32_t levels = effect ? effect->m_numSupportedShaderLODLevels : 0;
    *(*cursor)++ = levels == 0 ? 0 : std::min(groupLevel, levels - 1);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
