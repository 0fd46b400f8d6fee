#pragma once

#include <cstdint>

// The shader runtime that the engine's program code calls, over GLSL: contexts with their parameter-setting mode,
// the debug switch and the error queue here; programs, parameters and profiles through the installed
// implementation (CgImplementation.h), GLSL unless a test installs its own.
namespace Platform::Cg {

struct CgContextRecord;
using CGcontext = CgContextRecord*;
// Handles an implementation hands out; each implementation knows what lies behind them.
struct CgProgramHandle;
using CGprogram = CgProgramHandle*;
struct CgParameterHandle;
using CGparameter = CgParameterHandle*;

using CGbool = int32_t;
using CGGLenum = int32_t; // the GL enums the layer takes and gives (texture units, component types)

enum CGenum : int32_t {
    CG_SOURCE = 4112,
    CG_IMMEDIATE_PARAMETER_SETTING = 4132,
    CG_DEFERRED_PARAMETER_SETTING = 4133,
};

// Profiles: three vertex ones and three fragment ones, all over GLSL; the last of each kind is the latest.
enum CGprofile : int32_t {
    CG_PROFILE_UNKNOWN = 6145,
    CG_PROFILE_VERTEX_1 = 6146,
    CG_PROFILE_FRAGMENT_1 = 6147,
    CG_PROFILE_VERTEX_2 = 6148,
    CG_PROFILE_FRAGMENT_2 = 6149,
    CG_PROFILE_VERTEX_3 = 6150,
    CG_PROFILE_FRAGMENT_3 = 7000,
};

// The stage whose latest profile cgGLGetLatestProfile gives.
enum CGGLprofileClass : int32_t {
    CG_GL_VERTEX = 8,
    CG_GL_FRAGMENT = 9,
};

// What a parameter is bound to. Vertex inputs are generic attributes: never the normal or second colour slots.
enum CGresource : int32_t {
    CG_COLOR1 = 2758,
    CG_NORMAL0 = 3092,
    CG_UNDEFINED = 3256,
    CG_GENERIC_ATTRIBUTE = 4400,
};

enum CGerror : int32_t {
    CG_NO_ERROR = 0,
    CG_COMPILER_ERROR = 1,
    CG_INVALID_PARAMETER_ERROR = 2,
    CG_INVALID_PROFILE_ERROR = 3,
    CG_PROGRAM_LOAD_ERROR = 4,
    CG_PROGRAM_BIND_ERROR = 5,
    CG_PROGRAM_NOT_LOADED_ERROR = 6,
    CG_UNSUPPORTED_GL_EXTENSION_ERROR = 7,
    CG_INVALID_ENUMERANT_ERROR = 10,
    CG_INVALID_CONTEXT_HANDLE_ERROR = 16,
    CG_INVALID_PROGRAM_HANDLE_ERROR = 17,
    CG_INVALID_PARAM_HANDLE_ERROR = 18,
};

// A new context with immediate parameter setting; null when memory runs out.
CGcontext cgCreateContext();
// Destroys a context of cgCreateContext with the programs made in it; a null or unknown one queues an error.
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
// A short text for an error code ("unknown error" for codes the layer does not give).
const char* cgGetErrorString(CGerror error);
// Queues an error (for implementations of the layer).
void queueCgError(CGerror error);

// Programs. Arguments end with a null entry (a null array: none). A compile failure gives null with
// CG_COMPILER_ERROR queued and its log as the context's last listing.
CGprogram cgCreateProgram(CGcontext context, CGenum programType, const char* source, CGprofile profile,
                          const char* entry, const char** arguments);
// Links the compiled stage into a program of its own; CG_PROGRAM_LOAD_ERROR with the log as listing on failure.
void cgGLLoadProgram(CGprogram program);
void cgDestroyProgram(CGprogram program);
// The log of the context's last compile or link; "" when there was none.
const char* cgGetLastListing(CGcontext context);
CGbool cgGLIsProfileSupported(CGprofile profile);
CGprofile cgGLGetLatestProfile(CGGLprofileClass profileClass);
void cgGLEnableProfile(CGprofile profile);
void cgGLDisableProfile(CGprofile profile);
void cgGLBindProgram(CGprogram program);
void cgGLUnbindProgram(CGprofile profile);
void cgUpdateProgramParameters(CGprogram program);

// Parameters: a name the program lacks gives null and no error.
CGparameter cgGetNamedParameter(CGprogram program, const char* name);
CGresource cgGetParameterResource(CGparameter parameter);
// An attribute's location, a sampler's unit, else 0.
unsigned long cgGetParameterResourceIndex(CGparameter parameter);
// GL_TEXTURE0 + the sampler's unit.
CGGLenum cgGLGetTextureEnum(CGparameter parameter);

void cgGLSetParameter1f(CGparameter parameter, float x);
void cgGLSetParameter2fv(CGparameter parameter, const float* values);
void cgGLSetParameter3fv(CGparameter parameter, const float* values);
void cgGLSetParameter4fv(CGparameter parameter, const float* values);
void cgGLSetParameterArray1f(CGparameter parameter, long offset, long count, const float* values);
void cgGLSetParameterArray2f(CGparameter parameter, long offset, long count, const float* values);
void cgGLSetParameterArray3f(CGparameter parameter, long offset, long count, const float* values);
void cgGLSetParameterArray4f(CGparameter parameter, long offset, long count, const float* values);
// Column-major values of the parameter's matrix type.
void cgGLSetMatrixParameterfc(CGparameter parameter, const float* values);
void cgGLSetMatrixParameterArrayfc(CGparameter parameter, long offset, long count, const float* values);

void cgGLSetTextureParameter(CGparameter parameter, uint32_t texture);
// Binds the parameter's texture on its unit at once.
void cgGLEnableTextureParameter(CGparameter parameter);
void cgGLDisableTextureParameter(CGparameter parameter);

// The attribute array of a vertex input, from the buffer bound to GL_ARRAY_BUFFER.
void cgGLSetParameterPointer(CGparameter parameter, int32_t components, CGGLenum type, int32_t stride,
                             const void* pointer);
void cgGLEnableClientState(CGparameter parameter);
void cgGLDisableClientState(CGparameter parameter);

} // namespace Platform::Cg
