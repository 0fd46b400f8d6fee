/*
 * Carries out the room manager's requests by passing them to the cluster manager, the sprite
 * manager, the collision grid, the input manager and the application. The sprite manager is asked
 * of the drawing at each use, so one made after this object is still found. ApplyView is the
 * exception that does work of its own: it sets the viewport and moves the camera on top of the
 * render-target stack for one view, and PopViewport later takes that viewport off.
 */
#include "host/world/EngineRoomServices.h"

#include <cmath>

#include "engine/core/objects/PCameraOrthographic.h"
#include "host/shell/Application.h"
#include "host/shell/ClusterManager.h"
#include "host/world/CollisionManager.h"
#include "host/world/InputManager.h"
#include "host/world/SpriteManager.h"
#include "host/world/WorldDrawing.h"

using namespace kvo::Vectormath::Scalar::Aos;

EngineRoomServices::EngineRoomServices(Application& application, ClusterManager& clusters, WorldDrawing& drawing)
    : m_application(application), m_clusters(clusters), m_drawing(drawing)
{
}

bool EngineRoomServices::IsClusterLoaded(const char* name) { return m_clusters.GetCluster(name, false) != nullptr; }

void EngineRoomServices::LoadCluster(const char* name) { m_clusters.GetCluster(name, true); }

void EngineRoomServices::UnloadCluster(const char* name)
{
    // Looked up with false, as in IsClusterLoaded, so that unloading a name that is not loaded
    // does not load it first; such a name is passed over.
    if (Quelm::PCluster* cluster = m_clusters.GetCluster(name, false))
        m_clusters.UnloadCluster(cluster);
}

void EngineRoomServices::AcquireAtlas(const char* atlasName)
{
    if (SpriteManager* sprites = m_drawing.GetSpriteManager())
        sprites->AcquireAtlas(atlasName);
}

void EngineRoomServices::ReleaseAtlas(const char* atlasName)
{
    if (SpriteManager* sprites = m_drawing.GetSpriteManager())
        sprites->ReleaseAtlas(atlasName);
}

void EngineRoomServices::ReleaseUnusedSprites()
{
    if (SpriteManager* sprites = m_drawing.GetSpriteManager())
        sprites->ReleaseUnusedSprites();
}

void EngineRoomServices::QueueRemoveAllDynamicSprites()
{
    if (SpriteManager* sprites = m_drawing.GetSpriteManager())
        sprites->QueueRemoveAllDynamicSprites();
}

void EngineRoomServices::ResizeCollisionGrid(double width, double height, double cellWidth, double cellHeight)
{
    if (m_collisions)
        m_collisions->ResizeGrid(width, height, cellWidth, cellHeight);
}

void EngineRoomServices::SetRumble(int32_t pad, float left, float right)
{
    if (m_input)
        m_input->SetRumble(pad, left, right);
}

int32_t EngineRoomServices::GetInternalWidth() { return m_application.GetInternalWidth(); }

int32_t EngineRoomServices::GetInternalHeight() { return m_application.GetInternalHeight(); }

// Pushes one viewport on each call, with or without a camera, so each call needs one PopViewport.
void EngineRoomServices::ApplyView(const ViewSetup& view)
{
    // The camera of the top entry, whose pass begins first when it has not.
    RenderTargetStack& stack = m_application.GetRenderTargetStack();
    if (!stack.Top().passOpen)
        stack.BeginRenderPass();
    Quelm::PCamera* camera = stack.Top().camera;
    // Sprites batched so far belong to the previous view, so they are flushed before the viewport
    // or the camera changes.
    if (SpriteManager* sprites = m_drawing.GetSpriteManager())
        sprites->Flush();
    m_application.FlushQueuedUnmaps();
    m_application.PushViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // The viewport is already pushed here, which keeps the caller's PopViewport balanced.
    if (!camera)
        return;
    // A turn about the view axis, then the move to the view's centre.
    const float c = float(std::cos(view.angleRadians));
    const float s = float(std::sin(view.angleRadians));
    // The vectors are columns: the turned x and y axes, the unchanged z axis, then the position.
    // An angle of pi/2 gives about (0, 1) and (-1, 0), so the camera's x axis lies along the
    // world's y.
    const Matrix4 transform(Vector4(c, s, 0.0f, 0.0f), Vector4(-s, c, 0.0f, 0.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f),
                            Vector4(float(view.positionX), float(view.positionY), 0.0f, 1.0f));
    m_viewTransform.m_matrix = Quelm::PMatrix4x3(transform);
    // The camera keeps a pointer to this member, so this object has to outlive the camera's use of
    // it, and the next ApplyView overwrites the same matrix.
    camera->m_localToWorldMatrix = &m_viewTransform;
    // Every camera on the stack in the game is orthographic (the image's and the surfaces').
    auto* orthographic = static_cast<Quelm::PCameraOrthographic*>(camera);
    // The value stored is the view's half height, not its full height.
    orthographic->m_height = float(view.halfHeight);
    orthographic->m_aspect = float(view.aspect);
    // The projection depends on the height and aspect just written, so it is rebuilt before
    // updateMatrices brings the camera's matrices up to date with it and the new transform.
    orthographic->updateProjection();
    camera->updateMatrices();
}

void EngineRoomServices::PopViewport() { m_application.PopViewport(); }

bool EngineRoomServices::IsQuitting() { return m_application.IsQuitting(); }
