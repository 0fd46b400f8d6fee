/*
 * Tests reach GL through a table that the recorder builds and installs process-wide in its
 * constructor. An entry is a captureless function, so it finds its recorder through the static
 * s_current, and the ones with behaviour keep simulated state: m_bound maps a target to a buffer
 * name and m_buffers maps that name to bytes. Defining, mapping and texture calls pass their data
 * along that route. The context class offers the same functions by name to a loader. Recorders may
 * nest but must end in reverse order, since each one puts back what it found.
 */
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderInterface.h"
#include "platform/GLContext.h"

// A GL entry-point table for tests, installed in place of the loaded one while it lives. Every call is logged
// with its arguments as numbers (pointers by address); buffers are byte vectors that mapping hands out, texture
// definitions made from a bound pixel-unpack buffer are recorded with that buffer's bytes, and chosen calls can
// be made to fail. Version, extension string and the device's ranges are knobs.
class GLRecorder {
public:
    // Equality compares the name and then the argument values, so whole logs can be compared as
    // vectors. Two pointer arguments match when their addresses do, whatever they point to.
    struct Call {
        std::string m_name;
        std::vector<double> m_arguments;
        bool operator==(const Call&) const = default;
    };
    // m_bytes is a copy of the whole source buffer at the moment of the call, so later writes to
    // the buffer don't change it. The 2D entry points record a depth of 1.
    struct Upload {
        GLenum m_target;
        GLint m_level;
        GLsizei m_width, m_height, m_depth;
        std::vector<uint8_t> m_bytes;
    };

    GLRecorder()
    {
        m_previousRecorder = s_current;
        s_current = this;
        // The table has to be filled before setGLFunctions publishes it, or a call could go
        // through a slot that holds no function.
        fillTable();
        m_previousTable = Quelm::PRendering::setGLFunctions(&m_table);
        forgetBindings();
    }
    ~GLRecorder()
    {
        // The table and s_current go back together: the outer recorder's entries log through
        // current(), so restoring the table alone would send their calls to this dying object.
        Quelm::PRendering::setGLFunctions(m_previousTable);
        s_current = m_previousRecorder;
        forgetBindings();
    }
    GLRecorder(const GLRecorder&) = delete;
    GLRecorder& operator=(const GLRecorder&) = delete;

    // Knobs: the n-th buffer generation (0-based) gives no name; maps of a target give null; samplers get no name.
    std::set<int> m_failBufferGeneration;
    // Keyed by target, not by buffer name: while a target is in the set, mapping it fails
    // whichever buffer is bound there.
    std::set<GLenum> m_failMap;
    bool m_failSamplers = false;
    std::string m_version = "4.5 (Compatibility Profile) Recorder";
    std::string m_extensions = "GL_ARB_map_buffer_range GL_EXT_framebuffer_object GL_ARB_sampler_objects";
    float m_pointSizeRange[2] = {1.0f, 64.0f};
    float m_lineWidthRange[2] = {1.0f, 10.0f};
    // Handed out by one glGetError call and then reset, so one assignment here makes one error.
    GLenum m_error = GL_NO_ERROR;

    std::vector<Call> m_log;
    // Counts logged calls over the recorder's whole life; take() empties m_log but leaves this
    // number alone.
    int m_calls = 0;
    // Contents by buffer name. An entry outlives glDeleteBuffers, which only notes the name in
    // m_deleted, and a test may fill an entry directly instead of calling glBufferData.
    std::map<GLuint, std::vector<uint8_t>> m_buffers;
    std::set<GLuint> m_mapped;
    std::set<GLuint> m_deleted;
    std::vector<GLsizeiptr> m_pixelBufferSizes; // every definition of a pixel-unpack buffer's storage
    std::vector<Upload> m_uploads;
    std::map<GLuint, std::map<GLenum, float>> m_samplerParameters;

    Quelm::PRendering::PGLFunctions m_table;

