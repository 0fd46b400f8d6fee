#pragma once

#include <cstdint>

#include "engine/core/base/PResult.h"

class ApplicationWorld;
class GameFrameHost;
class RenderTargetStack;
class StackRenderer;

// The application's render hook: splash frames until the splash is released, then game frames once loading is
// over (nothing after the application has exited). A game frame first draws each visible view of the room into
// the internal image and then simulates: ticks, the step pass, a pending game load, the restart and end requests,
// the collision pass (not in a frame that changes room), the input events; then the image is letterboxed into the
// back buffer, except in a frame that changes room or quits, which keeps the back buffer's last image.
// Main thread only.
class GameFrame {
public:
    static constexpr int32_t kViewCount = 8;
    static constexpr int32_t kFramesPerSecond = 60;
    // The room a restart enters.
    static constexpr int32_t kRestartRoom = 1;

    GameFrame(GameFrameHost& host, RenderTargetStack& stack, StackRenderer& renderer);

    // Null: no world (no room, nothing simulated).
    void SetWorld(ApplicationWorld* world) { m_world = world; }

    Quelm::PResult Render();
    Quelm::PResult RunSplashFrame();
    Quelm::PResult RunGameFrame();
    // After every visible view's draw pass and after the step pass: a requested restart (globals, rooms, room 1,
    // the restart music, dynamic sprites, sounds) and a requested end (the main loop ends after this frame).
    void ProcessRestartAndEnd();
    // A pause (the window lost the focus): taken after the next frame's input events, when the room allows it
    // scr_pause_level runs with no self, else the request is dropped.
    void RequestPause() { m_pauseRequested = true; }

private:
    GameFrameHost& m_host;
    RenderTargetStack& m_stack;
    StackRenderer& m_renderer;
    ApplicationWorld* m_world = nullptr;
    bool m_pauseRequested = false;
};
