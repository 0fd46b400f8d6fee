// Two pass states applied in turn through the restore rule, against the same GL calls issued directly, on a real
// context (SDL_VIDEODRIVER=offscreen for a machine without a display). The goal: the rule costs at most 1.3x the
// direct calls.

#include <benchmark/benchmark.h>


#include "engine/gl/PDefaultRenderStateGL.h"
#include "engine/gl/PDrawContext.h"
#include "engine/gl/PGLFunctions.h"
#include "engine/gl/PRenderInterface.h"
#include "bench/BenchGLDevice.h"

using namespace Quelm::PRendering;

namespace {

BenchGLDevice& device()
{
    static BenchGLDevice instance("state cache");
    return instance;
}

// Pass A blends, writes no depth and culls; pass B alpha-tests, offsets polygons and masks colour.
struct Passes {
    PShaderPassStateGL m_a;
    PShaderPassStateGL m_b;
    Passes()
    {
        m_a.m_importantState = PShaderPassStateGL::kStateBlend | PShaderPassStateGL::kStateDepthWrite |
                               PShaderPassStateGL::kStateCullFace;
        m_a.m_flags = (m_a.m_flags | PShaderPassStateGL::kBlend | PShaderPassStateGL::kCullFace) &
                      ~PShaderPassStateGL::kDepthWrite;
        m_a.m_blendSourceColor = m_a.m_blendSourceAlpha = GL_SRC_ALPHA;
        m_a.m_blendDestinationColor = m_a.m_blendDestinationAlpha = GL_ONE_MINUS_SRC_ALPHA;
        m_b.m_importantState = PShaderPassStateGL::kStateAlphaTest | PShaderPassStateGL::kStatePolygonOffset |
                               PShaderPassStateGL::kStateColourMask;
        m_b.m_flags = (m_b.m_flags | PShaderPassStateGL::kAlphaTest | PShaderPassStateGL::kPolygonOffset) &
                      ~PShaderPassStateGL::kColourWriteAlpha;
        m_b.m_alphaFunc = GL_GREATER - GL_NEVER;
        m_b.m_alphaFuncRefValue = 0.5f;
        m_b.m_polygonOffsetFactor = 1.0f;
        m_b.m_polygonOffsetUnits = 2.0f;
    }
};

void BM_PassStatesThroughTheRestoreRule(benchmark::State& state)
{
    device();
    const Passes passes;
    PDrawContext context;
    for (auto _ : state) {
        applyRenderState(context, passes.m_a);
        applyRenderState(context, passes.m_b);
    }
    restoreDefaultRenderState(context);
    gl().m_glFinish();
}
BENCHMARK(BM_PassStatesThroughTheRestoreRule);

// What the rule sends for the same two passes, written out.
void BM_SameGLCallsDirectly(benchmark::State& state)
{
    device();
    const PGLFunctions& f = gl();
    for (auto _ : state) {
        // B's groups back to their defaults, then A.
        f.m_glDisable(GL_ALPHA_TEST);
        f.m_glDisable(GL_POLYGON_OFFSET_FILL);
        f.m_glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        f.m_glEnable(GL_BLEND);
        f.m_glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        f.m_glDepthMask(GL_FALSE);
        f.m_glEnable(GL_CULL_FACE);
        f.m_glCullFace(GL_BACK);
        // A's groups back to their defaults, then B.
        f.m_glDisable(GL_BLEND);
        f.m_glDepthMask(GL_TRUE);
        f.m_glDisable(GL_CULL_FACE);
        f.m_glEnable(GL_ALPHA_TEST);
        f.m_glAlphaFunc(GL_GREATER, 0.5f);
        f.m_glEnable(GL_POLYGON_OFFSET_FILL);
        f.m_glPolygonOffset(1.0f, 2.0f);
        f.m_glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    }
    f.m_glFinish();
}
BENCHMARK(BM_SameGLCallsDirectly);

} // namespace
