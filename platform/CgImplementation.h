#pragma once

#include "platform/CgRuntime.h"

namespace Platform {
class GLContext;
}

namespace Platform::Cg {

// What the runtime's program, parameter and profile calls go to. Two implementations: GLSL on the current GL
// context (the default) and the recorder of the unit tests. Several calls of the runtime share one entry: the
// value setters differ only in their component count, the array setters in their offset and count (count 0:
// not an array). Errors go to queueCgError.
class CgImplementation {
public:
    virtual ~CgImplementation() = default;

    virtual CGprogram createProgram(CGcontext context, CGenum programType, const char* source, CGprofile profile,
                                    const char* entry, const char** arguments) = 0;
    virtual void loadProgram(CGprogram program) = 0;
    virtual void destroyProgram(CGprogram program) = 0;
    // Every program made in the context goes with it.
    virtual void destroyContextPrograms(CGcontext context) = 0;
    virtual const char* getLastListing(CGcontext context) = 0;
    virtual bool isProfileSupported(CGprofile profile) = 0;
    virtual CGprofile getLatestProfile(CGGLprofileClass profileClass) = 0;
    virtual void enableProfile(CGprofile profile) = 0;
    virtual void disableProfile(CGprofile profile) = 0;
    virtual void bindProgram(CGprogram program) = 0;
    virtual void unbindProgram(CGprofile profile) = 0;
    virtual void updateProgramParameters(CGprogram program) = 0;

    virtual CGparameter getNamedParameter(CGprogram program, const char* name) = 0;
    virtual CGresource getParameterResource(CGparameter parameter) = 0;
    virtual unsigned long getParameterResourceIndex(CGparameter parameter) = 0;
    virtual CGGLenum getTextureEnum(CGparameter parameter) = 0;
    // `components` floats per element; count 0 sets a plain value, else `count` array elements from `offset`.
    virtual void setParameter(CGparameter parameter, int32_t components, long offset, long count,
                              const float* values) = 0;
    virtual void setMatrixParameter(CGparameter parameter, long offset, long count, const float* values) = 0;
    virtual void setTextureParameter(CGparameter parameter, uint32_t texture) = 0;
    virtual void enableTextureParameter(CGparameter parameter) = 0;
    virtual void disableTextureParameter(CGparameter parameter) = 0;
    virtual void setParameterPointer(CGparameter parameter, int32_t components, CGGLenum type, int32_t stride,
                                     const void* pointer) = 0;
    virtual void setClientState(CGparameter parameter, bool enable) = 0;
};

// Installs an implementation in place of GLSL (null goes back to it); returns the one installed before.
CgImplementation* setCgImplementation(CgImplementation* implementation);
CgImplementation& cgImplementation();

// The GLSL implementation takes its GL entry points from the context (current on the calling thread) once the
// device exists, and forgets them when the device goes; without them it builds nothing (CG_PROGRAM_LOAD_ERROR).
bool loadCgGlslEntryPoints(GLContext& context);
void clearCgGlslEntryPoints();

} // namespace Platform::Cg
