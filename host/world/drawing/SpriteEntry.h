#pragma once

#include <cstdint>
#include <memory>

#include "host/shell/data/SpriteRecord.h"

namespace Quelm {
namespace PRendering {
class PTexture2D;
}
namespace PSprite {
class PSpriteAnimationInfo;
class PSubTextureInfo;
} // namespace PSprite
} // namespace Quelm

// One sprite in use: its record and where its frames lie. A table sprite borrows the record and the atlas's
// objects; a dynamic sprite owns its record and its whole-texture frame.
class SpriteEntry {
public:
    int32_t m_referenceCount = 1;
    int32_t m_spriteIndex = -1;
    const SpriteRecord* m_record = nullptr;
    const Quelm::PSprite::PSubTextureInfo* m_subTexture = nullptr;
    const Quelm::PSprite::PSpriteAnimationInfo* m_animation = nullptr;
    Quelm::PRendering::PTexture2D* m_texture = nullptr;
    // A dynamic sprite's own record and frame.
    std::unique_ptr<SpriteRecord> m_ownRecord;
    std::unique_ptr<Quelm::PSprite::PSubTextureInfo> m_ownSubTexture;

    SpriteEntry();
    ~SpriteEntry();
};
