#include "engine/gl/PCgBindingGL.h"

#include <cstdlib>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PShaderArrayCopy.h"

namespace Quelm::PRendering {

namespace {

// Programs are built by the shader runtime's program calls, which do not exist yet; no binding can hold one
// before they do.
[[noreturn]] void destroyCgProgram(void*)
{
    ttyPrintf(PTTY_FATAL, "destroyCgProgram is not built yet\n");
    std::abort();
}

} // namespace

PCgBindingGL::~PCgBindingGL()
{
    releaseProgram();
    m_streamsAndParameters.freeStorage();
}

void PCgBindingGL::releaseProgram()
{
    if (!m_cgProgram)
        return;
    PRenderContextLock hold;
    destroyCgProgram(m_cgProgram);
    m_cgProgram = nullptr;
}

PResult PCgBindingGL::copyFrom(const PCgBindingGL& other)
{
    if (this == &other)
        return PRESULT_OK;
    releaseProgram();
    m_parameters = nullptr;
    m_textureParameters = nullptr;
    m_parameterScratch.freeStorage();
    m_cgProfile = kUnknownProfile;
    return copyArrayOwned(m_streamsAndParameters, other.m_streamsAndParameters);
}

void PCgBindingGL::registerMembers(PClassDescriptor& d)
{
    registerClass<PArray<PCgParameterGL>>("PArray<PCgParameterGL>");
    addMember<&PCgBindingGL::m_streamsAndParameters>(d, "m_streamsAndParameters");
}

} // namespace Quelm::PRendering
