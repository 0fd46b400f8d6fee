#pragma once

#include <functional>
#include <memory>

#include "host/shell/app/ApplicationWorld.h"

class ClusterManager;
class EngineShapeRenderer;
class EngineSpriteBatchRenderer;
class EngineTextRenderer;
class FontManager;
class FrameScratch;
class GMKDataManager;
class RenderTargetStack;
class ShapeDrawingManager;
class SpriteManager;
class SurfaceManager;
namespace Quelm::PRendering {
class PRenderer;
}

// The game's sprite, surface, shape and font managers with their engine renderers, as the loading sequence makes
// them and the frame drives them; the application owns it as its ApplicationWorld. Their draws make sure of a
// render pass on the stack (the application's; null when the caller keeps a pass open itself).
class WorldDrawing : public ApplicationWorld {
public:
    // sprites: a sprite manager of the caller's, or null for the one CreateSpriteManager makes.
    WorldDrawing(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, SpriteManager* sprites,
                 FrameScratch& scratch, RenderTargetStack* stack);
    WorldDrawing(const WorldDrawing&) = delete;
    WorldDrawing& operator=(const WorldDrawing&) = delete;
    // The font manager first (it reads the shape manager's colour), then the shape manager, the surfaces and the
    // sprites.
    ~WorldDrawing() override;

    // What the sprite manager calls when an atlas cannot be had (the application asks to quit).
    void SetQuitFunction(std::function<void(const char* message)> quit) { m_quit = std::move(quit); }

    // Prints "Initializing SpriteManager" and makes the sprite manager with its engine batch renderer (the GL work
    // under the render-context lock), reads the atlas table, fills the sprite hooks and links the surfaces to it.
    // One made before goes first, as DestroySpriteManager lets it go. Loading thread. Null without one of its own
    // to make.
    SpriteManager* CreateSpriteManager(const GMKDataManager& data);
    void DestroySpriteManager();
    SpriteManager* GetSpriteManager() const { return m_sprites; }
    // Prints "Initializing SurfaceManager" and makes the surfaces (under the render-context lock), those made
    // before going first; nothing more without a stack.
    void CreateSurfaceManager() override;
    void DestroySurfaceManager();
    SurfaceManager* GetSurfaceManager() const { return m_surfaces.get(); }
    void ResetSpriteFrame() override;
    void ProcessSpriteRemovals() override;

    // Prints "Initializing ShapeDrawingManager" and makes the shape manager over "Shaders/Quad.cgfx" and
    // "Shaders/Circle.cgfx". Loading thread, after the sprite manager.
    void CreateShapeDrawingManager();
    // Prints "Initializing FontManager", makes the font manager, loads every font of the fonts table (stopping
    // once quitting answers true) and fills the text-measure hooks. Loading thread, after the shape manager.
    void CreateFontManager(const GMKDataManager& data, bool notEnglish, const std::function<bool()>& quitting);

    // At the start of every game frame.
    void ResetFrame();
    // At the end of every game frame.
    void EndFrame();

    // The same makers as the loading sequence runs them, each step on its own and without a line of its own: the
    // sprite manager without its atlases, the atlas table, the shapes, the font manager without fonts, the fonts.
    SpriteManager* BuildSpriteManager(const GMKDataManager& data);
    void LoadAtlases();
    void BuildShapeDrawingManager();
    void BuildFontManager(const GMKDataManager& data);
    void InitializeFonts(bool notEnglish, const std::function<bool()>& quitting);
    // Before the GML simulation stops: the font manager, then the shape manager.
    void DestroyFontsAndShapes();

    ShapeDrawingManager* GetShapes() const { return m_shapes.get(); }
    FontManager* GetFonts() const { return m_fonts.get(); }

private:
    Quelm::PRendering::PRenderer& m_renderer;
    ClusterManager& m_clusters;
    SpriteManager* m_sprites;
    FrameScratch& m_scratch;
    RenderTargetStack* m_stack;
    std::function<void(const char*)> m_quit;
    std::unique_ptr<EngineSpriteBatchRenderer> m_spriteRenderer;
    std::unique_ptr<SpriteManager> m_ownSprites;
    std::unique_ptr<SurfaceManager> m_surfaces;
    std::unique_ptr<EngineShapeRenderer> m_shapeRenderer;
    std::unique_ptr<ShapeDrawingManager> m_shapes;
    std::unique_ptr<EngineTextRenderer> m_textRenderer;
    std::unique_ptr<FontManager> m_fonts;
};
