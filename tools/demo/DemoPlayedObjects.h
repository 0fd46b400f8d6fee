#pragma once

#include <cstdint>
#include <span>
#include <string>

class GMKDataManager;

namespace GameTool {

// Every object the demo's play-throughs make, placed by its rooms or created by handlers (what the end-to-end
// runs report with Created()), and whether its handlers draw or collide with the sprite its object record gives
// it. The others draw shapes, text, surfaces or sprite constants, or a sprite their creator or their own create
// sets.
struct PlayedObject {
    int32_t object;
    bool ownSprite;
};
std::span<const PlayedObject> PlayedObjects();

bool IsPlayedObject(int32_t object);

// The first played object that uses its own sprite while the data gives it none, or a sprite the data lacks, as a
// message naming it; empty when every one has its sprite.
std::string MissingPlayedSprite(const GMKDataManager& data);

} // namespace GameTool
