#pragma once

// The fixture the offscreen sprite-drawing suites share: a renderer with the host's render-target stack over it, a
// 64 x 64 RGBA target whose camera shows world x 0..64, y -64..0 (GML (0, 0) at its top-left corner), and the real
// sprite manager over the engine's sprite renderer. The fixture opens the window for each suite; the suite opens
// the archive.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/EngineStackRenderer.h"
#include "host/shell/graphics/FrameScratch.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/SpriteRecord.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/drawing/EngineSpriteBatchRenderer.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/world/gl/OffscreenDrawingSupport.h"
#include "tests/support/Watchdog.h"
#include "tools/atlas/AtlasClusterWriter.h"
#include "tools/data/AtlasTableWriter.h"
#include "tools/data/TableWriter.h"

namespace offscreendrawing {

constexpr uint32_t kTargetSide = 64;

class OffscreenSpriteTest : public hosttest::DataFileTest {
protected:
    // One window and one renderer storage per suite; a suite checks s_open before it draws.
    static inline OffscreenWindow s_window;
    static inline bool s_open = false;
    alignas(16) static inline uint8_t s_storage[Quelm::PRendering::PRenderer::kStorageSize];

    static void SetUpTestSuite() { s_open = openSpriteWindow(s_window, "offscreen sprites"); }
    static void TearDownTestSuite() { closeSpriteWindow(s_window); }

    // The renderer in `storage`, the stack over `stackCamera` (the target's camera where none is named) and the
    // target with its camera placed.
    void openTarget(uint8_t* storage, Quelm::PCamera* stackCamera = nullptr)
    {
        using namespace Quelm::PRendering;
        m_renderer = std::make_unique<PRenderer>(&m_context);
        ASSERT_EQ(m_renderer->initialize(storage), Quelm::PRESULT_OK);
        m_stackRenderer = std::make_unique<EngineStackRenderer>(*m_renderer);
        m_stack = std::make_unique<RenderTargetStack>(*m_stackRenderer, stackCamera ? stackCamera : &m_camera);
        {
            PRenderContextLock hold;
            ASSERT_EQ(m_texture.setDimensions(kTargetSide, kTargetSide, textureFormat("RGBA8"), 0),
                      Quelm::PRESULT_OK);
            m_texture.m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
            m_texture.updateMipLevelCount();
        }
        m_target = std::make_unique<PRenderTarget>(&m_texture);
        m_binding = std::make_unique<PRenderTargetBinding>(m_target.get(), 0);
        placeCamera(m_camera, m_place, float(kTargetSide), float(kTargetSide), float(kTargetSide) / 2,
                    -float(kTargetSide) / 2);
    }

    // A sprite of the test's one atlas: its name, frames, frame size and origin.
    struct AtlasTestSprite {
        const char* name;
        uint32_t frames, width, height;
        int32_t originX = 0, originY = 0;
    };
    // The archive of one atlas "Atlas_Test" holding the sprites (sprite i its i-th, in frame colours of their
    // places) and the built effects named from `effectsDir`; the sprites' table read into m_data.
    void openSpriteArchive(std::initializer_list<AtlasTestSprite> sprites, std::initializer_list<const char*> effects,
                           const std::string& effectsDir)
    {
        AtlasTool::AtlasSource source;
        std::vector<int32_t> atlasOfSprite;
        std::vector<SpriteRecord> records;
        for (const AtlasTestSprite& sprite : sprites) {
            source.m_sprites.push_back({sprite.name, sprite.frames, sprite.width, sprite.height});
            atlasOfSprite.push_back(0);
            SpriteRecord& record = records.emplace_back();
            record.index = int32_t(records.size() - 1);
            record.width = int32_t(sprite.width);
            record.height = int32_t(sprite.height);
            record.originX = sprite.originX;
            record.originY = sprite.originY;
            std::strncpy(record.name, sprite.name, sizeof record.name - 1);
        }
        std::string error;
        const std::vector<uint8_t> atlas = AtlasTool::AtlasClusterWriter::Write(source, error);
        ASSERT_FALSE(atlas.empty()) << error;
        std::vector<ArchiveSource> entries{
            {"GL/AssetScripts/Atlas_Test.qvx.quelm", Text(atlas)},
            {"GL/tarvock_atlases.bin", Text(WriteAtlasTable({"Atlas_Test"}, atlasOfSprite))}};
        for (const char* effect : effects) {
            const std::string name = std::string("GL/Shaders/") + effect + ".cgfx.quelm";
            entries.push_back({name, fileText(effectsDir + "/" + name)});
            ASSERT_FALSE(entries.back().bytes.empty()) << "the build writes " << name;
        }
        OpenArchive(entries);
        std::vector<int32_t> indices(records.size());
        for (size_t i = 0; i < indices.size(); ++i)
            indices[i] = int32_t(i);
        const std::vector<uint8_t> table = WriteTable<SpriteRecord>(indices, records);
        FileReader reader;
        reader.OpenBytes(table.data(), int32_t(table.size()));
        ASSERT_TRUE(m_data.ReadSprites(reader, "sprites"));
    }

