#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/builtins/drawing/GMLTextMeasureHooks.h"
#include "gml/builtins/drawing/GMLViewHooks.h"

class ClusterManager;
class FontManager;
class GMKDataManager;
class RenderTargetStack;
class SpriteManager;
class SurfaceManager;
namespace Quelm {
class PCameraOrthographic;
}
namespace Quelm::PRendering {
class PRenderer;
}

namespace kit {

class DrawLog;

// The kit's surfaces and fonts: the real SurfaceManager over the null render device's renderer and the kit's
// render-target stack, and the real FontManager drawing through the draw log, made in the program's order with
// their hooks installed as the program installs them. Around those hooks it writes the draw log's lines for
// surfaces (create, free, target, reset, draw, copies into sprites), text runs (their text and alignment) and
// projections, and at each frame end it runs their frame work and notes the surfaces that went.
class KitDrawing {
public:
    KitDrawing(Quelm::PRendering::PRenderer& renderer, RenderTargetStack& stack, ClusterManager& clusters,
               const GMKDataManager& data, DrawLog& log);
    // Fonts, then surfaces, their hooks emptied.
    ~KitDrawing();
    KitDrawing(const KitDrawing&) = delete;
    KitDrawing& operator=(const KitDrawing&) = delete;

    // Before the loading sequence, as the application makes them.
    void CreateSurfaceManager();
    // Surfaces flush the sprite batch before they draw or change target.
    void SetSpriteManager(SpriteManager* sprites);
    // After the shape manager, whose colour text draws with.
    void BuildFontManager(SpriteManager& sprites, const float* colour);
    // Every font of the fonts table, the "_INT" descriptions when notEnglish; then the text hooks.
    void InitializeFonts(bool notEnglish);
    // The projection built-ins' camera and override, logged: called once the world's view hooks are installed.
    void WrapViewHooks(Quelm::PCameraOrthographic& viewCamera);

    // The game frame's end: surfaces count down and go, text meshes age.
    void EndFrame();
    // True when a surface target was left set and is reset now.
    bool ResetSurfaceTarget();

    // Surfaces made through the hooks and not freed since (by surface_free or their value's release), as
    // "surface <id> (<w>x<h>)", for the teardown.
    std::vector<std::string> UnfreedSurfaces() const;
    void Destroy();

    SurfaceManager* Surfaces() { return m_surfaces.get(); }
    FontManager* Fonts() { return m_fonts.get(); }

private:
    void wrapSurfaceHooks();
    void wrapTextHooks();
    std::string describe(int32_t id) const;
    void flushSprites();

    Quelm::PRendering::PRenderer& m_renderer;
    RenderTargetStack& m_stack;
    ClusterManager& m_clusters;
    const GMKDataManager& m_data;
    DrawLog& m_log;
    SpriteManager* m_sprites = nullptr;
    std::unique_ptr<SurfaceManager> m_surfaces;
    std::unique_ptr<FontManager> m_fonts;
    // The managers' own hooks, which the logging ones call.
    gml::GMLSurfaceHooks m_surfaceHooks;
    gml::GMLTextMeasureHooks m_textHooks;
    gml::GMLViewHooks m_viewHooks;
    Quelm::PCameraOrthographic* m_viewCamera = nullptr;
    std::set<int32_t> m_held;
};

} // namespace kit
