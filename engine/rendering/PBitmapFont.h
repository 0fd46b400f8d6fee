#pragma once

#include <cstdint>

#include "engine/core/base/PArray.h"
#include "engine/core/reflection/PClassDescriptorTemplates.h"
#include "engine/rendering/PBitmapFontCharInfo.h"

namespace Quelm::PRendering {
class PTexture2D;
}

namespace Quelm::PText {

// Reflection builds a font on the texture class's default object, and fails without one.
template <typename T>
class PBitmapFontDescriptor : public PClassDescriptorWithoutDefaultConstructor<T> {
public:
    using PClassDescriptorWithoutDefaultConstructor<T>::PClassDescriptorWithoutDefaultConstructor;
    bool constructInPlace(void* memory) override { return T::constructOnDefaultTexture(memory); }
};

// A bitmap font as data: metrics, one record per glyph, kerning data the glyphs refer to, and the texture with
// the glyph images (not owned). Nothing lays text out with it.
class PBitmapFont : public PBase {
public:
    using PDescriptor = PBitmapFontDescriptor<PBitmapFont>;
    static void registerMembers(PClassDescriptor& d);

    explicit PBitmapFont(PRendering::PTexture2D* texture) : m_bitmapFontTexture(texture) {}
    PBitmapFont(const PBitmapFont& other) : PBase() { *this = other; }
    // The arrays are copied into storage of the copy's own (left empty when that copy fails).
    PBitmapFont& operator=(const PBitmapFont& other);
    // Frees the kerning data, then the glyphs, each when owned; the texture is not the font's.
    ~PBitmapFont();

    // Reflection's in-place construction: false, nothing written, without a texture default object.
    static bool constructOnDefaultTexture(void* memory);

    bool m_isSDF = false; // glyph images are signed distance fields
    uint32_t m_fontSize = 0;
    float m_lineSpacing = 0.0f;
    float m_baselineOffset = 0.0f;
    PArray<PBitmapFontCharInfo> m_characterInfo;
    PArray<int32_t> m_kerningInfo;
    PRendering::PTexture2D* m_bitmapFontTexture;
};

} // namespace Quelm::PText
