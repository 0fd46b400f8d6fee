/*
 * Loads the device part of a cluster: index and vertex bytes are read straight into mapped GL
 * buffers, texture levels pass one at a time through a pixel buffer, and samplers are created
 * last. begin creates the buffers from the header's sizes, end reads the data and attaches it to
 * the cluster's objects, and cleanup releases what a load left open. The index and vertex buffers
 * belong to the cluster and outlive the load; the pixel buffer does not. A failing step returns at
 * once, and the members then tell cleanup what is still mapped or allocated.
 */
#include "engine/gl/PClusterPlatformLoaderGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/cluster/PCluster.h"
#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/cluster/PClusterIterator.h"
#include "engine/core/io/PStream.h"
#include "engine/gl/PIndexDataBlockGL.h"
#include "engine/gl/PMeshSegmentGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PSerialization::PBinary {

using PRendering::PRenderInterface;
using PRendering::PTextureUtilsGL;

PResult PClusterPlatformLoaderGL::begin(PCluster& cluster, const PClusterHeader& header)
{
    m_indexBufferSize = header.m_indexBufferSize;
    m_vertexBufferSize = header.m_vertexBufferSize;
    m_maxTextureBufferSize = header.m_maxTextureBufferSize;
    if (!hasPlatformData())
        return PRESULT_OK;

    PRendering::PRenderContextLock lock;
    PRenderInterface& device = PRenderInterface::getInstance();
    if (m_indexBufferSize) {
        m_indexBuffer = device.createIndexBuffer(m_indexBufferSize);
        if (!m_indexBuffer)
            return PRESULT_OUT_OF_MEMORY;
        // The cluster gets the name before the mapping is tried, so a buffer whose mapping fails
        // still has an owner; cleanup does not delete it.
        cluster.m_indexBuffer = m_indexBuffer;
        m_indexMemory = device.mapIndexBuffer(m_indexBuffer, GL_WRITE_ONLY);
        if (!m_indexMemory)
            return PRESULT_OUT_OF_MEMORY;
    }
    if (m_vertexBufferSize) {
        m_vertexBuffer = device.createVertexBuffer(m_vertexBufferSize);
        if (!m_vertexBuffer)
            return PRESULT_OUT_OF_MEMORY;
        cluster.m_vertexBuffer = m_vertexBuffer;
        m_vertexMemory = device.mapVertexBuffer(m_vertexBuffer, GL_WRITE_ONLY);
        if (!m_vertexMemory)
            return PRESULT_OUT_OF_MEMORY;
    }
    // One staging buffer of the largest level size serves the textures in turn, so it is not
    // mapped here but level by level in readLevel.
    if (m_maxTextureBufferSize) {
        m_pixelBuffer = device.createPixelBuffer(m_maxTextureBufferSize);
        if (!m_pixelBuffer)
            return PRESULT_OUT_OF_MEMORY;
    }
    return PRESULT_OK;
}

PResult PClusterPlatformLoaderGL::end(PStreamReader& reader, PCluster& cluster)
{
    if (!hasPlatformData())
        return PRESULT_OK;
    // Held until the function returns: loadGeometry, loadTextures and readLevel use the device
    // without taking the lock themselves.
    PRendering::PRenderContextLock lock;
    if (PResult result = loadGeometry(reader, cluster))
        return result;
    // The reader is consumed in order: index bytes, vertex bytes, then texture levels. Swapping
    // these calls would hand each section the wrong bytes.
    if (PResult result = loadTextures(reader, cluster))
        return result;
    for (PClusterIterator<PRendering::PSamplerState> it(cluster); !it.isAtEnd(); ++it)
        if (PResult result = it.get()->create())
            return result;
    return PRESULT_OK;
}

namespace {

// A loaded block must lie inside the shared buffer it names.
bool liesInside(uint32_t offset, uint32_t size, uint32_t bufferSize)
{
    // Added in 64 bits because a 32-bit sum could wrap: offset 0xFFFFFFF0 with size 0x20 would
    // come out as 0x10 and pass.
    return uint64_t(offset) + size <= bufferSize;
}

// The index width a draw reads: 32, 16 or 8 bits, any other type drawn as 16-bit.
uint32_t drawnIndexWidth(uint8_t type)
{
    return type == 8 ? 4 : type == 16 ? 1 : 2;
}

// Checks the block's place in the buffer and that its indices fit its own bytes. 100 indices of
// type 8 are drawn four bytes wide and need an m_dataSize of at least 400; with type 16 they need
// 100.
bool isSoundIndexBlock(const PGeometry::PIndexDataBlockGL& block, uint32_t bufferSize)
{
    return liesInside(block.m_offsetInIndexBuffer, block.m_dataSize, bufferSize) &&
           uint64_t(block.m_elementCount) * drawnIndexWidth(block.m_type) <= block.m_dataSize;
}

} // namespace

