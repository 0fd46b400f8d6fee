/*
 * Turns a sampler state's stored values into GL parameters. applyValues() holds the one mapping
 * and takes two setters, so a sampler object made by create() and a texture set through
 * applyToTexture() get the same settings. create() and release() take the render-context lock; the
 * two apply methods don't, and need a current context from their caller.
 */
#include "engine/gl/PSamplerStateGL.h"

#include <algorithm>
#include <iterator>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"

namespace Quelm::PRendering {

namespace {

// Indexed by the state's stored bytes, so reordering entries in these three tables changes what
// existing values mean.
const GLint kWrapModes[] = {GL_CLAMP, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT};
const GLint kMinFilters[] = {GL_NEAREST,
                             GL_LINEAR,
                             GL_NEAREST_MIPMAP_NEAREST,
                             GL_LINEAR_MIPMAP_NEAREST,
                             GL_NEAREST_MIPMAP_LINEAR,
                             GL_LINEAR_MIPMAP_LINEAR};
const GLint kMagFilters[] = {GL_NEAREST, GL_LINEAR};

// Cluster bytes may hold anything: a value outside its table is applied as the default, never used as an index.
template <size_t N>
GLint tableEntry(const GLint (&table)[N], uint8_t value, uint8_t fallback)
{
    // Wrap value 4 gives GL_MIRRORED_REPEAT, while 5 is past the five entries and takes the
    // fallback. The fallback isn't checked and must itself be below N.
    return table[value < N ? value : fallback];
}

// Steps of applying the values, to a sampler object or to a bound texture.
template <typename SetInteger, typename SetFloat>
void applyValues(const PSamplerStateBase& state, SetInteger seti, SetFloat setf)
{
    seti(GL_TEXTURE_WRAP_S, tableEntry(kWrapModes, state.m_wrapS, PSamplerStateBase::kDefaultWrap));
    seti(GL_TEXTURE_WRAP_T, tableEntry(kWrapModes, state.m_wrapT, PSamplerStateBase::kDefaultWrap));
    seti(GL_TEXTURE_WRAP_R, tableEntry(kWrapModes, state.m_wrapR, PSamplerStateBase::kDefaultWrap));
    seti(GL_TEXTURE_MIN_FILTER, tableEntry(kMinFilters, state.m_minFilter, PSamplerStateBase::kDefaultMinFilter));
    seti(GL_TEXTURE_MAG_FILTER, tableEntry(kMagFilters, state.m_magFilter, PSamplerStateBase::kDefaultMagFilter));
    seti(GL_TEXTURE_COMPARE_MODE, (state.m_flags & PSamplerStateBase::kCompareEnabled) ? GL_COMPARE_R_TO_TEXTURE : GL_NONE);
    // The levels go out as LOD limits, which sampler objects accept; GL's base and max level are
    // parameters of textures only.
    setf(GL_TEXTURE_MIN_LOD, float(state.m_baseLevel));
    setf(GL_TEXTURE_MAX_LOD, float(state.m_maxLevel));
    setf(GL_TEXTURE_LOD_BIAS, 0.0f); // the stored bias is never sent
    // A stored 0 is raised to 1, and 16 on a device limited to 8 becomes 8. A device maximum of 0
    // makes the result 0, and the parameter isn't sent.
    const float anisotropy = std::min(std::max(state.m_maxAnisotropy, 1.0f), glDeviceFacts().m_maxAnisotropy);
    if (anisotropy > 0.0f)
        setf(GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    seti(GL_TEXTURE_COMPARE_FUNC, GL_LESS);
}

} // namespace

PResult PSamplerStateGL::create()
{
    if (m_glSampler != 0)
        return PRESULT_OK;
    m_flags |= kSamplerCreated;
    PRenderContextLock lock;
    GLuint name = 0;
    gl().m_glGenSamplers(1, &name);
    if (name == 0)
        return PRESULT_RESOURCE_UNAVAILABLE;
    // Stored before applyParameters(), which does nothing while the name is 0; the lock above
    // still covers that call.
    m_glSampler = name;
    return applyParameters();
}

void PSamplerStateGL::release()
{
    if (m_glSampler == 0)
        return;
    PRenderContextLock lock;
    const GLuint name = m_glSampler;
    if (gl().m_glDeleteSamplers) // without a GL table the context is gone, and the sampler with it
        gl().m_glDeleteSamplers(1, &name);
    m_flags &= ~kSamplerCreated;
    m_glSampler = 0;
}

PResult PSamplerStateGL::applyParameters()
{
    if (m_glSampler == 0)
        return PRESULT_OK;
    const PGLFunctions& f = gl();
    const GLuint sampler = m_glSampler;
    applyValues(
        *this, [&](GLenum name, GLint value) { f.m_glSamplerParameteri(sampler, name, value); },
        [&](GLenum name, GLfloat value) { f.m_glSamplerParameterf(sampler, name, value); });
    return PRESULT_OK;
}

// Parameters stay with the texture object, so using the texture with another state means applying
// that state anew.
PResult PSamplerStateGL::applyToTexture(uint32_t target)
{
    const PGLFunctions& f = gl();
    applyValues(
        *this, [&](GLenum name, GLint value) { f.m_glTexParameteri(target, name, value); },
        [&](GLenum name, GLfloat value) { f.m_glTexParameterf(target, name, value); });
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
