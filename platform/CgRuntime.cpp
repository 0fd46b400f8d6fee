/*
 * Keeps the list of live contexts, each with its parameter-setting mode, and a first-in, first-out
 * queue of errors, all behind one mutex. A context handle is the address of its record, and it is
 * looked up in the list before anything reads through it. Program, parameter and profile calls
 * hold no state here: they go straight to cgImplementation(), which reports its failures back
 * through queueCgError. Program and parameter handles are passed on unchecked, so judging them is
 * left to the implementation.
 */
#include "platform/CgRuntime.h"

#include "platform/CgImplementation.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <new>
#include <vector>

namespace Platform::Cg {

struct CgContextRecord {
    // Read and written under g_mutex, and only after isKnown has accepted the handle.
    CGenum m_settingMode = CG_IMMEDIATE_PARAMETER_SETTING;
};

namespace {

// Contexts and errors are few and touched under the GL context's lock; the mutex keeps stray callers safe.
std::mutex g_mutex;
// Owns the records: cgCreateContext adds one, and cgDestroyContext removes it before deleting it.
std::vector<CgContextRecord*> g_contexts;
// Oldest error at the front. Each push or pop changes g_pendingErrors under the same lock, so the
// two agree whenever g_mutex is free.
std::deque<CGerror> g_errors;
std::atomic<bool> g_debugMode{false};
// Errors queued and not yet taken: the draw path asks after every call, nearly always with nothing queued.
std::atomic<uint32_t> g_pendingErrors{0};

// Needs g_mutex.
bool isKnown(CGcontext context)
{
    // Compares addresses without reading the record, so a handle that is not in the list can be
    // tested without touching its memory.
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
    {
        std::lock_guard<std::mutex> hold(g_mutex);
        if (!isKnown(context)) {
            // Pushed directly, not through queueCgError: that function locks g_mutex, which this
            // thread already holds and std::mutex cannot be locked twice by one thread.
            g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
            ++g_pendingErrors;
            return;
        }
        // Off the list before its programs go, so from here cgIsContext denies the handle and a
        // second destroy ends in the error branch above.
        g_contexts.erase(std::find(g_contexts.begin(), g_contexts.end(), context));
    }
    // Outside the lock: the implementation may queue errors.
    cgImplementation().destroyContextPrograms(context);
    // Freed last, so the handle still points to a live record while the implementation drops the
    // context's programs.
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
    if (!isKnown(context)) {
        g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
        ++g_pendingErrors;
    } else if (mode != CG_IMMEDIATE_PARAMETER_SETTING && mode != CG_DEFERRED_PARAMETER_SETTING) {
        g_errors.push_back(CG_INVALID_ENUMERANT_ERROR);
        ++g_pendingErrors;
    } else {
        // Reached only with a known context and one of the two modes; a refused call leaves the
        // earlier mode in place.
        context->m_settingMode = mode;
    }
}

CGenum cgGetParameterSettingMode(CGcontext context)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    if (!isKnown(context)) {
        g_errors.push_back(CG_INVALID_CONTEXT_HANDLE_ERROR);
        ++g_pendingErrors;
        // The same value a new context has, so only the queued error tells an unknown handle from
        // a context in immediate mode.
        return CG_IMMEDIATE_PARAMETER_SETTING;
    }
    return context->m_settingMode;
}

void cgGLSetDebugMode(bool debug) { g_debugMode = debug; }

bool cgGLGetDebugMode() { return g_debugMode; }

void queueCgError(CGerror error)
{
    std::lock_guard<std::mutex> hold(g_mutex);
    g_errors.push_back(error);
    ++g_pendingErrors;
}

const char* cgGetErrorString(CGerror error)
{
    switch (error) {
    case CG_NO_ERROR: return "no error";
    case CG_COMPILER_ERROR: return "the program did not compile";
    case CG_INVALID_PARAMETER_ERROR: return "invalid parameter";
    case CG_INVALID_PROFILE_ERROR: return "unsupported profile";
    case CG_PROGRAM_LOAD_ERROR: return "the program did not link";
    case CG_PROGRAM_BIND_ERROR: return "the program could not be bound";
    case CG_PROGRAM_NOT_LOADED_ERROR: return "the program is not loaded";
    case CG_UNSUPPORTED_GL_EXTENSION_ERROR: return "the GL lacks what the runtime needs";
    case CG_INVALID_ENUMERANT_ERROR: return "invalid enumerant";
    case CG_INVALID_CONTEXT_HANDLE_ERROR: return "invalid context handle";
    case CG_INVALID_PROGRAM_HANDLE_ERROR: return "invalid program handle";
    case CG_INVALID_PARAM_HANDLE_ERROR: return "invalid parameter handle";
    }
    // Placed after the switch, not in a default case, so codes without a case of their own, such
    // as 8, end here.
    return "unknown error";
}

CGerror cgGetError()
{
    // Skips the mutex when nothing is pending. An error that another thread is queuing at this
    // moment may be missed, but it stays queued for a later call.
    if (g_pendingErrors.load(std::memory_order_acquire) == 0)
        return CG_NO_ERROR;
    std::lock_guard<std::mutex> hold(g_mutex);
    // Checked again under the lock: another thread may have taken the last error since the count
    // was read, and front() on an empty deque is undefined.
    if (g_errors.empty())
        return CG_NO_ERROR;
    const CGerror error = g_errors.front();
    g_errors.pop_front();
    // With two errors queued the count goes 2, 1, 0, and the third call returns CG_NO_ERROR
    // without locking.
    --g_pendingErrors;
    return error;
}

CGprogram cgCreateProgram(CGcontext context, CGenum programType, const char* source, CGprofile profile,
                          const char* entry, const char** arguments)
{
    // cgIsContext releases the mutex before returning, so both queueCgError here and the errors
    // createProgram may queue can take it.
    if (!cgIsContext(context)) {
        queueCgError(CG_INVALID_CONTEXT_HANDLE_ERROR);
        return nullptr;
    }
    return cgImplementation().createProgram(context, programType, source, profile, entry, arguments);
}

void cgGLLoadProgram(CGprogram program) { cgImplementation().loadProgram(program); }
void cgDestroyProgram(CGprogram program) { cgImplementation().destroyProgram(program); }
const char* cgGetLastListing(CGcontext context) { return cgImplementation().getLastListing(context); }
CGbool cgGLIsProfileSupported(CGprofile profile) { return cgImplementation().isProfileSupported(profile) ? 1 : 0; }
CGprofile cgGLGetLatestProfile(CGGLprofileClass profileClass)
{
    return cgImplementation().getLatestProfile(profileClass);
}
void cgGLEnableProfile(CGprofile profile) { cgImplementation().enableProfile(profile); }
void cgGLDisableProfile(CGprofile profile) { cgImplementation().disableProfile(profile); }
void cgGLBindProgram(CGprogram program) { cgImplementation().bindProgram(program); }
void cgGLUnbindProgram(CGprofile profile) { cgImplementation().unbindProgram(profile); }
void cgUpdateProgramParameters(CGprogram program) { cgImplementation().updateProgramParameters(program); }

CGparameter cgGetNamedParameter(CGprogram program, const char* name)
{
    return cgImplementation().getNamedParameter(program, name);
}
CGresource cgGetParameterResource(CGparameter parameter)
{
    return cgImplementation().getParameterResource(parameter);
}
unsigned long cgGetParameterResourceIndex(CGparameter parameter)
{
    return cgImplementation().getParameterResourceIndex(parameter);
}
CGGLenum cgGLGetTextureEnum(CGparameter parameter) { return cgImplementation().getTextureEnum(parameter); }

// Passes the address of this call's own copy of x, which is gone once the call returns, so the
// value has to be read before then.
void cgGLSetParameter1f(CGparameter parameter, float x) { cgImplementation().setParameter(parameter, 1, 0, 0, &x); }
void cgGLSetParameter2fv(CGparameter parameter, const float* values)
{
    cgImplementation().setParameter(parameter, 2, 0, 0, values);
}
void cgGLSetParameter3fv(CGparameter parameter, const float* values)
{
    cgImplementation().setParameter(parameter, 3, 0, 0, values);
}
void cgGLSetParameter4fv(CGparameter parameter, const float* values)
{
    cgImplementation().setParameter(parameter, 4, 0, 0, values);
}
// A count of 0 would read as a plain value: it sets nothing.
void cgGLSetParameterArray1f(CGparameter parameter, long offset, long count, const float* values)
{
    if (count > 0)
        cgImplementation().setParameter(parameter, 1, offset, count, values);
}
void cgGLSetParameterArray2f(CGparameter parameter, long offset, long count, const float* values)
{
    if (count > 0)
        cgImplementation().setParameter(parameter, 2, offset, count, values);
}
// With offset 4 and count 2, six floats describe elements 4 and 5.
void cgGLSetParameterArray3f(CGparameter parameter, long offset, long count, const float* values)
{
    if (count > 0)
        cgImplementation().setParameter(parameter, 3, offset, count, values);
}
void cgGLSetParameterArray4f(CGparameter parameter, long offset, long count, const float* values)
{
    if (count > 0)
        cgImplementation().setParameter(parameter, 4, offset, count, values);
}
void cgGLSetMatrixParameterfc(CGparameter parameter, const float* values)
{
    // Offset 0 and count 0 mark a single matrix, not an array of none.
    cgImplementation().setMatrixParameter(parameter, 0, 0, values);
}
void cgGLSetMatrixParameterArrayfc(CGparameter parameter, long offset, long count, const float* values)
{
    // The same guard as for the float arrays: a count of 0 would be taken for a single matrix.
    // Negative counts are dropped too, and no error is queued.
    if (count > 0)
        cgImplementation().setMatrixParameter(parameter, offset, count, values);
}

void cgGLSetTextureParameter(CGparameter parameter, uint32_t texture)
{
    cgImplementation().setTextureParameter(parameter, texture);
}
void cgGLEnableTextureParameter(CGparameter parameter) { cgImplementation().enableTextureParameter(parameter); }
void cgGLDisableTextureParameter(CGparameter parameter) { cgImplementation().disableTextureParameter(parameter); }

void cgGLSetParameterPointer(CGparameter parameter, int32_t components, CGGLenum type, int32_t stride,
                             const void* pointer)
{
    cgImplementation().setParameterPointer(parameter, components, type, stride, pointer);
}
void cgGLEnableClientState(CGparameter parameter) { cgImplementation().setClientState(parameter, true); }
void cgGLDisableClientState(CGparameter parameter) { cgImplementation().setClientState(parameter, false); }

} // namespace Platform::Cg
