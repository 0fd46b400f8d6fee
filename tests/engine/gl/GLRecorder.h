#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "engine/gl/PGLDevice.h"

// A GL device for tests: buffers are byte vectors that mapping hands out, texture definitions made from a
// bound pixel-unpack buffer are recorded with that buffer's bytes, and chosen calls can be made to fail.
class GLRecorder : public Quelm::PRendering::PGLDevice {
public:
    struct Upload {
        GLenum m_target;
        GLint m_level;
        GLsizei m_width, m_height, m_depth;
        std::vector<uint8_t> m_bytes;
    };

    GLRecorder() { m_previous = Quelm::PRendering::setGLDevice(this); }
    ~GLRecorder() override { Quelm::PRendering::setGLDevice(m_previous); }

    // Knobs: the n-th buffer generation (0-based) gives no name; maps of a target give null; samplers get no name.
    std::set<int> m_failBufferGeneration;
    std::set<GLenum> m_failMap;
    bool m_failSamplers = false;

    int m_calls = 0;
    std::map<GLuint, std::vector<uint8_t>> m_buffers;
    std::set<GLuint> m_mapped;
    std::set<GLuint> m_deleted;
    std::vector<GLsizeiptr> m_pixelBufferSizes; // every definition of a pixel-unpack buffer's storage
    std::vector<Upload> m_uploads;
    std::map<GLuint, std::map<GLenum, float>> m_samplerParameters;

    void genBuffers(GLsizei count, GLuint* names) override
    {
        ++m_calls;
        for (GLsizei i = 0; i < count; ++i)
            names[i] = m_failBufferGeneration.count(m_bufferGenerations++) ? 0 : m_nextName++;
    }
    void deleteBuffers(GLsizei count, const GLuint* names) override
    {
        ++m_calls;
        for (GLsizei i = 0; i < count; ++i) {
            m_deleted.insert(names[i]);
            for (auto& [target, bound] : m_bound)
                if (bound == names[i])
                    bound = 0;
        }
    }
    void bindBuffer(GLenum target, GLuint name) override
    {
        ++m_calls;
        m_bound[target] = name;
    }
    void bufferData(GLenum target, GLsizeiptr size, const void*, GLenum) override
    {
        ++m_calls;
        m_buffers[m_bound[target]].assign(size_t(size), 0);
        if (target == GL_PIXEL_UNPACK_BUFFER)
            m_pixelBufferSizes.push_back(size);
    }
    void* mapBuffer(GLenum target, GLenum) override
    {
        ++m_calls;
        if (m_failMap.count(target) || !m_bound[target])
            return nullptr;
        m_mapped.insert(m_bound[target]);
        return m_buffers[m_bound[target]].data();
    }
    GLboolean unmapBuffer(GLenum target) override
    {
        ++m_calls;
        return m_mapped.erase(m_bound[target]) ? GL_TRUE : GL_FALSE;
    }

    void genTextures(GLsizei count, GLuint* names) override
    {
        ++m_calls;
        for (GLsizei i = 0; i < count; ++i)
            names[i] = m_nextName++;
    }
    void bindTexture(GLenum, GLuint) override { ++m_calls; }
    void texParameteri(GLenum, GLenum, GLint) override { ++m_calls; }
    void texParameterf(GLenum, GLenum, GLfloat) override { ++m_calls; }
    void texImage2D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLenum, GLenum,
                    const void*) override
    {
        record(target, level, width, height, 1);
    }
    void texSubImage2D(GLenum target, GLint level, GLsizei width, GLsizei height, GLenum, GLenum, const void*) override
    {
        record(target, level, width, height, 1);
    }
    void compressedTexImage2D(GLenum target, GLint level, GLenum, GLsizei width, GLsizei height, GLsizei,
                              const void*) override
    {
        record(target, level, width, height, 1);
    }
    void texImage3D(GLenum target, GLint level, GLint, GLsizei width, GLsizei height, GLsizei depth, GLenum, GLenum,
                    const void*) override
    {
        record(target, level, width, height, depth);
    }
    void texSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth, GLenum, GLenum,
                       const void*) override
    {
        record(target, level, width, height, depth);
    }
    void compressedTexImage3D(GLenum target, GLint level, GLenum, GLsizei width, GLsizei height, GLsizei depth,
                              GLsizei, const void*) override
    {
        record(target, level, width, height, depth);
    }
    void compressedTexSubImage3D(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth, GLenum,
                                 GLsizei, const void*) override
    {
        record(target, level, width, height, depth);
    }

    void genSamplers(GLsizei count, GLuint* names) override
    {
        ++m_calls;
        for (GLsizei i = 0; i < count; ++i)
            names[i] = m_failSamplers ? 0 : m_nextName++;
    }
    void samplerParameteri(GLuint sampler, GLenum name, GLint value) override
    {
        ++m_calls;
        m_samplerParameters[sampler][name] = float(value);
    }
    void samplerParameterf(GLuint sampler, GLenum name, GLfloat value) override
    {
        ++m_calls;
        m_samplerParameters[sampler][name] = value;
    }

private:
    // Only definitions that read a bound pixel-unpack buffer are uploads; storage definitions read nothing.
    void record(GLenum target, GLint level, GLsizei width, GLsizei height, GLsizei depth)
    {
        ++m_calls;
        if (GLuint source = m_bound[GL_PIXEL_UNPACK_BUFFER])
            m_uploads.push_back({target, level, width, height, depth, m_buffers[source]});
    }

    Quelm::PRendering::PGLDevice* m_previous = nullptr;
    std::map<GLenum, GLuint> m_bound;
    int m_bufferGenerations = 0;
    GLuint m_nextName = 1;
};
