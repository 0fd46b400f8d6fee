// 10,000 sprites of one atlas through the sprite batch (the item operations of draw_sprite_ext, the vertex build,
// the frame scratch and the engine batch renderer over the built "Shaders/Sprite.cgfx"), against the upload and
// draw of the same vertices and indices in the same five batches straight through the renderer. Both are
// recorded and executed on the calling thread. Goal: the batch costs at most 2x.
// BM_DrawSpriteExt makes the same 10,000 quads through the built-in itself: draw_sprite_ext of a sprite of an
// atlas cluster (written by our atlas writer and loaded through the sprite table), its hook and the sprite
// manager's entry look-up; its goal is the same 2x against BM_RawUploadAndDraw.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchGLDevice.h"
#include "engine/core/objects/PCamera.h"
#include "engine/core/semantics/PSceneRenderPassType.h"
#include "engine/gl/PClusterPlatformLoaderGL.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PMaterialSet.h"
#include "engine/rendering/PMesh.h"
#include "engine/rendering/PMeshInstance.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PSubTextureInfo.h"
#include "engine/rendering/PTexture2D.h"
#include "engine/rendering/PUtilitySprite.h"
#include "host/shell/files/AssetArchive.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/graphics/HostPassTypes.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SpriteVertices.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/runtime/values/GMLColour.h"
#include "gml/runtime/values/GMLSpriteRef.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "host/shell/files/FileReader.h"
#include "tools/data/TableWriter.h"
#include "tests/engine/gl/ClusterLoaderTestSupport.h"
#include "tests/tools/shaders/ShaderTestSupport.h"
#include "tools/data/ArchiveWriter.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Matrix4;

namespace {

// Split by SpriteManager::kBatchCapacity and rounded up, this count must give no more than five
// batches: the raw path has five meshes and indexes them by batch number without a check.
constexpr int32_t kSprites = 10000;
// The two ring sizes add up to 100,663,296 bytes (64 MiB of data and 32 MiB of commands). The sum
// has to stay a multiple of 16, because std::aligned_alloc is asked for it with that alignment.
constexpr uint32_t kDataRing = 64u << 20;
constexpr uint32_t kCommandRing = 32u << 20;

// Exits the whole process instead of skipping one benchmark, since all three share the fixture
// that failed. The static Setup is still under construction at that point, so its destructor does
// not run.
[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "bench_sprite_batch: %s\n", what);
    std::exit(1);
}

// Member order matters here. The device is declared first, so it is built before everything else
// and destroyed last, and the sprite manager comes after the clusters, data, scratch and batch
// renderer it is constructed from. m_entry holds pointers to its sibling members, so a Setup has
// to stay at the address where it was built.
struct Setup {
    BenchGLDevice m_device{"sprite batch"};
    std::string m_archivePath;
    AssetArchive m_archive;
    std::unique_ptr<ClusterManager> m_clusters;
    GMKDataManager m_data;
    FrameScratch m_scratch;
    PCamera m_camera;
    PRenderContext m_context;
    std::unique_ptr<PRenderer> m_renderer;
    uint8_t* m_storage = nullptr;
    PTexture2D m_texture;
    SpriteRecord m_record;
    PSprite::PSubTextureInfo m_frame;
    SpriteEntry m_entry;
    std::unique_ptr<EngineSpriteBatchRenderer> m_batchRenderer;
    std::unique_ptr<SpriteManager> m_sprites;
    // The raw path: one mesh and instance per batch, the same material.
    PGeometry::PMesh m_meshes[5];
    // Declared after m_meshes so that the instances are destroyed before the meshes they point to.
    std::unique_ptr<PMeshInstance> m_instances[5];
    PGeometry::PMaterialSet m_materials;
    std::vector<uint8_t> m_vertices;
    std::vector<uint16_t> m_indices;