// The blocks are checked before the first byte is read, so a corrupt offset is refused while
// nothing is attached yet. A section of size zero skips its checks together with its read and its
// attach step.
PResult PClusterPlatformLoaderGL::loadGeometry(PStreamReader& reader, PCluster& cluster)
{
    for (PClusterIterator<PGeometry::PIndexDataBlockGL> it(cluster); !it.isAtEnd(); ++it)
        if (m_indexBufferSize && !isSoundIndexBlock(*it.get(), m_indexBufferSize))
            return PRESULT_CORRUPT_DATA;
    for (PClusterIterator<PGeometry::PMeshSegmentGL> it(cluster); !it.isAtEnd(); ++it)
        if (m_indexBufferSize && !isSoundIndexBlock(it.get()->m_indexData, m_indexBufferSize))
            return PRESULT_CORRUPT_DATA;
    for (PClusterIterator<PGeometry::PDataBlockGL> it(cluster); !it.isAtEnd(); ++it)
        if (m_vertexBufferSize &&
            !liesInside(it.get()->m_offsetInVertexBuffer, it.get()->m_dataSize, m_vertexBufferSize))
            return PRESULT_CORRUPT_DATA;

    PRenderInterface& device = PRenderInterface::getInstance();
    if (m_indexBufferSize) {
        if (!m_indexBuffer || !m_indexMemory)
            return PRESULT_NOT_INITIALIZED;
        if (PResult result = reader.readExact(m_indexMemory, m_indexBufferSize))
            return result;
        // GL does not allow drawing from a buffer mapped this way, so it is unmapped before the
        // blocks are attached. The cleared pointer keeps cleanup from unmapping it again; after a
        // failed read it is still set.
        device.unmapIndexBuffer(m_indexBuffer);
        m_indexMemory = nullptr;
        for (PClusterIterator<PGeometry::PIndexDataBlockGL> it(cluster); !it.isAtEnd(); ++it)
            it.get()->attachSharedBuffer(m_indexBuffer);
        for (PClusterIterator<PGeometry::PMeshSegmentGL> it(cluster); !it.isAtEnd(); ++it)
            it.get()->m_indexData.attachSharedBuffer(m_indexBuffer);
    }
    if (m_vertexBufferSize) {
        if (!m_vertexBuffer || !m_vertexMemory)
            return PRESULT_NOT_INITIALIZED;
        if (PResult result = reader.readExact(m_vertexMemory, m_vertexBufferSize))
            return result;
        device.unmapVertexBuffer(m_vertexBuffer);
        m_vertexMemory = nullptr;
        for (PClusterIterator<PGeometry::PDataBlockGL> it(cluster); !it.isAtEnd(); ++it)
            it.get()->attachSharedBuffer(m_vertexBuffer);
    }
    return PRESULT_OK;
}

PResult PClusterPlatformLoaderGL::readLevel(PStreamReader& reader, uint64_t bytes)
{
    // The header declares the largest level the file holds; a level beyond it is a corrupt file, not an
    // overrun of the staging buffer.
    if (bytes > m_maxTextureBufferSize)
        return PRESULT_CORRUPT_DATA;
    PRenderInterface& device = PRenderInterface::getInstance();
    void* memory = device.mapPixelBuffer(m_pixelBuffer, uint32_t(bytes));
    if (!memory)
        return PRESULT_UNKNOWN_ERROR;
    // The result is kept until after the unmap, so a failed read does not leave the staging buffer
    // mapped; cleanup deletes that buffer but does not unmap it.
    const PResult result = reader.readExact(memory, uint32_t(bytes));
    device.unmapPixelBuffer(m_pixelBuffer);
    return result;
}

namespace {

// A texture whose levels come from the file: it needs a format and the staging buffer, and its GL texture.
template <typename Texture>
PResult prepareTexture(Texture& texture, uint32_t pixelBuffer)
{
    // This test must come first, as the callers dereference m_format to compute the level sizes.
    if (PRendering::PTextureCommonBase::isNullFormat(texture.m_format))
        return PRESULT_INSUFFICIENT_INFORMATION;
    if (!pixelBuffer)
        return PRESULT_NOT_INITIALIZED;
    return texture.isCreated() ? PRESULT_OK : texture.createTexture();
}

} // namespace

