#pragma once

#include <cstdint>

#include "engine/core/reflection/PClassDescriptorTemplates.h"

namespace Quelm::PText {

// One glyph of a bitmap font: where its image lies in the font texture, how it is placed and how far the pen
// moves after it, and where its kerning data starts in the font's kerning list. Data only: nothing lays text out.
class PBitmapFontCharInfo : public PBase {
public:
    using PDescriptor = PClassDescriptorConcrete<PBitmapFontCharInfo>;
    static void registerMembers(PClassDescriptor& d);

    int32_t m_characterCode = 0;
    int32_t m_kernPairs = 0;
    int32_t m_kernOffset = 0; // first entry in the font's m_kerningInfo
    float m_uv[2] = {};
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_offset[2] = {};
    float m_advance[2] = {};
    bool m_rotated = false; // the image lies rotated in the texture
};

static_assert(sizeof(PBitmapFontCharInfo) == 48 && alignof(PBitmapFontCharInfo) == 4);

} // namespace Quelm::PText
