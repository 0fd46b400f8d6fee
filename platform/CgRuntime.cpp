#include "platform/CgRuntime.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

namespace Platform::Cg {

struct CgContextRecord {
    CGenum m_settingMode = CG_IMMEDIATE_PARAMETER_SETTING;
};

namespace {

// Contexts and errors are few and touched under the GL context's lock; the mutex keeps stray callers safe.
std::mutex g_mutex;
std::vector<CgContextRecord*> g_contexts;
std::deque<CGerror> g_errors;
std::atomic<bool> g_debugMode{false};

// Needs g_mutex.
bool isKnown(CGcontext context)
{
    return context && std::find(g_contexts.begin(), g_contexts.end(), context) != g_contexts.end();
}

} // namespace

CGcontext cgCreateContext()
{
    auto* context = new (std::nothrow) CgContextRecord;
    if (!context)
        return nullptr;
    std::lock_guard<std::mutex> hold(g_mutex);
    g_contexts.push_back(context);
    return context;
}

void cgDestroyContext(CGcontext context)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (!isKnown(context)) {
        g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
        return;
    }
    g_contexts.erase(std::find(g_contexts.begin(), g_contexts.end(), context));
    delete context;
}

bool cgIsContext(CGcontext context)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    return isKnown(context);
}

void cgSetParameterSettingMode(CGcontext context, CGenum mode)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (!isKnown(context))
        g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
    else if (mode != CG_IMMEDIATE_PARAMETER_SETTING && mode != CG_DEFERRED_PARAMETER_SETTING)
        g_errors.push_back(CG_INVALID_ENUMERANT_ERROR);
    else
        context->m_settingMode = mode;
}

CGenum cgGetParameterSettingMode(CGcontext context)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (!isKnown(context)) {
        g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
        return CG_IMMEDIATE_PARAMETER_SETTING;
    }
    return context->m_settingMode;
}

void cgGLSetDebugMode(bool debug) { g_debugMode = debug; }

bool cgGLGetDebugMode() { return g_debugMode; }

CGerror cgGetError()
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (g_errors.empty())
        return CG_NO_ERROR;
    const CGerror error = g_errors.front();
    g_errors.pop_front();
    return error;
}

} // namespace Platform::Cg
