/*
 * Stands in for an OpenGL driver by filling a table of entry points with functions that need no
 * GPU. The constructor makes the device current, installs its table and starts a renderer on it;
 * the destructor finishes the renderer and puts the previous table and device back. The table's
 * functions capture nothing, so they find their state through current(). They track names,
 * bindings by target, texture and renderbuffer sizes, and the bytes of buffers. Texture pixels are
 * dropped and nothing is drawn, so a test can count textures but not look at an image.
 */
#include "tests/support/NullRenderDevice.h"

#include <cstring>
#include <type_traits>

#include "engine/gl/PRenderInterface.h"

namespace kit {

namespace {

using Functions = Quelm::PRendering::PGLFunctions;

// Every entry point does nothing and answers zero unless fillTable gives it behaviour.
template <typename F>
struct Nothing;
// Splits a function pointer type into its result and arguments, so that call has the signature the
// table's field expects. A number comes back as 0, a pointer as null.
template <typename R, typename... A>
struct Nothing<R (*)(A...)> {
    static R call(A...)
    {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};

// The render interface's binding cache describes the previous table's bindings, not this one's.
void forgetBindings()
{
    // Names can repeat from one table to another, so a cached name left over could make a bind
    // that is still needed look already done.
    Quelm::PRendering::PRenderInterface& device = Quelm::PRendering::PRenderInterface::getInstance();
    device.m_boundArrayBuffer = device.m_boundElementBuffer = device.m_boundPixelUnpackBuffer = 0;
}

} // namespace

NullRenderDevice::NullRenderDevice()
{
    // Devices may nest: each keeps the one before it and that one's table. They must therefore be
    // destroyed in the reverse order of their making.
    m_previous = s_current;
    // Set before the renderer starts, because the table's functions reach their state through the
    // current device.
    s_current = this;
    fillTable();
    m_previousTable = Quelm::PRendering::setGLFunctions(&m_table);
    forgetBindings();
    // The renderer records into rings of its own; with no render thread running, each submitted range runs at
    // once on this table.
    m_storage.reset(new uint8_t[Quelm::PRendering::PRenderer::kStorageSize]);
    m_renderer.initialize(m_storage.get());
}

NullRenderDevice::~NullRenderDevice()
{
    // The renderer finishes while this table is still installed and this device is current, so its
    // last calls land here and not on the previous table.
    m_renderer.finish();
    Quelm::PRendering::setGLFunctions(m_previousTable);
    s_current = m_previous;
    forgetBindings();
}

int32_t NullRenderDevice::CountTextures(int32_t width, int32_t height) const
{
    int32_t count = 0;
    for (const auto& [name, texture] : m_textures)
        count += texture.width == width && texture.height == height;
    return count;
}

uint32_t NullRenderDevice::bound(uint32_t target) const
{
    // Textures, buffers and renderbuffers share this one map, keyed by target. A target never
    // bound gives 0, GL's name for no object.
    const auto it = m_bound.find(target);
    return it == m_bound.end() ? 0 : it->second;
}

void NullRenderDevice::fillTable()
{
// Gives each listed entry point its do-nothing function. This has to run before the assignments
// below, which replace some of them; run later, it would wipe them out.
#define KIT_NULL_ENTRY(type, name) m_table.m_##name = &Nothing<type>::call;
    QUELM_GL_ENTRY_POINTS(KIT_NULL_ENTRY)
#undef KIT_NULL_ENTRY

    // What the engine reads of the device: a version and extensions that let it take its usual paths.
    m_table.m_glGetString = [](GLenum name) -> const GLubyte* {
        const char* text = name == GL_VERSION      ? "4.5 (Compatibility Profile) Null"
                           : name == GL_EXTENSIONS ? "GL_ARB_map_buffer_range GL_EXT_framebuffer_object "
                                                     "GL_ARB_sampler_objects"
                                                   : "Null";
        return reinterpret_cast<const GLubyte*>(text);
    };
    m_table.m_glGetFloatv = [](GLenum name, GLfloat* values) {
        // One value is written for any query and a second only for the two ranges, which become 1
        // to 64. Further elements of the caller's array stay untouched.
        values[0] = 1.0f;
        if (name == GL_POINT_SIZE_RANGE || name == GL_LINE_WIDTH_RANGE)
            values[1] = 64.0f;
    };
    // Complete whatever is attached, since attachments are not tracked.
    m_table.m_glCheckFramebufferStatusEXT = [](GLenum) -> GLenum { return GL_FRAMEBUFFER_COMPLETE_EXT; };

    // Names: one counter for every kind of object.
    auto generate = [](GLsizei count, GLuint* names) {
        // The counter only goes up, so a deleted name is not handed out again for another object.
        for (GLsizei i = 0; i < count; ++i)
            names[i] = current().m_nextName++;
    };
    m_table.m_glGenSamplers = generate;
    m_table.m_glGenTextures = [](GLsizei count, GLuint* names) {
        for (GLsizei i = 0; i < count; ++i) {
            names[i] = current().m_nextName++;
            // The entry is made here because the upload functions only update textures they find
            // in the map.
            current().m_textures[names[i]] = {};
        }
    };
    m_table.m_glDeleteTextures = [](GLsizei count, const GLuint* names) {
        for (GLsizei i = 0; i < count; ++i)
            current().m_textures.erase(names[i]);
    };
    m_table.m_glBindTexture = [](GLenum target, GLuint name) { current().m_bound[target] = name; };
    m_table.m_glTexImage2D = [](GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLint, GLenum,
                                GLenum, const void*) {
        const auto it = current().m_textures.find(current().bound(target));
        // Only level 0 sets the size: after 256x256 at level 0, a 128x128 upload at level 1 leaves
        // 256x256. An upload with no known texture bound is ignored.
        if (level == 0 && it != current().m_textures.end())
            it->second = {target, width, height};
    };
    m_table.m_glCompressedTexImage2D = [](GLenum target, GLint level, GLenum, GLsizei width, GLsizei height, GLint,
                                          GLsizei, const void*) {
        const auto it = current().m_textures.find(current().bound(target));
        if (level == 0 && it != current().m_textures.end())
            it->second = {target, width, height};
    };

    // Buffers hold their bytes, which mapping hands out.
    m_table.m_glGenBuffers = [](GLsizei count, GLuint* names) {
        for (GLsizei i = 0; i < count; ++i) {
            names[i] = current().m_nextName++;
            current().m_buffers[names[i]];
        }
    };
    m_table.m_glDeleteBuffers = [](GLsizei count, const GLuint* names) {
        NullRenderDevice& device = current();
        for (GLsizei i = 0; i < count; ++i) {
            device.m_buffers.erase(names[i]);
            // As in GL, deleting a bound buffer unbinds it, here from each target that held it, so
            // later calls on those targets find no buffer.
            for (auto& [target, name] : device.m_bound)
                if (name == names[i])
                    name = 0;
        }
    };
    m_table.m_glBindBuffer = [](GLenum target, GLuint name) { current().m_bound[target] = name; };
    m_table.m_glBufferData = [](GLenum target, GLsizeiptr size, const void* data, GLenum) {
        const auto it = current().m_buffers.find(current().bound(target));
        if (it == current().m_buffers.end())
            return;
        // Replaces the whole content and clears it, so null data leaves zeros. The storage may
        // move, which ends the life of a pointer mapped earlier.
        it->second.assign(size_t(size), 0);
        if (data)
            std::memcpy(it->second.data(), data, size_t(size));
    };
    m_table.m_glMapBuffer = [](GLenum target, GLenum) -> void* {
        const auto it = current().m_buffers.find(current().bound(target));
        // Hands out the stored bytes themselves, so writes through the pointer need no copying
        // back. No bound buffer, or one of size zero, gives null.
        return it == current().m_buffers.end() || it->second.empty() ? nullptr : it->second.data();
    };
    m_table.m_glUnmapBuffer = [](GLenum target) -> GLboolean {
        // Reports only whether a known buffer is bound; whether it was mapped is not tracked.
        return current().m_buffers.count(current().bound(target)) ? GL_TRUE : GL_FALSE;
    };

    // Render targets: framebuffers and renderbuffers with their storage size.
    m_table.m_glGenFramebuffersEXT = [](GLsizei count, GLuint* names) {
        for (GLsizei i = 0; i < count; ++i) {
            names[i] = current().m_nextName++;
            // Only the name's existence is recorded.
            current().m_framebuffers[names[i]] = true;
        }
    };
    m_table.m_glDeleteFramebuffersEXT = [](GLsizei count, const GLuint* names) {
        for (GLsizei i = 0; i < count; ++i)
            current().m_framebuffers.erase(names[i]);
    };
    m_table.m_glGenRenderbuffersEXT = [](GLsizei count, GLuint* names) {
        for (GLsizei i = 0; i < count; ++i) {
            names[i] = current().m_nextName++;
            current().m_renderbuffers[names[i]] = {};
        }
    };
    m_table.m_glDeleteRenderbuffersEXT = [](GLsizei count, const GLuint* names) {
        for (GLsizei i = 0; i < count; ++i)
            current().m_renderbuffers.erase(names[i]);
    };
    m_table.m_glBindRenderbufferEXT = [](GLenum target, GLuint name) { current().m_bound[target] = name; };
    m_table.m_glRenderbufferStorageEXT = [](GLenum target, GLenum, GLsizei width, GLsizei height) {
        // Storage goes to the renderbuffer bound at this target; with none bound the call has no
        // effect.
        const auto it = current().m_renderbuffers.find(current().bound(target));
        if (it != current().m_renderbuffers.end())
            it->second = {width, height};
    };
    m_table.m_glRenderbufferStorageMultisampleEXT = [](GLenum target, GLsizei, GLenum, GLsizei width,
                                                       GLsizei height) {
        const auto it = current().m_renderbuffers.find(current().bound(target));
        // The sample count is not kept: 800x600 with 4 samples is recorded as plain 800x600.
        if (it != current().m_renderbuffers.end())
            it->second = {width, height};
    };
}

} // namespace kit
