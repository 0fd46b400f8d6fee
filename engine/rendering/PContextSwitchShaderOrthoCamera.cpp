#include "engine/rendering/PContextSwitchShaderOrthoCamera.h"

#include "engine/core/objects/PCamera.h"
#include "engine/rendering/PMeshDrawRecord.h"

namespace Quelm::PRendering {

PResult PContextSwitchShaderOrthoCamera::writeKey(const PEffect*, const PMeshInstance*, const PRenderContext*,
                                                  uint32_t** cursor, PMeshSegmentContext*,
                                                  const PMeshDrawRecord* drawRecord)
{
    const PCamera* camera = drawRecord ? drawRecord->m_camera : nullptr;
    // Column 3, row 3: 1 for an orthographic projection, 0 for a perspective one. NaN is not "less than".
    const bool ortho = camera && !(camera->m_projectionMatrix.m_elements[15] < 0.01f);
    *(*cursor)++ = ortho ? 1 : 0;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