    Setup()
    {
        // These process-wide registrations run once, because setup() builds a single Setup, and
        // they come before the clusters are loaded and the renderer is created.
        InstallHostPassTypes();
        prepareRenderingClasses();
        registerModule<PSprite::PUtilitySprite>().initialize();
        prepareShaderTools();
        installClusterPlatformLoaderGL();
        std::ifstream effect(std::string(HOST_EFFECTS_DIR) + "/GL/Shaders/Sprite.cgfx.quelm", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(effect)), std::istreambuf_iterator<char>());
        // A stream that could not open its file throws nothing and yields no characters, so this
        // test catches a missing effect as well as an empty one.
        if (bytes.empty())
            fail("the build writes the sprite effect");
        m_archivePath = (std::filesystem::temp_directory_path() / "bench_sprite_batch.wad").string();
        // Sprite 0 of the sprite table, 8 x 8, in the one atlas "Atlas_Bench".
        std::string error;
        const std::vector<uint8_t> atlas = AtlasTool::AtlasClusterWriter::Write({{{"spr_bench", 1, 8, 8}}}, error);
        if (atlas.empty())
            fail(error.c_str());
        const std::vector<uint8_t> atlases = WriteAtlasTable({"Atlas_Bench"}, {0});
        // The archive has to be complete on disk before Open reads it, and it is made the shared
        // one before the cluster manager exists. The atlas table is stored with the "GL/" prefix,
        // while LoadAtlases is given the bare name.
        WriteFileBytes(m_archivePath,
                       WriteArchive({{"GL/Shaders/Sprite.cgfx.quelm", bytes},
                                     {"GL/AssetScripts/Atlas_Bench.qvx.quelm", std::string(atlas.begin(), atlas.end())},
                                     {"GL/tarvock_atlases.bin", std::string(atlases.begin(), atlases.end())}}));
        m_archive.Open(m_archivePath.c_str());
        AssetArchive::SetShared(&m_archive);
        m_clusters = std::make_unique<ClusterManager>();

        m_storage = static_cast<uint8_t*>(std::aligned_alloc(16, kDataRing + kCommandRing));
        m_renderer = std::make_unique<PRenderer>(&m_context);
        // The null test comes first, so a failed allocation never reaches initialize.
        if (!m_storage || m_renderer->initialize(m_storage, kDataRing, kCommandRing) != PRESULT_OK)
            fail("the renderer does not initialise");
        // The view spans x from 0 to 64 and y from -64 to 0. Sprite origins stay within 0 to 55 on
        // both axes and a sprite is 8 wide, so the rightmost edge is 55 + 8 = 63 and still in
        // view.
        m_camera.m_viewProjectionMatrix = Matrix4::orthographic(0, 64, -64, 0, -10, 10);
        {
            PRenderContextLock hold;
            m_texture.setDimensions(64, 64, textureFormat("RGBA8"), 0);
            // The mipmap flag is cleared before the level count is updated, and both happen before
            // the texture is created.
            m_texture.m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
            m_texture.updateMipLevelCount();
            if (m_texture.createTexture() != PRESULT_OK)
                fail("no texture");
            m_batchRenderer = std::make_unique<EngineSpriteBatchRenderer>(*m_renderer, nullptr, *m_clusters);
        }
        if (!m_batchRenderer->IsReady())
            fail("the sprite effect has no material");
        // The name and the 8 x 8 size repeat what was packed into the atlas above, so that record
        // 0 and the atlas describe the same sprite.
        std::vector<SpriteRecord> records(1);
        records[0].width = records[0].height = 8;
        std::strcpy(records[0].name, "spr_bench");
        const std::vector<uint8_t> table = WriteTable<SpriteRecord>({0}, records);
        FileReader reader;
        reader.OpenBytes(table.data(), int32_t(table.size()));
        if (!m_data.ReadSprites(reader, "sprites"))
            fail("the sprite table does not read");
        m_sprites = std::make_unique<SpriteManager>(*m_clusters, m_data, *m_batchRenderer, m_scratch);
        {
            PRenderContextLock hold;
            m_sprites->LoadAtlases("tarvock_atlases.bin");
            // Looking the entry up here makes a broken atlas stop the program during setup, before
            // BM_DrawSpriteExt could time draws of a sprite that has no entry.
            if (!m_sprites->GetSprite(0, false))
                fail("the atlas sprite has no entry");
        }
        SpriteManager::InstallHooks(m_sprites.get());
        // A hand-made entry for BM_SpriteBatch and the raw path, separate from the manager's own
        // entry for sprite 0. On the 64 x 64 texture the frame starts at texel (0.25 * 64, 0.5 *
        // 64) = (16, 32) and covers 0.125 * 64 = 8 texels each way, which matches the record.
        m_record.width = 8;
        m_record.height = 8;
        m_frame.m_uOrigin = 0.25f;
        m_frame.m_vOrigin = 0.5f;
        m_frame.m_textureSizeX = m_frame.m_textureSizeY = 0.125f;
        m_entry.m_texture = &m_texture;
        m_entry.m_record = &m_record;
        m_entry.m_subTexture = &m_frame;

