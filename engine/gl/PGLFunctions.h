#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/base/PResult.h"

namespace Platform {
class GLContext;
}

namespace Quelm::PRendering {

// Entry points that glext.h gives no pointer type.
using PGLDebugMessageProc = void (*)();

// Every GL entry point the engine calls, GL 1.1 included, as (pointer type, GL name). The GL 1.x entry points
// take their types from their declarations in gl.h, which are never linked.
#define QUELM_GL_ENTRY_POINTS(X)                                                                                     \
    X(decltype(&::glGetString), glGetString)                                                                       \
    X(decltype(&::glGetIntegerv), glGetIntegerv)                                                                   \
    X(decltype(&::glGetFloatv), glGetFloatv)                                                                       \
    X(decltype(&::glGetError), glGetError)                                                                         \
    X(decltype(&::glViewport), glViewport)                                                                         \
    X(decltype(&::glScissor), glScissor)                                                                           \
    X(decltype(&::glClearColor), glClearColor)                                                                     \
    X(decltype(&::glClearDepth), glClearDepth)                                                                     \
    X(decltype(&::glClearStencil), glClearStencil)                                                                 \
    X(decltype(&::glClear), glClear)                                                                               \
    X(decltype(&::glColorMask), glColorMask)                                                                       \
    X(decltype(&::glDepthMask), glDepthMask)                                                                       \
    X(decltype(&::glEnable), glEnable)                                                                             \
    X(decltype(&::glDisable), glDisable)                                                                           \
    X(decltype(&::glBlendFunc), glBlendFunc)                                                                       \
    X(decltype(&::glAlphaFunc), glAlphaFunc)                                                                       \
    X(decltype(&::glDepthFunc), glDepthFunc)                                                                       \
    X(decltype(&::glCullFace), glCullFace)                                                                         \
    X(decltype(&::glFrontFace), glFrontFace)                                                                       \
    X(decltype(&::glPolygonMode), glPolygonMode)                                                                   \
    X(decltype(&::glPolygonOffset), glPolygonOffset)                                                               \
    X(decltype(&::glPointSize), glPointSize)                                                                       \
    X(decltype(&::glLineWidth), glLineWidth)                                                                       \
    X(decltype(&::glTexEnvi), glTexEnvi)                                                                           \
    X(decltype(&::glStencilOp), glStencilOp)                                                                       \
    X(decltype(&::glStencilFunc), glStencilFunc)                                                                   \
    X(decltype(&::glStencilMask), glStencilMask)                                                                   \
    X(decltype(&::glShadeModel), glShadeModel)                                                                     \
    X(decltype(&::glHint), glHint)                                                                                 \
    X(decltype(&::glPixelStorei), glPixelStorei)                                                                   \
    X(decltype(&::glReadPixels), glReadPixels)                                                                     \
    X(decltype(&::glFinish), glFinish)                                                                             \
    X(decltype(&::glGenTextures), glGenTextures)                                                                   \
    X(decltype(&::glDeleteTextures), glDeleteTextures)                                                             \
    X(decltype(&::glBindTexture), glBindTexture)                                                                   \
    X(decltype(&::glTexParameteri), glTexParameteri)                                                               \
    X(decltype(&::glTexParameterf), glTexParameterf)                                                               \
    X(decltype(&::glTexImage2D), glTexImage2D)                                                                     \
    X(decltype(&::glTexSubImage2D), glTexSubImage2D)                                                               \
    X(decltype(&::glDrawArrays), glDrawArrays)                                                                     \
    X(decltype(&::glDrawElements), glDrawElements)                                                                 \
    X(decltype(&::glDrawBuffer), glDrawBuffer)                                                                     \
    X(decltype(&::glReadBuffer), glReadBuffer)                                                                     \
    X(decltype(&::glGetTexImage), glGetTexImage)                                                                   \
    X(decltype(&::glCopyTexSubImage2D), glCopyTexSubImage2D)                                                       \
    X(decltype(&::glTexParameterfv), glTexParameterfv)                                                             \
    X(decltype(&::glEnableClientState), glEnableClientState)                                                       \
    X(decltype(&::glDisableClientState), glDisableClientState)                                                     \
    X(PFNGLCOPYTEXSUBIMAGE3DPROC, glCopyTexSubImage3D)                                                             \
    X(PFNGLDRAWRANGEELEMENTSPROC, glDrawRangeElements)                                                             \
    X(PFNGLTEXIMAGE3DPROC, glTexImage3D)                                                                           \
    X(PFNGLTEXSUBIMAGE3DPROC, glTexSubImage3D)                                                                     \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                                                     \
    X(PFNGLBLENDCOLORPROC, glBlendColor)                                                                           \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                                     \
    X(decltype(&::glClientActiveTexture), glClientActiveTexture)                                                  \
    X(PFNGLGETCOMPRESSEDTEXIMAGEPROC, glGetCompressedTexImage)                                                     \
    X(PFNGLCOMPRESSEDTEXIMAGE2DPROC, glCompressedTexImage2D)                                                       \
    X(PFNGLCOMPRESSEDTEXIMAGE3DPROC, glCompressedTexImage3D)                                                       \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE2DPROC, glCompressedTexSubImage2D)                                                 \
    X(PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC, glCompressedTexSubImage3D)                                                 \
    X(decltype(&::glMultiTexCoord4f), glMultiTexCoord4f)                                                            \
    X(PFNGLSAMPLECOVERAGEPROC, glSampleCoverage)                                                                   \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                                             \
    X(PFNGLSECONDARYCOLORPOINTERPROC, glSecondaryColorPointer)                                                     \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                                           \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                                     \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                                     \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                                           \
    X(PFNGLMAPBUFFERPROC, glMapBuffer)                                                                             \
    X(PFNGLMAPBUFFERRANGEPROC, glMapBufferRange)                                                                   \
    X(PFNGLUNMAPBUFFERPROC, glUnmapBuffer)                                                                         \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)                                                     \
    X(PFNGLSTENCILOPSEPARATEPROC, glStencilOpSeparate)                                                             \
    X(PFNGLSTENCILFUNCSEPARATEPROC, glStencilFuncSeparate)                                                         \
    X(PFNGLSTENCILMASKSEPARATEPROC, glStencilMaskSeparate)                                                         \
    X(PFNGLACTIVETEXTUREARBPROC, glActiveTextureARB)                                                               \
    X(PFNGLCLIENTACTIVETEXTUREARBPROC, glClientActiveTextureARB)                                                   \
    X(PFNGLISRENDERBUFFEREXTPROC, glIsRenderbufferEXT)                                                             \
    X(PFNGLBINDRENDERBUFFEREXTPROC, glBindRenderbufferEXT)                                                         \
    X(PFNGLDELETERENDERBUFFERSEXTPROC, glDeleteRenderbuffersEXT)                                                   \
    X(PFNGLGENRENDERBUFFERSEXTPROC, glGenRenderbuffersEXT)                                                         \
    X(PFNGLRENDERBUFFERSTORAGEEXTPROC, glRenderbufferStorageEXT)                                                   \
    X(PFNGLISFRAMEBUFFEREXTPROC, glIsFramebufferEXT)                                                               \
    X(PFNGLBINDFRAMEBUFFEREXTPROC, glBindFramebufferEXT)                                                           \
    X(PFNGLDELETEFRAMEBUFFERSEXTPROC, glDeleteFramebuffersEXT)                                                     \
    X(PFNGLGENFRAMEBUFFERSEXTPROC, glGenFramebuffersEXT)                                                           \
    X(PFNGLCHECKFRAMEBUFFERSTATUSEXTPROC, glCheckFramebufferStatusEXT)                                             \
    X(PFNGLFRAMEBUFFERTEXTURE1DEXTPROC, glFramebufferTexture1DEXT)                                                 \
    X(PFNGLFRAMEBUFFERTEXTURE2DEXTPROC, glFramebufferTexture2DEXT)                                                 \
    X(PFNGLFRAMEBUFFERTEXTURE3DEXTPROC, glFramebufferTexture3DEXT)                                                 \
    X(PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC, glFramebufferRenderbufferEXT)                                           \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVEXTPROC, glGetFramebufferAttachmentParameterivEXT)                   \
    X(PFNGLGENERATEMIPMAPEXTPROC, glGenerateMipmapEXT)                                                             \
    X(PFNGLBLITFRAMEBUFFEREXTPROC, glBlitFramebufferEXT)                                                           \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC, glRenderbufferStorageMultisampleEXT)                             \
    X(PFNGLDRAWBUFFERSARBPROC, glDrawBuffersARB)                                                                   \
    X(PFNGLACTIVESTENCILFACEEXTPROC, glActiveStencilFaceEXT)                                                       \
    X(PFNGLSTENCILOPSEPARATEATIPROC, glStencilOpSeparateATI)                                                       \
    X(PFNGLSTENCILFUNCSEPARATEATIPROC, glStencilFuncSeparateATI)                                                   \
    X(PFNGLPRIMITIVERESTARTINDEXNVPROC, glPrimitiveRestartIndexNV)                                                 \
    X(PFNGLDEPTHBOUNDSEXTPROC, glDepthBoundsEXT)                                                                   \
    X(PFNGLSAMPLERPARAMETERIPROC, glSamplerParameteri)                                                             \
    X(PFNGLSAMPLERPARAMETERFPROC, glSamplerParameterf)                                                             \
    X(PFNGLGENSAMPLERSPROC, glGenSamplers)                                                                         \
    X(PFNGLDELETESAMPLERSPROC, glDeleteSamplers)                                                                   \
    X(PFNGLBINDSAMPLERPROC, glBindSampler)                                                                         \
    X(::Quelm::PRendering::PGLDebugMessageProc, glDebugMessageARB)                                                             \
    X(PFNGLSTRINGMARKERGREMEDYPROC, glStringMarkerGREMEDY)

