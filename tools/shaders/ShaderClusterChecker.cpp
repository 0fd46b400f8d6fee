/*
 * Loads a shader cluster from memory and puts its vertex and fragment programs through Cg one at a
 * time, gathering a listing for those that fail. check() walks from the cluster's instance lists
 * through effects, variants, render passes and shaders down to the programs, and hands them to
 * build(), where an empty string means success. One Cg context serves the whole walk: it is
 * created after the cluster has loaded and destroyed once the last program is done. Cg's pending
 * errors are shared as well, so build() empties them on entry and again before it returns.
 */
#include "tools/shaders/ShaderClusterChecker.h"

#include "engine/core/cluster/PBinaryLoadCluster.h"
#include "engine/core/cluster/PCluster.h"
#include "engine/core/io/PStreamMemory.h"
#include "engine/core/reflection/PInstanceList.h"
#include "engine/gl/PCgRuntimeGL.h"
#include "engine/rendering/PEffect.h"
#include "engine/rendering/PEffectVariant.h"
#include "engine/rendering/PShaderFragmentProgram.h"
#include "engine/rendering/PShaderVertexProgram.h"
#include "platform/CgRuntime.h"

namespace ShaderTool {

using namespace Quelm;
using namespace Quelm::PRendering;
namespace Cg = Platform::Cg;

namespace {

// Builds one program; empty when it compiled and loaded, else the runtime's listing (or a note without one).
std::string build(Cg::CGcontext context, const PShaderSource& source, uint32_t kind)
{
    // An error left pending by earlier Cg calls would otherwise be counted against this program.
    while (Cg::cgGetError() != Cg::CG_NO_ERROR) {
    }
    Cg::CGprogram program = nullptr;
    const PResult result = createCgProgram(source, context, &program, kind, nullptr);
    // The tests run left to right and stop at the first failure, so an error may still be pending
    // here; the loop before the return reads it off.
    bool failed = result != PRESULT_OK || !program || Cg::cgGetError() != Cg::CG_NO_ERROR;
    if (!failed) {
        Cg::cgGLLoadProgram(program);
        failed = Cg::cgGetError() != Cg::CG_NO_ERROR;
    }
    std::string listing;
    // check() takes an empty string for success, so a failure without a listing must still return
    // some text.
    if (failed) {
        const char* text = Cg::cgGetLastListing(context);
        listing = text && *text ? text : "(no listing; result " + std::to_string(result) + ")";
    }
    // Runs for failures too, since a program can exist and still not load.
    if (program)
        Cg::cgDestroyProgram(program);
    while (Cg::cgGetError() != Cg::CG_NO_ERROR) {
    }
    return listing;
}

// Joins the compile options with single blanks, so that a failure names the variant's defines:
// -DA=1 and -DB=0 give "-DA=1 -DB=0".
std::string describe(const PShaderSource& source)
{
    std::string text;
    for (const PString& option : source.m_compileOptions)
        text += (text.empty() ? "" : " ") + std::string(option.c_str() ? option.c_str() : "");
    return text;
}

} // namespace

// True says that the cluster loaded, not that its programs compiled; a caller has to look at
// `failures` too. When loading fails, `failures` is empty and `programCount` is left unwritten.
bool ShaderClusterChecker::check(const std::vector<uint8_t>& file, std::vector<Failure>& failures, std::string& error,
                                 uint32_t* programCount)
{
    failures.clear();
    PCluster cluster;
    PSerialization::PStreamReaderMemory reader(file.data(), uint32_t(file.size()));
    if (const PResult result = PSerialization::PBinary::loadCluster(reader, cluster)) {
        error = "the cluster does not load (" + std::to_string(result) + ")";
        return false;
    }
    Cg::CGcontext context = Cg::cgCreateContext();
    uint32_t built = 0;
    for (PInstanceList* list : cluster.getInstanceLists()) {
        if (list->getClass() != getTypeDescriptor<PEffect>())
            continue;
        for (uint32_t e = 0; e < list->getCapacity(); ++e) {
            const PEffect& effect = *objectFromReflected<PEffect>(list->getObject(e));
            const std::string effectName = effect.m_effectFile.c_str() ? effect.m_effectFile.c_str() : "(effect)";
            for (const PEffectVariant* variant : effect.m_effectVariants) {
                if (!variant)
                    continue;
                for (const PSceneRenderPass& renderPass : variant->m_sceneRenderPasses) {
                    const std::string passType =
                        renderPass.m_passType && renderPass.m_passType->m_name ? renderPass.m_passType->m_name : "?";
                    for (uint32_t k = 0; k < renderPass.m_shaders.getCount(); ++k) {
                        const PShader& shader = renderPass.m_shaders[k];
                        for (uint32_t p = 0; p < shader.m_passes.getCount(); ++p) {
                            const PShaderPass& pass = shader.m_passes[p];
                            const std::string where = effectName + " " + passType + " variant " + std::to_string(k);
                            auto one = [&](const PShaderSource& source, uint32_t kind, const char* stage) {
                                // Counted before the build, so failed programs are part of
                                // `programCount`.
                                ++built;
                                std::string listing = build(context, source, kind);
                                if (!listing.empty())
                                    failures.push_back({where + " (" + describe(source) + ") pass " +
                                                            std::to_string(p) + " " + stage,
                                                        std::move(listing)});
                            };
                            if (pass.m_vertexProgram)
                                one(pass.m_vertexProgram->m_source, 1, "vertex");
                            if (pass.m_fragmentProgram)
                                one(pass.m_fragmentProgram->m_source, 2, "fragment");
                        }
                    }
                }
            }
        }
    }
    Cg::cgDestroyContext(context);
    if (programCount)
        *programCount = built;
    return true;
}

} // namespace ShaderTool
