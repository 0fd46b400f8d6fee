/*
 * Runs the Cg runtime calls on OpenGL by treating each program as a GLSL shader linked into a
 * separable program object of its own. createProgram compiles the source once prepareSource has
 * put the caller's defines into it, loadProgram links it and lists its uniforms and vertex inputs
 * as parameters, and bindProgram puts it into the one program pipeline that enableProfile makes
 * current. The setters take a parameter handle and write to the linked program or to the vertex
 * attribute state. GL is reached through a function table that loadEntryPoints has to fill first;
 * without it, calls that need GL queue an error or do nothing.
 */
#include "platform/CgGlslImplementation.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>

#include "platform/GLContext.h"

namespace Platform::Cg {

// One list drives both the fields of Functions and the loading in loadEntryPoints, so a GL
// function added here gets its pointer and its check together. Each name must be spelled exactly
// as GL exports it, because it is also turned into the string given to getProcAddress.
// glBindTexture takes its type from its own declaration in the GL header instead of a PFN type.
#define CG_GLSL_ENTRY_POINTS(X)                                                                                    \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                                       \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                                       \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                                     \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                                         \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                               \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                                       \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                                     \
    X(PFNGLPROGRAMPARAMETERIPROC, glProgramParameteri)                                                             \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                                       \
    X(PFNGLDETACHSHADERPROC, glDetachShader)                                                                       \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                                         \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                                       \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                                             \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                                     \
    X(PFNGLGETACTIVEUNIFORMPROC, glGetActiveUniform)                                                               \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                                           \
    X(PFNGLGETACTIVEATTRIBPROC, glGetActiveAttrib)                                                                 \
    X(PFNGLGETATTRIBLOCATIONPROC, glGetAttribLocation)                                                             \
    X(PFNGLGENPROGRAMPIPELINESPROC, glGenProgramPipelines)                                                         \
    X(PFNGLDELETEPROGRAMPIPELINESPROC, glDeleteProgramPipelines)                                                   \
    X(PFNGLBINDPROGRAMPIPELINEPROC, glBindProgramPipeline)                                                         \
    X(PFNGLUSEPROGRAMSTAGESPROC, glUseProgramStages)                                                               \
    X(PFNGLPROGRAMUNIFORM1IVPROC, glProgramUniform1iv)                                                             \
    X(PFNGLPROGRAMUNIFORM1FVPROC, glProgramUniform1fv)                                                             \
    X(PFNGLPROGRAMUNIFORM2FVPROC, glProgramUniform2fv)                                                             \
    X(PFNGLPROGRAMUNIFORM3FVPROC, glProgramUniform3fv)                                                             \
    X(PFNGLPROGRAMUNIFORM4FVPROC, glProgramUniform4fv)                                                             \
    X(PFNGLPROGRAMUNIFORMMATRIX3FVPROC, glProgramUniformMatrix3fv)                                                 \
    X(PFNGLPROGRAMUNIFORMMATRIX4FVPROC, glProgramUniformMatrix4fv)                                                 \
    X(PFNGLPROGRAMUNIFORMMATRIX4X3FVPROC, glProgramUniformMatrix4x3fv)                                             \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                                     \
    X(decltype(&::glBindTexture), glBindTexture)                                                                   \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                                         \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                                 \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, glDisableVertexAttribArray)                                               \
    X(PFNGLVERTEXATTRIB1FVPROC, glVertexAttrib1fv)                                                                 \
    X(PFNGLVERTEXATTRIB2FVPROC, glVertexAttrib2fv)                                                                 \
    X(PFNGLVERTEXATTRIB3FVPROC, glVertexAttrib3fv)                                                                 \
    X(PFNGLVERTEXATTRIB4FVPROC, glVertexAttrib4fv)

struct CgGlslImplementation::Functions {
// Pastes m_ in front of the GL name, so glCreateShader becomes the field m_glCreateShader.
#define CG_GLSL_FIELD(type, name) type m_##name = nullptr;
    CG_GLSL_ENTRY_POINTS(CG_GLSL_FIELD)
#undef CG_GLSL_FIELD
};

