/*
 * Passes the room manager's requests on to the real cluster, sprite and collision managers, which
 * it holds by reference and which must outlive it. Views are the one part with steps of its own:
 * ApplyView flushes the sprites, notes the view, pushes a viewport and, on a drawing world, places
 * the camera. PopViewport undoes the push, so the two calls have to be paired.
 */
#include "tests/support/KitRoomServices.h"

#include "engine/core/objects/PCameraOrthographic.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "host/world/rooms/EngineRoomServices.h"
#include "tests/support/DrawLog.h"

namespace kit {

KitRoomServices::KitRoomServices(ClusterManager& clusters, SpriteManager& sprites, CollisionManager& collisions,
                                 RenderTargetStack& stack, DrawLog& log, Quelm::PCameraOrthographic& viewCamera)
    : m_clusters(clusters), m_sprites(sprites), m_collisions(collisions), m_stack(stack), m_log(log),
      m_viewCamera(viewCamera)
{
}

// False makes this a mere question: the check must not load the cluster it asks about. LoadCluster
// passes true for the same call.
bool KitRoomServices::IsClusterLoaded(const char* name) { return m_clusters.GetCluster(name, false) != nullptr; }

void KitRoomServices::LoadCluster(const char* name) { m_clusters.GetCluster(name, true); }

void KitRoomServices::UnloadCluster(const char* name) { m_clusters.UnloadCluster(m_clusters.GetCluster(name, false)); }

void KitRoomServices::AcquireAtlas(const char* atlasName) { m_sprites.AcquireAtlas(atlasName); }

void KitRoomServices::ReleaseAtlas(const char* atlasName) { m_sprites.ReleaseAtlas(atlasName); }

void KitRoomServices::ReleaseUnusedSprites() { m_sprites.ReleaseUnusedSprites(); }

void KitRoomServices::QueueRemoveAllDynamicSprites() { m_sprites.QueueRemoveAllDynamicSprites(); }

void KitRoomServices::ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight)
{
    m_collisions.ResizeGrid(width, height, cellWidth, cellHeight);
}

void KitRoomServices::ApplyView(const ViewSetup& view)
{
    // As the program's: what was batched under the camera before is drawn first.
    m_sprites.Flush();
    m_log.Note("view at " + FormatNumber(view.positionX) + " " + FormatNumber(view.positionY) + " half height " +
               FormatNumber(view.halfHeight) + " aspect " + FormatNumber(view.aspect) + " angle " +
               FormatNumber(view.angleRadians));
    // Compared by address, so another camera on top of the stack is left alone. The answer is
    // taken before the push below and serves the steps on both sides of it.
    const bool placesCamera = m_stack.Top().camera == &m_viewCamera;
    if (placesCamera)
        m_stack.FlushQueuedUnmaps();
    m_stack.PushViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    if (placesCamera) {
        // The camera is placed last, once the new viewport is on the stack and a pass is ensured.
        m_stack.EnsureRenderPass();
        EngineRoomServices::PlaceViewCamera(m_viewCamera, &m_viewCamera, m_viewTransform, view);
    }
}

void KitRoomServices::PopViewport() { m_stack.PopViewport(); }

} // namespace kit
