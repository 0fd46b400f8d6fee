#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PSubTextureInfo.h"

namespace Quelm::PRendering {
class PTexture2D;
}

namespace Quelm::PSprite {

// An atlas: a texture, not owned, and the named rectangles on it.
class PTextureAtlasInfo : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PTextureAtlasInfo>;
    static void registerMembers(PClassDescriptor& d);

    PTextureAtlasInfo() = default;
    PTextureAtlasInfo(const PTextureAtlasInfo& other) : PBase() { *this = other; }
    // The sub-textures are copied into storage of the copy's own (none when that copy fails).
    PTextureAtlasInfo& operator=(const PTextureAtlasInfo& other);

    uint32_t m_reserved = 0;
    PRendering::PTexture2D* m_texture = nullptr;
    PArray<PSubTextureInfo> m_subTextures;
};

} // namespace Quelm::PSprite
