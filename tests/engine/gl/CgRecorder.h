/*
 * Stands in for the shader runtime from construction to destruction and turns calls made on it
 * into text that a test can compare. Calls such as bindProgram and setParameter add a line to
 * m_log, which take() hands out and empties; queries such as getNamedParameter and
 * isProfileSupported answer from the stored programs and the knobs and log nothing. A program
 * handle is its number, a parameter handle is the address of a stored Parameter, and forced
 * failures are queued through queueCgError.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CgImplementation.h"

// A shader runtime for tests, installed in place of GLSL while it lives. Every call is logged as one line of
// text ("bindProgram 1", "setParameter p:colour 4 0 0 1,0,0,1"); programs are numbered from 1 and hold the
// parameters the test declared for every program; knobs make compiles, loads or profiles fail.
class CgRecorder : public Platform::Cg::CgImplementation {
public:
    using CGprogram = Platform::Cg::CGprogram;
    using CGparameter = Platform::Cg::CGparameter;
    using CGprofile = Platform::Cg::CGprofile;

    struct Parameter {
        std::string m_name;
        Platform::Cg::CGresource m_resource = Platform::Cg::CG_UNDEFINED;
        unsigned long m_index = 0;
        int32_t m_textureEnum = 0;
    };
    struct Program {
        int m_number = 0;
        CGprofile m_profile{};
        std::string m_entry;
        std::vector<std::string> m_arguments; // without the closing null
        // A deque keeps its elements in place when more are pushed at the end, so CGparameter
        // handles given out earlier stay valid.
        std::deque<Parameter> m_parameters;
    };

    // The runtime in place before is kept and put back by the destructor, so nested recorders must
    // end in reverse order of their start.
    CgRecorder() { m_previous = Platform::Cg::setCgImplementation(this); }
    ~CgRecorder() override { Platform::Cg::setCgImplementation(m_previous); }

    // Knobs.
    std::set<CGprofile> m_unsupported;
    // createProgram still logs its line, then queues CG_COMPILER_ERROR and returns null; no
    // Program is stored, so the next success takes the same number.
    bool m_failCompile = false;
    bool m_failLoad = false;
    std::string m_listing = "0(3) : error: syntax";
    // Parameters every program has: name, resource, index, texture enum.
    std::vector<Parameter> m_declared;

    std::vector<std::string> m_log;
    // Programs stay here after destroyProgram, so their numbers are not reused.
    std::deque<Program> m_programs;

    // Swapping leaves m_log empty, so each call returns just the lines since the one before.
    std::vector<std::string> take()
    {
        std::vector<std::string> log;
        log.swap(m_log);
        return log;
    }
    Program& last() { return m_programs.back(); }

    CGprogram createProgram(Platform::Cg::CGcontext, Platform::Cg::CGenum, const char*, CGprofile profile,
                            const char* entry, const char** arguments) override
    {
        Program program;
        program.m_number = int(m_programs.size()) + 1;
        program.m_profile = profile;
        program.m_entry = entry ? entry : "";
        for (const char** a = arguments; a && *a; ++a)
            program.m_arguments.push_back(*a);
        log("createProgram " + std::to_string(profile));
        if (m_failCompile) {
            Platform::Cg::queueCgError(Platform::Cg::CG_COMPILER_ERROR);
            return nullptr;
        }
        // Each program gets its own copies, so parameters declared later reach only programs
        // created later.
        for (const Parameter& parameter : m_declared)
            program.m_parameters.push_back(parameter);
        m_programs.push_back(std::move(program));
        return handle(m_programs.back());
    }
    void loadProgram(CGprogram program) override
    {
        log("loadProgram " + number(program));
        if (m_failLoad)
            Platform::Cg::queueCgError(Platform::Cg::CG_PROGRAM_LOAD_ERROR);
    }
    void destroyProgram(CGprogram program) override { log("destroyProgram " + number(program)); }
    void destroyContextPrograms(Platform::Cg::CGcontext) override {}
    const char* getLastListing(Platform::Cg::CGcontext) override { return m_listing.c_str(); }
    bool isProfileSupported(CGprofile profile) override { return !m_unsupported.count(profile); }
    // The answer ignores m_unsupported, so a test can have a latest profile that
    // isProfileSupported rejects.
    CGprofile getLatestProfile(Platform::Cg::CGGLprofileClass profileClass) override
    {
        return profileClass == Platform::Cg::CG_GL_VERTEX ? Platform::Cg::CG_PROFILE_VERTEX_3
                                                          : Platform::Cg::CG_PROFILE_FRAGMENT_3;
    }
    void enableProfile(CGprofile profile) override { log("enableProfile " + std::to_string(profile)); }
    void disableProfile(CGprofile profile) override { log("disableProfile " + std::to_string(profile)); }
    void bindProgram(CGprogram program) override { log("bindProgram " + number(program)); }
    void unbindProgram(CGprofile profile) override { log("unbindProgram " + std::to_string(profile)); }
    void updateProgramParameters(CGprogram program) override { log("update " + number(program)); }

    // The handle is the address of the program's own Parameter, so one name gives different
    // handles in two programs. A null program matches nothing, as numbers start at 1.
    CGparameter getNamedParameter(CGprogram program, const char* name) override
    {
        for (Program& p : m_programs)
            if (handle(p) == program)
                for (Parameter& parameter : p.m_parameters)
                    if (parameter.m_name == name)
                        return reinterpret_cast<CGparameter>(&parameter);
        return nullptr;
    }
    Platform::Cg::CGresource getParameterResource(CGparameter parameter) override
    {
        return of(parameter).m_resource;
    }
    unsigned long getParameterResourceIndex(CGparameter parameter) override { return of(parameter).m_index; }
    int32_t getTextureEnum(CGparameter parameter) override { return of(parameter).m_textureEnum; }
    void setParameter(CGparameter parameter, int32_t components, long offset, long count,
                      const float* values) override
    {
        // A count of 0 is logged as 0 but still prints one element: with 4 components, four floats
        // are read. values must hold at least that many.
        log("setParameter " + of(parameter).m_name + " " + std::to_string(components) + " " +
            std::to_string(offset) + " " + std::to_string(count) + " " +
            floats(values, size_t(components) * size_t(count ? count : 1)));
    }
    void setMatrixParameter(CGparameter parameter, long offset, long count, const float* values) override
    {
        // Only the first float of the matrix is logged, whatever the count.
        log("setMatrix " + of(parameter).m_name + " " + std::to_string(offset) + " " + std::to_string(count) + " " +
            floats(values, 1));
    }
    void setTextureParameter(CGparameter parameter, uint32_t texture) override
    {
        log("setTexture " + of(parameter).m_name + " " + std::to_string(texture));
    }
    void enableTextureParameter(CGparameter parameter) override { log("enableTexture " + of(parameter).m_name); }
    void disableTextureParameter(CGparameter parameter) override { log("disableTexture " + of(parameter).m_name); }
    void setParameterPointer(CGparameter parameter, int32_t components, int32_t type, int32_t stride,
                             const void* pointer) override
    {
        // The pointer is printed as a decimal number, so buffer offsets passed as pointers can be
        // read off.
        log("setPointer " + of(parameter).m_name + " " + std::to_string(components) + " " + std::to_string(type) +
            " " + std::to_string(stride) + " " + std::to_string(reinterpret_cast<uintptr_t>(pointer)));
    }
    void setClientState(CGparameter parameter, bool enable) override
    {
        log(std::string(enable ? "enableClientState " : "disableClientState ") + of(parameter).m_name);
    }

    static std::string floats(const float* values, size_t n)
    {
        // Default stream formatting: whole values such as {1, 0, 0, 1} give 1,0,0,1, and at most
        // six significant digits are kept, so close values can print alike.
        std::ostringstream text;
        for (size_t i = 0; i < n; ++i)
            text << (i ? "," : "") << values[i];
        return text.str();
    }

private:
    // A number in pointer form, to compare and print but not to dereference.
    static CGprogram handle(Program& program) { return reinterpret_cast<CGprogram>(uintptr_t(program.m_number)); }
    static std::string number(CGprogram program) { return std::to_string(reinterpret_cast<uintptr_t>(program)); }
    // Follows the handle straight to memory, so it must be a non-null result of getNamedParameter.
    static Parameter& of(CGparameter parameter) { return *reinterpret_cast<Parameter*>(parameter); }
    void log(std::string line) { m_log.push_back(std::move(line)); }

    Platform::Cg::CgImplementation* m_previous = nullptr;
};
