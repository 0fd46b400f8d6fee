/*
 * Keeps a fixed table of off-screen images that scripts create, draw into, draw from and copy into
 * sprites. A slot goes from free to used, then to pending when its removal is queued, and back to
 * free when ProcessRemovals has counted it down; CreateSurface can rescue a pending one. Destroyed
 * slots hand their graphics objects to a retired list, which is emptied only after the recorded
 * commands have run. Sprites batched elsewhere are flushed before each target change and each
 * quad, so drawing order holds. Scripts reach the one installed manager through the hook tables.
 */
#include "host/world/drawing/SurfaceManager.h"

#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/semantics/PTextureFormat.h"
#include "engine/gl/PRenderContextLock.h"
#include "engine/gl/PRenderTargetBinding.h"
#include "engine/gl/PTextureMapInfo.h"
#include "engine/gl/PUseCount.h"
#include "engine/rendering/PRenderTarget.h"
#include "engine/rendering/PRenderer.h"
#include "engine/rendering/PTexture2D.h"
#include "gml/builtins/drawing/GMLSurfaceHooks.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "host/shell/graphics/BackBufferCapture.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/drawing/CopyPixelRows.h"
#include "host/world/drawing/SpriteManager.h"

using namespace Quelm;
using namespace Quelm::PRendering;
using kvo::Vectormath::Scalar::Aos::Vector3;

namespace {

// The hook lambdas capture nothing, so they find their manager through this pointer; one manager
// is served at a time.
SurfaceManager* g_installedSurfaces = nullptr;

constexpr int32_t kSurfaceStrip = 3;
// The last number is the byte offset in a 16-byte row of kSurfaceQuad: two position floats, then
// two texture floats at 8.
const EffectMeshDrawer::Stream kSurfaceStreams[] = {{"Vertex", 1, 0}, {"ST", 1, 8}};
// A unit quad centred on the origin, so the PosSize parameter can carry a centre and a size.
// Texture v is 1 on the top edge, since surfaces are stored bottom row first.
const float kSurfaceQuad[4][4] = {{-0.5f, 0.5f, 0, 1}, {-0.5f, -0.5f, 0, 0}, {0.5f, 0.5f, 1, 1}, {0.5f, -0.5f, 1, 0}};

// Looks the format up by name in the registered list; null when none is called RGBA8.
PTextureFormatBase* surfaceFormat()
{
    for (PTextureFormatGL* format : getTextureFormats())
        if (std::strcmp(format->m_name, "RGBA8") == 0)
            return format;
    return nullptr;
}

} // namespace

SurfaceManager::SurfaceManager(PRenderer& renderer, RenderTargetStack& stack, ClusterManager& clusters)
    : m_renderer(renderer), m_stack(stack), m_clusters(clusters), m_drawer(renderer, &stack),
      m_quads(new PGeometry::PMeshSegment[kQuadCount])
{
    m_camera.m_height = 480.0f;
    m_camera.updateProjection();
    m_camera.m_aspect = 4.0f / 3.0f;
    m_camera.updateProjection();
    // SetTarget replaces only the height and the aspect, so the near and far planes set here carry
    // over to every surface target.
    m_camera.m_nearPlane = 1.0f;
    m_camera.updateProjection();
    m_camera.m_farPlane = 400.0f;
    m_camera.updateProjection();
    for (int32_t i = 0; i < kQuadCount; ++i) {
        EffectMeshDrawer::LayOut(m_quads[size_t(i)], kSurfaceStrip, sizeof kSurfaceQuad[0], 4, kSurfaceStreams, 2);
        // The vertices are written once here; draws differ only in the effect parameters.
        EffectMeshDrawer::Fill(m_quads[size_t(i)], kSurfaceQuad);
    }
    // Without the effect the parameter handles stay null. Surfaces can still be created, and
    // DrawSurface checks IsReady before it uses the handles.
    if (!m_drawer.Init(m_clusters.GetCluster("Shaders/Surface.cgfx", true), false))
        return;
    m_textureSampler = m_drawer.FindParameter("TextureSampler");
    m_blendColor = m_drawer.FindParameter("BlendColor");
    m_posSize = m_drawer.FindParameter("PosSize");
    m_textureCoordinates = m_drawer.FindParameter("TextureCoordinates");
    m_depth = m_drawer.FindParameter("Depth");
}

