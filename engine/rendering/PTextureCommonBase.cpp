#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

namespace {
constexpr uint32_t kNullFormatKind = 41;
}

PTextureCommonBase::PTextureCommonBase() : m_format(getNullFormat()) {}

void PTextureCommonBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PTextureCommonBase::m_format>(d, "m_format");
    addMember<&PTextureCommonBase::m_memoryType>(d, "m_memoryType");
    addMember<&PTextureCommonBase::m_mipmapCount>(d, "m_mipmapCount");
    addMember<&PTextureCommonBase::m_maxMipLevel>(d, "m_maxMipLevel");
    addMember<&PTextureCommonBase::m_textureFlags>(d, "m_textureFlags");
}

PTextureFormatBase* PTextureCommonBase::getNullFormat()
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (format && format->m_kind == kNullFormatKind)
            return format;
    return nullptr;
}

bool PTextureCommonBase::isNullFormat(const PTextureFormatBase* format)
{
    return !format || format->m_kind == kNullFormatKind;
}

} // namespace Quelm::PRendering
