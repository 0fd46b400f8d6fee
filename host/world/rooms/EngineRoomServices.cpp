/*
 * Carries the room manager's requests to the cluster, sprite, collision and input managers and to
 * the application. The application and the cluster manager are references, so their calls go
 * straight through, while the other three are pointers tested before use. ApplyView is the one
 * call with steps of its own: it finishes pending drawing, pushes a viewport, then has
 * PlaceViewCamera aim the current camera through m_viewTransform. PopViewport takes that viewport
 * off again.
 */
#include "host/world/rooms/EngineRoomServices.h"

#include <cmath>

#include "engine/core/maths/Matrices.h"
#include "engine/core/maths/PMatrix4.h"
#include "engine/core/objects/PCameraOrthographic.h"
#include "host/shell/app/Application.h"
#include "host/shell/graphics/ClusterManager.h"
#include "host/world/collisions/CollisionManager.h"
#include "host/world/input/InputManager.h"
#include "host/world/drawing/SpriteManager.h"

EngineRoomServices::EngineRoomServices(Application& application, ClusterManager& clusters)
    : m_application(application), m_clusters(clusters)
{
}

bool EngineRoomServices::IsClusterLoaded(const char* name) { return m_clusters.GetCluster(name, false) != nullptr; }

void EngineRoomServices::LoadCluster(const char* name) { m_clusters.GetCluster(name, true); }

void EngineRoomServices::UnloadCluster(const char* name) { m_clusters.UnloadCluster(m_clusters.GetCluster(name, false)); }

void EngineRoomServices::AcquireAtlas(const char* atlasName)
{
    if (m_sprites)
        m_sprites->AcquireAtlas(atlasName);
}

void EngineRoomServices::ReleaseAtlas(const char* atlasName)
{
    if (m_sprites)
        m_sprites->ReleaseAtlas(atlasName);
}

void EngineRoomServices::ReleaseUnusedSprites()
{
    if (m_sprites)
        m_sprites->ReleaseUnusedSprites();
}

void EngineRoomServices::QueueRemoveAllDynamicSprites()
{
    if (m_sprites)
        m_sprites->QueueRemoveAllDynamicSprites();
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

void EngineRoomServices::ApplyView(const ViewSetup& view)
{
    // Sprites batched so far belong to the previous viewport and camera, so they are drawn before
    // either changes.
    if (m_sprites)
        m_sprites->Flush();
    m_application.FlushQueuedUnmaps();
    m_application.PushViewport(view.viewportX, view.viewportY, view.viewportWidth, view.viewportHeight);
    // The camera of the top entry, whose pass is begun first.
    m_application.EnsureRenderPass();
    // Without a camera the view gets no transform, but its viewport is already pushed, so
    // PopViewport is still due.
    Quelm::PCamera* camera = m_application.GetRenderTargetStack().Top().camera;
    if (!camera)
        return;
    // The application's two cameras are orthographic; another entry's camera keeps its projection.
    Quelm::PCameraOrthographic* orthographic = nullptr;
    // The stack entry gives only a PCamera pointer; matching its address against the two known
    // cameras yields the orthographic type without a cast.
    if (camera == &m_application.GetGameCamera())
        orthographic = &m_application.GetGameCamera();
    else if (camera == &m_application.GetScreenCamera())
        orthographic = &m_application.GetScreenCamera();
    PlaceViewCamera(*camera, orthographic, m_viewTransform, view);
}

void EngineRoomServices::PlaceViewCamera(Quelm::PCamera& camera, Quelm::PCameraOrthographic* orthographic,
                                         Quelm::PWorldMatrix& transform, const ViewSetup& view)
{
    using kvo::Vectormath::Scalar::Aos::Matrix4;
    using kvo::Vectormath::Scalar::Aos::Vector4;
    if (orthographic) {
        // This field receives half the view's height, not the full height. Both fields are set
        // before updateProjection so that it works from the new values.
        orthographic->m_height = float(view.halfHeight);
        orthographic->m_aspect = float(view.aspect);
        orthographic->updateProjection();
    }
    // A rotation about the view axis, then the view's centre.
    const float c = float(std::cos(view.angleRadians));
    const float s = float(std::sin(view.angleRadians));
    // Each Vector4 is a column, the fourth being the translation. Angle 0 gives c = 1 and s = 0,
    // so no rotation; a quarter turn gives c = 0 and s = 1, and the x axis (1, 0) becomes (0, 1).
    const Matrix4 matrix(Vector4(c, s, 0.0f, 0.0f), Vector4(-s, c, 0.0f, 0.0f), Vector4(0.0f, 0.0f, 1.0f, 0.0f),
                         Vector4(float(view.positionX), float(view.positionY), 0.0f, 1.0f));
    transform.setMatrix(Quelm::PMatrix4(matrix));
    // The camera keeps a pointer, not a copy, so the transform must outlive the camera's use of
    // it. ApplyView therefore passes a member, which the next view overwrites.
    camera.m_localToWorldMatrix = &transform;
    camera.updateMatrices();
}

void EngineRoomServices::PopViewport() { m_application.PopViewport(); }

bool EngineRoomServices::IsQuitting() { return m_application.IsQuitting(); }
