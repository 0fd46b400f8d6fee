#pragma once

#include <cstdint>
#include <functional>

class GameConfig;
class GMKDataManager;
namespace Quelm::PFramework {
class PApplication;
}
namespace Quelm::PRendering {
class PTexture2D;
}

// The world's loading steps that the loading sequence runs through the seam, in the order it runs them. Each
// line of the sequence is printed by the application; the world makes or loads what the step names.
enum class WorldLoadStep : int32_t {
    RoomManager,
    SpriteManager,
    ObjectManager,
    InputManager,
    CollisionManager,
    ShapeDrawingManager,
    FontManager,
    TickManager,
    AtlasData,
    CollisionEventData,
    CollisionMasks,
    Fonts,
    // The room manager's start and the first room's clusters, after the GML simulation has started.
    RoomManagerStart,
};

// What a loading step may read of the application.
struct WorldLoadContext {
    const GMKDataManager* data = nullptr;
    const GameConfig* config = nullptr;
    Quelm::PFramework::PApplication* application = nullptr;
    bool notEnglish = false;
    // True once the application quits: long steps stop early.
    std::function<bool()> quitting;
};

// The world's drawing (sprites, surfaces, shapes, text) and the world's managers (rooms, instances, collisions,
// input, ticks) as the application owns them without knowing their types: the program's entry gives the
// application a maker for it, which initApplication runs once the cluster manager and the frame scratch exist.
// The application destroys it in exitApplication, before the cluster manager. Every operation past the first three
// does nothing by default, so a world without a manager simply skips that work.
class ApplicationWorld {
public:
    virtual ~ApplicationWorld() = default;

    // initApplication's part: prints "Initializing SurfaceManager" and makes the surfaces.
    virtual void CreateSurfaceManager() = 0;
    // The frame's start for the sprites: the batch's pool half and texture binding reset.
    virtual void ResetSpriteFrame() = 0;
    // The queued dynamic-sprite removals.
    virtual void ProcessSpriteRemovals() = 0;

    // --- loading (loading thread) ---
    virtual void RunLoadStep(WorldLoadStep, const WorldLoadContext&) {}
    // exitApplication, before the GML simulation stops: the room, shape, font, collision and object managers go
    // (the sprites, surfaces and ticks go with the world).
    virtual void DestroyManagers() {}

    // --- the game frame (main thread) ---
    // The shapes' pool halves for the new frame.
    virtual void ResetShapeFrame() {}
    // Performs a pending room change; true when the room changed in this frame.
    virtual bool ChangeRoom() { return false; }
    virtual bool IsRoomChangePending() const { return false; }
    // -1 when no room is current.
    virtual int32_t GetCurrentRoomIndex() const { return -1; }
    // Whether the game may be paused in the room (never without a room).
    virtual bool IsPausableRoom(int32_t) const { return false; }
    // A view's camera, view variables and viewport (pushed); the room's background layers; the draw pass.
    virtual void SetView(int32_t) {}
    virtual void DrawRoom() {}
    virtual void DrawObjects() {}
    // The sprite batch drawn out.
    virtual void FlushSprites() {}
    // What the views' draw passes held back and nothing drew.
    virtual void DropDeferredDraws() {}
    virtual void ScrollBackgrounds() {}
    virtual void Tick() {}
    virtual void Step() {}
    virtual void ProcessCollisions() {}
    virtual void UpdateInput() {}
    // A game restart: the rooms reset and room 1 entered.
    virtual void RestartRooms() {}
    virtual void QueueRemoveAllDynamicSprites() {}
    // A surface target that GML code left set is reset; true when one was.
    virtual bool ResetSurfaceTarget() { return false; }
    // The game image letterboxed into the back buffer: left, top, width, height in screen units.
    virtual void DrawImage(Quelm::PRendering::PTexture2D*, float, float, float, float) {}
    // The frame's end: surfaces' end and removals, fonts' end.
    virtual void EndWorldFrame() {}
};
