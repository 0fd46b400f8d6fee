#pragma once

#include <cstdint>

class CollisionBody;
class SpriteEntry;

namespace gml {
struct InstanceRecord;
}

// What the object manager and the instance records reach of the room, collision and sprite managers. Those
// managers are not part of the world yet; each fills its hooks when it is made. A hook left null means its
// manager does not exist, and the caller skips that work, as the frame skips a manager it does not have.
struct WorldHooks {
    // RoomManager::IsRoomChangePending: a room change is pending, there is no current room, or the `room`
    // global names another room than the current one.
    bool (*isRoomChangePending)() = nullptr;
    // The current room's index; -1 when no room is current.
    int32_t (*currentRoomIndex)() = nullptr;
    // RoomManager::DrawTileLayersInRange: every tile layer whose depth lies in [low, high].
    void (*drawTileLayersInRange)(int32_t high, int32_t low) = nullptr;
    // After an instance's draw: when the projection-override flag is set (d3d_set_projection_ortho), pops the
    // viewport and sets the current view again, which clears the flag.
    void (*endProjectionOverride)() = nullptr;

    // CollisionManager::AttachBody / ReleaseBody (the record's body, which becomes null) and the queue of the
    // next grid update (MarkInstanceMoved).
    void (*attachBody)(gml::InstanceRecord* record) = nullptr;
    void (*releaseBody)(gml::InstanceRecord* record) = nullptr;
    void (*queueBodyUpdate)(gml::InstanceRecord* record) = nullptr;

    // SpriteManager::GetSprite (the entry of a sprite index, made on first use; null when none can be),
    // SpriteManager::ReleaseSprite, and what the step reads of an entry: its sprite index and its frame count
    // (0 when the sprite has no frame data).
    SpriteEntry* (*getSprite)(int32_t spriteIndex, bool addReference) = nullptr;
    void (*releaseSprite)(int32_t spriteIndex) = nullptr;
    int32_t (*spriteIndexOf)(const SpriteEntry* entry) = nullptr;
    int32_t (*spriteFrameCount)(const SpriteEntry* entry) = nullptr;
};

// The installed hooks; assign members directly.
WorldHooks& GetWorldHooks();
