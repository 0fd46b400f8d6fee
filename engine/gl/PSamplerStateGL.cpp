#include "engine/gl/PSamplerStateGL.h"

#include <algorithm>
#include <iterator>

#include <GL/gl.h>
#include <GL/glext.h>

#include "engine/gl/PGLDeviceFacts.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"

namespace Quelm::PRendering {

namespace {

const GLint kWrapModes[] = {GL_CLAMP, GL_REPEAT, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_BORDER, GL_MIRRORED_REPEAT};
const GLint kMinFilters[] = {GL_NEAREST,
                             GL_LINEAR,
                             GL_NEAREST_MIPMAP_NEAREST,
                             GL_LINEAR_MIPMAP_NEAREST,
                             GL_NEAREST_MIPMAP_LINEAR,
                             GL_LINEAR_MIPMAP_LINEAR};
const GLint kMagFilters[] = {GL_NEAREST, GL_LINEAR};

// Stored bytes come from files and setters that take any byte: out-of-range values use the table's last entry.
template <size_t N>
GLint lookUp(const GLint (&table)[N], uint8_t value)
{
    return table[std::min<size_t>(value, N - 1)];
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
    m_glSampler = name;
    return applyParameters();
}

PResult PSamplerStateGL::applyParameters()
{
    if (m_glSampler == 0)
        return PRESULT_OK;
    const PGLFunctions& f = gl();
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_WRAP_S, lookUp(kWrapModes, m_wrapS));
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_WRAP_T, lookUp(kWrapModes, m_wrapT));
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_WRAP_R, lookUp(kWrapModes, m_wrapR));
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_MIN_FILTER, lookUp(kMinFilters, m_minFilter));
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_MAG_FILTER, lookUp(kMagFilters, m_magFilter));
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_COMPARE_MODE,
                             (m_flags & kCompareEnabled) ? GL_COMPARE_R_TO_TEXTURE : GL_NONE);
    f.m_glSamplerParameterf(m_glSampler, GL_TEXTURE_MIN_LOD, float(m_baseLevel));
    f.m_glSamplerParameterf(m_glSampler, GL_TEXTURE_MAX_LOD, float(m_maxLevel));
    f.m_glSamplerParameterf(m_glSampler, GL_TEXTURE_LOD_BIAS, 0.0f);
    const float anisotropy = std::min(std::max(m_maxAnisotropy, 1.0f), glDeviceFacts().m_maxAnisotropy);
    if (anisotropy > 0.0f)
        f.m_glSamplerParameterf(m_glSampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    f.m_glSamplerParameteri(m_glSampler, GL_TEXTURE_COMPARE_FUNC, GL_LESS);
    return PRESULT_OK;
}

} // namespace Quelm::PRendering
