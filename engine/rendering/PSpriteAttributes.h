#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PSprite {

// Where a sprite stands and what it shows. A collection uploads these records unchanged as per-instance vertex
// data, so the layout is fixed: 52 bytes, no pointer.
class PSpriteAttributes : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSpriteAttributes>;
    static void registerMembers(PClassDescriptor& d);

    uint32_t m_reserved = 0; // carried along by copies, read by nobody
    float m_posX = 0.0f;
    float m_posY = 0.0f;
    float m_sinPhi = 0.0f;
    float m_cosPhi = 1.0f;
    float m_uOrigin = 0.0f; // texture rectangle, normalised
    float m_vOrigin = 0.0f;
    float m_textureSizeX = 1.0f;
    float m_textureSizeY = 1.0f;
    float m_spriteSizeX = 100.0f;
    float m_spriteSizeY = 100.0f;
    float m_depth = -10.0f; // smaller uploads first when the collection sorts
    float m_phi = 0.0f;     // radians
};

static_assert(sizeof(PSpriteAttributes) == 52 && alignof(PSpriteAttributes) == 4);
static_assert(offsetof(PSpriteAttributes, m_posX) == 4 && offsetof(PSpriteAttributes, m_uOrigin) == 20 &&
              offsetof(PSpriteAttributes, m_spriteSizeX) == 36 && offsetof(PSpriteAttributes, m_phi) == 48);

} // namespace Quelm::PSprite