// What a CGparameter handle points at. The owning Program holds each one through a unique_ptr, so
// its address stays the same while the list grows and is valid until that program is destroyed.
struct CgGlslImplementation::Parameter {
    std::string m_name;
    bool m_attribute = false;
    GLint m_location = -1;
    GLenum m_type = 0;     // the GL type of the uniform or attribute
    GLint m_size = 1;      // array elements
    // Stays -1 for everything but samplers, and the texture calls use that to refuse other
    // parameters. For a sampler array it is the unit of the first element.
    int32_t m_unit = -1;   // samplers: their texture unit
    GLenum m_target = 0;   // samplers: the texture target
    // Only remembered here by setTextureParameter; enableTextureParameter does the binding. 0
    // until one is set.
    GLuint m_texture = 0;  // samplers: the texture set for them
    GLuint m_program = 0;  // the linked program the uniform belongs to
};

// One compiled shader and, after loadProgram, the separable program linked from it. The GL objects
// are not freed by a destructor: releaseProgram has to run before the entry is erased.
struct CgGlslImplementation::Program {
    CGcontext m_context = nullptr;
    CGprofile m_profile = CG_PROFILE_UNKNOWN;
    GLuint m_shader = 0;
    GLuint m_program = 0; // 0 until loaded
    std::vector<std::unique_ptr<Parameter>> m_parameters;
};

namespace {

// The implementation used whenever none is installed. The entry point functions below work on this
// object even while another one is installed.
CgGlslImplementation g_glsl;
CgImplementation* g_installed = nullptr;

// A plain cast with no lookup, unlike findProgram: the callers can catch a null handle, but not
// one whose program has been destroyed.
CgGlslImplementation::Parameter* asParameter(CGparameter parameter)
{
    return reinterpret_cast<CgGlslImplementation::Parameter*>(parameter);
}

// Components of a float uniform type; 0 for the others.
int32_t floatComponents(GLenum type)
{
    // The 0 for matrices, samplers and integer types is what makes setParameter reject them.
    switch (type) {
    case GL_FLOAT: return 1;
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    default: return 0;
    }
}

GLenum samplerTarget(GLenum type)
{
    // The 0 for a type not listed doubles as the test for "not a sampler" in loadProgram, so a
    // sampler type missing here would get no texture unit. Shadow samplers share the target of the
    // plain ones.
    switch (type) {
    case GL_SAMPLER_1D:
    case GL_SAMPLER_1D_SHADOW: return GL_TEXTURE_1D;
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW: return GL_TEXTURE_2D;
    case GL_SAMPLER_3D: return GL_TEXTURE_3D;
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW: return GL_TEXTURE_CUBE_MAP;
    case GL_SAMPLER_2D_RECT:
    case GL_SAMPLER_2D_RECT_SHADOW: return GL_TEXTURE_RECTANGLE;
    default: return 0;
    }
}

// Serves shaders and programs alike, since the program getters have the same signatures as the
// shader ones.
std::string infoLog(GLuint object, PFNGLGETSHADERIVPROC getiv, PFNGLGETSHADERINFOLOGPROC getLog)
{
    GLint length = 0;
    getiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating zero and is 0 when there is no log, hence at
    // least one byte. A length of 20 gives a 20-byte buffer, 19 characters written and a string of
    // 19; a length of 0 ends as an empty string.
    std::string log(size_t(std::max(length, 1)), '\0');
    GLsizei written = 0;
    getLog(object, GLsizei(log.size()), &written, log.data());
    log.resize(size_t(std::max(written, 0)));
    return log;
}

} // namespace

// Takes no ownership, so the installed object must outlive its use. The previous pointer is
// returned for the caller to put back later; null means the built-in GLSL implementation.
CgImplementation* setCgImplementation(CgImplementation* implementation)
{
    CgImplementation* previous = g_installed;
    g_installed = implementation;
    return previous;
}

CgImplementation& cgImplementation() { return g_installed ? *g_installed : g_glsl; }

bool loadCgGlslEntryPoints(GLContext& context) { return g_glsl.loadEntryPoints(context); }

void clearCgGlslEntryPoints() { g_glsl.clearEntryPoints(); }

CgGlslImplementation::CgGlslImplementation() = default;
CgGlslImplementation::~CgGlslImplementation() = default;