        // The same items as the batch builds, in the same five batches.
        std::vector<SpriteBatchItem> items(kSprites);
        for (int32_t i = 0; i < kSprites; ++i) {
            SpriteBatchItem& item = items[size_t(i)];
            for (auto& corner : item.colours)
                corner[0] = corner[1] = corner[2] = corner[3] = 1.0f;
            // Positions walk a 56 x 56 grid and start over after 3,136 sprites, so later sprites
            // overdraw earlier ones. Item 5000 gives x = 5000 % 56 = 16 and 5000 / 56 % 56 = 89 %
            // 56 = 33, hence y = -33. The sign is written out here, whereas the batch benchmark
            // passes positive y to SetItemPosition.
            item.x = float(i % 56);
            item.y = -float(i / 56 % 56);
            item.cosine = 1.0f;
            item.u = 0.25f;
            item.v = 0.5f;
            item.uSize = item.vSize = 0.125f;
            item.width = item.height = 8.0f;
            item.z = -4.0f;
        }
        m_vertices.resize(size_t(kSprites) * 4 * kSpriteVertexStride);
        BuildSpriteVertices(items.data(), kSprites, m_vertices.data());
        // Six indices a quad for one full batch are enough for every batch, because each upload
        // starts at its own first vertex and the numbering begins again at zero. A shorter last
        // batch uses just the front of the list.
        const uint16_t* quad = m_sprites->GetQuadIndices(SpriteManager::kBatchCapacity);
        m_indices.assign(quad, quad + SpriteManager::kBatchCapacity * 6);
        PMaterial* material = m_batchRenderer->GetDrawer().GetMaterial();
        m_materials.m_materials.setStorage(m_materials.m_materials.allocateCopy(1, &material), 1);
        // The offsets 0, 12 and 20 have to agree with the vertex layout that BuildSpriteVertices
        // writes; a change there must be repeated here.
        const EffectMeshDrawer::Stream streams[] = {{"Vertex", 2, 0}, {"ST", 1, 12}, {"Color", 3, 20}};
        for (int k = 0; k < 5; ++k) {
            m_meshes[k].m_meshSegments.resize(1);
            EffectMeshDrawer::LayOut(m_meshes[k].m_meshSegments[0], 2, kSpriteVertexStride, 0, streams, 3);
            m_instances[k] = std::make_unique<PMeshInstance>(&m_meshes[k]);
            m_instances[k]->setMesh(&m_meshes[k]);
        }
    }

    // All three benchmarks open and close their frames through this pair, so the fixed cost of a
    // frame falls on both sides of the comparison. The pass type is set after beginRendering and
    // before anything is drawn.
    void beginFrame()
    {
        m_renderer->setCamera(&m_camera);
        m_renderer->beginRendering(1);
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    }
    void endFrame()
    {
        m_renderer->endRendering();
        m_renderer->submit();
        // The scratch frame ends only after submit, once the recorded draws have been handed over.
        m_scratch.EndFrame();
    }
};

