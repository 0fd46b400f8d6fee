/*
 * Owns one Cg program with a table of its parameter handles, builds both on first use, and feeds a
 * draw's captured values, textures and vertex streams into them. prepareAndBind drives the build:
 * compileAndLoad makes the program, resolveParameters looks up the handles by name, and bind makes
 * the program current. The table is one array in three runs (streams, plain parameters, textures),
 * and the per-draw methods walk a run in step with a list of locations, so both must keep the same
 * order. releaseProgram takes the render-context lock itself; the Cg and GL calls elsewhere need
 * the context current already.
 */
#include "engine/gl/PCgBindingGL.h"

#include <algorithm>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/reflection/PContainerReflection.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDataBlockGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/gl/PShaderPassGL.h"
#include "engine/gl/PShaderProgramParamsAndStreamsGL.h"
#include "engine/gl/PTextureUtilsGL.h"
#include "engine/rendering/PSamplerState.h"
#include "engine/rendering/PShaderArrayCopy.h"
#include "engine/rendering/PShaderParameterCaptureBuffer.h"
#include "engine/rendering/PShaderParameterCaptureBufferLocationType.h"
#include "engine/rendering/PShaderParameterCaptureBufferStream.h"
#include "engine/rendering/PShaderParameterCaptureBufferTexture2D.h"
#include "engine/rendering/PShaderParameterType.h"
#include "engine/rendering/PShaderSource.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PTexture3D.h"
#include "engine/rendering/PTextureCubeMap.h"