// This and isFragmentProfile accept separate sets of profiles. Elsewhere "not a vertex profile" is
// read as "fragment", which holds only because isProfileSupported has been checked first, at the
// latest when the program was created.
bool CgGlslImplementation::isVertexProfile(CGprofile profile)
{
    return profile == CG_PROFILE_VERTEX_1 || profile == CG_PROFILE_VERTEX_2 || profile == CG_PROFILE_VERTEX_3;
}

bool CgGlslImplementation::isFragmentProfile(CGprofile profile)
{
    return profile == CG_PROFILE_FRAGMENT_1 || profile == CG_PROFILE_FRAGMENT_2 || profile == CG_PROFILE_FRAGMENT_3;
}

// Turns the compiler arguments and the entry name into #define lines and inserts them into the
// source. On failure it returns false with the reason in error and leaves text untouched.
bool CgGlslImplementation::prepareSource(const char* source, const char* entry, const char** arguments,
                                         std::string& text, std::string& error)
{
    std::string defines;
    // The argument list ends with a null pointer; a null list means no arguments.
    for (const char** argument = arguments; argument && *argument; ++argument) {
        const std::string word(*argument);
        // The option and the word after it are both skipped. The check on the next word keeps the
        // loop from stepping past the terminating null.
        if (word == "-profileopts") {
            if (argument[1])
                ++argument;
            continue;
        }
        if (word.size() > 2 && word.compare(0, 2, "-D") == 0) {
            // "-DN=4" has its equals sign at index 3, so the name is the one character from index
            // 2 and the line becomes "#define N 4". "-DN" becomes "#define N 1". "-D=4" leaves an
            // empty name and is refused, and a bare "-D" falls through to the unknown argument
            // error.
            const size_t equals = word.find('=');
            const std::string name = word.substr(2, equals == std::string::npos ? std::string::npos : equals - 2);
            if (name.empty()) {
                error = "compiler argument \"" + word + "\" defines no name";
                return false;
            }
            defines += "#define " + name + " " + (equals == std::string::npos ? "1" : word.substr(equals + 1)) + "\n";
            continue;
        }
        error = "unknown compiler argument \"" + word + "\"";
        return false;
    }
    // GLSL always starts at main, so another entry name is renamed by the preprocessor: "vsMain"
    // gives "#define vsMain main". A define of main to itself is left out.
    if (entry && *entry && std::strcmp(entry, "main") != 0)
        defines += std::string("#define ") + entry + " main\n";

    // After the #version line, which must stay the first thing the compiler sees.
    const std::string code(source ? source : "");
    // Stays 0 when no #version line is found, and the defines then go to the very front.
    size_t insertAt = 0;
    for (size_t line = 0; line < code.size();) {
        const size_t end = code.find('\n', line);
        // The search may run through a blank line into the following ones, so the position counts
        // only if it lies before this line's end.
        const size_t first = code.find_first_not_of(" \t\r", line);
        if (first != std::string::npos && first < (end == std::string::npos ? code.size() : end) &&
            code.compare(first, 8, "#version") == 0) {
            // Points just past the line break: for "#version 330" and a newline at the start of
            // the source this is 13.
            insertAt = end == std::string::npos ? code.size() : end + 1;
            break;
        }
        if (end == std::string::npos)
            break;
        line = end + 1;
    }
    text = code.substr(0, insertAt);
    // A #version line that ends the source without a line break needs one, or the first define
    // would be joined to it.
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text += defines;
    text += code.substr(insertAt);
    return true;
}

// Has to run with the GL context that will be used, before programs are created. The table is
// filled on the side and only becomes m_gl when every function was found; if one is missing, the
// earlier table is dropped as well and the object is left without GL.
bool CgGlslImplementation::loadEntryPoints(GLContext& context)
{
    auto functions = std::make_unique<Functions>();
    bool complete = true;
#define CG_GLSL_LOAD(type, name)                                                                                   \
    functions->m_##name = reinterpret_cast<type>(context.getProcAddress(#name));                                   \
    complete = complete && functions->m_##name != nullptr;
    CG_GLSL_ENTRY_POINTS(CG_GLSL_LOAD)
#undef CG_GLSL_LOAD
    m_pipeline = 0;
    // The pipeline name and the enabled stages belong to the context used before, so both start
    // again from nothing. The name is only forgotten here; clearEntryPoints is the call that
    // deletes the pipeline.
    m_enabledStages = 0;
    if (!complete) {
        m_gl.reset();
        return false;
    }
    m_gl = std::move(functions);
    return true;
}

