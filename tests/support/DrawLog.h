#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/shell/graphics/StackRenderer.h"
#include "host/world/drawing/ShapeRenderer.h"
#include "host/world/drawing/SpriteBatchRenderer.h"
#include "host/world/fonts/TextRenderer.h"

namespace kit {

// What the drawing managers hand to the renderer, as text lines in the order they arrive: each flushed sprite
// batch with its items, shapes, circles, text runs, render-target and viewport changes, pass begins (with their
// clear flags) and ends, the views the room manager sets, and the callers' notes (the kit's surface and projection
// lines). It stands in for the engine's renderers of sprites, shapes, text and the render-target stack, so the
// host's drawing code runs unchanged and draws nothing; font materials are records of their slot. A world drawing
// on a screen has the log pass every call on to the engine's renderers after writing its line.
class DrawLog : public SpriteBatchRenderer, public ShapeRenderer, public TextRenderer, public StackRenderer {
public:
    // Names a bound texture in the log (an atlas name); "texture" when it answers empty.
    using TextureNamer = std::function<std::string(const Quelm::PRendering::PTexture2D*)>;
    void SetTextureNamer(TextureNamer namer) { m_namer = std::move(namer); }

    // The renderers every call is passed on to (none: the log only).
    struct Onward {
        SpriteBatchRenderer* sprites = nullptr;
        ShapeRenderer* shapes = nullptr;
        TextRenderer* text = nullptr;
        StackRenderer* stack = nullptr;
    };
    void PassOn(const Onward& onward) { m_onward = onward; }

    // Sprites.
    void BindTexture(Quelm::PRendering::PTexture2D* texture) override;
    void DrawBatch(int32_t segment, const void* vertices, uint32_t vertexCount, const uint16_t* indices,
                   uint32_t indexCount) override;

    // Shapes.
    void SetPassType(const char* passType) override;
    void DrawShape(Pool pool, int32_t segment, const void* vertices, uint32_t vertexCount) override;
    void SetCircleMesh(const float* vertices, uint32_t vertexCount) override;
    void DrawCircle(const float posSize[4], const float inner[4], const float outer[4]) override;

    // Text. A font's material is a record of its slot until released.
    bool CreateFontMaterial(int32_t slot, Quelm::PRendering::PTexture2D*, Quelm::PCluster*) override;
    void ReleaseFontMaterial(int32_t slot) override;
    TextMesh* CreateTextMesh(const float* vertices, const uint16_t* indices, uint32_t quadCount) override;
    void DestroyTextMesh(TextMesh* mesh) override;
    void DrawTextMesh(int32_t slot, TextMesh* mesh, const TextPlacement& placement, const float colour[4]) override;

    // The render-target stack's renderer.
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetScissor(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void SetColorTarget(const Quelm::PRendering::PRenderTargetBinding* binding) override;
    void SetCamera(Quelm::PCamera* camera) override;
    void SetClearColor(float red, float green, float blue, float alpha) override;
    Quelm::PResult BeginRendering(uint32_t clearFlags) override;
    Quelm::PResult EndRendering() override;
    void Submit() override;

    // Every sprite item also lists its four vertices ("    corner x y z u v r g b a", top-left, bottom-left,
    // top-right, bottom-right), for tests of rotation and corner colours.
    void SetSpriteCorners(bool on) { m_spriteCorners = on; }

    // The text run the text drawn until EndTextRun belongs to: its line names the text (as UTF-8) and the
    // alignments.
    void BeginTextRun(const std::u16string& text, int32_t hAlign, int32_t vAlign);
    void EndTextRun() { m_textRun.clear(); }

    // Off: no line is written, the calls still passed on; for long runs whose drawing no test reads, where the
    // lines would cost more than the frames.
    void SetWriting(bool on) { m_writing = on; }
    // A line of the caller's (a view set, a marker of the test's own).
    void Note(std::string line)
    {
        if (m_writing)
            m_lines.push_back(std::move(line));
    }
    // A line of the caller's before the line at `position` (at the end from Lines().size()).
    void Insert(size_t position, std::string line)
    {
        m_lines.insert(m_lines.begin() + long(position), std::move(line));
    }

    const std::vector<std::string>& Lines() const { return m_lines; }
    // The lines so far, forgetting them.
    std::vector<std::string> Take();
    int32_t GetLiveTextMeshCount() const { return m_liveMeshes; }
    // The font slots holding a material, in slot order (a slot twice for two materials not given back).
    std::vector<int32_t> GetFontMaterialSlots() const { return {m_fontMaterials.begin(), m_fontMaterials.end()}; }
    // The image target of the frame; the log calls it "image", any other "surface".
    void SetImageBinding(const Quelm::PRendering::PRenderTargetBinding* binding) { m_image = binding; }

private:
    std::string TextureName(const Quelm::PRendering::PTexture2D* texture) const;

    std::vector<std::string> m_lines;
    Quelm::PRendering::PTexture2D* m_bound = nullptr;
    TextureNamer m_namer;
    std::string m_passType = "QV_BlendNormal";
    const Quelm::PRendering::PRenderTargetBinding* m_image = nullptr;
    int32_t m_liveMeshes = 0;
    std::multiset<int32_t> m_fontMaterials; // a slot once per material made
    std::string m_textRun;
    bool m_spriteCorners = false;
    bool m_writing = true;
    Onward m_onward;
};

// UTF-16 text as UTF-8 (a lone surrogate as U+FFFD).
std::string Utf8(const std::u16string& text);

// A number as the logs print it: shortest form that reads back the same float, "-0" kept.
std::string FormatNumber(double value);

} // namespace kit