    // The calls logged since the last take, which empties the log.
    std::vector<Call> take()
    {
        std::vector<Call> calls;
        calls.swap(m_log);
        return calls;
    }
    // The names of the logged calls, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const Call& call : m_log)
            result.push_back(call.m_name);
        return result;
    }

    // The recording entry point of a GL name, as a driver would give it; null for names outside the table.
    void* procAddress(const char* name) const
    {
        // The address comes from the finished m_table, so a name that has its own behaviour gives
        // that function and not the plain stub.
        for (size_t i = 0; i < Quelm::PRendering::g_glEntryCount; ++i)
            if (std::strcmp(Quelm::PRendering::g_glEntryNames[i].m_name, name) == 0)
                return slotOf(m_table, Quelm::PRendering::g_glEntryNames[i].m_offset);
        return nullptr;
    }

    static GLRecorder& current() { return *s_current; }

private:
    using Functions = Quelm::PRendering::PGLFunctions;

    static void* slotOf(const Functions& table, size_t offset)
    {
        void* entry = nullptr;
        // The slots have many function-pointer types, so the bytes are copied out rather than read
        // through a void* lvalue. This relies on function and object pointers having the same
        // size.
        std::memcpy(&entry, reinterpret_cast<const char*>(&table) + offset, sizeof(entry));
        return entry;
    }

    template <typename T>
    static double number(T value)
    {
        // A pointer can't convert to double directly and goes through an integer; null becomes 0.
        // A double is exact for integers up to 2^53, above which neighbouring addresses could
        // compare equal.
        if constexpr (std::is_pointer_v<T>)
            return double(reinterpret_cast<uintptr_t>(value));
        else
            return double(value);
    }

    void log(const char* name, std::vector<double> arguments)
    {
        ++m_calls;
        m_log.push_back({name, std::move(arguments)});
    }

    static const char* nameAt(size_t offset)
    {
        for (size_t i = 0; i < Quelm::PRendering::g_glEntryCount; ++i)
            if (Quelm::PRendering::g_glEntryNames[i].m_offset == offset)
                return Quelm::PRendering::g_glEntryNames[i].m_name;
        return "?";
    }

    // Every entry point logs and returns a zero value, unless fillTable gives it behaviour.
    template <size_t Offset, typename F>
    struct Stub;
    // Each offset instantiates its own function, even where signatures are equal; that is how a
    // plain function pointer, which carries no state, can still find its name. The primary
    // template has no definition, so a table entry that isn't a function pointer fails to compile.
    template <size_t Offset, typename R, typename... A>
    struct Stub<Offset, R (*)(A...)> {
        static R call(A... arguments)
        {
            current().log(nameAt(Offset), {number(arguments)...});
            if constexpr (!std::is_void_v<R>)
                return R{};
        }
    };

    void fillTable()
    {
// The slot's offset and type select the stub. The assignments further down replace some of these
// stubs, so they must stay below this pass or it would overwrite them.
#define QUELM_GL_STUB(type, name) m_table.m_##name = &Stub<offsetof(Functions, m_##name), type>::call;
        QUELM_GL_ENTRY_POINTS(QUELM_GL_STUB)
#undef QUELM_GL_STUB
        m_table.m_glGetString = [](GLenum name) -> const GLubyte* {
            GLRecorder& r = current();
            // The three operands are members, so text refers to one of them and not to a
            // temporary. The returned pointer therefore outlives the call, until that string is
            // changed or the recorder ends.
            const std::string& text = name == GL_VERSION ? r.m_version : name == GL_EXTENSIONS ? r.m_extensions
                                                                                                : r.m_renderer;
            return reinterpret_cast<const GLubyte*>(text.c_str());
        };
        m_table.m_glGetFloatv = [](GLenum name, GLfloat* values) {
            GLRecorder& r = current();
            r.log("glGetFloatv", {double(name)});
            // Only the two range queries write a second value. Another name gets 16 in values[0]
            // and leaves values[1] untouched, so its caller may pass a single float.
            const float* range = name == GL_POINT_SIZE_RANGE   ? r.m_pointSizeRange
                                 : name == GL_LINE_WIDTH_RANGE ? r.m_lineWidthRange
                                                               : nullptr;
            values[0] = range ? range[0] : 16.0f;
            if (range)
                values[1] = range[1];
        };
        m_table.m_glGetError = []() -> GLenum {
            GLRecorder& r = current();
            const GLenum error = r.m_error;
            r.m_error = GL_NO_ERROR;
            return error;
        };
        m_table.m_glGenBuffers = [](GLsizei count, GLuint* names) {
            GLRecorder& r = current();
            r.log("glGenBuffers", {double(count)});
            // The failure index counts names, not calls, and a failed one uses up no name: with
            // {1} in the set, a first request for three buffers yields 1, 0, 2.
            for (GLsizei i = 0; i < count; ++i)
                names[i] = r.m_failBufferGeneration.count(r.m_bufferGenerations++) ? 0 : r.m_nextName++;
        };
        m_table.m_glDeleteBuffers = [](GLsizei count, const GLuint* names) {
            GLRecorder& r = current();
            r.log("glDeleteBuffers", {double(count), double(names[0])});
            for (GLsizei i = 0; i < count; ++i) {
                r.m_deleted.insert(names[i]);
                // A deleted buffer leaves the targets it was bound to, as in GL, so mapping such a
                // target afterwards gives null until something is bound again.
                for (auto& [target, bound] : r.m_bound)
                    if (bound == names[i])
                        bound = 0;
            }
        };
        m_table.m_glBindBuffer = [](GLenum target, GLuint name) {
            GLRecorder& r = current();
            r.log("glBindBuffer", {double(target), double(name)});
            r.m_bound[target] = name;
        };
        m_table.m_glBufferData = [](GLenum target, GLsizeiptr size, const void*, GLenum usage) {
            GLRecorder& r = current();
            r.log("glBufferData", {double(target), double(size), double(usage)});
            // The source pointer is ignored and the storage starts as zeros. Redefining a buffer
            // may move its vector, so a pointer from an earlier map must not be used after this.
            r.m_buffers[r.m_bound[target]].assign(size_t(size), 0);
            if (target == GL_PIXEL_UNPACK_BUFFER)
                r.m_pixelBufferSizes.push_back(size);
        };
        m_table.m_glMapBuffer = [](GLenum target, GLenum access) -> void* {
            GLRecorder& r = current();
            r.log("glMapBuffer", {double(target), double(access)});
            // Indexing m_bound creates a 0 entry for a target not seen before, which reads as
            // unbound.
            if (r.m_failMap.count(target) || !r.m_bound[target])
                return nullptr;
            r.m_mapped.insert(r.m_bound[target]);
            // The caller gets the vector's own storage, so what it writes is what a later texture
            // definition copies from m_buffers.
            return r.m_buffers[r.m_bound[target]].data();
        };
        m_table.m_glUnmapBuffer = [](GLenum target) -> GLboolean {
            GLRecorder& r = current();
            r.log("glUnmapBuffer", {double(target)});
            // erase returns how many names it removed, so unmapping a buffer that isn't mapped
            // gives GL_FALSE.
            return r.m_mapped.erase(r.m_bound[target]) ? GL_TRUE : GL_FALSE;
        };
        m_table.m_glGenTextures = [](GLsizei count, GLuint* names) {
            GLRecorder& r = current();
            r.log("glGenTextures", {double(count)});
            for (GLsizei i = 0; i < count; ++i)
                names[i] = r.m_nextName++;
        };
        // The seven texture lambdas meet in upload(), which logs them under one shared name; a log
        // doesn't tell full, partial and compressed definitions apart.
        m_table.m_glTexImage2D = [](GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLint, GLenum,
                                    GLenum, const void*) { current().upload(target, level, width, height, 1); };
        m_table.m_glTexSubImage2D = [](GLenum target, GLint level, GLint, GLint, GLsizei width, GLsizei height, GLenum,
                                       GLenum, const void*) { current().upload(target, level, width, height, 1); };
        m_table.m_glCompressedTexImage2D = [](GLenum target, GLint level, GLenum, GLsizei width, GLsizei height, GLint,
                                              GLsizei, const void*) {
            current().upload(target, level, width, height, 1);
        };
        m_table.m_glTexImage3D = [](GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLsizei depth,
                                    GLint, GLenum, GLenum, const void*) {
            current().upload(target, level, width, height, depth);
        };
        m_table.m_glTexSubImage3D = [](GLenum target, GLint level, GLint, GLint, GLint, GLsizei width, GLsizei height,
                                       GLsizei depth, GLenum, GLenum, const void*) {
            current().upload(target, level, width, height, depth);
        };
        m_table.m_glCompressedTexImage3D = [](GLenum target, GLint level, GLenum, GLsizei width, GLsizei height,
                                              GLsizei depth, GLint, GLsizei, const void*) {
            current().upload(target, level, width, height, depth);
        };
        m_table.m_glCompressedTexSubImage3D = [](GLenum target, GLint level, GLint, GLint, GLint, GLsizei width,
                                                 GLsizei height, GLsizei depth, GLenum, GLsizei, const void*) {
            current().upload(target, level, width, height, depth);
        };
        m_table.m_glGenSamplers = [](GLsizei count, GLuint* names) {
            GLRecorder& r = current();
            r.log("glGenSamplers", {double(count)});
            for (GLsizei i = 0; i < count; ++i)
                names[i] = r.m_failSamplers ? 0 : r.m_nextName++;
        };
        m_table.m_glSamplerParameteri = [](GLuint sampler, GLenum name, GLint value) {
            GLRecorder& r = current();
            r.log("glSamplerParameteri", {double(sampler), double(name), double(value)});
            // Integer and float parameters share one map, so the last write of a name wins
            // whichever call made it.
            r.m_samplerParameters[sampler][name] = float(value);
        };
        m_table.m_glSamplerParameterf = [](GLuint sampler, GLenum name, GLfloat value) {
            GLRecorder& r = current();
            r.log("glSamplerParameterf", {double(sampler), double(name), double(value)});
            r.m_samplerParameters[sampler][name] = value;
        };
    }

    // Only definitions that read a bound pixel-unpack buffer are uploads; storage definitions read nothing.
    void upload(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth)
    {
        log("texture level", {double(target), double(level), double(width), double(height), double(depth)});
        // The test is the binding alone: the data argument is dropped before this point, so a call
        // made with an unpack buffer bound counts as an upload even if its pointer was null.
        if (GLuint source = m_bound[GL_PIXEL_UNPACK_BUFFER])
            m_uploads.push_back({target, level, width, height, depth, m_buffers[source]});
    }

    // The render interface's binding cache describes the previous table's bindings, not this one's.
    static void forgetBindings()
    {
        Quelm::PRendering::PRenderInterface& device = Quelm::PRendering::PRenderInterface::getInstance();
        // Zero agrees with a new recorder, whose m_bound is empty.
        device.m_boundArrayBuffer = device.m_boundElementBuffer = device.m_boundPixelUnpackBuffer = 0;
    }

    inline static GLRecorder* s_current = nullptr;
    GLRecorder* m_previousRecorder = nullptr;
    const Functions* m_previousTable = nullptr;
    // The answer of glGetString for names other than the version and the extensions.
    std::string m_renderer = "Recorder";
    std::map<GLenum, GLuint> m_bound;
    int m_bufferGenerations = 0;
    // Buffers, textures and samplers draw from this one counter, so a name is never shared between
    // kinds. It starts at 1 because 0 means no object.
    GLuint m_nextName = 1;
};

