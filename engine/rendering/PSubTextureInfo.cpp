/*
 * Copies and registers the named rectangles of an atlas. Assignment runs through copyFrom and
 * differs only when the name cannot be copied: copyFrom reports it, assignment keeps going without
 * a name.
 */
#include "engine/rendering/PSubTextureInfo.h"

namespace Quelm::PSprite {

PResult PSubTextureInfo::copyFrom(const PSubTextureInfo& other)
{
    if (this == &other)
        return PRESULT_OK;
    // The one step that can fail comes first, so a failure leaves the numbers below untouched.
    if (PResult result = m_name.set(other.m_name.c_str()))
        return result;
    m_reserved = other.m_reserved;
    m_uOrigin = other.m_uOrigin;
    m_vOrigin = other.m_vOrigin;
    m_textureSizeX = other.m_textureSizeX;
    m_textureSizeY = other.m_textureSizeY;
    return PRESULT_OK;
}

PSubTextureInfo& PSubTextureInfo::operator=(const PSubTextureInfo& other)
{
    if (copyFrom(other) != PRESULT_OK) {
        // No code can be returned here, so the rectangle is taken over unnamed rather than under
        // its old name.
        m_name.set(nullptr);
        m_reserved = other.m_reserved;
        m_uOrigin = other.m_uOrigin;
        m_vOrigin = other.m_vOrigin;
        m_textureSizeX = other.m_textureSizeX;
        m_textureSizeY = other.m_textureSizeY;
    }
    return *this;
}

void PSubTextureInfo::registerMembers(PClassDescriptor& d)
{
    addMember<&PSubTextureInfo::m_name>(d, "m_name");
    addMember<&PSubTextureInfo::m_uOrigin>(d, "m_uOrigin");
    addMember<&PSubTextureInfo::m_vOrigin>(d, "m_vOrigin");
    addMember<&PSubTextureInfo::m_textureSizeX>(d, "m_textureSizeX");
    addMember<&PSubTextureInfo::m_textureSizeY>(d, "m_textureSizeY");
}

} // namespace Quelm::PSprite