SurfaceManager::~SurfaceManager()
{
    // Another manager may have been installed since; its hooks must stay.
    if (g_installedSurfaces == this)
        InstallHooks(nullptr);
    // The target is popped while its binding still exists. This flushes the sprite manager when a
    // target is set, so that manager must outlive this one or be unset first.
    ResetTarget();
    for (int32_t id = 0; id < kSlotCount; ++id) {
        QueueRemoveSurface(id);
        if (!m_slots[id].free)
            destroySurface(m_slots[id]);
    }
    // Forced, because nothing can wait for a later frame end: whatever is still retired goes now,
    // even with a pass open.
    releaseRetired(true);
    for (int32_t i = 0; i < kQuadCount; ++i)
        EffectMeshDrawer::ReleaseBuffers(m_quads[size_t(i)]);
}

void SurfaceManager::flushSprites()
{
    if (m_sprites)
        m_sprites->Flush();
}

// Gives the lowest free id. A surface waiting for removal still counts as taken.
int32_t SurfaceManager::findFreeSlot() const
{
    for (int32_t id = 0; id < kSlotCount; ++id)
        if (m_slots[id].free)
            return id;
    return -1;
}

int32_t SurfaceManager::CreateSurface(int32_t width, int32_t height)
{
    if (width < 1 || height < 1)
        return -1;
    // Pending surfaces are tried before free slots, which saves making a new texture. Both sides
    // must match exactly: a pending 320x240 surface does not serve a request for 240x320.
    for (int32_t id = 0; id < kSlotCount; ++id) {
        SurfaceSlot& slot = m_slots[id];
        if (!slot.free && slot.countdown > 0 && slot.texture->m_width == uint32_t(width) &&
            slot.texture->m_height == uint32_t(height)) {
            // This cancels the removal; with the countdown left running, ProcessRemovals would
            // destroy the surface its new owner is using.
            slot.countdown = 0;
            ttyPrintf(2, "Reusing surface %i (%ix%i)\n", id, width, height);
            clearSurface(slot);
            return id;
        }
    }
    int32_t id = findFreeSlot();
    if (id < 0) {
        // This extra pass counts as a frame end for every pending surface. One already down to 1
        // goes now and frees its slot, while one queued this frame only drops from 2 to 1, so the
        // request can still fail.
        ProcessRemovals();
        id = findFreeSlot();
        if (id < 0)
            return -1;
    }
    SurfaceSlot& slot = m_slots[id];
    auto texture = std::make_unique<PTexture2D>();
    texture->m_textureFlags &= ~PTexture2D::kGenerateMipmaps;
    // The slot is not touched until the texture has its storage, so a failure leaves it free.
    if (texture->setDimensions(uint32_t(width), uint32_t(height), surfaceFormat(), 0) != PRESULT_OK)
        return -1;
    texture->updateMipLevelCount();
    slot.free = false;
    slot.countdown = 0;
    slot.texture = std::move(texture);
    // Each object is built from a raw pointer to the one before it, so the order is texture,
    // target, binding.
    slot.target = std::make_unique<PRenderTarget>(slot.texture.get());
    slot.binding = std::make_unique<PRenderTargetBinding>(slot.target.get(), 0);
    ttyPrintf(2, "Creating surface %i (%ix%i)\n", id, width, height);
    clearSurface(slot);
    return id;
}

// Runs a pass that draws nothing, between a push and a pop, so the target in use before is back
// afterwards. The camera on top of the stack is passed on as it is, and m_currentTarget does not
// change.
void SurfaceManager::clearSurface(SurfaceSlot& slot)
{
    // A new entry clears to (0, 0, 0, 0): the surface starts transparent black, also when taken back.
    m_stack.PushRenderTarget(slot.binding.get(), m_stack.Top().camera,
                             ViewportRect{0, 0, int32_t(slot.texture->m_width), int32_t(slot.texture->m_height)});
    m_stack.ClearRenderTarget();
    m_stack.BeginRenderPass();
    m_stack.PopRenderTarget();
}

void SurfaceManager::destroySurface(SurfaceSlot& slot)
{
    // The stack must not be left holding a binding that is about to be retired, so a surface that
    // is the current target is popped first.
    if (m_currentTarget >= 0 && &m_slots[m_currentTarget] == &slot)
        ResetTarget();
    // Recorded commands and the device's last bound target name the render target and texture: they go once
    // what is recorded has run, outside a pass (see releaseRetired).
    m_retired.push_back(std::move(slot.binding));
    m_retired.push_back(std::move(slot.target));
    m_retired.push_back(std::move(slot.texture));
    // The id can be given out again at once, even while the old objects still wait in m_retired;
    // moving them out left the slot's pointers null.
    slot.free = true;
    slot.countdown = 0;
    releaseRetired(false);
}

