/*
 * Runs one frame from start to finish, choosing on each call between a splash frame, no work at
 * all and a full game frame. The host, stack and renderer are held by reference and must outlive
 * this object, while the world may be null and is tested before each use. Scripts ask for a
 * restart, an end or a game load by setting gml globals, which are polled here at fixed points. A
 * game frame leaves targets and viewports on the shared stack as it goes, and unwinds them before
 * the image is shown.
 */
#include "host/shell/app/GameFrame.h"

#include "engine/core/base/PTTYCallback.h"
#include "engine/core/threads/PMainThreadQueue.h"
#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/app/ApplicationWorld.h"
#include "host/shell/app/DisplayScale.h"
#include "host/shell/app/GameFrameHost.h"
#include "host/shell/app/Letterbox.h"
#include "host/shell/graphics/RenderTargetStack.h"
#include "host/shell/graphics/StackRenderer.h"
#include "host/shell/graphics/ViewportRect.h"

using Quelm::PResult;
using Quelm::PRESULT_OK;

GameFrame::GameFrame(GameFrameHost& host, RenderTargetStack& stack, StackRenderer& renderer)
    : m_host(host), m_stack(stack), m_renderer(renderer)
{
}

PResult GameFrame::Render()
{
    m_host.UseScreenCamera();
    if (!m_host.IsSplashDone())
        return RunSplashFrame();
    // Once the splash is gone but loading still runs, the frame succeeds without drawing, so the
    // main thread does not simulate a world that the loading thread is still building.
    if (!m_host.IsLoadingDone() || m_host.HasExited())
        return PRESULT_OK;
    return RunGameFrame();
}

// Uses two passes: the first covers the whole window so that the bars around the picture are
// cleared too, the second draws only inside the internal area.
PResult GameFrame::RunSplashFrame()
{
    const int32_t width = m_host.GetWindowWidth();
    const int32_t height = m_host.GetWindowHeight();
    m_renderer.SetViewport(0, 0, width, height);
    m_renderer.SetScissor(0, 0, width, height);
    m_stack.SetTopClearPending();
    m_stack.BeginRenderPass();
    m_renderer.EndRendering();
    // The pass was ended on the renderer directly, so the stack's own depth count has to be
    // lowered by hand to match.
    m_stack.DecrementOpenPassDepth();

    // The splash is drawn into the centred internal area (above the window's top when the window is shorter).
    const Letterbox& box = m_host.GetFrameLetterbox();
    const int32_t x = int32_t(double(width - box.internalWidth) * 0.5);
    // For example, a window 1200 high with an internal height of 1080 gives 60, and one 1000 high
    // gives -40.
    const int32_t y = int32_t(double(height - box.internalHeight) * 0.5);
    m_renderer.SetViewport(x, y, box.internalWidth, box.internalHeight);
    m_renderer.SetScissor(x, y, box.internalWidth, box.internalHeight);
    m_renderer.SetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    m_renderer.BeginRendering(1);
    m_stack.SetTopPassOpen(true);
    m_host.SetPassType("Opaque");
    m_host.DrawSplash();
    m_host.DrawSaveIcon();
    if (const PResult result = m_renderer.EndRendering())
        return result;
    m_stack.SetTopPassOpen(false);
    m_host.LimitFrame();
    return PRESULT_OK;
}

