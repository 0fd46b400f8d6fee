#include "engine/rendering/PTexture2DBase.h"

namespace Quelm::PRendering {

void PTexture2DBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PTexture2DBase::m_width>(d, "m_width");
    addMember<&PTexture2DBase::m_height>(d, "m_height");
}

PResult PTexture2DBase::setDimensions(uint32_t width, uint32_t height, PTextureFormatBase* format,
                                      uint32_t mipmapCount)
{
    // A 2^k-sized texture holds up to k levels below its top one (the last 1 texel); 64-bit, so a count of 32
    // or more is simply too large.
    const uint64_t largest = width > height ? width : height;
    if (mipmapCount != 0 && (mipmapCount >= 64 || largest < (uint64_t(1) << mipmapCount)))
        return PRESULT_OUT_OF_RANGE;
    if (width == m_width && height == m_height && format == m_format && mipmapCount == m_mipmapCount)
        return PRESULT_OK;
    m_format = format;
    m_width = width;
    m_height = height;
    m_mipmapCount = mipmapCount;
    updateMipLevelCount();
    return PRESULT_OK;
}

void PTexture2DBase::updateMipLevelCount()
{
    const uint32_t maxLevel = (m_textureFlags & kGenerateMipmaps) ? computeMaxMipLevel(m_width, m_height, 0)
                                                                   : m_mipmapCount;
    if (maxLevel != m_maxMipLevel)
        m_maxMipLevel = maxLevel;
}

} // namespace Quelm::PRendering