PResult PClusterPlatformLoaderGL::loadTextures(PStreamReader& reader, PCluster& cluster)
{
    for (PClusterIterator<PRendering::PTexture2D> it(cluster); !it.isAtEnd(); ++it) {
        PRendering::PTexture2D& texture = *it.get();
        if (PResult result = prepareTexture(texture, m_pixelBuffer))
            return result;
        uint32_t width = texture.m_width, height = texture.m_height;
        // m_mipmapCount does not include the base level, hence the <=: a count of 0 reads one
        // level and a count of 3 reads four.
        for (uint32_t level = 0; level <= texture.m_mipmapCount; ++level) {
            if (PResult result = readLevel(reader, PTextureUtilsGL::levelByteSize(*texture.m_format, width, height, 1)))
                return result;
            // The level is uploaded before the next readLevel overwrites the staging buffer, and
            // while width and height still describe it.
            texture.updateLevelFromPixelBuffer(level, width, height);
            width = PTextureUtilsGL::nextLevelEdge(width);
            height = PTextureUtilsGL::nextLevelEdge(height);
        }
    }
    for (PClusterIterator<PRendering::PTexture3D> it(cluster); !it.isAtEnd(); ++it) {
        PRendering::PTexture3D& texture = *it.get();
        if (PResult result = prepareTexture(texture, m_pixelBuffer))
            return result;
        uint32_t width = texture.m_width, height = texture.m_height, depth = texture.m_depth;
        for (uint32_t level = 0; level <= texture.m_mipmapCount; ++level) {
            if (PResult result =
                    readLevel(reader, PTextureUtilsGL::levelByteSize(*texture.m_format, width, height, depth)))
                return result;
            texture.updateLevelFromPixelBuffer(level, width, height, depth);
            width = PTextureUtilsGL::nextLevelEdge(width);
            height = PTextureUtilsGL::nextLevelEdge(height);
            depth = PTextureUtilsGL::nextLevelEdge(depth);
        }
    }
    for (PClusterIterator<PRendering::PTextureCubeMap> it(cluster); !it.isAtEnd(); ++it) {
        PRendering::PTextureCubeMap& texture = *it.get();
        if (PResult result = prepareTexture(texture, m_pixelBuffer))
            return result;
        // The data holds a face with all its levels before the next face, so size starts again
        // from the full edge for each face.
        for (uint32_t face = 0; face < PRendering::PTextureCubeMapGL::kFaceCount; ++face) {
            uint32_t size = texture.m_size;
            for (uint32_t level = 0; level <= texture.m_mipmapCount; ++level) {
                if (PResult result = readLevel(reader, PTextureUtilsGL::levelByteSize(*texture.m_format, size, size, 1)))
                    return result;
                texture.updateLevelFromPixelBuffer(face, level, size);
                size = PTextureUtilsGL::nextLevelEdge(size);
            }
        }
    }
    // Deleted as soon as the last texture is done. The early returns above leave it to cleanup,
    // and the zeroed name stops a second deletion there.
    if (m_pixelBuffer) {
        PRenderInterface::getInstance().deletePixelBuffer(m_pixelBuffer);
        m_pixelBuffer = 0;
    }
    return PRESULT_OK;
}

void PClusterPlatformLoaderGL::cleanup()
{
    // After a complete load nothing is left, so the render lock is not taken. A repeated call ends
    // here too, since the members are reset below.
    if (!m_vertexMemory && !m_indexMemory && !m_pixelBuffer)
        return;
    PRendering::PRenderContextLock lock;
    PRenderInterface& device = PRenderInterface::getInstance();
    // The mapped pointers are tested and not the buffer names, because the names stay set after
    // the unmap in loadGeometry.
    if (m_vertexMemory)
        device.unmapVertexBuffer(m_vertexBuffer);
    if (m_indexMemory)
        device.unmapIndexBuffer(m_indexBuffer);
    // The staging buffer belongs to the load, also to one that failed before its textures were done.
    if (m_pixelBuffer)
        device.deletePixelBuffer(m_pixelBuffer);
    m_vertexMemory = nullptr;
    m_indexMemory = nullptr;
    m_pixelBuffer = 0;
}

} // namespace Quelm::PSerialization::PBinary

namespace Quelm::PRendering {

namespace {

// A cluster's shared buffers go with it, under the lock, once its blocks are destroyed.
void releaseClusterBuffers(const uint32_t* names, uint32_t count)
{
    PRenderContextLock lock;
    PRenderInterface& device = PRenderInterface::getInstance();
    device.bindVertexBuffer(0);
    device.bindIndexBuffer(0);
    for (uint32_t i = 0; i < count; ++i) {
        GLuint name = names[i];
        if (name)
            gl().m_glDeleteBuffers(1, &name);
    }
}

} // namespace

void installClusterPlatformLoaderGL()
{
    PSerialization::PBinary::setClusterPlatformLoaderFactory(
        []() -> PSerialization::PBinary::PClusterPlatformLoader* {
            // A load keeps its buffers and mappings in the loader's members, so each call makes a
            // new loader, which passes to the caller.
            return new PSerialization::PBinary::PClusterPlatformLoaderGL;
        });
    // Releasing is registered apart from the loader because the buffers live on in the cluster
    // after the load.
    PSerialization::PBinary::setClusterDeviceBufferRelease(&releaseClusterBuffers);
}

} // namespace Quelm::PRendering
