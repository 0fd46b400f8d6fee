/*
 * Copies, extends and reflects a sprite animation. Copies have their own name and frame list but
 * point to the same atlas. Each append replaces the whole frame array.
 */
#include "engine/rendering/PSpriteAnimationInfo.h"

#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PTextureAtlasInfo.h"

namespace Quelm::PSprite {

PSpriteAnimationInfo& PSpriteAnimationInfo::operator=(const PSpriteAnimationInfo& other)
{
    if (this == &other)
        return *this;
    m_reserved = other.m_reserved;
    if (m_name.set(other.m_name.c_str()) != PRESULT_OK)
        m_name.set(nullptr);
    m_textureAtlasInfo = other.m_textureAtlasInfo;
    if (m_subTextureIDs.assign(other.m_subTextureIDs) != PRESULT_OK)
        m_subTextureIDs.freeStorage();
    return *this;
}

PResult PSpriteAnimationInfo::addSubTextureID(uint32_t id)
{
    const uint32_t count = m_subTextureIDs.getCount();
    // Exactly one element larger, with no spare room, so every call copies all earlier frames:
    // building 4 frames copies 0 + 1 + 2 + 3 = 6.
    uint32_t* block = PArray<uint32_t>::allocateBlock(count + 1);
    if (!block)
        return PRESULT_OUT_OF_MEMORY;
    copyConstructElements(block, m_subTextureIDs.data(), count);
    block[count] = id;
    // Comes last, because the copy above still reads the old block.
    m_subTextureIDs.setStorage(block, count + 1);
    return PRESULT_OK;
}

void PSpriteAnimationInfo::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<uint32_t>>("PArray<PUInt32>");
    addMember<&PSpriteAnimationInfo::m_name>(d, "m_name");
    addMember<&PSpriteAnimationInfo::m_textureAtlasInfo>(d, "m_textureAtlasInfo");
    addMember<&PSpriteAnimationInfo::m_subTextureIDs>(d, "m_subTextureIDs");
    addMethod<&PSpriteAnimationInfo::addSubTextureID>(d, "addSubTextureID");
    addMethod<&PSpriteAnimationInfo::setName>(d, "setName");
    addMethod<&PSpriteAnimationInfo::getSubTextureCount>(d, "getSubTextureCount");
}

} // namespace Quelm::PSprite
