#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/CgImplementation.h"

namespace Platform::Cg {

// The runtime over GLSL. A program compiles one shader stage; loading links it into a separable program, whose
// active uniforms and attributes become its parameters (samplers get fixed units: fragment ones from 0, vertex
// ones from 8). One program pipeline holds the bound stages. Values go straight to the program
// (glProgramUniform*), so deferred setting needs no further work at the update.
class CgGlslImplementation : public CgImplementation {
public:
    static constexpr int32_t kFragmentSamplerBase = 0;
    static constexpr int32_t kVertexSamplerBase = 8;

    CgGlslImplementation();
    ~CgGlslImplementation() override;

    // The text to compile: the source with `#define NAME VALUE` for each "-DNAME=VALUE" argument (NAME alone
    // defines 1) and `#define <entry> main` for another entry, all after the `#version` line (at the top without
    // one). "-profileopts" and the argument after it are skipped. False with the error text for any other
    // argument.
    static bool prepareSource(const char* source, const char* entry, const char** arguments, std::string& text,
                              std::string& error);
    static bool isVertexProfile(CGprofile profile);
    static bool isFragmentProfile(CGprofile profile);

    bool loadEntryPoints(GLContext& context);
    void clearEntryPoints();

    CGprogram createProgram(CGcontext context, CGenum programType, const char* source, CGprofile profile,
                            const char* entry, const char** arguments) override;
    void loadProgram(CGprogram program) override;
    void destroyProgram(CGprogram program) override;
    void destroyContextPrograms(CGcontext context) override;
    const char* getLastListing(CGcontext context) override;
    bool isProfileSupported(CGprofile profile) override;
    CGprofile getLatestProfile(CGGLprofileClass profileClass) override;
    void enableProfile(CGprofile profile) override;
    void disableProfile(CGprofile profile) override;
    void bindProgram(CGprogram program) override;
    void unbindProgram(CGprofile profile) override;
    void updateProgramParameters(CGprogram program) override;
    CGparameter getNamedParameter(CGprogram program, const char* name) override;
    CGresource getParameterResource(CGparameter parameter) override;
    unsigned long getParameterResourceIndex(CGparameter parameter) override;
    CGGLenum getTextureEnum(CGparameter parameter) override;
    void setParameter(CGparameter parameter, int32_t components, long offset, long count,
                      const float* values) override;
    void setMatrixParameter(CGparameter parameter, long offset, long count, const float* values) override;
    void setTextureParameter(CGparameter parameter, uint32_t texture) override;
    void enableTextureParameter(CGparameter parameter) override;
    void disableTextureParameter(CGparameter parameter) override;
    void setParameterPointer(CGparameter parameter, int32_t components, CGGLenum type, int32_t stride,
                             const void* pointer) override;
    void setClientState(CGparameter parameter, bool enable) override;

    struct Functions;
    struct Parameter;
    struct Program;

private:
    Program* findProgram(CGprogram program);
    void setListing(CGcontext context, std::string text);
    bool ensurePipeline();
    void releaseProgram(Program& program);

    std::unique_ptr<Functions> m_gl;
    // Handles are numbers that are never given twice, so a stale handle finds nothing.
    std::unordered_map<uintptr_t, std::unique_ptr<Program>> m_programs;
    uintptr_t m_nextHandle = 1;
    std::unordered_map<CGcontext, std::string> m_listings;
    uint32_t m_pipeline = 0;
    uint32_t m_enabledStages = 0; // bit 0 vertex, bit 1 fragment
};

} // namespace Platform::Cg
