// Needs a display or SDL_VIDEODRIVER=offscreen (which CTest sets): the GL stage against Mesa.

#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/cluster/PClusterFormat.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "tests/engine/gl/offscreen/OffscreenWindow.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PTexture2D.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"

using namespace Quelm;
using namespace Quelm::PRendering;

namespace {

using GetBufferSubData = void (*)(GLenum, GLintptr, GLsizeiptr, void*);
using GetTexImage = void (*)(GLenum, GLint, GLenum, GLenum, void*);
using BindBuffer = void (*)(GLenum, GLuint);
using BindTexture = void (*)(GLenum, GLuint);
using GetError = GLenum (*)();
using PixelStorei = void (*)(GLenum, GLint);

// The loader reads one stream in which every byte equals its own offset, so data that lands in the
// wrong buffer, level or texture shows up as wrong values when it is read back from GL.
TEST(ClusterPlatformLoaderGLOffscreen, LoadsBuffersTexturesAndSamplersIntoARealContext)
{
    prepareRenderingClasses();
    OffscreenWindow window;
    ASSERT_TRUE(window.open("cluster GL stage", 64, 64));
    PRenderInterface& renderInterface = PRenderInterface::getInstance();
    // open() leaves the context current on this thread. It is released before the loader runs, and
    // the PRenderContextLock further down takes it again for the read-back.
    window.m_context->release();

    // Two textures, so the second is created while the first one's staging buffer is still bound.
    PCluster cluster;
    PTexture2D* textures[] = {makeObject<PTexture2D>(cluster), makeObject<PTexture2D>(cluster)};
    // Width, height and the number of levels below the base. {8, 2, 3} means 8x2, 4x1, 2x1 and
    // 1x1, which at four bytes a texel is 64 + 16 + 8 + 4 bytes; {4, 4, 0} is a single level of
    // 64.
    const uint32_t sizes[][3] = {{8, 2, 3}, {4, 4, 0}};
    for (int i = 0; i < 2; ++i) {
        textures[i]->m_format = textureFormat("RGBA8");
        textures[i]->m_width = sizes[i][0];
        textures[i]->m_height = sizes[i][1];
        textures[i]->m_mipmapCount = sizes[i][2];
        textures[i]->m_maxMipLevel = sizes[i][2];
        textures[i]->m_textureFlags = 0;
    }
    PSamplerState* sampler = makeObject<PSamplerState>(cluster);

    PSerialization::PBinary::PClusterHeader header;
    header.m_indexBufferSize = 6;
    header.m_vertexBufferSize = 12;
    // The largest single level, not the sum of a texture's levels: 8 x 2 x 4 and 4 x 4 x 4 both
    // give 64.
    header.m_maxTextureBufferSize = 64;
    // The order in the stream is indices (6), vertices (12), the first texture's four levels (92),
    // then the second texture (64). The total of 174 stays below 256, so the counting bytes never
    // wrap and no value occurs twice.
    std::vector<uint8_t> bytes(6 + 12 + (64 + 16 + 8 + 4) + 64);
    std::iota(bytes.begin(), bytes.end(), uint8_t(0));
    PSerialization::PStreamReaderMemory reader(bytes.data(), uint32_t(bytes.size()));
    PSerialization::PBinary::PClusterPlatformLoaderGL loader;
    ASSERT_EQ(loader.begin(cluster, header), PRESULT_OK);
    ASSERT_EQ(loader.end(reader, cluster), PRESULT_OK);
    loader.cleanup();
    // All 174 bytes must be consumed; a skipped or doubly read mip level would leave the position
    // elsewhere.
    EXPECT_EQ(reader.getPosition(), bytes.size());
    EXPECT_NE(sampler->m_glSampler, 0u);

    PRenderContextLock lock;
    auto proc = [&](const char* name) { return window.m_context->getProcAddress(name); };
    auto getBufferSubData = reinterpret_cast<GetBufferSubData>(proc("glGetBufferSubData"));
    auto getTexImage = reinterpret_cast<GetTexImage>(proc("glGetTexImage"));
    auto bindBuffer = reinterpret_cast<BindBuffer>(proc("glBindBuffer"));
    auto bindTexture = reinterpret_cast<BindTexture>(proc("glBindTexture"));
    auto getError = reinterpret_cast<GetError>(proc("glGetError"));
    auto pixelStorei = reinterpret_cast<PixelStorei>(proc("glPixelStorei"));
    ASSERT_TRUE(getBufferSubData && getTexImage && bindBuffer && bindTexture && getError && pixelStorei);
    // Any GL error that the loader left pending surfaces here, before the test's own calls could
    // be blamed for it.
    EXPECT_EQ(getError(), GLenum(GL_NO_ERROR));

    std::vector<uint8_t> read(12);
    bindBuffer(GL_ARRAY_BUFFER, cluster.m_vertexBuffer);
    getBufferSubData(GL_ARRAY_BUFFER, 0, 12, read.data());
    // The vertices follow the six index bytes, so they are bytes 6 to 17.
    EXPECT_EQ(read, std::vector<uint8_t>(bytes.begin() + 6, bytes.begin() + 18));
    read.resize(6);
    bindBuffer(GL_ELEMENT_ARRAY_BUFFER, cluster.m_indexBuffer);
    getBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, 6, read.data());
    EXPECT_EQ(read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + 6));

    // Level 1 of the first texture (4 x 1) and the second texture's only level.
    pixelStorei(GL_PACK_ALIGNMENT, 1);
    // With a pack buffer bound, glGetTexImage would take the pointer as an offset into that buffer
    // instead of writing to client memory.
    bindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    read.assign(16, 0);
    bindTexture(GL_TEXTURE_2D, textures[0]->m_buffers[0].m_glTexture);
    getTexImage(GL_TEXTURE_2D, 1, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    // Level 1 starts after the 18 buffer bytes and the 64 bytes of level 0, so it covers bytes 82
    // to 97: 4 texels of 4 bytes.
    EXPECT_EQ(read, std::vector<uint8_t>(bytes.begin() + 18 + 64, bytes.begin() + 18 + 80));
    read.assign(64, 0);
    bindTexture(GL_TEXTURE_2D, textures[1]->m_buffers[0].m_glTexture);
    getTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    EXPECT_EQ(read, std::vector<uint8_t>(bytes.end() - 64, bytes.end()));
    EXPECT_EQ(getError(), GLenum(GL_NO_ERROR));
    bindTexture(GL_TEXTURE_2D, 0);
    // The lock is still in scope, so the context is held while the interface shuts down.
    renderInterface.shutdown();
}

} // namespace
