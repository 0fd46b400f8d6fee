#pragma once

#include <cstdint>

// The shader runtime that the engine's program code calls, over GLSL. Only the context calls exist yet:
// creation with its parameter-setting mode, the debug switch and the error queue.
namespace Platform::Cg {

struct CgContextRecord;
using CGcontext = CgContextRecord*;

enum CGenum : int32_t {
    CG_IMMEDIATE_PARAMETER_SETTING = 4132,
    CG_DEFERRED_PARAMETER_SETTING = 4133,
};

enum CGerror : int32_t {
    CG_NO_ERROR = 0,
    CG_INVALID_ENUMERANT_ERROR = 10,
    CG_INVALID_CONTEXT_HANDLE_ERROR = 16,
};

// A new context with immediate parameter setting; null when memory runs out.
CGcontext cgCreateContext();
// Destroys a context of cgCreateContext; a null or unknown one queues an error instead.
void cgDestroyContext(CGcontext context);
bool cgIsContext(CGcontext context);
// Deferred setting sends parameter values when a program's parameters are updated, not at each set.
void cgSetParameterSettingMode(CGcontext context, CGenum mode);
CGenum cgGetParameterSettingMode(CGcontext context);
// With debug mode on, the runtime checks GL errors after its calls.
void cgGLSetDebugMode(bool debug);
bool cgGLGetDebugMode();
// The oldest error not yet taken, or CG_NO_ERROR; taking it removes it.
CGerror cgGetError();

} // namespace Platform::Cg
