#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/shell/data/ObjectRecord.h"
#include "tools/atlas/AtlasSource.h"
#include "tools/data/CollisionEventsWriter.h"
#include "tools/data/CollisionMasksWriter.h"
#include "tools/data/TableWriter.h"

namespace GameTool {

// The demo's level: one room of our own design that the game's generated code plays. Its layout, its
// placeholder art and the records of the objects it places are here; the behaviour is the program's handlers.
namespace DemoLevel {

// The level's room index: the room the first chapter enters after its caption (its chapter room), whose room
// creation code only marks the level as not active.
constexpr int32_t kRoom = 14;
constexpr int32_t kWidth = 1280;
constexpr int32_t kHeight = 640;
constexpr int32_t kCell = 32;
// The view over the level: a quarter of it, the game's handlers move it.
constexpr int32_t kViewWidth = 640;
constexpr int32_t kViewHeight = 360;
// The ids of the placed instances start here; the creation code rows of the enemies name theirs.
constexpr int32_t kFirstId = 140001;
// The mask chooser's id: placed first, so the level controller's create finds it.
constexpr int32_t kChooserId = 140100;
// The car's id (obj_level_progress): its creation code row turns it so the player gets in from the room's side.
constexpr int32_t kCarId = 140051;
// The room the game's flow enters when the player drives off from the level room, and the room the car there
// drives on to: the results screen's.
constexpr int32_t kNextRoom = 23;
constexpr int32_t kResultsRoom = 30;
// The next room: a screen-sized yard where the player arrives in a car and drives on at once.
constexpr int32_t kNextRoomWidth = 480;
constexpr int32_t kNextRoomHeight = 270;
// New game's way into the level, the game's own: the title menu's new game enters room 131, whose cut-scene
// darkness lets the player skip on (the right button held, or the pad's skip button) to room 42, whose scene
// leaves for the first chapter's level room once the player has walked up past its line; that room's caption
// leads into the level. The demo has neither scene: each room is a walled yard, dark but round the player, who
// starts at its foot; the view no wider nor taller than the darkness's surface covers (416 x 256 from its
// top-left corner).
constexpr int32_t kNewGameRoom = 131;
constexpr int32_t kSceneRoom = 42;
constexpr int32_t kYardWidth = 416;
constexpr int32_t kYardHeight = 256;
constexpr int32_t kYardViewHeight = 234;

// One sprite of the level's art: index, frames, frame size, origin, colour (0: one of its own per frame), shape;
// or, with `colourOf` set, every frame in a shade of that sprite's frame `colourFrame` (a sprite of a colour per
// frame: the worn mask's, so a mask's other sprites show its colour). `later`: named, dressed, drawn anew or added
// since the level's first atlases were laid out (FirstLaidOut), so packed after them, in atlases of their own.
// `under`: the colour of the one a figure's shape lies over (AtlasSprite::m_underColour); `picture`: what its frame
// shows in place of the shape (AtlasSprite::m_picture).
struct Sprite {
    int32_t index;
    uint32_t frames;
    uint32_t width;
    uint32_t height;
    int32_t originX;
    int32_t originY;
    uint32_t colour;
    AtlasTool::AtlasShape shape;
    int32_t colourOf = -1;
    uint32_t colourFrame = 0;
    bool later = false;
    uint32_t under = 0;
    std::vector<std::string> picture = {};
};

// Every sprite the level's art holds: each sprite index a sprite constant of the program names (so no handler
// meets a missing sprite), and the sprites of the level's objects that no constant names, from the indices the
// constants leave free. Indices in `taken` (the title room's and the start-up screens') are left out.
std::vector<Sprite> Sprites(const std::vector<int32_t>& taken);

// The sprites (of Sprites) as the level's first atlases hold them, which are packed as they were first laid out
// whatever is added since, so that no frame in them moves: every sprite but the `later` ones as it is, and each
// `later` one that a constant names as it was then (a block, or the first look of one drawn anew), which nothing
// draws any more (the sprite table leads to its look in the later atlases).
std::vector<Sprite> FirstLaidOut(const std::vector<Sprite>& sprites);

// The frame height the sprite had when the level's atlases were first packed, which the colours of its frames and of
// the sprites after it come from (DemoPackWriter): its own, but for the sprites dressed since (shells and bodies),
// first packed as the blocks every other sprite is, and every `later` one that a constant names, as it was then;
// and 0 for the `later` ones no constant names, which the first packing had none of.
uint32_t FirstPackedHeight(const Sprite& sprite);

// The sprite's name in the atlases: "level_<index>".
std::string SpriteName(int32_t index);

// The collision masks of the sprites drawn as discs, and as a figure over someone, of their shapes (a block's mask
// is its box; the menus' rays are no one's mask).
std::vector<CollisionMaskSource> Masks(const std::vector<Sprite>& sprites);

// The object records the level needs beyond the placeholders: the placed and spawned objects with their
// sprites, depths, solidity and collision flags. Parents come from ParentOf.
std::vector<ObjectRecord> Objects(const std::vector<int32_t>& taken);

// The object's parent in the program's event tables (the dispatcher chain names it), or -1.
int32_t ParentOf(int32_t object);

// The collision events table: for each object with a record, the other objects its handlers (and its ancestors')
// have collision events with.
std::vector<CollisionEventsEntry> CollisionEvents(const std::vector<int32_t>& objects);

// View 0 over width x height room units as the game's data stores a view: its horizontal values narrower by the
// view scale that the loader widens them by, and its port the whole internal image once widened.
RoomView StoredView(int32_t width, int32_t height);

// The level room: the mask chooser, walls with a door, a window and glass, floor decals, the player's start, four
// enemies, two floor weapons, the level controller and the car in the outer wall that ends the level.
RoomSource Room();

// The room after the level (kNextRoom): the level controller, and the player in a car walled in on its four sides.
RoomSource NextRoom();

// A room of new game's way (kNewGameRoom, kSceneRoom): the scene rooms' level controller, the cut-scene darkness
// and the player inside walls; new game's yard has words on its floor that name its skip (DemoFloorWords).
RoomSource SceneYard(int32_t index);

} // namespace DemoLevel

} // namespace GameTool
