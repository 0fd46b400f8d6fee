/*
 * Runs a pass's operations against the Cg bindings held in the draw context. bindPrograms comes
 * first, because the parameter, texture and stream operations find their bindings in the context
 * and skip a null one. For each draw, a frequency selects a start and count in the location
 * tables, and locationRun checks that range before a binding walks it. unbind takes textures and
 * streams off while the bindings are still in place, then the programs.
 */
#include "engine/gl/PShaderPassGL.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/gl/PCgBindingFpGL.h"
#include "engine/gl/PCgBindingVpGL.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PDrawCommandArguments.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PRenderInterface.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"

namespace Quelm::PRendering {

namespace {

// The ranges come from the pass the draw recorded; the pass that runs the operation is that pass.
const PShaderPassGL* getDrawPassOf(const PRenderCommand& draw) { return getDrawPass(draw); }

} // namespace

// Returns the first failure but carries on after it, so one table that cannot be copied does not
// keep the others from being copied. m_badRunReported is not copied: the target keeps its own and
// can still report a bad run.
PResult PShaderPassGL::copyFrom(const PShaderPassGL& other)
{
    if (this == &other)
        return PRESULT_OK;
    // The base class's result is the starting value, so a failure there outranks one from the
    // tables below.
    PResult result = PShaderPassBase::copyFrom(other);
    m_state = other.m_state;
    // Pointers to members let one loop treat the four tables alike; a fifth table would have to be
    // added here and in registerMembers.
    for (auto table : {&PShaderPassGL::m_vertexParameterLocation, &PShaderPassGL::m_fragmentParameterLocation,
                       &PShaderPassGL::m_vertexTexParameterLocation, &PShaderPassGL::m_fragmentTexParameterLocation}) {
        const PResult copied = (this->*table).copyFrom(other.*table);
        if (result == PRESULT_OK)
            result = copied;
    }
    return result;
}

PResult PShaderPassGL::bindPrograms(PDrawContext& context)
{
    // Without a render interface the Cg context is null, and prepareAndBind is still called with
    // it.
    const Platform::Cg::CGcontext cg = context.m_renderInterface ? context.m_renderInterface->m_cgContext : nullptr;
    if (m_vertexProgram)
        m_vertexProgram->m_binding.prepareAndBind(cg, m_vertexProgram->m_source, m_vertexProgram->m_paramsAndStreams,
                                                  kCgProgramVertex);
    if (m_fragmentProgram)
        m_fragmentProgram->m_binding.prepareAndBind(cg, m_fragmentProgram->m_source,
                                                    m_fragmentProgram->m_paramsAndStreams, kCgProgramFragment);
    // Both are written even when null. A pass without one of the programs thereby clears the
    // binding an earlier pass recorded, which setParameters would otherwise go on using.
    context.m_vertexBinding = m_vertexProgram ? &m_vertexProgram->m_binding : nullptr;
    context.m_fragmentBinding = m_fragmentProgram ? &m_fragmentProgram->m_binding : nullptr;
    context.m_pass = this;
    return PRESULT_OK;
}

// The namespace qualifier is needed: a plain unbindPrograms(context) would find this member and
// call itself without end.
PResult PShaderPassGL::unbindPrograms(PDrawContext& context) { return PRendering::unbindPrograms(context); }

PResult PShaderPassGL::applyRenderState(PDrawContext& context)
{
    // Qualified because the member of the same name hides the namespace function that takes the
    // state.
    PRendering::applyRenderState(context, m_state);
    return PRESULT_OK;
}

// Callers test only for null, so an empty run must still give an address. With start 4 and count
// 3, both the table and the binding need at least 7 entries; with 6 in either, the result is null.
const PShaderParameterCaptureBufferLocationType* PShaderPassGL::locationRun(
    const PShaderPassParameterLocationTypes& table, uint32_t frequency, uint32_t entries)
{
    // Stands in for an empty run, so the result does not depend on where the table's storage is.
    // Callers pass the count of 0 along with it.
    static const PShaderParameterCaptureBufferLocationType kEmpty{};
    const uint32_t start = table.m_parameterStart[frequency];
    const uint32_t count = table.m_parameterCount[frequency];
    if (count == 0)
        return &kEmpty;
    // The same start and count index the table here and the binding's entries later, hence the two
    // limits.
    if (start + count <= table.m_parameterLocations.getCount() && start + count <= entries)
        return table.m_parameterLocations.data() + start;
    // One flag serves all four tables, so after the first message a bad run in another table is
    // skipped silently.
    if (!m_badRunReported)
        ttyPrintf(PTTY_WARNING, "A shader pass's parameter locations run past its tables; they are not set\n");
    m_badRunReported = true;
    return nullptr;
}

PResult PShaderPassGL::setParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency)
{
    // The frequency indexes the start and count arrays, so one out of range counts as nothing to
    // do, not as an error.
    if (frequency >= kFrequencyCount)
        return PRESULT_OK;
    const PShaderPassGL* pass = getDrawPassOf(draw);
    if (!pass)
        return PRESULT_OK;
    if (PCgBindingGL* binding = context.m_vertexBinding)
        if (const auto* run = locationRun(pass->m_vertexParameterLocation, frequency, binding->getParameterEntryCount()))
            binding->setParameters(draw, frequency, run, pass->m_vertexParameterLocation.m_parameterStart[frequency],
                                   pass->m_vertexParameterLocation.m_parameterCount[frequency]);
    if (PCgBindingGL* binding = context.m_fragmentBinding) {
        if (const auto* run =
                locationRun(pass->m_fragmentParameterLocation, frequency, binding->getParameterEntryCount()))
            binding->setParameters(draw, frequency, run, pass->m_fragmentParameterLocation.m_parameterStart[frequency],
                                   pass->m_fragmentParameterLocation.m_parameterCount[frequency]);
        // Cg may hold parameter values back until this call sends them to the program. It stands
        // outside the check on the run, so it is made even when the run was rejected.
        Platform::Cg::cgUpdateProgramParameters(binding->m_cgProgram);
    }
    return PRESULT_OK;
}