namespace Quelm::PRendering {

namespace Cg = Platform::Cg;

namespace {

// The type resolveParameters writes into a stream's entry, since a stream definition is only a
// name and brings no type of its own.
constexpr uint8_t kStreamEntryType = 70;

// Bytes a uniform value of a location's data type takes in its capture buffer; 0 for types not sent.
uint32_t valueBytes(uint32_t dataType, uint32_t elements)
{
    // An element count of 0 means a single value, not an array, and takes the same room as an
    // array of one.
    const uint32_t n = std::max(elements, 1u);
    // Types 0 to 3 are one to four floats: type 2 with 5 elements takes (2 + 1) * 4 * 5 = 60
    // bytes.
    if (dataType <= 3)
        return (dataType + 1) * 4 * n;
    if (dataType == 48)
        return 48 * n;
    if (dataType == 49)
        return 64 * n;
    // With 0 the caller skips its bounds check, which is harmless because such a type is only
    // logged and its value is not read.
    return 0;
}

// Types whose captured texture pointer is read as a PTexture2D. 67 and 68 are told apart in
// setTextureParameters, and a type outside both groups binds nothing.
bool is2DTextureType(uint32_t type) { return type == 17 || type == 66 || (type >= 217 && type <= 220); }

} // namespace

PCgBindingGL::~PCgBindingGL()
{
    releaseProgram();
    m_streamsAndParameters.freeStorage();
}

void PCgBindingGL::releaseProgram()
{
    // A binding that never built a program returns before the lock, so destroying it does not wait
    // for the render context.
    if (!m_cgProgram)
        return;
    PRenderContextLock hold;
    Cg::cgDestroyProgram(m_cgProgram);
    m_cgProgram = nullptr;
}

PResult PCgBindingGL::copyFrom(const PCgBindingGL& other)
{
    // Copying onto itself would destroy the program and clear the tables that are the source of
    // the copy.
    if (this == &other)
        return PRESULT_OK;
    // The copy starts without a program and builds its own at its next prepareAndBind. Sharing the
    // handle would have two bindings destroy the same program.
    releaseProgram();
    // Both pointers lead into the entry array, whose storage is replaced below, so they must not
    // outlive it.
    m_parameters = nullptr;
    m_textureParameters = nullptr;
    m_parameterScratch.freeStorage();
    m_cgProfile = kUnknownProfile;
    // Until resolveParameters writes new entries, a stream count of 0 keeps bindStreams and
    // disableStreams away from the copied ones.
    m_streamEntryCount = m_parameterEntryCount = m_textureEntryCount = 0;
    m_failureReported = false;
    return copyArrayOwned(m_streamsAndParameters, other.m_streamsAndParameters);
}

PResult PCgBindingGL::compileAndLoad(Cg::CGcontext context, PShaderSource& description, uint32_t kind)
{
    // An error still pending from earlier calls ends the attempt before anything is created;
    // otherwise the checks below would blame it on this build.
    if (!takeCgError())
        return PRESULT_UNKNOWN_ERROR;
    // The change is made in the caller's description: prepareAndBind reads the profile from there
    // again after the build and, finding it unknown, takes the latest one for the program kind.
    if (description.m_profile != kUnknownProfile && !Cg::cgGLIsProfileSupported(Cg::CGprofile(description.m_profile)))
        description.m_profile = kUnknownProfile;
    if (const PResult result = createCgProgram(description, context, &m_cgProgram, kind, nullptr))
        return result;
    Cg::CGerror error = Cg::cgGetError();
    if (error == Cg::CG_NO_ERROR && m_cgProgram) {
        Cg::cgGLLoadProgram(m_cgProgram);
        error = Cg::cgGetError();
        if (error == Cg::CG_NO_ERROR)
            return PRESULT_OK;
        // Half built: without its parameters the binding must not keep it, and the next bind builds again.
        Cg::cgDestroyProgram(m_cgProgram);
        m_cgProgram = nullptr;
    }
    if (error != Cg::CG_NO_ERROR) {
        // Empties Cg's error state so that no later check trips over this failure; the last error
        // read is the one printed.
        for (Cg::CGerror more = Cg::cgGetError(); more != Cg::CG_NO_ERROR; more = Cg::cgGetError())
            error = more;
        const char* text = Cg::cgGetErrorString(error);
        const char* listing = Cg::cgGetLastListing(context);
        // A failing program is built again at each bind, so the flag limits the message to the
        // first failure of this binding.
        if (!m_failureReported)
            ttyPrintf(PTTY_WARNING, "Shader program did not build (%s):\n%s\n", text, listing ? listing : "");
        m_failureReported = true;
    }
    return PRESULT_UNKNOWN_ERROR;
}

PResult PCgBindingGL::resolveParameters(const PShaderProgramParamsAndStreamsGL& paramsAndStreams)
{
    const auto& definitions = paramsAndStreams.m_parameterDefinitions;
    const auto& streams = paramsAndStreams.m_streamDefinitions;
    const uint32_t parameterCount = definitions.getCount();
    const uint32_t streamCount = streams.getCount();
    // The array only grows. With 2 streams and 5 parameters, 2 of them textures, entries 0 and 1
    // are streams, 2 to 4 plain parameters, and 5 and 6 textures.
    const uint32_t needed = streamCount + parameterCount;
    // Resizing gives storage of the binding's own, also in place of a cluster's.
    if (m_streamsAndParameters.getCount() < needed && m_streamsAndParameters.resize(needed) != PRESULT_OK)
        return PRESULT_OUT_OF_MEMORY;
    if (m_parameterScratch.resize(parameterCount) != PRESULT_OK)
        return PRESULT_OUT_OF_MEMORY;

    // Textures are counted before any entry is written, because their run starts right after the
    // plain parameters.
    uint32_t textureCount = 0;
    for (const auto& definition : definitions)
        textureCount += isTextureParameterType(definition.m_parameterType) ? 1 : 0;
    PCgParameterGL* entries = m_streamsAndParameters.data();
    m_parameters = entries + streamCount;
    m_textureParameters = m_parameters + (parameterCount - textureCount);
    PCgParameterGL* nextParameter = m_parameters;
    PCgParameterGL* nextTexture = m_textureParameters;
    for (uint32_t i = 0; i < parameterCount; ++i) {
        const auto& definition = definitions[i];
        const char* name = definition.m_name.c_str();
        // A name the program does not have still gets an entry, with a null handle. Leaving it out
        // would shift the later entries against their locations; the per-draw methods skip null
        // handles instead.
        const Cg::CGparameter parameter = name && *name ? Cg::cgGetNamedParameter(m_cgProgram, name) : nullptr;
        const bool texture = isTextureParameterType(definition.m_parameterType);
        // Each kind has its own write position, so definitions may come mixed while their order
        // within a kind is kept.
        PCgParameterGL& entry = texture ? *nextTexture++ : *nextParameter++;
        entry.m_cgParameter = parameter;
        entry.m_elementCount = definition.m_arrayElementCount;
        entry.m_shaderParameterType = definition.m_parameterType;
        // Kept as a GL enum, GL_TEXTURE0 plus the unit, not as a bare unit number;
        // setTextureParameters relies on that.
        entry.m_register = texture && parameter ? uint32_t(Cg::cgGLGetTextureEnum(parameter)) : 0;
        m_parameterScratch[i] = -1;
    }
    for (uint32_t i = 0; i < streamCount; ++i) {
        const char* name = streams[i].c_str();
        const Cg::CGparameter parameter = name && *name ? Cg::cgGetNamedParameter(m_cgProgram, name) : nullptr;
        PCgParameterGL& entry = entries[i];
        entry.m_cgParameter = parameter;
        entry.m_register = parameter ? uint32_t(Cg::cgGetParameterResourceIndex(parameter)) : 0xFFFFFFFFu;
        entry.m_shaderParameterType = kStreamEntryType;
    }
    m_streamEntryCount = streamCount;
    m_parameterEntryCount = parameterCount - textureCount;
    m_textureEntryCount = textureCount;
    return PRESULT_OK;
}

void PCgBindingGL::prepareAndBind(Cg::CGcontext context, PShaderSource& description,
                                  const PShaderProgramParamsAndStreamsGL& paramsAndStreams, uint32_t kind)
{
    // Without a context nothing is built and the call only binds. The parameters are resolved
    // after loading, since the lookups need the finished program.
    if (!m_cgProgram && context && compileAndLoad(context, description, kind) == PRESULT_OK) {
        if (resolveParameters(paramsAndStreams) == PRESULT_OK) {
            m_cgProfile = description.m_profile != kUnknownProfile
                              ? description.m_profile
                              : uint32_t(Cg::cgGLGetLatestProfile(kind == kCgProgramVertex ? Cg::CG_GL_VERTEX
                                                                                            : Cg::CG_GL_FRAGMENT));
        } else {
            // Without its entries the program would be fed through tables that do not match it.
            Cg::cgDestroyProgram(m_cgProgram);
            m_cgProgram = nullptr;
            m_streamEntryCount = m_parameterEntryCount = m_textureEntryCount = 0;
        }
    }
    bind();
}

PResult PCgBindingGL::bind()
{
    // A bound Cg program takes effect only while its profile is enabled, so both calls belong
    // together.
    Cg::cgGLEnableProfile(Cg::CGprofile(m_cgProfile));
    bool failed = !takeCgError();
    Cg::cgGLBindProgram(m_cgProgram);
    // The check stands first in the expression so that it runs even when enabling the profile has
    // failed already.
    failed = !takeCgError() || failed;
    return failed ? PRESULT_UNKNOWN_ERROR : PRESULT_OK;
}

bool PCgBindingGL::setParameters(const PRenderCommand& draw, uint32_t frequency,
                                 const PShaderParameterCaptureBufferLocationType* locations, uint16_t first,
                                 uint16_t count)
{
    const uint8_t* buffer = getDrawCaptureBuffer(draw, frequency);
    // A draw with nothing captured for this frequency counts as success; false is kept for Cg
    // errors.
    if (!buffer || !getDrawPass(draw) || !locations)
        return true;
    const uint32_t bufferSize = getCaptureBufferSize(buffer);
    // Only the entries are shifted by first. The caller passes locations that already begin at the
    // first parameter's location.
    const PCgParameterGL* entries = m_parameters + first;
    for (uint32_t k = 0; k < count; ++k) {
        const PCgParameterGL& entry = entries[k];
        const Cg::CGparameter parameter = entry.m_cgParameter;
        if (!parameter)
            continue;
        const uint32_t offset = locations[k].m_offset;
        const uint32_t type = locations[k].m_type;
        const uint32_t elements = entry.m_elementCount;
        const uint32_t bytes = valueBytes(type, elements);
        // The sum is made in 64 bits: an offset of 0xFFFFFFF0 plus 32 bytes would wrap to 16 in 32
        // bits and pass the check.
        if (bytes && uint64_t(offset) + bytes > bufferSize)
            continue; // a location past its buffer: nothing to send
        const float* value = reinterpret_cast<const float*>(buffer + offset);
        // The element count picks the call: 0 sets a single value, while 1 or more goes through
        // the array form, even for one element.
        switch (type) {
        case 0:
            elements ? Cg::cgGLSetParameterArray1f(parameter, 0, long(elements), value)
                     : Cg::cgGLSetParameter1f(parameter, value[0]);
            break;
        case 1:
            elements ? Cg::cgGLSetParameterArray2f(parameter, 0, long(elements), value)
                     : Cg::cgGLSetParameter2fv(parameter, value);
            break;
        case 2:
            elements ? Cg::cgGLSetParameterArray3f(parameter, 0, long(elements), value)
                     : Cg::cgGLSetParameter3fv(parameter, value);
            break;
        case 3:
            elements ? Cg::cgGLSetParameterArray4f(parameter, 0, long(elements), value)
                     : Cg::cgGLSetParameter4fv(parameter, value);
            break;
        case 48:
        case 49:
            elements ? Cg::cgGLSetMatrixParameterArrayfc(parameter, 0, long(elements), value)
                     : Cg::cgGLSetMatrixParameterfc(parameter, value);
            break;
        default:
            ttyPrintf(PTTY_INFO, "Unhandled PTypeID (%d) for setting Cg program parameter\n", int(type));
            break;
        }
        if (!takeCgError())
            return false;
    }
    // With Cg's deferred parameter setting, the values above reach the GL only through this call.
    Cg::cgUpdateProgramParameters(m_cgProgram);
    return true;
}

bool PCgBindingGL::setTextureParameters(PDrawContext&, const PRenderCommand& draw, uint32_t frequency,
                                        const PShaderParameterCaptureBufferLocationType* locations, uint32_t first,
                                        uint32_t count)
{
    const uint8_t* buffer = getDrawCaptureBuffer(draw, frequency);
    if (!buffer || !getDrawPass(draw) || !locations)
        return true;
    const uint32_t bufferSize = getCaptureBufferSize(buffer);
    const bool samplerObjects = PRenderInterface::samplerObjectsSupported();
    const PCgParameterGL* entries = m_textureParameters + first;
    for (uint32_t k = 0; k < count; ++k) {
        const PCgParameterGL& entry = entries[k];
        const Cg::CGparameter parameter = entry.m_cgParameter;
        if (!parameter)
            continue;
        const uint32_t offset = locations[k].m_offset;
        if (uint64_t(offset) + sizeof(PShaderParameterCaptureBufferTexture2D) > bufferSize)
            continue;
        // The 2D, 3D and cube-map records share their layout: kind, slot, sampler, texture.
        const auto& record = *reinterpret_cast<const PShaderParameterCaptureBufferTexture2D*>(buffer + offset);
        const uint32_t slot = record.m_textureBufferIndex;
        const void* texture = record.m_texture;
        if (!texture)
            continue;
        const uint32_t type = entry.m_shaderParameterType;
        // The name stays 0 for a type not handled below or a slot without a GL texture, and the
        // parameter is then skipped. The target matters only where sampler state is written into
        // the texture itself.
        uint32_t name = 0;
        uint32_t target = 0;
        if (is2DTextureType(type)) {
            const auto* texture2D = static_cast<const PTexture2D*>(texture);
            name = PTextureUtilsGL::slotTexture(texture2D->m_buffers, slot);
            target = texture2D->m_target;
        } else if (type == 67) {
            name = PTextureUtilsGL::slotTexture(static_cast<const PTexture3D*>(texture)->m_buffers, slot);
            target = GL_TEXTURE_3D;
        } else if (type == 68) {
            name = PTextureUtilsGL::slotTexture(static_cast<const PTextureCubeMap*>(texture)->m_buffers, slot);
            target = GL_TEXTURE_CUBE_MAP;
        }
        if (name == 0)
            continue;
        // The texture must be set before the parameter is enabled, because enabling is what binds
        // it to its unit.
        Cg::cgGLSetTextureParameter(parameter, name);
        Cg::cgGLEnableTextureParameter(parameter);
        // glActiveTexture takes this enum as it is, while glBindSampler wants the plain index:
        // GL_TEXTURE3 becomes 3.
        const GLenum unit = GLenum(entry.m_register);
        auto* sampler = static_cast<PSamplerState*>(record.m_samplerState);
        if (!sampler) {
            gl().m_glBindSampler(unit - GL_TEXTURE0, 0);
        } else if (samplerObjects) {
            gl().m_glBindSampler(unit - GL_TEXTURE0, sampler->m_glSampler);
        } else {
            // Without sampler objects the state goes into the texture bound to the active unit, so
            // the unit has to be selected first.
            gl().m_glActiveTexture(unit);
            sampler->applyToTexture(target);
        }
        if (!takeCgError())
            return false;
    }
    Cg::cgUpdateProgramParameters(m_cgProgram);
    return true;
}

bool PCgBindingGL::disableTextureParameters(const PRenderCommand& draw, uint16_t first, uint16_t count)
{
    if (!getDrawPass(draw))
        return true;
    // Needs no capture buffer and looks only at the handles, so it also disables parameters that
    // setTextureParameters skipped for want of a texture.
    const PCgParameterGL* entries = m_textureParameters + first;
    for (uint32_t k = 0; k < count; ++k) {
        if (!entries[k].m_cgParameter)
            continue;
        Cg::cgGLDisableTextureParameter(entries[k].m_cgParameter);
        if (!takeCgError())
            return false;
    }
    Cg::cgUpdateProgramParameters(m_cgProgram);
    return true;
}

bool PCgBindingGL::bindStreams(PDrawContext& context, const PRenderCommand& draw)
{
    const uint8_t* buffer = getDrawCaptureBuffer(draw, kFrequencyLight);
    const PShaderPassGL* pass = getDrawPass(draw);
    if (!buffer || !pass)
        return true;
    const uint32_t bufferSize = getCaptureBufferSize(buffer);
    const auto& locations = pass->m_streamLocations;
    // The smaller count guards both arrays; a binding whose parameters could not be resolved has 0
    // entries and binds no stream.
    const uint32_t n = std::min(locations.getCount(), m_streamEntryCount);
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t offset = locations[i].m_offset;
        if (uint64_t(offset) + sizeof(PShaderParameterCaptureBufferStream) > bufferSize)
            continue;
        const auto& record = *reinterpret_cast<const PShaderParameterCaptureBufferStream*>(buffer + offset);
        if (!record.m_dataBlock || !record.m_vertexStream)
            continue;
        // Tested before the handle, so a block without buffers fails the call even when the
        // program does not read that input. Streams bound earlier in the loop stay enabled until
        // disableStreams walks the same range.
        if (!static_cast<const PGeometry::PDataBlockGL*>(record.m_dataBlock)->areBuffersCreated())
            return false;
        // Streams fill the front of the table, so their index needs no shift.
        const Cg::CGparameter parameter = m_streamsAndParameters[i].m_cgParameter;
        if (!parameter)
            continue; // an input the program does not read
        bindStreamParameter(*context.m_renderInterface, parameter, record);
        if (!takeCgError())
            return false;
    }
    return true;
}

bool PCgBindingGL::disableStreams(PDrawContext& context, const PRenderCommand& draw)
{
    const PShaderPassGL* pass = getDrawPass(draw);
    if (!pass)
        return true;
    const uint32_t n = std::min(pass->m_streamLocations.getCount(), m_streamEntryCount);
    for (uint32_t i = 0; i < n; ++i)
        if (m_streamsAndParameters[i].m_cgParameter)
            disableStreamParameter(*context.m_renderInterface, m_streamsAndParameters[i].m_cgParameter);
    // One check covers the whole loop: an error on one stream does not keep the later ones from
    // being disabled.
    return takeCgError();
}

void PCgBindingGL::registerMembers(PClassDescriptor& d)
{
    // The array's type is registered ahead of the member that uses it. The program, run pointers
    // and counts are not listed here, since the build sets them.
    registerClass<PArray<PCgParameterGL>>("PArray<PCgParameterGL>");
    addMember<&PCgBindingGL::m_streamsAndParameters>(d, "m_streamsAndParameters");
}

} // namespace Quelm::PRendering