// Needs the context still current, because it deletes the pipeline through the table before
// dropping it. Programs stay in m_programs, and releasing them after this makes no GL calls.
void CgGlslImplementation::clearEntryPoints()
{
    if (m_gl && m_pipeline)
        m_gl->m_glDeleteProgramPipelines(1, &m_pipeline);
    m_pipeline = 0;
    m_enabledStages = 0;
    m_gl.reset();
}

// Handles are keys into m_programs and not pointers, so a null, unknown or destroyed handle is
// caught here and queues the error. Callers just return on null.
CgGlslImplementation::Program* CgGlslImplementation::findProgram(CGprogram program)
{
    const auto found = m_programs.find(reinterpret_cast<uintptr_t>(program));
    if (found == m_programs.end()) {
        queueCgError(CG_INVALID_PROGRAM_HANDLE_ERROR);
        return nullptr;
    }
    return found->second.get();
}

// Keeps one text per context, replacing the last one.
void CgGlslImplementation::setListing(CGcontext context, std::string text) { m_listings[context] = std::move(text); }

// Returns a handle to a compiled but not yet linked program, or null with an error queued.
// loadProgram must follow before the program can be bound or has any parameters.
CGprogram CgGlslImplementation::createProgram(CGcontext context, CGenum programType, const char* source,
                                              CGprofile profile, const char* entry, const char** arguments)
{
    if (programType != CG_SOURCE) {
        queueCgError(CG_INVALID_ENUMERANT_ERROR);
        return nullptr;
    }
    if (!isProfileSupported(profile)) {
        queueCgError(CG_INVALID_PROFILE_ERROR);
        return nullptr;
    }
    std::string text;
    std::string error;
    // Checked before the device, so bad arguments are reported even when there is no GL. From here
    // on each outcome replaces the context's listing, while the two earlier failures leave it as
    // it was.
    if (!source || !prepareSource(source, entry, arguments, text, error)) {
        setListing(context, source ? error : "no source text");
        queueCgError(CG_COMPILER_ERROR);
        return nullptr;
    }
    if (!m_gl) {
        setListing(context, "no GL device to compile on");
        queueCgError(CG_UNSUPPORTED_GL_EXTENSION_ERROR);
        return nullptr;
    }
    const Functions& f = *m_gl;
    const GLuint shader = f.m_glCreateShader(isVertexProfile(profile) ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* sources[] = {text.c_str()};
    f.m_glShaderSource(shader, 1, sources, nullptr);
    f.m_glCompileShader(shader);
    GLint compiled = GL_FALSE;
    f.m_glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    // Stored for a successful compile too, so warnings can be read, and fetched before the shader
    // is deleted below.
    setListing(context, infoLog(shader, f.m_glGetShaderiv, f.m_glGetShaderInfoLog));
    if (compiled != GL_TRUE) {
        f.m_glDeleteShader(shader);
        queueCgError(CG_COMPILER_ERROR);
        return nullptr;
    }
    auto program = std::make_unique<Program>();
    program->m_context = context;
    program->m_profile = profile;
    program->m_shader = shader;
    // The counter only goes up, so the handle of a destroyed program is not given out again.
    const uintptr_t handle = m_nextHandle++;
    m_programs.emplace(handle, std::move(program));
    return reinterpret_cast<CGprogram>(handle);
}

// Links the program and builds its parameter list. A second call on a loaded program does nothing,
// while a failed link leaves m_program at 0 so that the call can be repeated.
void CgGlslImplementation::loadProgram(CGprogram handle)
{
    Program* program = findProgram(handle);
    if (!program || program->m_program)
        return;
    if (!m_gl) {
        queueCgError(CG_PROGRAM_LOAD_ERROR);
        return;
    }
    const Functions& f = *m_gl;
    const GLuint linked = f.m_glCreateProgram();
    // Must be set before linking: GL accepts only programs linked as separable as the stages of a
    // pipeline.
    f.m_glProgramParameteri(linked, GL_PROGRAM_SEPARABLE, GL_TRUE);
    f.m_glAttachShader(linked, program->m_shader);
    f.m_glLinkProgram(linked);
    f.m_glDetachShader(linked, program->m_shader);
    GLint status = GL_FALSE;
    f.m_glGetProgramiv(linked, GL_LINK_STATUS, &status);
    setListing(program->m_context, infoLog(linked, f.m_glGetProgramiv, f.m_glGetProgramInfoLog));
    if (status != GL_TRUE) {
        f.m_glDeleteProgram(linked);
        queueCgError(CG_PROGRAM_LOAD_ERROR);
        return;
    }
    program->m_program = linked;

    char name[256];
    GLint count = 0;
    // Each stage counts its units from its own base, because both stages of the pipeline share the
    // same texture units.
    int32_t nextUnit = isVertexProfile(program->m_profile) ? kVertexSamplerBase : kFragmentSamplerBase;
    f.m_glGetProgramiv(linked, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        auto parameter = std::make_unique<Parameter>();
        GLsizei length = 0;
        f.m_glGetActiveUniform(linked, GLuint(i), sizeof(name), &length, &parameter->m_size, &parameter->m_type,
                               name);
        parameter->m_location = f.m_glGetUniformLocation(linked, name);
        if (parameter->m_location < 0) // built-in or in a uniform block: not a parameter of ours
            continue;
        // The length does not include the terminating zero.
        parameter->m_name.assign(name, size_t(length));
        // GL reports a uniform array by its first element, so "lights[0]" is stored as "lights"
        // and is found by getNamedParameter under that name only.
        if (parameter->m_name.size() > 3 && parameter->m_name.ends_with("[0]"))
            parameter->m_name.resize(parameter->m_name.size() - 3);
        parameter->m_program = linked;
        parameter->m_target = samplerTarget(parameter->m_type);
        if (parameter->m_target) {
            parameter->m_unit = nextUnit;
            // Each element of a sampler array gets its own unit. With nextUnit at 4, an array of
            // three takes 4, 5 and 6, m_unit is 4 and the next sampler starts at 7.
            std::vector<GLint> units(size_t(std::max(parameter->m_size, 1)));
            for (GLint& unit : units)
                unit = nextUnit++;
            // Written once, right after linking: the sampler keeps its unit, and only the texture
            // bound to that unit changes later.
            f.m_glProgramUniform1iv(linked, parameter->m_location, GLsizei(units.size()), units.data());
        }
        program->m_parameters.push_back(std::move(parameter));
    }
    f.m_glGetProgramiv(linked, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i) {
        auto parameter = std::make_unique<Parameter>();
        GLsizei length = 0;
        f.m_glGetActiveAttrib(linked, GLuint(i), sizeof(name), &length, &parameter->m_size, &parameter->m_type, name);
        parameter->m_location = f.m_glGetAttribLocation(linked, name);
        if (parameter->m_location < 0) // gl_Vertex and the other built-in inputs
            continue;
        parameter->m_name.assign(name, size_t(length));
        parameter->m_attribute = true;
        parameter->m_program = linked;
        program->m_parameters.push_back(std::move(parameter));
    }
}

// Deletes the GL objects only; the caller must erase the map entry afterwards, as the names in it
// are no longer valid.
void CgGlslImplementation::releaseProgram(Program& program)
{
    if (!m_gl)
        return; // the device went with its objects
    if (program.m_program)
        m_gl->m_glDeleteProgram(program.m_program);
    if (program.m_shader)
        m_gl->m_glDeleteShader(program.m_shader);
}

// Parameter handles obtained from this program become invalid with it.
void CgGlslImplementation::destroyProgram(CGprogram handle)
{
    Program* program = findProgram(handle);
    if (!program)
        return;
    releaseProgram(*program);
    m_programs.erase(reinterpret_cast<uintptr_t>(handle));
}

void CgGlslImplementation::destroyContextPrograms(CGcontext context)
{
    // Erasing returns the next iterator, so the loop steps forward itself only when it keeps an
    // entry.
    for (auto it = m_programs.begin(); it != m_programs.end();) {
        if (it->second->m_context == context) {
            releaseProgram(*it->second);
            it = m_programs.erase(it);
        } else {
            ++it;
        }
    }
    m_listings.erase(context);
}

// The returned pointer stays valid until the context's listing is replaced by a later create or
// load, or erased by destroyContextPrograms. A context with no listing gives an empty string, not
// null.
const char* CgGlslImplementation::getLastListing(CGcontext context)
{
    const auto found = m_listings.find(context);
    return found == m_listings.end() ? "" : found->second.c_str();
}

bool CgGlslImplementation::isProfileSupported(CGprofile profile)
{
    return isVertexProfile(profile) || isFragmentProfile(profile);
}

CGprofile CgGlslImplementation::getLatestProfile(CGGLprofileClass profileClass)
{
    if (profileClass == CG_GL_VERTEX)
        return CG_PROFILE_VERTEX_3;
    if (profileClass == CG_GL_FRAGMENT)
        return CG_PROFILE_FRAGMENT_3;
    queueCgError(CG_INVALID_ENUMERANT_ERROR);
    return CG_PROFILE_UNKNOWN;
}

// Creates the pipeline on first use. Generating only reserves the name; GL makes the object at the
// first bind or glUseProgramStages, so enableProfile and bindProgram may come in either order.
bool CgGlslImplementation::ensurePipeline()
{
    if (!m_gl)
        return false;
    if (!m_pipeline)
        m_gl->m_glGenProgramPipelines(1, &m_pipeline);
    return m_pipeline != 0;
}

void CgGlslImplementation::enableProfile(CGprofile profile)
{
    if (!isProfileSupported(profile)) {
        queueCgError(CG_INVALID_PROFILE_ERROR);
        return;
    }
    if (!ensurePipeline()) {
        queueCgError(CG_PROGRAM_BIND_ERROR);
        return;
    }
    // Only the step from no stage to the first one binds the pipeline. Enabling vertex takes the
    // mask from 0 to 1 and binds; enabling fragment then takes it to 3 with nothing left to bind.
    if (m_enabledStages == 0)
        m_gl->m_glBindProgramPipeline(m_pipeline);
    m_enabledStages |= isVertexProfile(profile) ? 1u : 2u;
}

void CgGlslImplementation::disableProfile(CGprofile profile)
{
    if (!isProfileSupported(profile)) {
        queueCgError(CG_INVALID_PROFILE_ERROR);
        return;
    }
    const uint32_t before = m_enabledStages;
    m_enabledStages &= ~(isVertexProfile(profile) ? 1u : 2u);
    // Unbinds when the last enabled stage goes: from 3, disabling vertex leaves 2 and the pipeline
    // stays bound, and disabling fragment gives 0. Testing the mask from before avoids unbinding
    // when nothing was enabled.
    if (before && !m_enabledStages && m_gl)
        m_gl->m_glBindProgramPipeline(0);
}

// Replaces the program of its own stage in the pipeline and leaves the other stage alone. It does
// not make the pipeline current; that is up to enableProfile.
void CgGlslImplementation::bindProgram(CGprogram handle)
{
    Program* program = findProgram(handle);
    if (!program)
        return;
    if (!program->m_program) {
        queueCgError(CG_PROGRAM_NOT_LOADED_ERROR);
        return;
    }
    if (!ensurePipeline()) {
        queueCgError(CG_PROGRAM_BIND_ERROR);
        return;
    }
    m_gl->m_glUseProgramStages(m_pipeline,
                               isVertexProfile(program->m_profile) ? GL_VERTEX_SHADER_BIT : GL_FRAGMENT_SHADER_BIT,
                               program->m_program);
}

void CgGlslImplementation::unbindProgram(CGprofile profile)
{
    if (!isProfileSupported(profile)) {
        queueCgError(CG_INVALID_PROFILE_ERROR);
        return;
    }
    if (m_gl && m_pipeline)
        m_gl->m_glUseProgramStages(m_pipeline, isVertexProfile(profile) ? GL_VERTEX_SHADER_BIT : GL_FRAGMENT_SHADER_BIT,
                                   0);
}

// Values went to their programs when they were set.
void CgGlslImplementation::updateProgramParameters(CGprogram) {}

// An unknown name gives null without queuing an error, so callers can probe for optional
// parameters. Before loadProgram the list is empty and no name is found.
CGparameter CgGlslImplementation::getNamedParameter(CGprogram handle, const char* name)
{
    Program* program = findProgram(handle);
    if (!program || !name)
        return nullptr;
    for (const auto& parameter : program->m_parameters)
        if (parameter->m_name == name)
            return reinterpret_cast<CGparameter>(parameter.get());
    return nullptr;
}

CGresource CgGlslImplementation::getParameterResource(CGparameter handle)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter) {
        queueCgError(CG_INVALID_PARAM_HANDLE_ERROR);
        return CG_UNDEFINED;
    }
    return parameter->m_attribute ? CG_GENERIC_ATTRIBUTE : CG_UNDEFINED;
}