    // The sprite manager over the archive's atlas table, its renderer drawing through the stack.
    void makeSpriteManager()
    {
        Quelm::PRendering::PRenderContextLock hold;
        m_spriteRenderer = std::make_unique<EngineSpriteBatchRenderer>(*m_renderer, m_stack.get(), *m_clusters);
        m_sprites = std::make_unique<SpriteManager>(*m_clusters, m_data, *m_spriteRenderer, m_scratch);
        m_sprites->LoadAtlases("tarvock_atlases.bin");
    }

    // What is recorded names the test's objects: it runs before `release` lets them go, and before the sprite
    // manager goes. The device remembers the last target it drew into across tests: the back buffer from here on.
    template <typename Release> void closeTarget(Release release)
    {
        if (m_renderer) {
            m_renderer->setColorTarget(nullptr, 0);
            m_renderer->submit();
            flushRenderThread(*m_renderer);
        }
        release();
        m_sprites.reset();
        m_spriteRenderer.reset();
        if (m_renderer) {
            m_renderer->submit();
            flushRenderThread(*m_renderer);
            m_renderer->finish();
        }
        m_clusters.reset();
        {
            Quelm::PRendering::PRenderContextLock hold;
            m_binding.reset();
            m_target.reset();
            kit::Watchdog::Within("the texture's destruction did not get past the draws using it",
                                  [this] { m_texture.destroyTexture(); });
        }
    }

    void closeTarget() { closeTarget([] {}); }

    // Opens the target with its camera, cleared to the opaque grey `level` (0 black, 1 white), in the normal blend.
    void beginTarget(float level)
    {
        using namespace Quelm::PRendering;
        m_stack->PushRenderTarget(m_binding.get(), &m_camera, {0, 0, int32_t(kTargetSide), int32_t(kTargetSide)});
        m_stack->SetClearColour(level, level, level, 1.0f);
        ASSERT_EQ(m_stack->ClearRenderTarget(), Quelm::PRESULT_OK);
        m_renderer->m_sceneRenderPassType = PSceneRenderPassType::find("QV_BlendNormal");
    }

    // Runs everything recorded and reads the texture, rows top first.
    pngimage::Image finish(Quelm::PRendering::PTexture2D& texture)
    {
        m_renderer->submit();
        EXPECT_EQ(flushRenderThread(*m_renderer), Quelm::PRESULT_OK);
        return readTexture(texture);
    }

    Quelm::PRendering::PRenderContext m_context;
    std::unique_ptr<Quelm::PRendering::PRenderer> m_renderer;
    std::unique_ptr<EngineStackRenderer> m_stackRenderer;
    std::unique_ptr<RenderTargetStack> m_stack;
    Quelm::PCameraOrthographic m_camera;
    Quelm::PWorldMatrix m_place;
    Quelm::PRendering::PTexture2D m_texture;
    std::unique_ptr<Quelm::PRendering::PRenderTarget> m_target;
    std::unique_ptr<Quelm::PRendering::PRenderTargetBinding> m_binding;
    std::unique_ptr<ClusterManager> m_clusters = std::make_unique<ClusterManager>();
    GMKDataManager m_data;
    FrameScratch m_scratch;
    std::unique_ptr<EngineSpriteBatchRenderer> m_spriteRenderer;
    std::unique_ptr<SpriteManager> m_sprites;
};

} // namespace offscreendrawing
