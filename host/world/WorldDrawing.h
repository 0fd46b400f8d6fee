#pragma once

#include <functional>
#include <memory>

class ClusterManager;
class EngineShapeRenderer;
class EngineTextRenderer;
class FontManager;
class FrameScratch;
class GMKDataManager;
class RenderTargetStack;
class ShapeDrawingManager;
class SpriteManager;
namespace Quelm::PRendering {
class PRenderer;
}

// The game's shape and font managers with their engine renderers, as the loading sequence makes them and the
// frame drives them. Their draws make sure of a render pass on the stack (the application's; null when the caller
// keeps a pass open itself).
class WorldDrawing {
public:
    WorldDrawing(Quelm::PRendering::PRenderer& renderer, ClusterManager& clusters, SpriteManager& sprites,
                 FrameScratch& scratch, RenderTargetStack* stack);
    WorldDrawing(const WorldDrawing&) = delete;
    WorldDrawing& operator=(const WorldDrawing&) = delete;
    // The font manager first (it reads the shape manager's colour), then the shape manager.
    ~WorldDrawing();

    // Prints "Initializing ShapeDrawingManager" and makes the shape manager over "Shaders/Quad.cgfx" and
    // "Shaders/Circle.cgfx". Loading thread.
    void CreateShapeDrawingManager();
    // Prints "Initializing FontManager", makes the font manager, loads every font of the fonts table (stopping
    // once quitting answers true) and fills the text-measure hooks. Loading thread, after the shape manager.
    void CreateFontManager(const GMKDataManager& data, bool notEnglish, const std::function<bool()>& quitting);

    // At the start of every game frame.
    void ResetFrame();
    // At the end of every game frame.
    void EndFrame();

    ShapeDrawingManager* GetShapes() const { return m_shapes.get(); }
    FontManager* GetFonts() const { return m_fonts.get(); }

private:
    Quelm::PRendering::PRenderer& m_renderer;
    ClusterManager& m_clusters;
    SpriteManager& m_sprites;
    FrameScratch& m_scratch;
    RenderTargetStack* m_stack;
    std::unique_ptr<EngineShapeRenderer> m_shapeRenderer;
    std::unique_ptr<ShapeDrawingManager> m_shapes;
    std::unique_ptr<EngineTextRenderer> m_textRenderer;
    std::unique_ptr<FontManager> m_fonts;
};
