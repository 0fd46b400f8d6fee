/*
 * Copies and registers an atlas. A copy shares the texture pointer but has its own array of
 * rectangles.
 */
#include "engine/rendering/PTextureAtlasInfo.h"

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PSprite {

PTextureAtlasInfo& PTextureAtlasInfo::operator=(const PTextureAtlasInfo& other)
{
    // Self-assignment stops here, before assign could replace the array it reads from.
    if (this == &other)
        return *this;
    m_reserved = other.m_reserved;
    m_texture = other.m_texture;
    m_subTextures.assign(other.m_subTextures);
    return *this;
}

void PTextureAtlasInfo::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PSubTextureInfo>>("PArray<PSubTextureInfo>");
    addMember<&PTextureAtlasInfo::m_texture>(d, "m_texture");
    addMember<&PTextureAtlasInfo::m_subTextures>(d, "m_subTextures");
}

} // namespace Quelm::PSprite
