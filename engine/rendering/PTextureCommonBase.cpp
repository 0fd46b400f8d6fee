/*
 * Keeps the state that the texture shapes have in common: a format that starts as the null format,
 * the link to a render target, and the count of mip levels a size allows. The constructor looks
 * the null format up among the built formats, so one run before they exist leaves m_format null;
 * isNullFormat and getFormatName accept that.
 */
#include "engine/rendering/PTextureCommonBase.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PCallerTemplates.h"
#include "engine/rendering/PRenderTargetBase.h"

namespace Quelm::PRendering {

namespace {
constexpr uint32_t kNullFormatKind = 41;
}

// Halves with integer division, so odd sizes round down: 640, 480 and 0 go 640, 320, 160, 80, 40,
// 20, 10, 5, 2, 1, which is 9 levels. Three zeros give 0.
uint32_t computeMaxMipLevel(uint32_t a, uint32_t b, uint32_t c)
{
    uint32_t largest = a > b ? a : b;
    largest = largest > c ? largest : c;
    uint32_t levels = 0;
    while (largest > 1) {
        largest >>= 1;
        ++levels;
    }
    return levels;
}

PTextureCommonBase::PTextureCommonBase() : m_format(getNullFormat()) {}

PTextureCommonBase::~PTextureCommonBase()
{
    // Only reported; nothing is unmapped here.
    if (m_mapState != 0)
        ttyPrintf(PTTY_ERROR, "A PTextureCommonBase object is being destroyed whilst still mapped");
    if (m_renderTarget)
        m_renderTarget->detachTexture();
}

void PTextureCommonBase::registerMembers(PClassDescriptor& d)
{
    addMember<&PTextureCommonBase::m_format>(d, "m_format");
    addMember<&PTextureCommonBase::m_memoryType>(d, "m_memoryType");
    addMember<&PTextureCommonBase::m_mipmapCount>(d, "m_mipmapCount");
    addMember<&PTextureCommonBase::m_maxMipLevel>(d, "m_maxMipLevel");
    addMember<&PTextureCommonBase::m_textureFlags>(d, "m_textureFlags");
    addMethod<&PTextureCommonBase::getFormatName>(d, "getFormatName");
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

const char* PTextureCommonBase::getFormatName() const { return m_format ? m_format->m_name : nullptr; }

PResult PTextureCommonBase::setRenderTargetOfKind(uint8_t kind, PRenderTargetBase* target)
{
    // The present target is judged, not the new one, so a mismatch also refuses null.
    if (m_renderTarget && (m_renderTarget->m_textureKind != kind || m_renderTarget->m_texture != this))
        return PRESULT_INVALID_ARGUMENT;
    m_renderTarget = target;
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
