#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/base/PString.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PSprite {

class PTextureAtlasInfo;

// A named animation: per frame, in order, the index of its sub-texture in the atlas (valid below the atlas's
// sub-texture count). The atlas is not owned.
class PSpriteAnimationInfo : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PSpriteAnimationInfo>;
    static void registerMembers(PClassDescriptor& d);

    PSpriteAnimationInfo() = default;
    PSpriteAnimationInfo(const PSpriteAnimationInfo& other) : PBase() { *this = other; }
    // Name and identifiers are copied into storage of the copy's own (left empty when that copy fails).
    PSpriteAnimationInfo& operator=(const PSpriteAnimationInfo& other);

    // Script methods.
    // Appends one frame in a new owned block (duplicates stay); 13 without memory, the frames unchanged.
    PResult addSubTextureID(uint32_t id);
    void setName(const char* name) { m_name.set(name); }
    uint32_t getSubTextureCount() const { return m_subTextureIDs.getCount(); }

    uint32_t m_reserved = 0;
    PString m_name;
    PTextureAtlasInfo* m_textureAtlasInfo = nullptr;
    PArray<uint32_t> m_subTextureIDs;
};

} // namespace Quelm::PSprite
