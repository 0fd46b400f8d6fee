// Modifier networks against the plain loops they stand for: skinning 10,000 four-bone vertices through a dynamic
// mesh's generate (layout, palette, executor, copy-out) against a direct loop writing the same blend, and
// "Morph44" over 10,000 elements against a direct weighted sum. Goal: each network run at most 1.5x its loop.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/core/semantics/PModifier.h"
#include "engine/geometry/PMorphModifierWeightsUserDataObject.h"
#include "engine/geometry/PMorphModifiers.h"
#include "engine/geometry/PSkinningModifiers.h"
#include "tests/engine/geometry/ModifierNetworkMesh.h"

using namespace Quelm;
using namespace Quelm::PDynamicGeometry;

namespace {

// Compares modifier networks run through a dynamic mesh with plain loops over the same arrays.
// SkinScene and MorphScene each build a mesh around one modifier and fill its inputs with
// repeatable values. runThroughGenerate then drives either scene: preprocess makes a block from
// the draw record, generate starts a job from it, and waitForJob comes before the output is used.
// The direct benchmarks build the same scenes but read the inputs and write the output themselves,
// so the data and buffer sizes match.
constexpr uint32_t kVertices = 10000;
constexpr uint32_t kBones = 4;

PModifierStreamDesc g_skinIn[3] = {{nullptr, PMODIFIER_FORMAT_FLOAT3, 0},
                                   {nullptr, PMODIFIER_FORMAT_FLOAT4, 0},
                                   {nullptr, PMODIFIER_FORMAT_UBYTE4, 0}};
PModifierStreamDesc g_skinOut[1] = {{nullptr, PMODIFIER_FORMAT_FLOAT3, 0}};
PModifierStreamDesc g_morphIn[4] = {{nullptr, PMODIFIER_FORMAT_FLOATS, 0},
                                    {nullptr, PMODIFIER_FORMAT_FLOATS, 0},
                                    {nullptr, PMODIFIER_FORMAT_FLOATS, 0},
                                    {nullptr, PMODIFIER_FORMAT_FLOATS, 0}};
// The records' own functions, as the module attaches them to "SkinVertex" and "Morph44".
PModifier g_skinVertex("BenchSkinVertex", &computeSkinMatrices, &skinPositions, g_skinIn, g_skinOut);
PModifier g_morph44("BenchMorph44", &computeMorphWeights, getMorphCodeFunction(4, 4), g_morphIn, g_skinOut);

struct SkinScene {
    // The strides are in bytes and follow the formats above: 12 for three floats, 16 for four, 4
    // for four bytes, and 12 for the position written out.
    SkinScene() : m_mesh(&g_skinVertex, {12, 16, 4}, 12, kVertices), m_draw(kBones)
    {
        // Bones differ by their translation column: bone 3 is moved by (3, 6, -3).
        for (uint32_t b = 0; b < kBones; ++b)
            m_draw.joint(b).setCol(3, kvo::Vectormath::Scalar::Aos::Vector4(float(b), 2.0f * b, -1.0f * b, 1));
        float* p = m_mesh.input(0);
        float* w = m_mesh.input(1);
        auto* idx = reinterpret_cast<uint8_t*>(m_mesh.input(2));
        for (uint32_t v = 0; v < kVertices; ++v) {
            p[3 * v] = float(v % 17);
            p[3 * v + 1] = float(v % 5) * 0.5f;
            p[3 * v + 2] = 1.0f;
            const float weights[4] = {0.4f, 0.3f, 0.2f, 0.1f};
            std::memcpy(w + 4 * v, weights, 16);
            // Bone numbers start at the vertex number and wrap: vertex 5 gets 1, 2, 3, 0. The
            // remainder keeps them below kBones, which the direct loop's palette lookup depends
            // on.
            for (uint32_t k = 0; k < 4; ++k)
                idx[4 * v + k] = uint8_t((v + k) % kBones);
        }
    }
    OneModifierMesh m_mesh;
    SkinnedDrawRecord m_draw;
};

// One draw's generation per iteration: the preprocess block, the mesh's generate and the wait for its job.
template <class Scene>
void runThroughGenerate(Scene& scene, benchmark::State& state)
{
    for (auto _ : state) {
        auto* block = scene.m_mesh.preprocess(scene.m_draw.m_record);
        auto* job = scene.m_mesh.m_mesh.generate(0, block, scene.m_mesh.m_destinations, nullptr);
        // The output is not finished until this returns, and the next iteration writes to the same
        // destinations, so it must not start earlier.
        scene.m_mesh.m_mesh.waitForJob(job);
        benchmark::DoNotOptimize(scene.m_mesh.m_output.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}

void BM_SkinThroughGenerate(benchmark::State& state)
{
    SkinScene scene;
    runThroughGenerate(scene, state);
}
BENCHMARK(BM_SkinThroughGenerate);

// The same blend written straight from the inputs with a palette built once.
void BM_SkinDirectLoop(benchmark::State& state)
{
    SkinScene scene;
    alignas(16) float palette[16 * kBones];
    // Sixty-four bytes are the 16 floats of one matrix, so bone b starts at float 16 * b.
    for (uint32_t b = 0; b < kBones; ++b)
        std::memcpy(palette + 16 * b, scene.m_draw.joint(b).m_elements, 64);
    const float* p = scene.m_mesh.input(0);
    const float* w = scene.m_mesh.input(1);
    const auto* idx = reinterpret_cast<const uint8_t*>(scene.m_mesh.input(2));
    float* out = scene.m_mesh.m_output.data();
    for (auto _ : state) {
        for (uint32_t v = 0; v < kVertices; ++v) {
            const float x = p[3 * v], y = p[3 * v + 1], z = p[3 * v + 2];
            float sum[3] = {0, 0, 0};
            for (uint32_t k = 0; k < 4; ++k) {
                const float* m = palette + 16 * idx[4 * v + k];
                const float wk = w[4 * v + k];
                // The matrices are column-major: elements 0, 4 and 8 multiply x, y and z for the
                // first output coordinate, and 12 is its translation. The fourth row is left out
                // because the output has three coordinates.
                sum[0] += wk * (m[0] * x + m[4] * y + m[8] * z + m[12]);
                sum[1] += wk * (m[1] * x + m[5] * y + m[9] * z + m[13]);
                sum[2] += wk * (m[2] * x + m[6] * y + m[10] * z + m[14]);
            }
            std::memcpy(out + 3 * v, sum, 12);
        }
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}
BENCHMARK(BM_SkinDirectLoop);

struct MorphScene {
    MorphScene() : m_mesh(&g_morph44, {16, 16, 16, 16}, 16, kVertices)
    {
        // An input's values repeat after 101 steps and stay between 0 and 25: input 2 at j = 50
        // gives 150 % 101 = 49, hence 12.25.
        for (uint32_t i = 0; i < 4; ++i)
            for (uint32_t j = 0; j < 4 * kVertices; ++j)
                m_mesh.input(i)[j] = float((i + 1) * j % 101) * 0.25f;
        (void)m_weights.m_weights.resize(4);
        const float weights[4] = {0.1f, 0.2f, 0.3f, 0.4f};
        std::copy(weights, weights + 4, m_weights.m_weights.begin());
        (void)m_mesh.m_networkInstance.m_modifierUserData.resize(1);
        // This user-data slot refers to the scene's own m_weights, so the scene has to stay in
        // place while the network runs.
        m_mesh.m_networkInstance.m_modifierUserData[0] = reflectedFromObject(&m_weights);
    }
    OneModifierMesh m_mesh;
    SkinnedDrawRecord m_draw{0};
    PMorphModifierWeightsUserDataObject m_weights;
};

void BM_Morph44ThroughGenerate(benchmark::State& state)
{
    MorphScene scene;
    runThroughGenerate(scene, state);
}
BENCHMARK(BM_Morph44ThroughGenerate);

// The same weighted sum (in double, rounded once) straight from the inputs.
void BM_Morph44DirectSum(benchmark::State& state)
{
    MorphScene scene;
    // These must stay equal to the weights in MorphScene, or the two benchmarks no longer compute
    // the same sum.
    const float w[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float* in[4] = {scene.m_mesh.input(0), scene.m_mesh.input(1), scene.m_mesh.input(2), scene.m_mesh.input(3)};
    float* out = scene.m_mesh.m_output.data();
    for (auto _ : state) {
        // Four floats to an element, in line with the 16-byte strides, so 40,000 sums a pass.
        for (uint32_t j = 0; j < 4 * kVertices; ++j)
            out[j] = float(double(w[0]) * in[0][j] + double(w[1]) * in[1][j] + double(w[2]) * in[2][j] +
                           double(w[3]) * in[3][j]);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kVertices);
}
BENCHMARK(BM_Morph44DirectSum);

} // namespace
