#include "engine/gl/PGLFunctions.h"

#include <cstring>
#include <mutex>

#include "platform/GLContext.h"

namespace Quelm::PRendering {

namespace {

PGLFunctions g_functions;
std::mutex g_loadMutex;

template <typename F>
bool fetch(Platform::GLContext& context, F& entry, const char* name)
{
    entry = reinterpret_cast<F>(context.getProcAddress(name));
    return entry != nullptr;
}

} // namespace

const PGLFunctions& gl() { return g_functions; }

PResult loadGLExtensions(Platform::GLContext& context)
{
    std::lock_guard<std::mutex> hold(g_loadMutex);
    PGLFunctions table;
    bool all = true;
    all &= fetch(context, table.getString, "glGetString");
    all &= fetch(context, table.getIntegerv, "glGetIntegerv");
    all &= fetch(context, table.getFloatv, "glGetFloatv");
    all &= fetch(context, table.viewport, "glViewport");
    all &= fetch(context, table.clearColor, "glClearColor");
    all &= fetch(context, table.clear, "glClear");
    all &= fetch(context, table.pixelStorei, "glPixelStorei");
    all &= fetch(context, table.readPixels, "glReadPixels");
    all &= fetch(context, table.finish, "glFinish");
    all &= fetch(context, table.genBuffers, "glGenBuffers");
    all &= fetch(context, table.bindBuffer, "glBindBuffer");
    all &= fetch(context, table.bufferData, "glBufferData");
    all &= fetch(context, table.deleteBuffers, "glDeleteBuffers");
    all &= fetch(context, table.mapBuffer, "glMapBuffer");
    all &= fetch(context, table.unmapBuffer, "glUnmapBuffer");
    all &= fetch(context, table.genTextures, "glGenTextures");
    all &= fetch(context, table.bindTexture, "glBindTexture");
    all &= fetch(context, table.texParameteri, "glTexParameteri");
    all &= fetch(context, table.texParameterf, "glTexParameterf");
    all &= fetch(context, table.texImage2D, "glTexImage2D");
    all &= fetch(context, table.texSubImage2D, "glTexSubImage2D");
    all &= fetch(context, table.texImage3D, "glTexImage3D");
    all &= fetch(context, table.texSubImage3D, "glTexSubImage3D");
    all &= fetch(context, table.compressedTexImage2D, "glCompressedTexImage2D");
    all &= fetch(context, table.compressedTexImage3D, "glCompressedTexImage3D");
    all &= fetch(context, table.compressedTexSubImage3D, "glCompressedTexSubImage3D");
    all &= fetch(context, table.genSamplers, "glGenSamplers");
    all &= fetch(context, table.samplerParameteri, "glSamplerParameteri");
    all &= fetch(context, table.samplerParameterf, "glSamplerParameterf");
    if (!all) {
        g_functions = PGLFunctions{};
        return PRESULT_UNSUPPORTED;
    }
    g_functions = table;
    return PRESULT_OK;
}

bool hasGLExtension(const char* name)
{
    if (!g_functions.getString || !name || !*name)
        return false;
    const char* list = reinterpret_cast<const char*>(g_functions.getString(GL_EXTENSIONS));
    if (!list)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

} // namespace Quelm::PRendering