void SurfaceManager::releaseRetired(bool force)
{
    // With a pass open the list is kept, and the next ProcessRemovals tries again.
    if (m_retired.empty() || (!force && m_renderer.isRenderingOpen()))
        return;
    // Outside a pass the device lets go of its last target (the next pass binds its own); then everything recorded
    // runs, in a pass still open too (forced): recorded commands name the retired targets and textures, and a
    // texture's wait for its draws under the render-context lock below would never end.
    if (!m_renderer.isRenderingOpen())
        m_renderer.setColorTarget(nullptr, 0);
    m_renderer.submit();
    waitUntilRecordedCommandsRan();
    PRenderContextLock hold;
    // Textures are destroyed explicitly while the lock is held; bindings and targets need no such
    // call and go with the clear below, also under the lock.
    for (Retired& retired : m_retired)
        if (auto* texture = std::get_if<std::unique_ptr<PTexture2D>>(&retired); texture && *texture)
            (*texture)->destroyTexture();
    m_retired.clear();
}

void SurfaceManager::QueueRemoveSurface(int32_t id)
{
    if (id < 0 || id >= kSlotCount)
        return;
    SurfaceSlot& slot = m_slots[id];
    // A free slot is only logged. Its countdown stays 0, so ProcessRemovals passes over it.
    if (slot.free) {
        ttyPrintf(2, "Queue remove surface %i\n", id);
        return;
    }
    ttyPrintf(2, "Queue remove surface %i (%ix%i)\n", id, int32_t(slot.texture->m_width),
              int32_t(slot.texture->m_height));
    // The first pass takes this to 1 and the second to 0, which destroys the surface. Queueing a
    // pending surface again starts the wait over.
    slot.countdown = 2;
}

void SurfaceManager::ProcessRemovals()
{
    for (int32_t id = 0; id < kSlotCount; ++id) {
        SurfaceSlot& slot = m_slots[id];
        // The first test keeps idle slots at 0; the decrement runs only for pending ones.
        if (slot.countdown <= 0 || --slot.countdown > 0)
            continue;
        ttyPrintf(2, "Removing surface %i (%ix%i)\n", id, slot.texture ? int32_t(slot.texture->m_width) : 0,
                  slot.texture ? int32_t(slot.texture->m_height) : 0);
        if (!slot.free)
            destroySurface(slot);
    }
    // Runs even when no surface went this time, to pick up objects kept back earlier because a
    // pass was open.
    releaseRetired(false);
}

// True for a surface waiting for removal too, until its countdown ends.
bool SurfaceManager::SurfaceExists(int32_t id) const { return used(id); }

int32_t SurfaceManager::GetSurfaceWidth(int32_t id) const
{
    return used(id) ? int32_t(m_slots[id].texture->m_width) : 0;
}

int32_t SurfaceManager::GetSurfaceHeight(int32_t id) const
{
    return used(id) ? int32_t(m_slots[id].texture->m_height) : 0;
}

PTexture2D* SurfaceManager::GetSurfaceTexture(int32_t id) const
{
    return used(id) ? m_slots[id].texture.get() : nullptr;
}

void SurfaceManager::SetTarget(int32_t id)
{
    if (m_currentTarget >= 0 || !used(id))
        return;
    // Sprites batched so far belong to the previous target, so they must be drawn before the push.
    flushSprites();
    const float width = float(m_slots[id].texture->m_width);
    const float height = float(m_slots[id].texture->m_height);
    // The camera's height is half the visible extent. A 320x240 surface gives 120 and an aspect of
    // 4/3, and with the camera at (160, -120) the view covers x 0..320 and y -240..0.
    m_camera.m_height = height / 2.0f;
    m_camera.updateProjection();
    m_camera.m_aspect = width / height;
    m_camera.updateProjection();
    m_cameraPlace.m_matrix = PMatrix4x3::identity();
    m_cameraPlace.m_matrix.setTranslation(Vector3(width / 2.0f, -height / 2.0f, 0.0f));
    // The camera keeps a pointer to the placement, which is why that is a member and not a local.
    // The matrices are updated once both are set.
    m_camera.m_localToWorldMatrix = &m_cameraPlace;
    m_camera.updateMatrices();
    m_stack.PushRenderTarget(m_slots[id].binding.get(), &m_camera,
                             ViewportRect{0, 0, int32_t(width), int32_t(height)});
    m_currentTarget = id;
}

