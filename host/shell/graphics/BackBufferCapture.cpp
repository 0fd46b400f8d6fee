/*
 * Copies the window's image into a texture by way of system memory. The capture size is asked
 * first, then the texture's next slot is mapped and the device's pixels are read into a temporary
 * buffer. Three-byte pixels are widened to four on their way into the mapping. The unmap comes
 * last and, when it succeeds, makes that slot the current one.
 */
#include "host/shell/graphics/BackBufferCapture.h"

#include "engine/core/base/PMemoryBase.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"

using Quelm::PResult;
using Quelm::PRESULT_OK;
using namespace Quelm::PRendering;

PResult BackBufferCapture::Capture(PRenderer& renderer, PTexture2D& texture)
{
    renderer.flushRenderThread();
    PRenderInterface& device = PRenderInterface::getInstance();
    int32_t width = 0;
    int32_t height = 0;
    int32_t rowSize = 0;
    {
        PRenderContextLock lock;
        // Nothing is mapped or allocated yet, so this return has nothing to undo.
        if (const PResult result = device.getCaptureSize(width, height, rowSize))
            return result;
    }
    PTextureMapInfo info;
    const PResult mapped = texture.mapNextSlot(&info);
    const uint32_t slot = texture.nextSlot();
    auto* pixels = static_cast<uint8_t*>(Quelm::PMemoryBase::allocate(size_t(rowSize) * size_t(height), 16));
    PResult read = Quelm::PRESULT_OUT_OF_MEMORY;
    if (pixels) {
        PRenderContextLock lock;
        read = device.readPixels(pixels);
    }
    if (mapped == PRESULT_OK && pixels && read == PRESULT_OK) {
        const uint8_t* source = pixels;
        auto* destination = reinterpret_cast<uint8_t*>(info.m_levels[0].m_address);
        // A texture smaller than the window takes the part that fits: the mapping holds no more.
        const int32_t rows = height < int32_t(texture.m_height) ? height : int32_t(texture.m_height);
        const int32_t columns = width < int32_t(texture.m_width) ? width : int32_t(texture.m_width);
        for (int32_t row = 0; row < rows; ++row) {
            for (int32_t column = 0; column < columns; ++column) {
                // Source pixels take 3 bytes and destination pixels 4: column 2 reads bytes 6 to 8
                // and writes bytes 8 to 11.
                destination[column * 4 + 0] = source[column * 3 + 0];
                destination[column * 4 + 1] = source[column * 3 + 1];
                destination[column * 4 + 2] = source[column * 3 + 2];
                destination[column * 4 + 3] = 255;
            }
            // The two sides step by their own row lengths, which may be longer than the bytes
            // copied when the texture is narrower or rows are padded.
            source += rowSize;
            destination += info.m_levels[0].m_rowPitch;
        }
    }
    PResult result = mapped;
    if (mapped == PRESULT_OK) {
        result = texture.unmap(slot, &info);
        if (result == PRESULT_OK) {
            texture.m_currentSlot = slot;
            texture.m_mapState = 0;
        }
    }
    Quelm::PMemoryBase::free(pixels);
    return result;
}
