// Drawing a cached 40-character text through the font manager against drawing one mesh instance of the same
// 40 glyph quads (the text's own segment) with the same material straight through the renderer. Goal: the text
// costs at most 2x.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGLDevice.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/core/semantics/PNamedSemantic.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PPreprocessRingBuffer.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PMeshSegment.h"
#include "engine/rendering/PRenderer.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/world/fonts/EngineTextRenderer.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/drawing/SpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/data/ArchiveWriter.h"
#include "tools/data/TableWriter.h"
#include "tools/fonts/FontDescriptionWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

// Both benchmarks record this many draws per iteration and report iterations times this as items,
// so their per-item rates compare directly: 10 iterations count as 10,000 draws.
constexpr uint32_t kDraws = 1000;
// 64u << 20 is 67,108,864 bytes. The setup allocates this and the command ring's 32 MiB as one 96
// MiB block and hands the renderer both sizes.
constexpr uint32_t kDataRing = 64u << 20;
constexpr uint32_t kCommandRing = 32u << 20;
const std::u16string kText = u"THE QUICK BROWN FOX JUMPS OVER 12 DOGS!!"; // 40 characters

// The sprite manager's constructor takes a batch renderer, and this one drops whatever it is
// given, so sprites add no drawing work to the benchmark.
class NoSprites : public SpriteBatchRenderer {
public:
    void BindTexture(PTexture2D*) override {}
    void DrawBatch(int32_t, const void*, uint32_t, const uint16_t*, uint32_t) override {}
};

// Being noreturn, it lets the setup use a checked value straight after the check, such as the
// font's material pointer.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "text draw benchmark: %s\n", what);
    std::exit(1);
}

// A file that cannot be opened gives an empty string, because the iterators meet at once; the
// setup relies on this to detect an effect that was not built.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Member order matters: members are destroyed in reverse, so the font manager goes before the text
// renderer, sprite manager and renderer it was built on, and the GL device, declared first, goes
// last.
struct Setup {
    BenchGLDevice m_device{"text draw"};
    std::string m_archivePath;
    AssetArchive m_archive;
    ClusterManager m_clusters;
    GMKDataManager m_data;
    NoSprites m_spriteRenderer;
    FrameScratch m_scratch;
    std::unique_ptr<SpriteManager> m_sprites;
    PCamera m_camera;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    std::unique_ptr<EngineTextRenderer> m_textRenderer;
    std::unique_ptr<FontManager> m_fonts;
    float m_colour[4] = {1, 1, 1, 1};
    PGeometry::PMesh m_mesh;
    std::unique_ptr<PMeshInstance> m_instance;
    PWorldMatrix m_place;
    PGeometry::PMaterialSet m_materials;
    uint8_t* m_storage = nullptr;
    alignas(16) uint8_t m_preprocess[524288];

    ~Setup()
    {
        // The segment belongs to the cached text's mesh. This body runs before any member is
        // destroyed, so the mesh lets go of the pointer while the font manager still exists.
        m_mesh.m_meshSegments.setStorage(nullptr, 0);
        std::remove(m_archivePath.c_str());
    }

    Setup()
    {
        InstallHostPassTypes();
        prepareShaderTools();
        installClusterPlatformLoaderGL();
        std::vector<ArchiveSource> entries;
        for (const char* effect : {"Font", "IconFont"}) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            entries.push_back({name, readFile(std::string(HOST_EFFECTS_DIR) + "/" + name)});
            if (entries.back().bytes.empty())
                fail("the host effects are not built");
        }
        std::string error;
        if (!FontTool::FontDescriptionWriter::Write({"fnt_bench", u"", 1, 0, 0, false, {}}, entries, error))
            fail(error.c_str());
        // The process id keeps two runs at the same time from writing over each other's archive.
        m_archivePath = "/tmp/bench_text_draw_" + std::to_string(::getpid()) + ".wad";
        if (!WriteFileBytes(m_archivePath, WriteArchive(entries)))
            fail("cannot write the archive");
        m_archive.Open(m_archivePath.c_str());
        AssetArchive::SetShared(&m_archive);
        FontRecord record;
        std::strcpy(record.name, "fnt_bench");
        // The record carries the same name as the font description written into the archive. It is
        // the table's only row, so index 0 means this font in the calls below.
        const std::vector<uint8_t> table = WriteTable<FontRecord>({0}, {record});
        FileReader reader;
        reader.OpenBytes(table.data(), int32_t(table.size()));
        if (!m_data.ReadFonts(reader, "fonts"))
            fail("the fonts table");