// The attribute location for a vertex input, the first texture unit for a sampler, and 0 for other
// uniforms, which cannot be told apart from a real index 0.
unsigned long CgGlslImplementation::getParameterResourceIndex(CGparameter handle)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter) {
        queueCgError(CG_INVALID_PARAM_HANDLE_ERROR);
        return 0;
    }
    if (parameter->m_attribute)
        return static_cast<unsigned long>(parameter->m_location);
    return parameter->m_unit >= 0 ? static_cast<unsigned long>(parameter->m_unit) : 0;
}

CGGLenum CgGlslImplementation::getTextureEnum(CGparameter handle)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || parameter->m_unit < 0) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return 0;
    }
    return CGGLenum(GL_TEXTURE0 + parameter->m_unit);
}

// Writes count elements of components floats each, starting at array element offset. A count of 0
// or less is taken as 1.
void CgGlslImplementation::setParameter(CGparameter handle, int32_t components, long offset, long count,
                                        const float* values)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || !values || !m_gl) {
        queueCgError(!parameter ? CG_INVALID_PARAM_HANDLE_ERROR : CG_INVALID_PARAMETER_ERROR);
        return;
    }
    const Functions& f = *m_gl;
    // Attributes take a single value, so offset and count are ignored here. GL fills missing
    // components with 0, 0 and 1, unlike the uniforms below, whose fourth component is padded with
    // 0.
    if (parameter->m_attribute) {
        // A vertex input without its array takes the value as its current one.
        switch (components) {
        case 1: f.m_glVertexAttrib1fv(GLuint(parameter->m_location), values); break;
        case 2: f.m_glVertexAttrib2fv(GLuint(parameter->m_location), values); break;
        case 3: f.m_glVertexAttrib3fv(GLuint(parameter->m_location), values); break;
        default: f.m_glVertexAttrib4fv(GLuint(parameter->m_location), values); break;
        }
        return;
    }
    const int32_t own = floatComponents(parameter->m_type);
    const long elements = count > 0 ? count : 1;
    // The range must fit the array: with a size of 4, offset 2 and count 2 pass, while offset 3
    // and count 2 are refused.
    if (own == 0 || offset < 0 || offset + elements > parameter->m_size) {
        queueCgError(CG_INVALID_PARAMETER_ERROR);
        return;
    }
    // Values with fewer or more components than the uniform are cut or padded with 0 element by element.
    const float* data = values;
    std::vector<float> fitted;
    // The source advances by components and the target by own. Two elements of 4 floats for a vec3
    // copy values 0 to 2 and 4 to 6 into six floats; a 2-float value for a vec4 becomes x, y, 0,
    // 0.
    if (components != own) {
        fitted.assign(size_t(elements * own), 0.0f);
        for (long e = 0; e < elements; ++e)
            std::copy_n(values + e * components, std::min(components, own), fitted.begin() + e * own);
        data = fitted.data();
    }
    // The elements of a uniform array have consecutive locations, so element 2 of an array at
    // location 5 is at 7.
    const GLint location = parameter->m_location + GLint(offset);
    switch (own) {
    case 1: f.m_glProgramUniform1fv(parameter->m_program, location, GLsizei(elements), data); break;
    case 2: f.m_glProgramUniform2fv(parameter->m_program, location, GLsizei(elements), data); break;
    case 3: f.m_glProgramUniform3fv(parameter->m_program, location, GLsizei(elements), data); break;
    default: f.m_glProgramUniform4fv(parameter->m_program, location, GLsizei(elements), data); break;
    }
}

