#pragma once

#include <cstdint>

#include <GL/gl.h>

#include "engine/core/base/PSharray.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

// What the 2D, volume and cube-map textures share on the GL device: level sizes, slot creation and the
// level definitions from the bound pixel-unpack buffer.
class PTextureUtilsGL {
public:
    // Every format object is a PTextureFormatGL; a texture without a format has none.
    static const PTextureFormatGL* glFormatOf(const PTextureFormatBase* format)
    {
        return static_cast<const PTextureFormatGL*>(format);
    }
    static bool isCompressed(const PTextureFormatBase& format) { return (format.m_flags & PTEXTUREFORMAT_COMPRESSED) != 0; }

    // Bytes of one level: width x height x depth x bits per pixel / 8, width and height rounded up to 4 for a
    // block-compressed format. 64-bit: sizes come from files.
    static uint64_t levelByteSize(const PTextureFormatBase& format, uint32_t width, uint32_t height, uint32_t depth);
    // The next level's edge: half, never below 1.
    static uint32_t nextLevelEdge(uint32_t edge) { return edge > 1 ? edge >> 1 : 1; }

    // A ring emptied (or loaded empty) gets one slot, kept in place.
    static void ensureOneSlot(PSharray<PTextureBufferGL>& slots);
    // For every slot without a GL texture: generates one, binds it to the target, sets the default sampling
    // parameters and, for a format GL can hold, defines the levels' storage through allocate(); then unbinds.
    // The caller holds the render lock. 9 for a format beyond the known kinds.
    template <typename Allocate>
    static PResult createTextureSlots(PSharray<PTextureBufferGL>& slots, GLenum target, const PTextureCommonBase& texture,
                                      Allocate allocate);

    // Levels whose storage is defined at creation: the top one only when GL generates the others.
    static uint32_t allocatedTopLevel(const PTextureCommonBase& texture)
    {
        return (texture.m_textureFlags & PTextureCommonBase::kGenerateMipmaps) ? 0 : texture.m_mipmapCount;
    }

    // Defines one 2D level (or cube face) from offset 0 of the bound pixel-unpack buffer, or with no data.
    static void defineLevel2D(GLenum target, uint32_t level, const PTextureFormatGL& format, uint32_t width,
                              uint32_t height, bool replace);
    static void defineLevel3D(uint32_t level, const PTextureFormatGL& format, uint32_t width, uint32_t height,
                              uint32_t depth, bool replace);

private:
    static void setupDefaultTextureParameters(GLenum target, uint32_t maxLevel, bool generateMipmaps);
    static void unbindPixelBuffer();
    static void bindSlotTexture(GLenum target, uint32_t name);
    static uint32_t generateTexture();
};

template <typename Allocate>
PResult PTextureUtilsGL::createTextureSlots(PSharray<PTextureBufferGL>& slots, GLenum target,
                                            const PTextureCommonBase& texture, Allocate allocate)
{
    if (texture.m_format && texture.m_format->m_kind >= PTextureFormatBase::kKindCount)
        return PRESULT_UNKNOWN_ERROR;
    const PTextureFormatGL* format = glFormatOf(texture.m_format);
    unbindPixelBuffer(); // level storage is defined with no data, not from a staging buffer left bound
    for (uint32_t i = 0; i < slots.getCount(); ++i) {
        if (slots[i].m_glTexture != 0)
            continue;
        slots[i].m_glTexture = generateTexture();
        bindSlotTexture(target, slots[i].m_glTexture);
        setupDefaultTextureParameters(target, texture.m_maxMipLevel,
                                      (texture.m_textureFlags & PTextureCommonBase::kGenerateMipmaps) != 0);
        if (format && format->m_glFormat != 0)
            allocate(*format);
    }
    bindSlotTexture(target, 0);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