// Works like setParameters but on the texture tables, whose ranges are checked against the
// binding's texture entries instead of its parameter entries.
PResult PShaderPassGL::setTextureParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency)
{
    if (frequency >= kFrequencyCount)
        return PRESULT_OK;
    const PShaderPassGL* pass = getDrawPassOf(draw);
    if (!pass)
        return PRESULT_OK;
    if (PCgBindingGL* binding = context.m_vertexBinding)
        if (const auto* run = locationRun(pass->m_vertexTexParameterLocation, frequency, binding->getTextureEntryCount()))
            binding->setTextureParameters(context, draw, frequency, run,
                                          pass->m_vertexTexParameterLocation.m_parameterStart[frequency],
                                          pass->m_vertexTexParameterLocation.m_parameterCount[frequency]);
    if (PCgBindingGL* binding = context.m_fragmentBinding) {
        if (const auto* run =
                locationRun(pass->m_fragmentTexParameterLocation, frequency, binding->getTextureEntryCount()))
            binding->setTextureParameters(context, draw, frequency, run,
                                          pass->m_fragmentTexParameterLocation.m_parameterStart[frequency],
                                          pass->m_fragmentTexParameterLocation.m_parameterCount[frequency]);
        Platform::Cg::cgUpdateProgramParameters(binding->m_cgProgram);
    }
    return PRESULT_OK;
}

// Walks the ranges setTextureParameters walks, so it needs a draw of the same pass and the same
// frequency to turn off what was set.
PResult PShaderPassGL::disableTextureParameters(PDrawContext& context, const PRenderCommand& draw, uint32_t frequency)
{
    if (frequency >= kFrequencyCount)
        return PRESULT_OK;
    const PShaderPassGL* pass = getDrawPassOf(draw);
    if (!pass)
        return PRESULT_OK;
    // Only the check matters here: the binding needs the start and count, not the locations
    // themselves.
    if (PCgBindingGL* binding = context.m_vertexBinding)
        if (locationRun(pass->m_vertexTexParameterLocation, frequency, binding->getTextureEntryCount()))
            binding->disableTextureParameters(draw, pass->m_vertexTexParameterLocation.m_parameterStart[frequency],
                                              pass->m_vertexTexParameterLocation.m_parameterCount[frequency]);
    if (PCgBindingGL* binding = context.m_fragmentBinding) {
        if (locationRun(pass->m_fragmentTexParameterLocation, frequency, binding->getTextureEntryCount()))
            binding->disableTextureParameters(draw, pass->m_fragmentTexParameterLocation.m_parameterStart[frequency],
                                              pass->m_fragmentTexParameterLocation.m_parameterCount[frequency]);
        Platform::Cg::cgUpdateProgramParameters(binding->m_cgProgram);
    }
    return PRESULT_OK;
}

PResult PShaderPassGL::bindStreams(PDrawContext& context, const PRenderCommand& draw)
{
    // Streams feed vertex inputs, so they go through the vertex binding alone; without a vertex
    // program there is nothing to bind.
    if (context.m_vertexBinding)
        context.m_vertexBinding->bindStreams(context, draw);
    return PRESULT_OK;
}

PResult PShaderPassGL::unbindStreams(PDrawContext& context, const PRenderCommand& draw)
{
    if (context.m_vertexBinding)
        context.m_vertexBinding->disableStreams(context, draw);
    return PRESULT_OK;
}

void PShaderPassGL::unbind(PDrawContext& context, const PRenderCommand& draw)
{
    // Success is 0, so the chain runs every step from left to right. A non-zero result would end
    // it and leave the programs bound.
    if (disableTextureParameters(context, draw, kFrequencySceneWide) ||
        disableTextureParameters(context, draw, kFrequencyMaterial) ||
        disableTextureParameters(context, draw, kFrequencyLight) || unbindStreams(context, draw))
        return;
    unbindPrograms(context);
}

void PShaderPassGL::registerMembers(PClassDescriptor& d)
{
    addMember<&PShaderPassGL::m_state>(d, "m_state");
    addMember<&PShaderPassGL::m_vertexParameterLocation>(d, "m_vertexParameterLocation");
    addMember<&PShaderPassGL::m_fragmentParameterLocation>(d, "m_fragmentParameterLocation");
    addMember<&PShaderPassGL::m_vertexTexParameterLocation>(d, "m_vertexTexParameterLocation");
    addMember<&PShaderPassGL::m_fragmentTexParameterLocation>(d, "m_fragmentTexParameterLocation");
}

} // namespace Quelm::PRendering