        PPreprocessRingBuffer::getInstance().initialize(m_preprocess, sizeof m_preprocess);
        // aligned_alloc needs a size that is a multiple of the alignment; the two ring sizes add
        // up to a multiple of 16, and must still do so if either changes.
        m_storage = static_cast<uint8_t*>(std::aligned_alloc(16, kDataRing + kCommandRing));
        m_renderer = std::make_unique<PRenderer>(&m_context);
        if (m_renderer->initialize(m_storage, kDataRing, kCommandRing) != PRESULT_OK)
            fail("the renderer does not start");
        m_sprites = std::make_unique<SpriteManager>(m_clusters, m_data, m_spriteRenderer, m_scratch);
        m_textRenderer = std::make_unique<EngineTextRenderer>(*m_renderer, nullptr);
        m_fonts = std::make_unique<FontManager>(m_clusters, m_data, *m_sprites, *m_textRenderer, m_colour);
        m_fonts->InitializeFonts(false);
        m_fonts->SetFont(0);
        PMaterial* material = m_textRenderer->GetMaterial(0);
        if (!material)
            fail("the font has no material");
        // The set holds one material, the font's own, so that both benchmarks draw with the same
        // one.
        m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &material), 1);

        // The baseline's mesh: the text's own segment, placed by a world matrix of its own.
        const TextMeshEntry& text = m_fonts->GetSlot(0).GetTextMesh(kText, 0, 3);
        if (!text.mesh)
            fail("no text mesh");
        // The count of 1 carries the not-owned flag in the same argument: the array refers to the
        // text mesh's segment without taking it over.
        m_mesh.m_meshSegments.setStorage(EngineTextRenderer::SegmentOf(text.mesh), 1 | kArrayNotOwned);
        m_instance = std::make_unique<PMeshInstance>(&m_mesh);
        m_instance->setMesh(&m_mesh);
        // The instance keeps a pointer to the member, so the matrix filled in just below is the
        // one it draws with.
        m_instance->m_localToWorldMatrix = &m_place;
        Matrix4 place = Matrix4::identity(); // where the text is drawn: (2, -2) at the drawing z
        place.setCol(3, kvo::Vectormath::Scalar::Aos::Vector4(2, -2, -4, 1));
        m_place.m_matrix = PMatrix4x3(place);
        m_renderer->submit();
        // The view spans x from 0 to 64 and y from -64 to 0, so the text's (2, 2) corresponds to
        // world (2, -2). The z of -4 lies between the near distance 1 and the far distance 100.
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, 64, -64, 0, 1, 100);
        m_renderer->setCamera(&m_camera);
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
        // Both ways once before timing: the driver compiles the program at its first draw.
        m_renderer->beginRendering(0);
        m_fonts->DrawText(2, 2, kText);
        m_renderer->renderMeshInstance(m_instance.get(), &m_materials);
        m_renderer->endRendering();
        m_renderer->submit();
        // Waits until the render thread has run the queued draws, so that the first-draw work is
        // over before a timed loop starts.
        m_renderer->flushRenderThread();
    }
};

// Built on the first call, by whichever benchmark runs first, and then shared. Both call it ahead
// of their loops, which keeps the construction out of the timing.
Setup& setup()
{
    static Setup s;
    return s;
}

void BM_DrawCachedText(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        s.m_renderer->beginRendering(0);
        for (uint32_t i = 0; i < kDraws; ++i)
            s.m_fonts->DrawText(2, 2, kText);
        s.m_renderer->endRendering();
        // Only the recording between beginRendering and endRendering is timed; submission and the
        // font manager's end of frame happen with the clock stopped.
        state.PauseTiming();
        s.m_renderer->submit();
        s.m_fonts->EndFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
}
// Times are per iteration of 1000 draws, so a result of 250 microseconds reads as 250 nanoseconds
// per draw.
BENCHMARK(BM_DrawCachedText)->Unit(benchmark::kMicrosecond);

// The baseline: one mesh instance of the same quads with the same material through the renderer.
void BM_DrawOneMeshInstance(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        s.m_renderer->beginRendering(0);
        for (uint32_t i = 0; i < kDraws; ++i)
            s.m_renderer->renderMeshInstance(s.m_instance.get(), &s.m_materials);
        s.m_renderer->endRendering();
        // The clock stops at the same point as in the text benchmark, so the two times cover the
        // same span. The font manager takes no part in this loop and needs no EndFrame.
        state.PauseTiming();
        s.m_renderer->submit();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kDraws);
}
BENCHMARK(BM_DrawOneMeshInstance)->Unit(benchmark::kMicrosecond);

} // namespace