// The GL entry-point table: one pointer per entry point, named m_ and the GL name. An entry is null when the
// driver lacks it and the loader has no fallback for it.
struct PGLFunctions {
#define QUELM_GL_FIELD(type, name) type m_##name = nullptr;
    QUELM_GL_ENTRY_POINTS(QUELM_GL_FIELD)
#undef QUELM_GL_FIELD
};

// What the engine calls GL through: the loaded table, or a table that a test installed in its place.
extern const PGLFunctions* g_glFunctions;
inline const PGLFunctions& gl() { return *g_glFunctions; }

// Installs a table in place of the loaded one (null goes back to it); returns the previous installed one.
const PGLFunctions* setGLFunctions(const PGLFunctions* table);

// What one fill of the table found, beside the table.
struct PGLLoadFacts {
    bool m_floatTextures = false;
    bool m_samplerObjects = false; // the driver's own glBindSampler, not the fallback
};

// Fills the loaded table through the context, current on the calling thread, in the loading steps with their
// fallbacks and messages. 23 when buffer or framebuffer objects are missing; the table is then left empty.
// An entry counts as present only when the GL version or the extension string provides it (drivers give an
// address for any name).
PResult loadGLEntryPoints(Platform::GLContext& context, PGLLoadFacts& facts);
// Empties the loaded table (its entry points may leave with the context's library).
void clearGLEntryPoints();

// Test options of the loader: GL names and extension names to treat as missing, and whether every call of the
// loaded table checks that its thread has the loading context current (a failure is fatal). The check is also on
// when the environment sets TARVOCK_GL_CHECK_CONTEXT, as the test configuration does for the programs it runs;
// TARVOCK_GL_MISSING names missing entry points and extensions for a whole program (separated by spaces).
void setGLForcedMissing(std::vector<std::string> names);
void setGLContextCheck(bool check);

// True when the current context's extension string names the extension as a whole word and no test option
// makes it missing; needs the table.
bool hasGLExtension(const char* name);

// The names of the table in declaration order, with their places in it: for tools and tests that build tables.
struct PGLEntryName {
    const char* m_name;
    size_t m_offset;
};
extern const PGLEntryName g_glEntryNames[];
extern const size_t g_glEntryCount;

} // namespace Quelm::PRendering
