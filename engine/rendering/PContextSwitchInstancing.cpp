/*
 * Writes one key word per draw: 1 when its draw record has an instance segment, otherwise 0, also
 * for a draw without a record.
 */
#include "engine/rendering/PContextSwitchInstancing.h"

#include "engine/rendering/PMeshDrawRecord.h"

namespace Quelm::PRendering {

PResult PContextSwitchInstancing::writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*,
                                           uint32_t** cursor, PMeshSegmentContext*, const PMeshDrawRecord* drawRecord)
{
    *(*cursor)++ = drawRecord && drawRecord->m_instanceSegment ? 1 : 0;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
