/*
 * Fills the table of GL function pointers that the engine calls through, and decides which table
 * gl() refers to. A load builds a local table in numbered steps, taking an address from the
 * context only where the GL version or the extension string vouches for it and a fallback
 * otherwise, then copies it into the loaded table if the required entries are there. With the
 * context check on, a second table of wrappers stands in front of the loaded one. An installed
 * test table takes precedence over both, and setGLFunctions makes that choice again after each
 * load or clear.
 */
#include "engine/gl/PGLFunctions.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <span>
#include <sstream>

#include "engine/core/base/PTTYCallback.h"
#include "platform/GLContext.h"

namespace Quelm::PRendering {

namespace {

// Replaced as a whole by each load, and left with null entries after a failed load or a clear.
PGLFunctions g_loaded;
// Wrappers that check the context and then call through g_loaded; gl() refers to it only while
// g_checkedContext is set.
PGLFunctions g_checked;
const PGLFunctions* g_installed = nullptr;
// Held through a whole load or clear, since both rewrite the tables and the checked context.
std::mutex g_loadMutex;
// Holds entry point names and extension names alike; isForcedMissing compares both kinds against
// it.
std::vector<std::string> g_forcedMissing;
bool g_checkContext = false;
// Non-null exactly while the checking table is in force. The context is not owned, so it must
// outlive that use.
Platform::GLContext* g_checkedContext = nullptr;

using GLProc = void (*)();

// Fallbacks of entry points a driver may lack.
void noBlendEquation(GLenum) {}
void noBlendColor(GLfloat, GLfloat, GLfloat, GLfloat) {}
// The index range is only a hint to the driver, so dropping it draws the same elements. Going
// through gl() lets a checking or installed table see the call.
void drawRangeAsElements(GLenum mode, GLuint, GLuint, GLsizei count, GLenum type, const void* indices)
{
    gl().m_glDrawElements(mode, count, type, indices);
}
// The alpha factors are dropped, so alpha is blended with the colour factors.
void blendFuncOfColour(GLenum sourceColour, GLenum destinationColour, GLenum, GLenum)
{
    gl().m_glBlendFunc(sourceColour, destinationColour);
}
void noSecondaryColorPointer(GLint, GLenum, GLsizei, const void*) {}
// One shared equation can't express two different ones: such a request is ignored and the equation
// set before stays in force.
void blendEquationWhenEqual(GLenum colour, GLenum alpha)
{
    if (colour == alpha)
        gl().m_glBlendEquation(colour);
}
void noGenerateMipmap(GLenum) {}
void noSamplerParameteri(GLuint, GLenum, GLint) {}
void noSamplerParameterf(GLuint, GLenum, GLfloat) {}
// Gives nonzero names that are all alike. The other sampler fallbacks ignore the name, so nothing
// is stored under it.
void genSamplersAsOne(GLsizei count, GLuint* names)
{
    for (GLsizei i = 0; i < count; ++i)
        names[i] = 1;
}
void noDeleteSamplers(GLsizei, const GLuint*) {}
void noBindSampler(GLuint, GLuint) {}

// The GL version that makes an entry point core, as major * 10 + minor; 0 when only an extension gives it.
constexpr int kAlways = 11;

// One row of the loading table, tying a GL name to its field in PGLFunctions and to the rule that
// decides its presence.
struct PGLEntryPoint {
    const char* m_name;
    // Byte offset of the field within PGLFunctions, as setSlot takes it.
    size_t m_offset;
    uint8_t m_step;
    int m_version;
    const char* m_extension;
    // Stored when the driver's entry is absent; null leaves the field null, and callers of such an
    // entry have to test it first.
    GLProc m_fallback;
};

// The name yields both the string to look up and the field to fill, so the two can't drift apart.
// The static_cast to the field's own type makes a fallback with the wrong signature a compile
// error, before reinterpret_cast erases the type.
#define ROW(name, step, version, extension, fallback)                                                                \
    PGLEntryPoint                                                                                                    \
    {                                                                                                                \
        #name, offsetof(PGLFunctions, m_##name), step, version, extension,                                          \
            reinterpret_cast<GLProc>(static_cast<decltype(PGLFunctions::m_##name)>(fallback))                       \
    }

// Each entry point with its loading step, what makes it present and its fallback, in loading order. Step 0 is
// GL 1.1, which every context has. The window-system names of the last step are not loaded: nothing calls them.
const PGLEntryPoint kEntryPoints[] = {
    ROW(glGetString, 0, kAlways, nullptr, nullptr),
    ROW(glGetIntegerv, 0, kAlways, nullptr, nullptr),
    ROW(glGetFloatv, 0, kAlways, nullptr, nullptr),
    ROW(glGetError, 0, kAlways, nullptr, nullptr),
    ROW(glViewport, 0, kAlways, nullptr, nullptr),
    ROW(glScissor, 0, kAlways, nullptr, nullptr),
    ROW(glClearColor, 0, kAlways, nullptr, nullptr),
    ROW(glClearDepth, 0, kAlways, nullptr, nullptr),
    ROW(glClearStencil, 0, kAlways, nullptr, nullptr),
    ROW(glClear, 0, kAlways, nullptr, nullptr),
    ROW(glColorMask, 0, kAlways, nullptr, nullptr),
    ROW(glDepthMask, 0, kAlways, nullptr, nullptr),
    ROW(glEnable, 0, kAlways, nullptr, nullptr),
    ROW(glDisable, 0, kAlways, nullptr, nullptr),
    ROW(glBlendFunc, 0, kAlways, nullptr, nullptr),
    ROW(glAlphaFunc, 0, kAlways, nullptr, nullptr),
    ROW(glDepthFunc, 0, kAlways, nullptr, nullptr),
    ROW(glCullFace, 0, kAlways, nullptr, nullptr),
    ROW(glFrontFace, 0, kAlways, nullptr, nullptr),
    ROW(glPolygonMode, 0, kAlways, nullptr, nullptr),
    ROW(glPolygonOffset, 0, kAlways, nullptr, nullptr),
    ROW(glPointSize, 0, kAlways, nullptr, nullptr),
    ROW(glLineWidth, 0, kAlways, nullptr, nullptr),
    ROW(glTexEnvi, 0, kAlways, nullptr, nullptr),
    ROW(glStencilOp, 0, kAlways, nullptr, nullptr),
    ROW(glStencilFunc, 0, kAlways, nullptr, nullptr),
    ROW(glStencilMask, 0, kAlways, nullptr, nullptr),
    ROW(glShadeModel, 0, kAlways, nullptr, nullptr),
    ROW(glHint, 0, kAlways, nullptr, nullptr),
    ROW(glPixelStorei, 0, kAlways, nullptr, nullptr),
    ROW(glReadPixels, 0, kAlways, nullptr, nullptr),
    ROW(glFinish, 0, kAlways, nullptr, nullptr),
    ROW(glGenTextures, 0, kAlways, nullptr, nullptr),
    ROW(glDeleteTextures, 0, kAlways, nullptr, nullptr),
    ROW(glBindTexture, 0, kAlways, nullptr, nullptr),
    ROW(glTexParameteri, 0, kAlways, nullptr, nullptr),
    ROW(glTexParameterf, 0, kAlways, nullptr, nullptr),
    ROW(glTexImage2D, 0, kAlways, nullptr, nullptr),
    ROW(glTexSubImage2D, 0, kAlways, nullptr, nullptr),
    ROW(glDrawArrays, 0, kAlways, nullptr, nullptr),
    ROW(glDrawElements, 0, kAlways, nullptr, nullptr),
    ROW(glDrawBuffer, 0, kAlways, nullptr, nullptr),
    ROW(glReadBuffer, 0, kAlways, nullptr, nullptr),
    ROW(glGetTexImage, 0, kAlways, nullptr, nullptr),
    ROW(glCopyTexSubImage2D, 0, kAlways, nullptr, nullptr),
    ROW(glTexParameterfv, 0, kAlways, nullptr, nullptr),
    ROW(glEnableClientState, 0, kAlways, nullptr, nullptr),
    ROW(glDisableClientState, 0, kAlways, nullptr, nullptr),

    ROW(glCopyTexSubImage3D, 1, 12, nullptr, nullptr),
    ROW(glDrawRangeElements, 1, 12, nullptr, &drawRangeAsElements),
    ROW(glTexImage3D, 1, 12, nullptr, nullptr),
    ROW(glTexSubImage3D, 1, 12, nullptr, nullptr),
    ROW(glBlendEquation, 1, 14, "GL_ARB_imaging", &noBlendEquation),
    ROW(glBlendColor, 1, 14, "GL_ARB_imaging", &noBlendColor),

    ROW(glActiveTexture, 2, 13, nullptr, nullptr),
    ROW(glClientActiveTexture, 2, 13, nullptr, nullptr),
    ROW(glGetCompressedTexImage, 2, 13, nullptr, nullptr),
    ROW(glCompressedTexImage2D, 2, 13, nullptr, nullptr),
    ROW(glCompressedTexImage3D, 2, 13, nullptr, nullptr),
    ROW(glCompressedTexSubImage2D, 2, 13, nullptr, nullptr),
    ROW(glCompressedTexSubImage3D, 2, 13, nullptr, nullptr),
    ROW(glMultiTexCoord4f, 2, 13, nullptr, nullptr),
    ROW(glSampleCoverage, 2, 13, nullptr, nullptr),
    ROW(glBlendFuncSeparate, 2, 14, nullptr, &blendFuncOfColour),
    ROW(glSecondaryColorPointer, 2, 14, nullptr, &noSecondaryColorPointer),

    ROW(glBindBuffer, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    ROW(glBufferData, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    ROW(glBufferSubData, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    ROW(glDeleteBuffers, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    ROW(glGenBuffers, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    ROW(glMapBuffer, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),
    // Only the extension string decides: the loader clears it otherwise.
    ROW(glMapBufferRange, 3, 0, "GL_ARB_map_buffer_range", nullptr),
    ROW(glUnmapBuffer, 3, 15, "GL_ARB_vertex_buffer_object", nullptr),

    ROW(glBlendEquationSeparate, 4, 20, nullptr, &blendEquationWhenEqual),
    ROW(glStencilOpSeparate, 4, 20, nullptr, nullptr),
    ROW(glStencilFuncSeparate, 4, 20, nullptr, nullptr),
    ROW(glStencilMaskSeparate, 4, 20, nullptr, nullptr),
    ROW(glActiveTextureARB, 4, 0, "GL_ARB_multitexture", nullptr),
    ROW(glClientActiveTextureARB, 4, 0, "GL_ARB_multitexture", nullptr),

    ROW(glIsRenderbufferEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glBindRenderbufferEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glDeleteRenderbuffersEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glGenRenderbuffersEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glRenderbufferStorageEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glIsFramebufferEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glBindFramebufferEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glDeleteFramebuffersEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glGenFramebuffersEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glCheckFramebufferStatusEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glFramebufferTexture1DEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glFramebufferTexture2DEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glFramebufferTexture3DEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glFramebufferRenderbufferEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glGetFramebufferAttachmentParameterivEXT, 5, 0, "GL_EXT_framebuffer_object", nullptr),
    ROW(glGenerateMipmapEXT, 5, 0, "GL_EXT_framebuffer_object", &noGenerateMipmap),
    ROW(glBlitFramebufferEXT, 5, 0, "GL_EXT_framebuffer_blit", nullptr),
    ROW(glRenderbufferStorageMultisampleEXT, 5, 0, "GL_EXT_framebuffer_multisample", nullptr),

    ROW(glDrawBuffersARB, 6, 0, "GL_ARB_draw_buffers", nullptr),
    ROW(glActiveStencilFaceEXT, 6, 0, "GL_EXT_stencil_two_side", nullptr),
    ROW(glStencilOpSeparateATI, 6, 0, "GL_ATI_separate_stencil", nullptr),
    ROW(glStencilFuncSeparateATI, 6, 0, "GL_ATI_separate_stencil", nullptr),
    ROW(glPrimitiveRestartIndexNV, 6, 0, "GL_NV_primitive_restart", nullptr),
    ROW(glDepthBoundsEXT, 6, 0, "GL_EXT_depth_bounds_test", nullptr),

    ROW(glSamplerParameteri, 7, 33, "GL_ARB_sampler_objects", &noSamplerParameteri),
    ROW(glSamplerParameterf, 7, 33, "GL_ARB_sampler_objects", &noSamplerParameterf),
    ROW(glGenSamplers, 7, 33, "GL_ARB_sampler_objects", &genSamplersAsOne),
    ROW(glDeleteSamplers, 7, 33, "GL_ARB_sampler_objects", &noDeleteSamplers),
    ROW(glBindSampler, 7, 33, "GL_ARB_sampler_objects", &noBindSampler),

    ROW(glDebugMessageARB, 8, 0, "GL_ARB_debug_output", nullptr),
    ROW(glStringMarkerGREMEDY, 8, 0, "GL_GREMEDY_string_marker", nullptr),
};
#undef ROW

constexpr size_t kEntryPointCount = sizeof(kEntryPoints) / sizeof(kEntryPoints[0]);
// Fields are pointers of one size, so equal sizes mean equal counts: adding a name to
// QUELM_GL_ENTRY_POINTS without a row here stops the build.
static_assert(kEntryPointCount * sizeof(GLProc) == sizeof(PGLFunctions), "every entry point has its loading row");

// Entries are read and written as bytes: the table's fields have their own pointer types, and a store through
// another pointer type would not be seen by reads of the field.
void setSlot(PGLFunctions& table, size_t offset, GLProc entry)
{
    std::memcpy(reinterpret_cast<char*>(&table) + offset, &entry, sizeof(entry));
}

// The counterpart of setSlot; the caller casts the result back to the field's real type before
// calling it.
GLProc slot(const PGLFunctions& table, size_t offset)
{
    GLProc entry;
    std::memcpy(&entry, reinterpret_cast<const char*>(&table) + offset, sizeof(entry));
    return entry;
}

bool isForcedMissing(const char* name)
{
    return std::find(g_forcedMissing.begin(), g_forcedMissing.end(), name) != g_forcedMissing.end();
}

// Looks for the name as a whole word, since one extension name can be the start of another. For
// GL_EXT_texture in "GL_EXT_texture3D GL_EXT_texture", the hit at 0 is followed by '3' and
// rejected; the search goes on from 1 and accepts the hit at 17, which follows a space and ends
// the string.
bool extensionListNames(const char* list, const char* name)
{
    // A null list means no extensions. An empty name must stop here, because strstr finds it
    // everywhere and the loop would step past the terminator.
    if (!list || !name || !*name)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at; at = std::strstr(at + 1, name)) {
        // The test against the start of the list comes first, so that at[-1] is never read before
        // the string.
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

// One fill in progress: the context, its version and extension string.
class PGLLoader {
public:
    // Gathers what isPresent needs before any step can run. If glGetString can't be had, the
    // table's field stays null, and loadGLEntryPoints reads that as a failed load.
    PGLLoader(Platform::GLContext& context, PGLFunctions& table) : m_context(context), m_table(table)
    {
        m_table.m_glGetString = reinterpret_cast<decltype(m_table.m_glGetString)>(context.getProcAddress("glGetString"));
        if (!m_table.m_glGetString)
            return;
        int major = 0;
        int minor = 0;
        // Only the leading "major.minor" counts: "4.6.0" gives 46. If the string is null or
        // doesn't start with a number, the version stays 0 and only extensions can provide
        // entries.
        if (const char* version = reinterpret_cast<const char*>(m_table.m_glGetString(GL_VERSION)))
            if (std::sscanf(version, "%d.%d", &major, &minor) == 2)
                m_version = major * 10 + minor;
        // The string belongs to GL and is not copied. It is null in a core profile, where GL no
        // longer accepts this query, and then no extension is found.
        m_extensions = reinterpret_cast<const char*>(m_table.m_glGetString(GL_EXTENSIONS));
    }

    // Forcing an extension missing removes only what depends on it: with GL_ARB_sampler_objects
    // named on a 3.3 context, the sampler entries still load by version. Naming the entry points
    // themselves removes them.
    bool hasExtension(const char* name) const
    {
        return !isForcedMissing(name) && extensionListNames(m_extensions, name);
    }

    // Fetches every entry point of a step: present ones from the driver, the others as their fallbacks.
    void loadStep(uint8_t step)
    {
        for (const PGLEntryPoint& entry : kEntryPoints) {
            if (entry.m_step != step)
                continue;
            GLProc address = nullptr;
            // The driver is asked only after the version or extension test, because a non-null
            // address alone does not prove support.
            if (isPresent(entry))
                address = reinterpret_cast<GLProc>(m_context.getProcAddress(entry.m_name));
            // A null address from the driver also ends in the fallback, even when the version
            // promised the entry.
            setSlot(m_table, entry.m_offset, address ? address : entry.m_fallback);
            // The row's index is its distance from the start of the array. Only a driver address
            // counts as found, so a field can be non-null through its fallback while found() says
            // false.
            m_found[&entry - kEntryPoints] = address != nullptr;
        }
    }

    // Meaningful only after the entry's step has been loaded; before that, and for an unknown
    // name, the answer is false.
    bool found(const char* name) const
    {
        for (size_t i = 0; i < kEntryPointCount; ++i)
            if (std::strcmp(kEntryPoints[i].m_name, name) == 0)
                return m_found[i];
        return false;
    }

private:
    // Applies the tests in order of strength: forced missing, then version, then extension.
    // glBlendColor, with version 14 and GL_ARB_imaging, is present on 1.4 by version, but on 1.3
    // only if the extension is listed.
    bool isPresent(const PGLEntryPoint& entry) const
    {
        if (isForcedMissing(entry.m_name))
            return false;
        // Version 0 marks an extension-only row and has to be skipped, since any context version
        // would satisfy the comparison.
        if (entry.m_version && m_version >= entry.m_version)
            return true;
        return entry.m_extension && hasExtension(entry.m_extension);
    }

    Platform::GLContext& m_context;
    PGLFunctions& m_table;
    int m_version = 0;
    const char* m_extensions = nullptr;
    // Parallel to kEntryPoints, one flag for each row.
    bool m_found[kEntryPointCount] = {};
};

// Runs the steps in order and gives up at the first missing requirement, which is either buffer
// objects or framebuffer objects. Other gaps leave a null entry or a fallback and the load goes
// on. The facts are written only after both requirements are met, so a failed load leaves them at
// their defaults.
PResult loadSteps(PGLLoader& loader, PGLFunctions& table, PGLLoadFacts& facts)
{
    loader.loadStep(0);
    loader.loadStep(1);
    loader.loadStep(2);

    loader.loadStep(3);
    // Optional, unlike the seven buffer entries tested next: its absence is reported and the load
    // continues.
    if (!loader.found("glMapBufferRange")) {
        table.m_glMapBufferRange = nullptr;
        ttyPrintf(PTTY_INFO, "glMapBufferRange not supported\n");
    }
    // These rows have no fallback, so a null pointer means that the driver did not provide the
    // entry.
    if (!table.m_glGenBuffers || !table.m_glBindBuffer || !table.m_glBufferData || !table.m_glBufferSubData ||
        !table.m_glDeleteBuffers || !table.m_glUnmapBuffer || !table.m_glMapBuffer) {
        ttyPrintf(PTTY_INFO,
                  "No IBO/VBO/PBO buffer support available.\nm_glGenBuffers %i\nm_glBindBuffer %i\nm_glBufferData "
                  "%im_glBufferSubData %i\nm_glDeleteBuffers %i\nm_glUnmapBuffer %i\nm_glMapBuffer %i\n",
                  table.m_glGenBuffers != nullptr, table.m_glBindBuffer != nullptr, table.m_glBufferData != nullptr,
                  table.m_glBufferSubData != nullptr, table.m_glDeleteBuffers != nullptr,
                  table.m_glUnmapBuffer != nullptr, table.m_glMapBuffer != nullptr);
        return PRESULT_UNSUPPORTED;
    }

    loader.loadStep(4);

    loader.loadStep(5);
    // The rows of this step have version 0, so GL_EXT_framebuffer_object must be listed whatever
    // the GL version. Only these ten entries are required; blitting and multisample storage, for
    // example, may stay null.
    if (!table.m_glBindRenderbufferEXT || !table.m_glDeleteRenderbuffersEXT || !table.m_glGenRenderbuffersEXT ||
        !table.m_glRenderbufferStorageEXT || !table.m_glBindFramebufferEXT || !table.m_glDeleteFramebuffersEXT ||
        !table.m_glGenFramebuffersEXT || !table.m_glCheckFramebufferStatusEXT || !table.m_glFramebufferTexture2DEXT ||
        !table.m_glFramebufferRenderbufferEXT) {
        ttyPrintf(PTTY_INFO,
                  "FBOs are not supported.m_glBindRenderbufferEXT %i\nm_glDeleteRenderbuffersEXT "
                  "%i\nm_glGenRenderbuffersEXT %i\nm_glRenderbufferStorageEXT %i\n\t\t\t\t\tm_glBindFramebufferEXT "
                  "%i\nm_glDeleteFramebuffersEXT %i\nm_glGenFramebuffersEXT %i\nm_glCheckFramebufferStatusEXT "
                  "%i\nm_glFramebufferTexture2DEXT %i\nm_glFramebufferRenderbufferEXT %i\n",
                  table.m_glBindRenderbufferEXT != nullptr, table.m_glDeleteRenderbuffersEXT != nullptr,
                  table.m_glGenRenderbuffersEXT != nullptr, table.m_glRenderbufferStorageEXT != nullptr,
                  table.m_glBindFramebufferEXT != nullptr, table.m_glDeleteFramebuffersEXT != nullptr,
                  table.m_glGenFramebuffersEXT != nullptr, table.m_glCheckFramebufferStatusEXT != nullptr,
                  table.m_glFramebufferTexture2DEXT != nullptr, table.m_glFramebufferRenderbufferEXT != nullptr);
        return PRESULT_UNSUPPORTED;
    }

    loader.loadStep(6);

    loader.loadStep(7);
    // The pointer can't be tested here, because the fallback has already filled it; found() tells
    // the two apart.
    if (!loader.found("glGenSamplers"))
        ttyPrintf(PTTY_WARNING, "GL_sampler_objects extension not found. Sampler states will not work correctly. "
                                "Using fallback for glGenSamplers.\n");
    if (!loader.found("glBindSampler"))
        ttyPrintf(PTTY_WARNING, "GL_sampler_objects extension not found. Sampler states will not work correctly. "
                                "Using fallback for glBindSampler.\n");
    facts.m_samplerObjects = loader.found("glBindSampler");

    loader.loadStep(8);
    // This extension brings no entry points of its own, so the string is asked directly. Forcing
    // its name missing turns the fact off.
    facts.m_floatTextures = loader.hasExtension("GL_ATI_texture_float");
    return PRESULT_OK;
}

// Reports under the GL name and aborts, so the wrapped GL call is not made.
[[noreturn]] void failContextCheck(const char* name)
{
    ttyPrintf(PTTY_FATAL, "%s called on a thread without the GL context current\n", name);
    std::abort();
}

// Entries of the checking table: each checks the context, then calls the loaded entry point.
template <size_t Offset, typename F>
struct PGLChecked;

// The offset is a template argument so that each entry gets a wrapper of its own: glEnable and
// glDisable share a signature and would otherwise share one function that couldn't tell which of
// them was called.
template <size_t Offset, typename R, typename... A>
struct PGLChecked<Offset, R (*)(A...)> {
    static R call(A... arguments)
    {
        // Tests the calling thread against the context of the last checked load, not merely for
        // having some context.
        if (!g_checkedContext->isCurrent()) {
            // The name is searched for only on this failing path, so a good call pays just for the
            // context test.
            for (const PGLEntryName& entry : std::span(g_glEntryNames, g_glEntryCount))
                if (entry.m_offset == Offset)
                    failContextCheck(entry.m_name);
        }
        // Reads g_loaded at call time. The slot is not null, because the load puts a wrapper only
        // where the loaded entry exists.
        return reinterpret_cast<R (*)(A...)>(slot(g_loaded, Offset))(arguments...);
    }
};

// Built from the same list as g_glEntryNames, so index i means the same entry in both; the filling
// loop in loadGLEntryPoints depends on that. The loading rows have an order of their own and are
// matched by offset instead.
const GLProc kCheckedEntries[] = {
#define QUELM_GL_CHECKED(type, name)                                                                                 \
    reinterpret_cast<GLProc>(&PGLChecked<offsetof(PGLFunctions, m_##name), type>::call),
    QUELM_GL_ENTRY_POINTS(QUELM_GL_CHECKED)
#undef QUELM_GL_CHECKED
};

} // namespace

const PGLEntryName g_glEntryNames[] = {
#define QUELM_GL_NAME(type, name) {#name, offsetof(PGLFunctions, m_##name)},
    QUELM_GL_ENTRY_POINTS(QUELM_GL_NAME)
#undef QUELM_GL_NAME
};
const size_t g_glEntryCount = sizeof(g_glEntryNames) / sizeof(g_glEntryNames[0]);

// Points at a real table from the start, so gl() can be used before any load; the entries are null
// until then.
const PGLFunctions* g_glFunctions = &g_loaded;

// Returns the table a test had installed, or null, and never the loaded one, so handing the result
// back restores the earlier choice.
const PGLFunctions* setGLFunctions(const PGLFunctions* table)
{
    const PGLFunctions* previous = g_installed;
    g_installed = table;
    // An installed table wins, then the checking table if the last load turned the check on, then
    // the loaded one.
    g_glFunctions = table ? table : (g_checkedContext ? &g_checked : &g_loaded);
    return previous;
}

// Builds the new table aside and publishes it at the end, so gl() never refers to a half-filled
// one. A failure empties the loaded table as well: entries of an earlier context don't survive it.
PResult loadGLEntryPoints(Platform::GLContext& context, PGLLoadFacts& facts)
{
    std::lock_guard<std::mutex> hold(g_loadMutex);
    PGLFunctions table;
    // The test configuration may name missing entry points for a whole program: TARVOCK_GL_MISSING, names
    // separated by spaces.
    if (g_forcedMissing.empty())
        if (const char* missing = std::getenv("TARVOCK_GL_MISSING")) {
            // Read only while the list is empty, so names given through setGLForcedMissing take
            // its place, and names once read stay for later loads. "glBindSampler
            // GL_ARB_sampler_objects" gives two names.
            std::istringstream words(missing);
            for (std::string word; words >> word;)
                g_forcedMissing.push_back(word);
        }
    // The constructor fetches glGetString into the local table, so it must run before that field
    // is tested below.
    PGLLoader loader(context, table);
    facts = PGLLoadFacts{};
    const PResult result = table.m_glGetString ? loadSteps(loader, table, facts) : PRESULT_UNSUPPORTED;
    g_loaded = result == PRESULT_OK ? table : PGLFunctions{};
    // Reset first, so that a failed load or one without the check does not keep the wrappers of an
    // earlier context in use.
    g_checkedContext = nullptr;
    // The test configuration turns the check on for whole programs through the environment.
    const bool check = g_checkContext || std::getenv("TARVOCK_GL_CHECK_CONTEXT") != nullptr;
    if (result == PRESULT_OK && check) {
        g_checkedContext = &context;
        for (size_t i = 0; i < g_glEntryCount; ++i) {
            const size_t offset = g_glEntryNames[i].m_offset;
            // A missing entry stays null in the checking table too, so code that tests an optional
            // entry gets the same answer with the check on or off.
            setSlot(g_checked, offset, slot(g_loaded, offset) ? kCheckedEntries[i] : nullptr);
        }
    }
    // Chooses the table again now that g_checkedContext is settled; a table installed by a test
    // stays installed. It takes no lock, so calling it with g_loadMutex held is fine.
    setGLFunctions(g_installed);
    return result;
}

// Drops the wrappers together with the loaded entries, as they would otherwise call through empty
// slots. The context pointer has to be null before setGLFunctions runs, or gl() would go on
// referring to the checking table.
void clearGLEntryPoints()
{
    std::lock_guard<std::mutex> hold(g_loadMutex);
    g_loaded = PGLFunctions{};
    g_checked = PGLFunctions{};
    g_checkedContext = nullptr;
    setGLFunctions(g_installed);
}

// Replaces the list instead of adding to it. The table changes only at the next load, while
// hasGLExtension follows the new list at once.
void setGLForcedMissing(std::vector<std::string> names) { g_forcedMissing = std::move(names); }

// Takes effect at the next load. False does not override TARVOCK_GL_CHECK_CONTEXT, since either
// one turns the check on.
void setGLContextCheck(bool check) { g_checkContext = check; }

// Asks through gl(), so an installed test table can supply its own extension string. The string is
// fetched afresh each time and describes the context current on the calling thread.
bool hasGLExtension(const char* name)
{
    // A null name becomes an empty string just for this comparison; extensionListNames then
    // answers false for it.
    if (!gl().m_glGetString || isForcedMissing(name ? name : ""))
        return false;
    return extensionListNames(reinterpret_cast<const char*>(gl().m_glGetString(GL_EXTENSIONS)), name);
}

} // namespace Quelm::PRendering
