#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/core/base/PResult.h"

namespace Platform {
class GLContext;
}

namespace Quelm::PRendering {

// The GL entry points the engine calls, fetched through the platform's context. Every entry point is fetched
// rather than linked, so that the same table serves any driver the platform finds.
// The GL 1.x entry points have no pointer types in glext.h; their declarations give them (never linked).
struct PGLFunctions {
    decltype(&::glGetString) getString = nullptr;
    decltype(&::glGetIntegerv) getIntegerv = nullptr;
    decltype(&::glGetFloatv) getFloatv = nullptr;
    decltype(&::glViewport) viewport = nullptr;
    decltype(&::glClearColor) clearColor = nullptr;
    decltype(&::glClear) clear = nullptr;
    decltype(&::glPixelStorei) pixelStorei = nullptr;
    decltype(&::glReadPixels) readPixels = nullptr;
    decltype(&::glFinish) finish = nullptr;
    PFNGLGENBUFFERSPROC genBuffers = nullptr;
    PFNGLBINDBUFFERPROC bindBuffer = nullptr;
    PFNGLBUFFERDATAPROC bufferData = nullptr;
    PFNGLDELETEBUFFERSPROC deleteBuffers = nullptr;
    PFNGLMAPBUFFERPROC mapBuffer = nullptr;
    PFNGLUNMAPBUFFERPROC unmapBuffer = nullptr;
    decltype(&::glGenTextures) genTextures = nullptr;
    decltype(&::glBindTexture) bindTexture = nullptr;
    decltype(&::glTexParameteri) texParameteri = nullptr;
    decltype(&::glTexParameterf) texParameterf = nullptr;
    decltype(&::glTexImage2D) texImage2D = nullptr;
    decltype(&::glTexSubImage2D) texSubImage2D = nullptr;
    PFNGLTEXIMAGE3DPROC texImage3D = nullptr;
    PFNGLTEXSUBIMAGE3DPROC texSubImage3D = nullptr;
    PFNGLCOMPRESSEDTEXIMAGE2DPROC compressedTexImage2D = nullptr;
    PFNGLCOMPRESSEDTEXIMAGE3DPROC compressedTexImage3D = nullptr;
    PFNGLCOMPRESSEDTEXSUBIMAGE3DPROC compressedTexSubImage3D = nullptr;
    PFNGLGENSAMPLERSPROC genSamplers = nullptr;
    PFNGLSAMPLERPARAMETERIPROC samplerParameteri = nullptr;
    PFNGLSAMPLERPARAMETERFPROC samplerParameterf = nullptr;
};

// The process's table; its entries are null until loadGLExtensions succeeds.
const PGLFunctions& gl();

// Fetches the table with the context current on the calling thread; 23 when an entry point is missing (the
// table is then left empty). Every call fetches again: the platform may unload the GL library with its last
// window, and a later window may come with other entry points.
PResult loadGLExtensions(Platform::GLContext& context);

// True when the current context's extension string names the extension as a whole word; needs the table.
bool hasGLExtension(const char* name);

} // namespace Quelm::PRendering
