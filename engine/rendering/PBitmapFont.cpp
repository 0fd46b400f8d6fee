/*
 * Copies, destroys and reflects a bitmap font. Copy construction runs through the assignment, so
 * both give the copy its own glyph and kerning arrays while sharing the texture pointer.
 */
#include "engine/rendering/PBitmapFont.h"

#include <new>

#include "engine/core/reflection/PContainerReflection.h"
#include "engine/rendering/PTexture2D.h"

namespace Quelm::PText {

PBitmapFont& PBitmapFont::operator=(const PBitmapFont& other)
{
    if (this == &other)
        return *this;
    m_isSDF = other.m_isSDF;
    m_fontSize = other.m_fontSize;
    m_lineSpacing = other.m_lineSpacing;
    m_baselineOffset = other.m_baselineOffset;
    // A failed copy is not reported: the font keeps its new metrics and texture with an empty
    // glyph list, and the kerning copy is still tried.
    if (m_characterInfo.assign(other.m_characterInfo) != PRESULT_OK)
        m_characterInfo.freeStorage();
    if (m_kerningInfo.assign(other.m_kerningInfo) != PRESULT_OK)
        m_kerningInfo.freeStorage();
    // The copy constructor leaves this pointer without a value until here, so no earlier step may
    // read it.
    m_bitmapFontTexture = other.m_bitmapFontTexture;
    return *this;
}

PBitmapFont::~PBitmapFont()
{
    m_kerningInfo.freeStorage();
    m_characterInfo.freeStorage();
}

bool PBitmapFont::constructOnDefaultTexture(void* memory)
{
    // The default texture is checked before the placement new, so after false the memory holds no
    // font to destroy.
    PBase* texture = getTypeDescriptor<PRendering::PTexture2D>()->getDefaultObject();
    if (!texture)
        return false;
    ::new (memory) PBitmapFont(objectFromReflected<PRendering::PTexture2D>(texture));
    return true;
}

void PBitmapFont::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PBitmapFontCharInfo>>("PArray<PBitmapFontCharInfo>");
    registerClass<PArray<int32_t>>("PArray<PInt32>");
    addMember<&PBitmapFont::m_fontSize>(d, "m_fontSize", 16);
    addMember<&PBitmapFont::m_isSDF>(d, "m_isSDF", 16);
    addMember<&PBitmapFont::m_lineSpacing>(d, "m_lineSpacing", 16);
    addMember<&PBitmapFont::m_baselineOffset>(d, "m_baselineOffset", 16);
    addMember<&PBitmapFont::m_characterInfo>(d, "m_characterInfo", 16);
    addMember<&PBitmapFont::m_kerningInfo>(d, "m_kerningInfo", 16);
    addMember<&PBitmapFont::m_bitmapFontTexture>(d, "m_bitmapFontTexture", 16);
}

} // namespace Quelm::PText
