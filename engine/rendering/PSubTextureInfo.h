#pragma once

#include <cstdint>

#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PSprite {

// One named rectangle of an atlas texture, in normalised coordinates; by default the whole texture.
class PSubTextureInfo : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSubTextureInfo>;
    static void registerMembers(PClassDescriptor& d);

    PSubTextureInfo() = default;
    // The copy's name is text of its own (empty when that copy fails).
    PSubTextureInfo(const PSubTextureInfo& other) : PBase() { *this = other; }
    PSubTextureInfo& operator=(const PSubTextureInfo& other);
    // As the assignment, but 13 when the name cannot be copied: array copies then fail as a whole.
    PResult copyFrom(const PSubTextureInfo& other);

    uint32_t m_reserved = 0;
    PString m_name;
    float m_uOrigin = 0.0f;
    float m_vOrigin = 0.0f;
    float m_textureSizeX = 1.0f;
    float m_textureSizeY = 1.0f;
};

} // namespace Quelm::PSprite
