/*
 * Puts logging functions around the hooks that the surface and font managers install, so that game
 * code's drawing calls leave lines in the draw log and still do their work. Each wrap copies the
 * current hook table into a member, then overwrites some entries with lambdas that reach the
 * object through s_drawing. A wrap must therefore come after the real hooks are installed, or
 * there is nothing to forward to. EndFrame runs the managers' frame work, and Destroy empties the
 * managers' hooks before their objects go.
 */
#include "tests/support/KitDrawing.h"

#include <cmath>

#include "engine/core/objects/PCameraOrthographic.h"
#include "engine/core/objects/PWorldMatrix.h"
#include "engine/gl/PRenderContextLock.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/fonts/FontManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/drawing/SurfaceManager.h"
#include "tests/support/DrawLog.h"

namespace kit {

namespace {

// The hook lambdas capture nothing, so this is their only way to the instance. It is set before a
// wrap puts them in place, and one instance at a time can be served.
KitDrawing* s_drawing = nullptr;

// A value worked back from a camera: rounded to four decimals, so that float noise does not reach the log.
std::string Rounded(double value) { return FormatNumber(std::round(value * 1e4) / 1e4 + 0.0); }

std::string Colour(const float colour[4])
{
    return FormatNumber(colour[0]) + " " + FormatNumber(colour[1]) + " " + FormatNumber(colour[2]) + " " +
           FormatNumber(colour[3]);
}

} // namespace

// Keeps references only, so all five objects must outlive this one. No manager is made and no hook
// is touched until the calls below.
KitDrawing::KitDrawing(Quelm::PRendering::PRenderer& renderer, RenderTargetStack& stack, ClusterManager& clusters,
                       const GMKDataManager& data, DrawLog& log)
    : m_renderer(renderer), m_stack(stack), m_clusters(clusters), m_data(data), m_log(log)
{
}

KitDrawing::~KitDrawing() { Destroy(); }

void KitDrawing::CreateSurfaceManager()
{
    if (m_surfaces)
        return;
    s_drawing = this;
    {
        Quelm::PRendering::PRenderContextLock hold;
        m_surfaces = std::make_unique<SurfaceManager>(m_renderer, m_stack, m_clusters);
    }
    // Install first, wrap second: the wrap saves whatever the table holds at that moment, and
    // installing afterwards would put the manager's functions over the logging ones.
    SurfaceManager::InstallHooks(m_surfaces.get());
    wrapSurfaceHooks();
}

void KitDrawing::SetSpriteManager(SpriteManager* sprites)
{
    m_sprites = sprites;
    // The pointer is passed on only when the surfaces exist already, so CreateSurfaceManager comes
    // first. The copy kept above serves flushSprites.
    if (m_surfaces)
        m_surfaces->SetSpriteManager(sprites);
}

void KitDrawing::BuildFontManager(SpriteManager& sprites, const float* colour)
{
    if (!m_fonts)
        m_fonts = std::make_unique<FontManager>(m_clusters, m_data, sprites, m_log, colour);
}

void KitDrawing::InitializeFonts(bool notEnglish)
{
    if (!m_fonts)
        return;
    s_drawing = this;
    m_fonts->InitializeFonts(notEnglish);
    FontManager::InstallHooks(m_fonts.get());
    wrapTextHooks();
}

void KitDrawing::flushSprites()
{
    // The surface calls flush the sprite batch first: flushed here, its lines come before the call's own.
    if (m_sprites)
        m_sprites->Flush();
}

// Surface 3 of 640 by 360 reads "3 (640x360)", and an id without a surface reads "3 (none)". The
// size is looked up at the call, so a line about a surface must be made while it still exists.
std::string KitDrawing::describe(int32_t id) const
{
    if (!m_surfaces || !m_surfaces->SurfaceExists(id))
        return std::to_string(id) + " (none)";
    return std::to_string(id) + " (" + std::to_string(m_surfaces->GetSurfaceWidth(id)) + "x" +
           std::to_string(m_surfaces->GetSurfaceHeight(id)) + ")";
}

void KitDrawing::wrapSurfaceHooks()
{
    gml::GMLSurfaceHooks& hooks = gml::SurfaceHooks();
    // The whole table is copied, so an entry that is not replaced below goes on calling the
    // manager directly.
    m_surfaceHooks = hooks;
    hooks.createSurface = [](int32_t width, int32_t height) {
        // The line goes before the clear that the making draws.
        const size_t at = s_drawing->m_log.Lines().size();
        const int32_t id = s_drawing->m_surfaceHooks.createSurface(width, height);
        // A negative id means that no surface was made: the attempt is logged, but there is
        // nothing to report as unfreed later.
        if (id >= 0)
            s_drawing->m_held.insert(id);
        s_drawing->m_log.Insert(at, "surface create " + std::to_string(width) + "x" + std::to_string(height) +
                                        " -> " + std::to_string(id));
        return id;
    };
    hooks.queueRemoveSurface = [](int32_t id) {
        s_drawing->m_log.Note("surface free " + s_drawing->describe(id));
        // Dropped from the held set at the request, although the removal is only queued. The
        // surface goes in EndFrame, which then writes its own "surface gone" line.
        s_drawing->m_held.erase(id);
        s_drawing->m_surfaceHooks.queueRemoveSurface(id);
    };
    hooks.setTarget = [](int32_t id) {
        s_drawing->flushSprites();
        s_drawing->m_log.Note("surface target " + s_drawing->describe(id));
        s_drawing->m_surfaceHooks.setTarget(id);
    };
    hooks.resetTarget = [] {
        s_drawing->flushSprites();
        s_drawing->m_log.Note("surface reset");
        s_drawing->m_surfaceHooks.resetTarget();
    };
    hooks.drawSurface = [](int32_t id, float x, float y) {
        s_drawing->flushSprites();
        s_drawing->m_log.Note("surface draw " + s_drawing->describe(id) + " at " + FormatNumber(x) + " " +
                              FormatNumber(y));
        s_drawing->m_surfaceHooks.drawSurface(id, x, y);
    };
    hooks.drawSurfaceExt = [](int32_t id, float x, float y, float xScale, float yScale, const float colour[4]) {
        s_drawing->flushSprites();
        s_drawing->m_log.Note("surface draw " + s_drawing->describe(id) + " at " + FormatNumber(x) + " " +
                              FormatNumber(y) + " scale " + FormatNumber(xScale) + " " + FormatNumber(yScale) +
                              " rgba " + Colour(colour));
        s_drawing->m_surfaceHooks.drawSurfaceExt(id, x, y, xScale, yScale, colour);
    };
    hooks.spriteFromSurface = [](int32_t id, int32_t width, int32_t height, int32_t flag) {
        const std::string from = s_drawing->describe(id);
        // The new sprite's id is known only after the call, so the line is inserted at the place
        // remembered here, ahead of any lines that the copying itself adds.
        const size_t at = s_drawing->m_log.Lines().size();
        const int32_t sprite = s_drawing->m_surfaceHooks.spriteFromSurface(id, width, height, flag);
        s_drawing->m_log.Insert(at, "surface copy " + from + " part 0 0 " + std::to_string(width) + "x" +
                              std::to_string(height) + " -> sprite " + std::to_string(sprite));
        return sprite;
    };
    hooks.saveScreen = [](const char* name, int32_t width, int32_t height) {
        const size_t at = s_drawing->m_log.Lines().size();
        const int32_t sprite = s_drawing->m_surfaceHooks.saveScreen(name, width, height);
        s_drawing->m_log.Insert(at, std::string("screen save ") + name + " " + std::to_string(width) + "x" +
                              std::to_string(height) + " -> sprite " + std::to_string(sprite));
        return sprite;
    };
    // The runtime frees a surface whose value goes, and makes one when a saved game is read, through these.
    gml::HostHooks().createSurface = hooks.createSurface;
    // Both entries are taken after the wrapping, so these routes are logged and keep m_held right
    // too: a surface freed by its value's release is not listed as unfreed.
    gml::HostHooks().queueRemoveSurface = hooks.queueRemoveSurface;
}

void KitDrawing::wrapTextHooks()
{
    gml::GMLTextMeasureHooks& hooks = gml::TextMeasureHooks();
    m_textHooks = hooks;
    hooks.drawText = [](float x, float y, const std::u16string& text) {
        FontManager& fonts = *s_drawing->m_fonts;
        // The font manager was given this same log to draw through, so what it draws before
        // EndTextRun falls inside the run. The alignment is read now because game code can change
        // it between texts.
        s_drawing->m_log.BeginTextRun(text, fonts.GetHAlign(), fonts.GetVAlign());
        s_drawing->m_textHooks.drawText(x, y, text);
        s_drawing->m_log.EndTextRun();
    };
    hooks.drawTextTransformed = [](float x, float y, const std::u16string& text, float xScale, float yScale,
                                   float angle) {
        FontManager& fonts = *s_drawing->m_fonts;
        s_drawing->m_log.BeginTextRun(text, fonts.GetHAlign(), fonts.GetVAlign());
        s_drawing->m_textHooks.drawTextTransformed(x, y, text, xScale, yScale, angle);
        s_drawing->m_log.EndTextRun();
    };
}

void KitDrawing::WrapViewHooks(Quelm::PCameraOrthographic& viewCamera)
{
    s_drawing = this;
    m_viewCamera = &viewCamera;
    gml::GMLViewHooks& hooks = gml::ViewHooks();
    m_viewHooks = hooks;
    // As the program's: the camera of the top render-target entry, the surfaces' one while a surface is the
    // target; the kit's view entries carry none, so the view's camera stands for theirs.
    hooks.currentCamera = []() -> Quelm::PCameraOrthographic* {
        SurfaceManager* surfaces = s_drawing->m_surfaces.get();
        if (surfaces && s_drawing->m_stack.Top().camera == &surfaces->GetCamera())
            return &surfaces->GetCamera();
        return s_drawing->m_viewCamera;
    };
    hooks.setProjectionOverride = [] {
        // The rectangle and angle worked back from the camera the projection set.
        const Quelm::PCameraOrthographic* camera = gml::ViewHooks().currentCamera();
        const Quelm::PWorldMatrix* place = camera ? camera->m_localToWorldMatrix : nullptr;
        if (place) {
            const float* m = place->m_matrix.m_elements;
            // The camera holds half its height, and its y axis runs against the room's. With
            // m_height 360, aspect 16/9 and a position of 640, -360, the height is 720 and the
            // width 1280, so the corner is 640 - 640 = 0 and 360 - 360 = 0. The angle is turned
            // from radians into degrees.
            const double height = 2.0 * double(camera->m_height);
            const double width = height * double(camera->m_aspect);
            const double angle = std::atan2(double(m[7]), double(m[3])) * 57.29577951308232;
            const bool surface = s_drawing->m_surfaces && camera == &s_drawing->m_surfaces->GetCamera();
            s_drawing->m_log.Note(std::string("projection ") + (surface ? "surface " : "view ") +
                                  Rounded(double(m[8]) - width / 2.0) + " " + Rounded(-double(m[9]) - height / 2.0) +
                                  " " + Rounded(width) + " " + Rounded(height) + " angle " + Rounded(angle));
        }
        // The saved table may have no override of its own, so it is tested before the call. It
        // runs even when no line could be written for want of a camera matrix.
        if (s_drawing->m_viewHooks.setProjectionOverride)
            s_drawing->m_viewHooks.setProjectionOverride();
    };
}

void KitDrawing::EndFrame()
{
    if (m_surfaces) {
        // A picture of the slots before the frame work, compared with the slots after it. If slot
        // 2 was in use here and is empty afterwards, the log gets "surface gone 2".
        bool held[SurfaceManager::kSlotCount];
        for (int32_t id = 0; id < SurfaceManager::kSlotCount; ++id)
            held[id] = m_surfaces->SurfaceExists(id);
        m_surfaces->EndFrame();
        m_surfaces->ProcessRemovals();
        for (int32_t id = 0; id < SurfaceManager::kSlotCount; ++id)
            if (held[id] && !m_surfaces->SurfaceExists(id))
                m_log.Note("surface gone " + std::to_string(id));
    }
    if (m_fonts)
        m_fonts->EndFrame();
}

bool KitDrawing::ResetSurfaceTarget()
{
    // A negative current target means that none is set. The reset below goes to the manager and
    // not through the hook, so it leaves no "surface reset" line.
    if (!m_surfaces || m_surfaces->GetCurrentTarget() < 0)
        return false;
    m_surfaces->ResetTarget();
    return true;
}

std::vector<std::string> KitDrawing::UnfreedSurfaces() const
{
    std::vector<std::string> left;
    // After Destroy the list is empty whatever m_held still has, so ask before it. The set gives
    // the ids in rising order.
    if (!m_surfaces)
        return left;
    for (int32_t id : m_held)
        left.push_back("surface " + describe(id));
    return left;
}

// May run twice, as the destructor calls it again after an explicit call: each part is skipped
// once its manager is gone. Hooks are emptied before the manager they point at is destroyed.
void KitDrawing::Destroy()
{
    // The view hooks are the world's, emptied by it first.
    m_viewCamera = nullptr;
    if (m_fonts) {
        FontManager::InstallHooks(nullptr);
        m_fonts.reset();
    }
    if (m_surfaces) {
        SurfaceManager::InstallHooks(nullptr);
        m_surfaces.reset();
        // A value released later (a global when the runtime stops) finds no surface left to free.
        gml::HostHooks().queueRemoveSurface = [](int32_t) {};
    }
    // Cleared only if it still points here, so that another instance that has taken over keeps its
    // hooks working.
    if (s_drawing == this)
        s_drawing = nullptr;
}

} // namespace kit
