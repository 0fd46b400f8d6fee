/*
 * Registers the glyph record's fields with reflection in their declaration order. A new field
 * needs its own line here, and one that outgrows the three padding bytes at the end breaks the
 * 48-byte assertion in the header.
 */
#include "engine/rendering/PBitmapFontCharInfo.h"

namespace Quelm::PText {

void PBitmapFontCharInfo::registerMembers(PClassDescriptor& d)
{
    addMember<&PBitmapFontCharInfo::m_characterCode>(d, "m_characterCode", 16);
    addMember<&PBitmapFontCharInfo::m_kernPairs>(d, "m_kernPairs", 16);
    addMember<&PBitmapFontCharInfo::m_kernOffset>(d, "m_kernOffset", 16);
    addMember<&PBitmapFontCharInfo::m_uv>(d, "m_uv", 16);
    addMember<&PBitmapFontCharInfo::m_width>(d, "m_width", 16);
    addMember<&PBitmapFontCharInfo::m_height>(d, "m_height", 16);
    addMember<&PBitmapFontCharInfo::m_offset>(d, "m_offset", 16);
    addMember<&PBitmapFontCharInfo::m_advance>(d, "m_advance", 16);
    addMember<&PBitmapFontCharInfo::m_rotated>(d, "m_rotated", 16);
}

} // namespace Quelm::PText