void SurfaceManager::ResetTarget()
{
    if (m_currentTarget < 0)
        return;
    // Sprites batched for the surface must reach it before the pop brings the previous target
    // back.
    flushSprites();
    m_stack.PopRenderTarget();
    m_currentTarget = -1;
}

void SurfaceManager::DrawSurface(PTexture2D* texture, float x, float y, float width, float height, float u, float v,
                                 float uSize, float vSize, const float colour[4])
{
    // Flushed ahead of the checks, so batched sprites go out even when no quad follows.
    flushSprites();
    if (!texture || !m_drawer.IsReady())
        return;
    // The unit quad is centred, so the corner becomes a centre: (10, -20) with size 100x50 gives
    // (60, -45).
    const float posSize[4] = {x + width / 2.0f, y - height / 2.0f, width, height};
    const float coordinates[4] = {u, v, uSize, vSize};
    // The quad takes the z that sprites are currently drawn at, so it sorts among them.
    const float depth = m_sprites ? m_sprites->GetCurrentZ() : -4.0f;
    m_drawer.SetTexture(m_textureSampler, texture);
    m_drawer.SetParameter(m_blendColor, colour);
    m_drawer.SetParameter(m_posSize, posSize);
    m_drawer.SetParameter(m_textureCoordinates, coordinates);
    m_drawer.SetParameter(m_depth, &depth);
    // Every quad segment holds the same unit quad: the counter wraps instead of running past the pool.
    PGeometry::PMeshSegment& quad = m_quads[size_t(m_quadCounter)];
    m_quadCounter = (m_quadCounter + 1) % kQuadCount;
    m_drawer.Draw(quad);
}

void SurfaceManager::DrawSurfaceAt(int32_t id, float x, float y)
{
    static const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    DrawSurfaceScaled(id, x, y, 1.0f, 1.0f, kWhite);
}

void SurfaceManager::DrawSurfaceScaled(int32_t id, float x, float y, float xScale, float yScale,
                                       const float colour[4])
{
    if (!used(id))
        return;
    PTexture2D* texture = m_slots[id].texture.get();
    // GML y grows downward and world y upward, hence the sign. Scaling keeps the corner (x, y) in
    // place, and the whole texture is shown.
    DrawSurface(texture, x, -y, float(texture->m_width) * xScale, float(texture->m_height) * yScale, 0.0f, 0.0f,
                1.0f, 1.0f, colour);
}

int32_t SurfaceManager::CreateSpriteFromSurface(int32_t id, int32_t width, int32_t height, int32_t flag)
{
    if (!m_sprites || !used(id))
        return -1;
    // From here on the sprite exists, so the later failures return its index and not -1; the
    // caller owns a sprite without the copied image.
    const int32_t index = m_sprites->AddDynamicSprite(width, height, flag);
    if (index < 0)
        return -1;
    PTexture2D* sprite = m_sprites->GetSpriteTexture(index);
    PTexture2D& surface = *m_slots[id].texture;
    // Everything drawn into the surface runs first; the render thread is waited for holding no lock it takes.
    m_stack.FlushQueuedUnmaps();
    m_renderer.flushRenderThread();
    PTextureMapInfo read;
    if (!sprite || surface.mapCurrentSlotForRead(&read) != PRESULT_OK)
        return index;
    PTextureMapInfo write;
    // The slot number is noted before mapping, because both the unmap and the switch of the
    // current slot below need it.
    const uint32_t slot = sprite->nextSlot();
    if (sprite->mapNextSlot(&write) != PRESULT_OK) {
        // The read mapping is given back rather than left mapped for good.
        surface.unmapSlotForRead(surface.m_currentSlot, &read);
        surface.m_mapState = 0;
        return index;
    }
    const PTextureMapInfo::Level& from = read.m_levels[0];
    const PTextureMapInfo::Level& to = write.m_levels[0];
    auto* destination = reinterpret_cast<uint8_t*>(to.m_address);
    const auto* source = reinterpret_cast<const uint8_t*>(from.m_address);
    const int32_t surfaceWidth = int32_t(surface.m_width), surfaceHeight = int32_t(surface.m_height);
    const int32_t spriteWidth = int32_t(sprite->m_width), spriteHeight = int32_t(sprite->m_height);
    if (destination && source) {
        // A fresh mapping holds whatever the buffer had: where the surface does not reach, the sprite is clear.
        if (spriteWidth > surfaceWidth || spriteHeight > surfaceHeight)
            std::memset(destination, 0, size_t(to.m_rowPitch) * size_t(spriteHeight));
        // Both are stored bottom row first; walked from their top rows, the overlap is the top-left one.
        const ptrdiff_t fromPitch = ptrdiff_t(from.m_rowPitch), toPitch = ptrdiff_t(to.m_rowPitch);
        // Starting at the last stored row with a negative pitch walks from the top down. For a
        // surface 4 rows high with a pitch of 16, reading starts at byte 48 and steps back 16 a
        // row.
        CopyPixelRows(source + ptrdiff_t(surfaceHeight - 1) * fromPitch, -fromPitch, surfaceWidth, surfaceHeight,
                      destination + ptrdiff_t(spriteHeight - 1) * toPitch, -toPitch, spriteWidth, spriteHeight);
    }
    if (surface.unmapSlotForRead(surface.m_currentSlot, &read) == PRESULT_OK)
        surface.m_mapState = 0;
    // The sprite moves to the written slot only once the unmap has succeeded; until then it stays
    // on its earlier slot.
    if (sprite->unmap(slot, &write) == PRESULT_OK) {
        sprite->m_currentSlot = slot;
        sprite->m_mapState = 0;
    }
    return index;
}

