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