// The uniform's own type decides how many floats are read per matrix: 16 for mat4, 12 for mat4x3
// and 9 for mat3. The values are not transposed, so they must come column by column.
void CgGlslImplementation::setMatrixParameter(CGparameter handle, long offset, long count, const float* values)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || !values || !m_gl || parameter->m_attribute) {
        queueCgError(!parameter ? CG_INVALID_PARAM_HANDLE_ERROR : CG_INVALID_PARAMETER_ERROR);
        return;
    }
    const long elements = count > 0 ? count : 1;
    if (offset < 0 || offset + elements > parameter->m_size) {
        queueCgError(CG_INVALID_PARAMETER_ERROR);
        return;
    }
    const Functions& f = *m_gl;
    const GLint location = parameter->m_location + GLint(offset);
    switch (parameter->m_type) {
    case GL_FLOAT_MAT4: f.m_glProgramUniformMatrix4fv(parameter->m_program, location, GLsizei(elements), GL_FALSE, values); break;
    case GL_FLOAT_MAT4x3:
        f.m_glProgramUniformMatrix4x3fv(parameter->m_program, location, GLsizei(elements), GL_FALSE, values);
        break;
    case GL_FLOAT_MAT3: f.m_glProgramUniformMatrix3fv(parameter->m_program, location, GLsizei(elements), GL_FALSE, values); break;
    default: queueCgError(CG_INVALID_PARAMETER_ERROR); break;
    }
}

