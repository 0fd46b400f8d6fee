#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class GMKDataManager;
namespace gml {
class GMLVarHandle;
}

namespace GameTool {

// The sprite index a sprite constant stands for (the constants are bound only in a running game); -1 for none.
int32_t SpriteIndexOf(const gml::GMLVarHandle* constant);

// Every object the demo's play-throughs make, placed by its rooms or created by handlers (what the end-to-end
// runs report with Created(), and the kit's play of every action of the level finds), and whether its handlers
// draw or collide with the sprite its object record gives it. The others draw shapes, text, surfaces or sprite
// constants, or a sprite their creator or their own create sets. What a shot, a hit or a kill leaves among the
// people (shells, blood, sparks, bodies, dropped weapons) has a largest frame its sprites may have, a few pixels
// for a shell, a spark or a drop, a body's 40 x 24 for a body: drawn any larger, a heap of them covers the player
// or an enemy standing in it. 0 x 0 where any size goes. An object whose code counts its own sprite's frames up
// to an end (a takedown, an execution) needs that many frames: with fewer it never ends.
struct PlayedObject {
    int32_t object;
    bool ownSprite;
    int32_t widest = 0;
    int32_t tallest = 0;
    int32_t frames = 0;
};
std::span<const PlayedObject> PlayedObjects();

bool IsPlayedObject(int32_t object);

// The sprites the demo's fights give a played object in place of its record's: an ejected shell takes the shell of
// the gun that fired it (every gun the player's and the enemies' tables hold), a body the sprite of what killed it,
// blood the burst, drop or piece its maker picks, an execution the sprites of the weapon it is done with and of its
// victim, the player carrying a body the poses of the gun held. Empty for an object nothing dresses.
std::vector<int32_t> GivenSprites(int32_t object);
// Those of them given since the level's atlases were laid out (the executions' and what they leave, the carrier's
// poses), which the pack lays out after the others (DemoLevel::Sprite::later).
std::vector<int32_t> LaterGivenSprites(int32_t object);
// Those of them the object draws its victim by, beneath the striking sprite (the staged execution's); empty for
// an object that draws none.
std::vector<int32_t> VictimSprites(int32_t object);

// The first played object that uses its own sprite while the data gives it none, or whose own or given sprite the
// data lacks, holds larger than the object's largest frame or with fewer frames than its code counts, as a message
// naming it; empty when every one has its sprites.
std::string PlayedSpriteFault(const GMKDataManager& data);

} // namespace GameTool