int32_t SurfaceManager::SaveScreen(const char* name, int32_t width, int32_t height)
{
    if (!m_sprites)
        return -1;
    const int32_t index = m_sprites->CreateNamedDynamicSprite(name, width, height, 0);
    // The index is not tested itself: a null texture is what marks the failure.
    PTexture2D* texture = m_sprites->GetSpriteTexture(index);
    if (!texture)
        return -1;
    m_stack.EnsureRenderPass();
    m_stack.FlushQueuedUnmaps();
    BackBufferCapture::Capture(m_renderer, *texture);
    return index;
}

void SurfaceManager::InstallHooks(SurfaceManager* manager)
{
    // Set before the hooks are filled, since each of them goes through this pointer without a null
    // check.
    g_installedSurfaces = manager;
    gml::GMLSurfaceHooks& builtins = gml::SurfaceHooks();
    gml::GMLHostHooks& runtime = gml::HostHooks();
    if (!manager) {
        builtins = {};
        // The built-ins' table is reset as a whole, but in the runtime's table only these four
        // entries are cleared; its other hooks are left alone.
        runtime.queueRemoveSurface = nullptr;
        runtime.createSurface = nullptr;
        runtime.getSurfaceWidth = nullptr;
        runtime.getSurfaceHeight = nullptr;
        return;
    }
    builtins.createSurface = [](int32_t width, int32_t height) { return g_installedSurfaces->CreateSurface(width, height); };
    builtins.queueRemoveSurface = [](int32_t id) { g_installedSurfaces->QueueRemoveSurface(id); };
    builtins.surfaceExists = [](int32_t id) { return g_installedSurfaces->SurfaceExists(id); };
    builtins.setTarget = [](int32_t id) { g_installedSurfaces->SetTarget(id); };
    builtins.resetTarget = [] { g_installedSurfaces->ResetTarget(); };
    builtins.surfaceWidth = [](int32_t id) { return g_installedSurfaces->GetSurfaceWidth(id); };
    builtins.surfaceHeight = [](int32_t id) { return g_installedSurfaces->GetSurfaceHeight(id); };
    builtins.drawSurface = [](int32_t id, float x, float y) { g_installedSurfaces->DrawSurfaceAt(id, x, y); };
    builtins.drawSurfaceExt = [](int32_t id, float x, float y, float xScale, float yScale, const float colour[4]) {
        g_installedSurfaces->DrawSurfaceScaled(id, x, y, xScale, yScale, colour);
    };
    builtins.spriteFromSurface = [](int32_t id, int32_t width, int32_t height, int32_t flag) {
        return g_installedSurfaces->CreateSpriteFromSurface(id, width, height, flag);
    };
    builtins.saveScreen = [](const char* name, int32_t width, int32_t height) {
        return g_installedSurfaces->SaveScreen(name, width, height);
    };
    runtime.createSurface = builtins.createSurface;
    runtime.queueRemoveSurface = builtins.queueRemoveSurface;
    runtime.getSurfaceWidth = [](int32_t id) { return g_installedSurfaces->GetSurfaceWidth(id); };
    runtime.getSurfaceHeight = [](int32_t id) { return g_installedSurfaces->GetSurfaceHeight(id); };
}
