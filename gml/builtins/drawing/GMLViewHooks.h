#pragma once

#include <cstdint>

namespace Quelm {
class PCameraOrthographic;
}

namespace gml {

// What the projection and window built-ins reach of the host, which fills these in while its application, room
// manager and sprite manager live. Without them a projection changes nothing and the pointer reads 0.
struct GMLViewHooks {
    // SpriteManager::Flush: sprites batched so far are drawn under the camera they were made for.
    void (*flushSprites)() = nullptr;
    // The camera of the top render-target entry (the view's, or a surface's while one is the target); null
    // when that entry has no orthographic camera.
    Quelm::PCameraOrthographic* (*currentCamera)() = nullptr;
    // RoomManager::SetProjectionOverride: the instance's draw ends by setting the room's view again.
    void (*setProjectionOverride)() = nullptr;
    // The pointer in pixels of a window that the shown picture filled: the input mapper's position through the
    // letterbox, as the game reads it everywhere (a point on a bar lies beyond the picture's edge).
    int32_t (*pointerX)() = nullptr;
    int32_t (*pointerY)() = nullptr;
};

// The installed hooks; assign members directly.
GMLViewHooks& ViewHooks();

} // namespace gml