// Only stores the texture. If the parameter is already enabled, the new texture is not seen until
// enableTextureParameter is called again.
void CgGlslImplementation::setTextureParameter(CGparameter handle, uint32_t texture)
{
    Parameter* parameter = asParameter(handle);
    if (!parameter || parameter->m_unit < 0) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return;
    }
    parameter->m_texture = texture;
}

void CgGlslImplementation::enableTextureParameter(CGparameter handle)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || parameter->m_unit < 0 || !m_gl) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return;
    }
    // The unit stays active: a caller without sampler objects writes its sampling to the texture bound here.
    m_gl->m_glActiveTexture(GLenum(GL_TEXTURE0 + parameter->m_unit));
    m_gl->m_glBindTexture(parameter->m_target, parameter->m_texture);
}

void CgGlslImplementation::disableTextureParameter(CGparameter handle)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || parameter->m_unit < 0 || !m_gl) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return;
    }
    m_gl->m_glActiveTexture(GLenum(GL_TEXTURE0 + parameter->m_unit));
    // m_texture is kept, so enabling the parameter again binds the same texture.
    m_gl->m_glBindTexture(parameter->m_target, 0);
}

// Describes the array for a vertex input but does not switch it on; setClientState does that. As
// usual in GL, the pointer is a byte offset when a buffer is bound to GL_ARRAY_BUFFER.
void CgGlslImplementation::setParameterPointer(CGparameter handle, int32_t components, CGGLenum type, int32_t stride,
                                               const void* pointer)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || !parameter->m_attribute || !m_gl) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return;
    }
    // 8- and 16-bit integers are normalised (colours, packed normals and coordinates); 32-bit integers and
    // floating-point types arrive as they are.
    const GLboolean normalise = type == GL_BYTE || type == GL_UNSIGNED_BYTE || type == GL_SHORT ||
                                type == GL_UNSIGNED_SHORT;
    // Normalised means that an unsigned byte of 255 reaches the shader as 1.0. The component count
    // is forced into the 1 to 4 that GL accepts here.
    m_gl->m_glVertexAttribPointer(GLuint(parameter->m_location), std::clamp(components, 1, 4), GLenum(type),
                                  normalise, stride, pointer);
}

// While the array is disabled, the input reads the current value that setParameter gives it.
void CgGlslImplementation::setClientState(CGparameter handle, bool enable)
{
    const Parameter* parameter = asParameter(handle);
    if (!parameter || !parameter->m_attribute || !m_gl) {
        queueCgError(parameter ? CG_INVALID_PARAMETER_ERROR : CG_INVALID_PARAM_HANDLE_ERROR);
        return;
    }
    if (enable)
        m_gl->m_glEnableVertexAttribArray(GLuint(parameter->m_location));
    else
        m_gl->m_glDisableVertexAttribArray(GLuint(parameter->m_location));
}

} // namespace Platform::Cg