// The fixture is built on the first call, which each benchmark makes ahead of its timed loop, so
// the loading and vertex building above are not measured.
Setup& setup()
{
    static Setup s;
    return s;
}

void BM_SpriteBatch(benchmark::State& state)
{
    Setup& s = setup();
    for (auto _ : state) {
        s.m_sprites->ResetFrame();
        s.beginFrame();
        for (int32_t i = 0; i < kSprites; ++i) {
            // An item is filled between BeginItem and CommitItem. Width and height are written
            // straight into the current item from the record, unscaled, and the rotation of 0
            // corresponds to the cosine of 1 in the prepared raw items.
            s.m_sprites->BeginItem(&s.m_entry);
            s.m_sprites->SetItemPosition(float(i % 56), float(i / 56 % 56));
            s.m_sprites->SetItemFrame(&s.m_entry, 0);
            SpriteBatchItem& item = s.m_sprites->CurrentItem();
            item.width = float(s.m_record.width);
            item.height = float(s.m_record.height);
            s.m_sprites->SetItemRotation(0.0f);
            s.m_sprites->SetItemColour(1.0f, 1.0f, 1.0f, 1.0f);
            s.m_sprites->CommitItem();
        }
        // Items still waiting in the last batch are drawn by this flush, so it has to come before
        // endFrame closes the rendering.
        s.m_sprites->Flush();
        s.endFrame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_SpriteBatch)->Unit(benchmark::kMillisecond);

void BM_DrawSpriteExt(benchmark::State& state)
{
    Setup& s = setup();
    // The sprite reference and the colour are made once outside the loop, so the timing covers the
    // built-in's call and not the construction of its arguments.
    gml::GMLSpriteRef sprite(0);
    const gml::GMLColour white(1.0, 1.0, 1.0);
    for (auto _ : state) {
        s.m_sprites->ResetFrame();
        s.beginFrame();
        for (int32_t i = 0; i < kSprites; ++i)
            gml::draw_sprite_ext(&sprite, 0, double(i % 56), double(i / 56 % 56), 1.0, 1.0, 0.0, &white, 1.0);
        s.m_sprites->Flush();
        s.endFrame();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_DrawSpriteExt)->Unit(benchmark::kMillisecond);

void BM_RawUploadAndDraw(benchmark::State& state)
{
    Setup& s = setup();
    // Bound once, since every raw batch samples the same texture. The bind is needed because
    // BM_DrawSpriteExt, registered before this one, draws from the atlas through the same batch
    // renderer.
    s.m_batchRenderer->BindTexture(&s.m_texture);
    for (auto _ : state) {
        s.beginFrame();
        // Each batch fills its own mesh, because draws are recorded first and submitted together
        // in endFrame. The vertex pointer advances by four vertices a sprite while the index
        // pointer stays at the start.
        for (int32_t k = 0, first = 0; first < kSprites; ++k, first += SpriteManager::kBatchCapacity) {
            const int32_t count = std::min(SpriteManager::kBatchCapacity, kSprites - first);
            PGeometry::PMeshSegment& segment = s.m_meshes[k].m_meshSegments[0];
            EffectMeshDrawer::Upload(*s.m_renderer, segment,
                                     s.m_vertices.data() + size_t(first) * 4 * kSpriteVertexStride,
                                     uint32_t(count) * 4, s.m_indices.data(), uint32_t(count) * 6);
            s.m_renderer->renderMeshInstance(s.m_instances[k].get(), &s.m_materials);
        }
        s.endFrame();
    }
    // Counting sprites rather than frames gives the three benchmarks the same unit, so their item
    // rates can be compared directly.
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_RawUploadAndDraw)->Unit(benchmark::kMillisecond);

} // namespace
