#pragma once

#include <cstdint>

#include <GL/gl.h>

#include "engine/core/base/PSharray.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PTextureBufferGL.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PTextureCommonBase.h"

namespace Quelm::PRendering {

// What the 2D, volume and cube-map textures share on the GL device: targets, default parameters, level sizes
// and layouts, slot creation and the wait for slots the render thread still draws with.
class PTextureUtilsGL {
public:
    // Every format object is a PTextureFormatGL; a texture without a format has none.
    static const PTextureFormatGL* glFormatOf(const PTextureFormatBase* format)
    {
        return static_cast<const PTextureFormatGL*>(format);
    }
    static bool isCompressed(const PTextureFormatBase& format) { return (format.m_flags & PTEXTUREFORMAT_COMPRESSED) != 0; }
    static bool isDepth(const PTextureFormatBase& format) { return (format.m_flags & PTEXTUREFORMAT_DEPTH) != 0; }
    static bool isFloatType(const PTextureFormatGL& format)
    {
        return format.m_glType == GL_FLOAT || format.m_glType == GL_HALF_FLOAT;
    }

    // GL_TEXTURE_2D, or the rectangle target for a float format on a device without float textures.
    static GLenum choose2DTarget(const PTextureFormatBase* format);
    // Filters, wrap modes, border, level range, mipmap generation and anisotropy of a new GL texture bound to
    // the target. Warns once about float cube maps on a device without float textures.
    static void SetupGLDefaultTextureParameters(const PTextureFormatBase* format, GLenum target, uint32_t maxLevel,
                                                bool generateMipmaps);

    // Bytes of one level: width x height x depth x bits per pixel / 8, width and height rounded up to 4 for a
    // block-compressed format. 64-bit: sizes come from files.
    static uint64_t levelByteSize(const PTextureFormatBase& format, uint32_t width, uint32_t height, uint32_t depth);
    // The edge a compressed 2D level is defined with: a power of two stays, anything else is rounded up to 4.
    static GLsizei compressedEdge(uint32_t edge);
    // The next level's edge: half, never below 1.
    static uint32_t nextLevelEdge(uint32_t edge) { return edge > 1 ? edge >> 1 : 1; }

    // Lays levels 0 to n out in one buffer, each on a 16-byte boundary; entries n + 1 to `entries` are cleared.
    // `total` gets the buffer's size. 1 for a null layout, 3 when n levels do not fit the entries (nothing is
    // written).
    static PResult computeMipLayout(PTextureMapInfo::Level* layout, uint32_t n, uint32_t entries, uint32_t width,
                                    uint32_t height, const PTextureFormatBase& format, uint64_t& total);
    // Defines levels 0 to n of the texture bound to `target` from the layout's addresses (offsets into a bound
    // pixel-unpack buffer, or memory). 1 for a null layout.
    static PResult uploadLevels(GLenum target, const PTextureMapInfo::Level* layout, uint32_t n, uint32_t width,
                                uint32_t height, const PTextureFormatBase& format);

    // A ring emptied (or loaded empty) gets one slot, kept in place.
    static void ensureOneSlot(PSharray<PTextureBufferGL>& slots);
    // For every slot without a GL texture: generates one, binds it to the target, sets the default parameters
    // and, for a format GL can hold, defines the levels' storage through allocate(); then unbinds. The caller
    // holds the render lock. 9 for a format beyond the known kinds or no target.
    template <typename Allocate>
    static PResult createTextureSlots(PSharray<PTextureBufferGL>& slots, GLenum target, const PTextureCommonBase& texture,
                                      Allocate allocate);
    // Sleeps until no slot is used by a queued draw any more.
    static void waitUntilBuffersIdle(PSharray<PTextureBufferGL>& slots);
    // Deletes every slot's GL texture under the render lock.
    static void deleteSlotTextures(PSharray<PTextureBufferGL>& slots);
    // The GL name of a slot; 0 for an index past the ring.
    static uint32_t slotTexture(const PSharray<PTextureBufferGL>& slots, uint32_t index)
    {
        return index < slots.getCount() ? slots[index].m_glTexture : 0;
    }

    // Levels 0 to this one are defined at creation and moved through pixel buffers: the top one only when GL
    // generates the others.
    static uint32_t allocatedTopLevel(const PTextureCommonBase& texture)
    {
        return (texture.m_textureFlags & PTextureCommonBase::kGenerateMipmaps) ? 0 : texture.m_mipmapCount;
    }

    // Defines one 2D level (or cube face) from offset 0 of the bound pixel-unpack buffer, or with no data.
    static void defineLevel2D(GLenum target, uint32_t level, const PTextureFormatGL& format, uint32_t width,
                              uint32_t height, bool replace);
    static void defineLevel3D(uint32_t level, const PTextureFormatGL& format, uint32_t width, uint32_t height,
                              uint32_t depth, bool replace);

    // Whether the float cube-map warning has been printed (tests reset it).
    static bool s_floatCubeMapWarned;

private:
    static void unbindPixelBuffer();
    static void bindSlotTexture(GLenum target, uint32_t name);
    static uint32_t generateTexture();
};

template <typename Allocate>
PResult PTextureUtilsGL::createTextureSlots(PSharray<PTextureBufferGL>& slots, GLenum target,
                                            const PTextureCommonBase& texture, Allocate allocate)
{
    if ((texture.m_format && texture.m_format->m_kind >= PTextureFormatBase::kKindCount) || target == 0)
        return PRESULT_UNKNOWN_ERROR;
    const PTextureFormatGL* format = glFormatOf(texture.m_format);
    unbindPixelBuffer(); // level storage is defined with no data, not from a staging buffer left bound
    for (uint32_t i = 0; i < slots.getCount(); ++i) {
        if (slots[i].m_glTexture != 0)
            continue;
        slots[i].m_glTexture = generateTexture();
        bindSlotTexture(target, slots[i].m_glTexture);
        SetupGLDefaultTextureParameters(format, target, texture.m_maxMipLevel,
                                        (texture.m_textureFlags & PTextureCommonBase::kGenerateMipmaps) != 0);
        if (format && format->m_glFormat != 0)
            allocate(*format);
    }
    bindSlotTexture(target, 0);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