// A context whose entry points are a recorder's, for the loader.
class GLRecorderContext : public Platform::GLContext {
public:
    // The recorder is held by reference and must outlive the context.
    explicit GLRecorderContext(GLRecorder& recorder) : m_recorder(recorder) {}
    bool makeCurrent() override
    {
        // Failed attempts are counted too.
        ++m_makeCurrentCalls;
        return !m_failMakeCurrent;
    }
    bool isCurrent() const override { return true; }
    void release() override {}
    void swapBuffers() override { ++m_swaps; }
    bool setSwapInterval(int32_t) override { return true; }
    void* getProcAddress(const char* name) override { return m_recorder.procAddress(name); }
    int32_t colourBits() const override { return 24; }
    int32_t msaaSamples() const override { return 0; }

    int m_swaps = 0;
    int m_makeCurrentCalls = 0;
    bool m_failMakeCurrent = false;

private:
    GLRecorder& m_recorder;
};

// Readable calls in test failures.
inline void PrintTo(const GLRecorder::Call& call, std::ostream* out)
{
    *out << call.m_name << "(";
    // A bind of buffer 7 to GL_ARRAY_BUFFER prints as glBindBuffer(34962, 7).
    for (size_t i = 0; i < call.m_arguments.size(); ++i)
        *out << (i ? ", " : "") << call.m_arguments[i];
    *out << ")";
}