PResult GameFrame::RunGameFrame()
{
    const int32_t width = m_host.GetWindowWidth();
    const int32_t height = m_host.GetWindowHeight();
    // Remembered so that the unwinding near the end removes just the viewports this frame added.
    const size_t viewportsBefore = m_stack.GetViewportCount();
    if (m_world) {
        m_world->ResetShapeFrame();
        m_world->ResetSpriteFrame();
    }
    m_host.UpdateGameCameraMatrices();
    m_host.SetPassType("QV_BlendNormal");
    m_stack.PushRenderTarget(m_host.GetImageBindingForFrame(), m_host.GetGameCameraForFrame(),
                             ViewportRect{0, 0, width, height});
    m_stack.ClearRenderTarget();
    m_host.SetPassType("QV_BlendNormal");
    gml::current_time->AssignInt(int32_t(m_host.GetTickCount()));
    if (m_world)
        m_world->ProcessSpriteRemovals();
    // Kept for the whole frame: it later suppresses both the collision pass and the presentation.
    const bool changed = m_world && m_world->ChangeRoom();
    gml::instance_destroy_flush();
    const int32_t roomIndex = m_world ? m_world->GetCurrentRoomIndex() : -1;
    if (changed)
        m_host.UpdateCursorClip(roomIndex);

    for (int32_t view = 0; m_world && view < kViewCount; ++view) {
        // An invisible view neither draws nor runs the restart and end requests.
        if (!m_host.IsViewVisible(roomIndex, view))
            continue;
        // SetView pushes a viewport, so the depth is taken per view and restored before the next
        // one.
        const size_t viewportsOfFrame = m_stack.GetViewportCount();
        m_world->SetView(view);
        if (gml::GMLVarHandle* current = gml::g_globalTable.Get(gml::kGlobal_view_current))
            (*current)->AssignInt(view);
        m_world->DrawRoom();
        m_world->DrawObjects();
        gml::instance_destroy_flush();
        ProcessRestartAndEnd();
        // The batch must be drawn out while this view's viewport is still on the stack.
        m_world->FlushSprites();
        while (m_stack.GetViewportCount() > viewportsOfFrame)
            m_stack.PopViewport();
    }
    // Completions that other threads posted (a cloud synchronisation) reach game state here, on the main thread.
    Quelm::getMainThreadQueue().drain();
    gml::instance_destroy_flush();
    if (m_world) {
        // Sprites held back for a depth no instance reached would pile up frame after frame.
        m_world->DropDeferredDraws();
        // Puts the first view's camera and variables back, so that the simulation does not run
        // with those of whichever view was drawn last. The viewport it pushes stays until the
        // final unwinding.
        m_world->SetView(0);
        m_world->ScrollBackgrounds();
        m_world->Tick();
        m_world->Step();
    }
    gml::instance_destroy_flush();
    // The variable's type is the request: a load is pending only while it holds a string. It waits
    // until the step pass is over, so the state is not replaced halfway through.
    if (gml::load_requested_file.GetType() == gml::eGMLVarType_String)
        gml::PerformPendingGameLoad();
    gml::instance_destroy_flush();
    ProcessRestartAndEnd();
    // The pending test also catches a change asked for during this frame's own step or restart
    // handling.
    if (m_world && !changed && !m_world->IsRoomChangePending())
        m_world->ProcessCollisions();
    if (m_world)
        m_world->UpdateInput();
    gml::instance_destroy_flush();
    if (m_pauseRequested) {
        m_pauseRequested = false;
        if (m_world && m_world->IsPausableRoom(m_world->GetCurrentRoomIndex()))
            gml::RunGameScript("scr_pause_level", gml::GameScriptHooks().pauseLevel, nullptr, nullptr);
    }

    // A surface target left set by GML code would otherwise be popped in place of the game image.
    if (m_world && m_world->ResetSurfaceTarget())
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "A surface target was still set at the end of the frame\n");
    m_host.UpdateScreenCameraMatrices();
    // Two targets are normal here, the base and the game image. With three, the warning is printed
    // and the loop below pops twice to reach the base.
    if (m_stack.GetTargetCount() > 2)
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "Render targets were still pushed at the end of the frame\n");
    while (m_stack.GetTargetCount() > 1)
        m_stack.PopRenderTarget();
    while (m_stack.GetViewportCount() > viewportsBefore)
        m_stack.PopViewport();

    // Asked again because the input events or the pause script may have requested a change since
    // the collision test.
    const bool pending = m_world && m_world->IsRoomChangePending();
    if (!changed && !pending && !m_host.IsQuitRequested()) {
        m_stack.PushViewport(0, 0, width, height);
        m_stack.ClearRenderTarget();
        m_stack.EnsureRenderPass();
        m_host.SetPassType("Opaque");
        const Letterbox box = ShownLetterbox(m_host.GetFrameLetterbox());
        if (m_world)
            m_world->DrawImage(m_host.GetImageTextureForFrame(), -box.x, box.y, box.width, box.height);
        m_host.DrawSaveIcon();
        m_stack.PopViewport();
    } else {
        // The back buffer keeps the last presented image.
        m_stack.EnsureRenderPass();
        m_host.SetPassType("Opaque");
        m_host.DrawSaveIcon();
    }
    m_stack.EndBasePass();
    // Runs after the base pass has ended, when the image and the save icon have already been
    // drawn.
    m_stack.FlushQueuedUnmaps();
    m_host.SwitchFrameScratch();
    if (m_world)
        m_world->EndWorldFrame();
    // At 60 frames per second the period is about 16.7 ms, so a frame that took 10 ms waits
    // roughly 6.7 ms here.
    m_host.LimitFrame();
    return m_host.ClearDepthStencilTarget();
}

void GameFrame::ProcessRestartAndEnd()
{
    if (gml::restart_requested.ToBool()) {
        // Cleared first, because this method runs several times in a frame and one request must
        // cause one restart.
        gml::restart_requested->AssignInt(0);
        gml::g_globalTable.Reset();
        gml::ResetGlobals();
        if (m_world)
            m_world->RestartRooms();
        if (gml::GMLVarHandle* flag = gml::g_globalTable.Get(gml::kGlobal_menu_flag_628))
            (*flag)->AssignInt(0);
        gml::GMLVarHandle music(*gml::working_directory.ToString() + u"\\Kelvadu.mp3");
        gml::music_play_file(music);
        if (m_world)
            m_world->QueueRemoveAllDynamicSprites();
        m_host.StopAllSounds();
    }
    if (gml::end_requested.ToBool()) {
        gml::end_requested->AssignInt(0);
        // This only raises a flag: the current frame still runs to its end, but skips showing its
        // image.
        m_host.RequestQuit();
    }
}
