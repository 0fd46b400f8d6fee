#include "tools/demo/DemoLevel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <span>

#include "game/scripts/interface/MaskChoice.h"
#include "game/tables/EventDispatcher.h"
#include "game/tables/EventTables.h"
#include "game/tables/ResourceConstantLists.h"
#include "gml/runtime/objects/GMLObject.h"
#include "tools/demo/DemoFloorWords.h"
#include "tools/demo/DemoPanelIcons.h"
#include "tools/demo/DemoPlayedObjects.h"

namespace GameTool::DemoLevel {

namespace {

using AtlasTool::AtlasShape;

constexpr int32_t kSpriteConstants[] = {
#define TARVOCK_DEMO_SPRITE(name, index) index,
    TARVOCK_OWN_SPRITE_CONSTANTS(TARVOCK_DEMO_SPRITE) TARVOCK_SHARED_SPRITE_CONSTANTS(TARVOCK_DEMO_SPRITE)
#undef TARVOCK_DEMO_SPRITE
};
// The sprite table's capacity: indices run below it.
constexpr int32_t kSpriteLimit = 1508;
// The side of the block every sprite without a look of its own is drawn as.
constexpr uint32_t kBlockSide = 32;

// The families' colours: one per family, so the player, enemies, bodies, weapons and walls tell apart.
constexpr uint32_t kPlayerBlue = 0x3a7bd5ff;
constexpr uint32_t kEnemyRed = 0xd04040ff;
constexpr uint32_t kBodyMaroon = 0x7a1f2bff;
constexpr uint32_t kPlayerLegs = 0x23406eff;
constexpr uint32_t kEnemyLegs = 0x6e2323ff;
constexpr uint32_t kWallGrey = 0x8a8a94ff;
constexpr uint32_t kGlassCyan = 0x9ee7f0ff;
constexpr uint32_t kDoorBrown = 0x9a6a3aff;
constexpr uint32_t kWeaponGreen = 0x5fbf5fff;
constexpr uint32_t kBulletYellow = 0xf2e35aff;
constexpr uint32_t kDecalOchre = 0x6b5a3aff;
// Blood and effects are small and partly see-through (a sprite's rim stays opaque), so the bodies and weapons
// under them still show.
constexpr uint32_t kBloodRed = 0x8c101499;
constexpr uint32_t kBloodPool = 0x6a0a0e88;
constexpr uint32_t kFlashYellow = 0xfff0a0aa;
constexpr uint32_t kSmokeGrey = 0xb4b4b455;
constexpr uint32_t kShellBrass = 0xd8b848ff;
constexpr uint32_t kDebrisGrey = 0x9a9aa8ff;
constexpr uint32_t kShardWhite = 0xf0ffffcc;
constexpr uint32_t kSparkWhite = 0xfff0c8cc;
// The aiming cursor: a rim only (its inside clear), tinted white or red by the controller's draw.
constexpr uint32_t kCursorRim = 0xffffff00;

// Sprites the program names whose look we choose: the player's walks and attacks are blue discs, the enemies'
// red discs (each with the frames an animation runs through), the door a plank swinging round its hinge.
struct NamedSprite {
    int32_t index;
    uint32_t frames, width, height;
    int32_t originX, originY;
    uint32_t colour;
    AtlasShape shape;
    uint32_t under = 0;
};
constexpr NamedSprite kNamedSprites[] = {
    // The player unarmed, punching and throwing, then armed: the weapon table's walking and attacking sprites.
    {1, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {133, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {171, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {57, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {40, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {64, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {41, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {22, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {18, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {15, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {5, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {19, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {87, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {109, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {4, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {100, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {95, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {96, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {137, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {139, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    // The enemies: walking with each gun and melee weapon, standing, striking.
    {43, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {114, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {94, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {138, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {111, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {110, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {112, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {60, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {625, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {647, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {620, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {619, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {614, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {615, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {613, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {617, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {616, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {623, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {115, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {116, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {117, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {118, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    // Unarmed, its weapon knocked out of its hands (in the first sprite set and the second), and risen unarmed.
    {34, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {627, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    {1408, 8, 32, 32, 16, 16, kEnemyRed, AtlasShape::Disc},
    // The knocked-down body as it lies (its own form, slumped against a wall, the second sprite set's form) and the
    // corpses a body or an execution leaves: the lying sprites are what an execution starts from.
    {97, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {216, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {628, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {154, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {261, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {262, 9, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    // The corpses a shot leaves (one bullet, several at once) and the special ones.
    {264, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {265, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {266, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {267, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {493, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {495, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {1372, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    // The player's body as a killer leaves it: shot (by one bullet, by several), struck.
    {124, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    {49, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    {136, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    {278, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    {279, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    {280, 8, 40, 24, 20, 12, kPlayerBlue, AtlasShape::Disc},
    // The legs under the bodies, a frame per step of the walk: the player's walking and slowed, the enemies'.
    {75, 16, 12, 20, 6, 10, kPlayerLegs, AtlasShape::Block},
    {455, 16, 12, 20, 6, 10, kPlayerLegs, AtlasShape::Block},
    {277, 16, 12, 20, 6, 10, kEnemyLegs, AtlasShape::Block},
    // The cursor's styles, a ring round the aiming cursor (tinted by the controller's draw).
    {166, 8, 20, 20, 10, 10, kCursorRim, AtlasShape::Disc},
    // The blood a hit sprays (obj_gore_15 with this sprite).
    {90, 12, 6, 6, 3, 3, kBloodRed, AtlasShape::Disc},
    // The player astride a body, striking it: the unarmed execution's four frames.
    {145, 4, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    // The door's plank, its origin the hinge; the floor weapons' glint over their 35 frames.
    {32, 1, 96, 10, 0, 5, kDoorBrown, AtlasShape::Block},
    {1486, 35, 24, 10, 12, 5, kWeaponGreen, AtlasShape::Block},
    // The two blood bursts a kill throws out (the pools they drop land 38 and 64 px away).
    {105, 8, 24, 24, 12, 12, kBloodRed, AtlasShape::Disc},
    {106, 8, 32, 32, 16, 16, kBloodRed, AtlasShape::Disc},
    // The worn mask over the player's disc and a mask piece knocked off it: a small disc, a colour per mask.
    {237, 27, 12, 12, 6, 6, 0, AtlasShape::Disc},
    {441, 27, 12, 12, 6, 6, 0, AtlasShape::Disc},
};
// The worn mask, whose frame n is mask n's colour.
constexpr int32_t kWornMask = 237;

// An execution's frames: the player's disc over its victim, who lies 12 px behind its middle along the way the
// player faces (the disc at the frame's right, the victim along its left) or, taken down, before it.
constexpr uint32_t kOverVictimWidth = 48;
constexpr uint32_t kOverVictimHeight = 32;
constexpr int32_t kVictimMiddle = 20;
constexpr int32_t kFigureAtRight = 32;
constexpr int32_t kFigureAtLeft = 16;
// The menus' rays: each draws the part (0, 0, 82, 256) of a frame stretched over the sprite's width, additively,
// its top corners in the ray colour and its bottom ones black; a sprite wider than the part keeps its beam inside
// it. Six beams: the bottom silhouettes' frames are 0 to 5, and each ray takes one at random.
constexpr uint32_t kRayWidth = 96;
constexpr uint32_t kRayHeight = 256;
constexpr uint32_t kRayFrames = 6;
constexpr uint32_t kRayWhite = 0xffffffff;

// Named, or drawn anew, since the level's atlases were laid out (Sprite::later; one drawn anew keeps its first look
// in kNamedSprites for those atlases): the player putting a mask on, its disc through the put-on's frames, with the
// mask's put-on sprite drawn over it (putOnSprites); the menus' rays; the unarmed execution, the player astride the
// body it strikes, which lies where the body lay (the mask the game draws on the player 10 to 12 px ahead of it).
constexpr NamedSprite kLaterNamedSprites[] = {
    {269, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {161, kRayFrames, kRayWidth, kRayHeight, 0, 0, kRayWhite, AtlasShape::Beam},
    {145, 4, kOverVictimWidth, kOverVictimHeight, kVictimMiddle, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Astride, kBodyMaroon},
};
// A mask's put-on sprite over the player's disc, frame by frame with the put-on: a small disc of the mask's colour.
constexpr uint32_t kPutOnFrames = 8;
constexpr uint32_t kPutOnMaskSide = 12;

// Objects the level places or its handlers make, whose sprite no constant names: each gets one of the indices the
// constants leave free, in this order.
struct OwnSprite {
    int32_t object;
    uint32_t frames, width, height;
    int32_t originX, originY;
    uint32_t colour;
    AtlasShape shape;
    uint32_t under = 0;
};
// The car's side: its sprite and mask are square.
constexpr int32_t kCarSide = 48;
// The ejected shell: a casing of a few pixels, as the guns throw them out.
constexpr OwnSprite kShell{35, 1, 5, 3, 2, 1, kShellBrass, AtlasShape::Block};
constexpr OwnSprite kOwnSprites[] = {
    {3, 1, 32, 32, 16, 16, kWallGrey, AtlasShape::Block},       // obj_wall_3
    {4, 1, 32, 32, 16, 16, kWallGrey, AtlasShape::Block},       // obj_wall_4
    {9, 1, 32, 32, 16, 16, kWallGrey, AtlasShape::Block},       // obj_wall
    {55, 1, 32, 8, 16, 4, kGlassCyan, AtlasShape::Block},       // obj_window_55, along x
    {56, 1, 32, 8, 16, 4, kGlassCyan, AtlasShape::Block},       // its broken form
    {57, 1, 8, 32, 4, 16, kGlassCyan, AtlasShape::Block},       // obj_window_57, along y
    {58, 1, 8, 32, 4, 16, kGlassCyan, AtlasShape::Block},       // its broken form
    {39, 1, 32, 32, 16, 16, kGlassCyan, AtlasShape::Block},     // obj_glass_39
    {38, 1, 32, 32, 16, 16, kGlassCyan, AtlasShape::Block},     // obj_glass_38
    {7, 35, 24, 10, 12, 5, kWeaponGreen, AtlasShape::Block},    // obj_debris_7: a frame per weapon
    {8, 1, 6, 6, 3, 3, kBulletYellow, AtlasShape::Disc},        // obj_player_bullet
    {25, 1, 6, 6, 3, 3, kBulletYellow, AtlasShape::Disc},       // obj_enemy_bullet
    {12, 8, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},     // obj_corpse
    {100, 4, 32, 32, 16, 16, kDecalOchre, AtlasShape::Block},   // obj_floor_decal_100
    // obj_level_progress, the car: square, so its turn leaves its mask alone; a colour per door frame (0 to 12).
    {95, 13, kCarSide, kCarSide, kCarSide / 2, kCarSide / 2, 0, AtlasShape::Block},
    // obj_menu_controller_137, the mask chooser: a frame per mask, its frame count the rows it offers (27, less one
    // as the chooser counts them).
    {137, 27, 32, 32, 16, 16, 0, AtlasShape::Block},
    // obj_thrown_weapon: the floor weapon's look, a frame per weapon, drawn spinning and its mask in flight.
    {29, 35, 24, 10, 12, 5, kWeaponGreen, AtlasShape::Block},
    // obj_level_controller: the aiming cursor.
    {1, 1, 10, 10, 5, 5, kCursorRim, AtlasShape::Block},
    // The blood: spray that plays out (obj_gore_13), a pool that spreads over five frames (obj_gore_14), a drop
    // whose frame follows its speed (obj_gore_15), a splat that plays out (obj_gore_16).
    {13, 6, 12, 12, 6, 6, kBloodRed, AtlasShape::Disc},
    {14, 6, 16, 16, 8, 8, kBloodPool, AtlasShape::Disc},
    {15, 12, 6, 6, 3, 3, kBloodRed, AtlasShape::Disc},
    {16, 6, 14, 14, 7, 7, kBloodPool, AtlasShape::Disc},
    // The short effects: a muzzle flash (obj_effect_17), smoke past its eighth frame (obj_effect_18), an ejected
    // shell that stops at walls (obj_effect_35), a piece of debris at a random frame (obj_effect_36), a glass
    // shard tinted by its blend (obj_glass_shard).
    {17, 4, 10, 10, 5, 5, kFlashYellow, AtlasShape::Disc},
    {18, 9, 12, 12, 6, 6, kSmokeGrey, AtlasShape::Disc},
    kShell,
    {36, 4, 6, 4, 3, 2, kDebrisGrey, AtlasShape::Block},
    {54, 4, 6, 3, 3, 1, kShardWhite, AtlasShape::Block},
    // The front end's pieces that show their own sprites: a silhouette the caption screen draws black, a sub-image
    // for each place on its way (obj_screen_part_97); a speck of the results screen's particle field
    // (obj_results_part_546).
    {97, 10, 24, 40, 12, 20, kWallGrey, AtlasShape::Disc},
    {546, 8, 3, 3, 1, 1, kSparkWhite, AtlasShape::Disc},
};
// Objects given their own sprites since the level's atlases were laid out, the indices after those above: the
// executions the player's Space makes, the player's disc over its victim (the game draws the worn mask at the
// origin of these, so the player's disc is there and the victim off it: the body behind, the standing enemy taken
// down before it), with the frames each counts through (the takedown of a standing enemy to 10, a bat's blow to 7,
// a body slumped against a wall to 9, a crawler finished to 12), and the crawler itself, a red enemy lying, which
// crawls on its frames above 12.
constexpr OwnSprite kLaterOwnSprites[] = {
    {169, 11, kOverVictimWidth, kOverVictimHeight, kFigureAtLeft, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Holding, kEnemyRed},   // obj_execution_169
    {208, 8, kOverVictimWidth, kOverVictimHeight, kFigureAtRight, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Astride, kBodyMaroon}, // obj_execution_208
    {112, 10, kOverVictimWidth, kOverVictimHeight, kFigureAtRight, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Astride, kBodyMaroon}, // obj_execution_112
    {203, 13, kOverVictimWidth, kOverVictimHeight, kFigureAtRight, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Astride, kEnemyRed},   // obj_execution_203
    {201, 14, 40, 24, 20, 12, kEnemyRed, AtlasShape::Disc},     // obj_enemy_crawling
};

// The staged execution, which draws its victim beneath its striking sprite (VictimSprites): the game draws the
// worn mask at the striking sprite's origin, so the player's disc is there, and the victim, a body, lies 12 px behind
// it, as the corpse the execution leaves with the victim's sprite does.
constexpr int32_t kStagedExecution = 204;
constexpr OwnSprite kStagedVictim{kStagedExecution, 16, 40, 24, 32, 12, kBodyMaroon, AtlasShape::Disc};
// What the demo's fights give their leftovers in place of their own sprites (DemoPlayedObjects.h), dressed as what
// they are: every gun's shell as the shell's own casing, every body a kill leaves as a body, with as many frames
// as the body's handlers test for (up to 14) (the staged execution's victims, which are bodies, as kStagedVictim);
// the staged execution's striking sprites as the player's disc, and the carrier's poses as the player's disc
// holding the body before it (a sprite given to two objects takes the first look here). The sprites named above
// keep their looks; those given since the level's atlases were laid out (LaterGivenSprites) are `later`.
constexpr OwnSprite kDressings[] = {
    kShell,
    {12, 16, 40, 24, 20, 12, kBodyMaroon, AtlasShape::Disc},
    {kStagedExecution, 8, 32, 32, 16, 16, kPlayerBlue, AtlasShape::Disc},
    {160, 8, kOverVictimWidth, kOverVictimHeight, kFigureAtLeft, int32_t(kOverVictimHeight / 2), kPlayerBlue,
     AtlasShape::Holding, kBodyMaroon},
};

// The records of the objects the level places or its handlers make: sprite (a constant's index, or -1 for the
// object's own from kOwnSprites), depth, solidity, and whether the sprite is a collision mask too (drawn-only
// sprites get no collision body: a window's 24 shards would take 24 of the world's bodies). The walls, windows
// and glass are solid as the level data has them.
struct PlacedObject {
    int32_t object;
    int32_t sprite;
    int32_t depth;
    bool solid;
    bool collides = true;
};
constexpr int32_t kOwn = -1;
constexpr int32_t kNoSprite = -2;
// The level controller's own sprite, the aiming cursor, for the controller of the scene rooms too.
constexpr int32_t kControllerCursor = -3;
// obj_cutscene_152: the darkness over a cut scene, below the heads-up display.
constexpr int32_t kCutScene = 152;
// The controller of the game's scene rooms: a level's heads-up display would show its level-clear texts there.
constexpr int32_t kSceneController = 69;
// The words on new game's dark yard's floor (DemoFloorWords): a decor piece whose create only stops its animation
// and which the host draws as its sprite, nothing else of the game's touching it; its sprite is the words'. Drawn
// over the darkness (-900), which leaves nothing of what lies under it but the light round the player, and so over
// the player where he walks onto them, and under the controller's cursor.
constexpr int32_t kFloorWords = 218;
constexpr int32_t kFloorWordsSprite = -4;
constexpr PlacedObject kPlacedObjects[] = {
    {0, 1, 0, false},            // obj_player, unarmed
    {1, kOwn, -1000, false, false}, // obj_level_controller: the cursor and the heads-up display above all
    {kSceneController, kControllerCursor, -1000, false, false},
    {6, 43, 0, false},            // obj_enemy_parent, with a gun
    // The melee enemies, a walker on patrol and one standing at its post: the room start arms each with one of the
    // four melee weapons, whose walking sprites are the same disc.
    {37, 111, 0, false},          // obj_enemy_37
    {40, 111, 0, false},          // obj_enemy_40
    {3, kOwn, -5, true},
    {4, kOwn, -5, true},
    {9, kOwn, -5, true},
    {21, 32, -6, false},          // obj_door_parent
    {31, 32, -6, false},          // obj_door_31
    {55, kOwn, -5, true},
    {56, kOwn, -5, false},
    {57, kOwn, -5, true},
    {58, kOwn, -5, false},
    {59, kNoSprite, -5, true},    // obj_window_parent
    {39, kOwn, -5, true},
    {38, kOwn, -5, true},
    {7, kOwn, 5, false},
    {8, kOwn, -1, false},
    {25, kOwn, -1, false},
    {12, kOwn, 10, false},
    {22, 97, 8, false},           // obj_enemy_knocked_down, as it lies
    {53, 145, 0, false},          // obj_execution_53, the unarmed execution
    {169, kOwn, 0, false},        // obj_execution_169, the takedown of a standing enemy
    {208, kOwn, 0, false},        // obj_execution_208, a bat's
    {112, kOwn, 0, false},        // obj_execution_112, of a body slumped against a wall
    {203, kOwn, 0, false},        // obj_execution_203, of a crawler
    // The staged execution and the body carrier: a weapon's or a gun's sprite, so that bullets meet them; their
    // maker gives each the sprite of the weapon used.
    {204, 427, 0, false},         // obj_execution_204
    {160, 330, 0, false},         // obj_player_variant_160
    {201, kOwn, 0, false},        // obj_enemy_crawling
    {100, kOwn, 20, false},
    {95, kOwn, -4, false},        // obj_level_progress: the player walks into it and is pulled in
    {137, kOwn, 0, false},        // obj_menu_controller_137: drawn by the controller's heads-up display
    {29, kOwn, -2, false},        // obj_thrown_weapon: over the floor, bouncing off walls and doors
    // Under everything on the floor: the view's colour fill (obj_overlay_23), over the floor tiles, then the
    // floor and decal surfaces with the marks baked into them (obj_floor_surface_controller).
    {23, kNoSprite, 900, false},
    {5, kNoSprite, 800, false},
    // The blood under the bodies (depths 8 and 10), the pools and splats lowest, as they are baked into the floor.
    {13, kOwn, 11, false, false},
    {14, kOwn, 15, false, false},
    {15, kOwn, 12, false, false},
    {16, kOwn, 15, false, false},
    {32, kNoSprite, 14, false, false}, // obj_gore_32: a burst sprite of its own choosing
    {211, kNoSprite, 9, false, false}, // obj_gore_211: a mask piece
    {17, kOwn, -3, false, false},
    {18, kOwn, -3, false, false},
    {35, kOwn, 6, false},         // the shell stops at walls: its sprite is its mask
    {36, kOwn, 6, false, false},
    {54, kOwn, 4, false, false},
    {kCutScene, kNoSprite, -900, false},
    {kFloorWords, kFloorWordsSprite, -950, false, false},
    {97, kOwn, 0, false, false},
    {546, kOwn, -1, false, false}, // over the results screen's backdrop
};

// The level, one character per 32 x 32 cell: '#' wall, 'g' glass, 'w' a window along x, 'D' the door (its hinge
// at the cell's left edge, the plank across the gap), 'P' the player's start, 'E' and 'G' enemies with guns, 'M'
// one with a melee weapon at its post, 'R' one with a melee weapon on patrol (each of those two armed by its room
// start with one of the four melee weapons), 'f' a floor weapon, 'd' a floor decal, 'C' the controller,
// 'X' the car against the outer wall, which ends the level when the player walks into it (walled in above and
// below as well, WallCarIn). The player starts in a corner walled off from the first room but for a gap in its
// right wall below his row, with a stub of wall beyond the gap: no straight line from the room beyond reaches his
// start, so no enemy sees him while he chooses his mask, however long (a walking enemy looks at any distance); the
// patroller's round, turning where a wall stops it, keeps above the corner.
constexpr const char* kArt[] = {
    "########################################",
    "#..................#...................#",
    "#..................#...........G.......#",
    "#...gggg...........#...................#",
    "#..................#...................#",
    "#..........R.......#.........d.........#",
    "#..................#...................#",
    "#...........d..........................#",
    "#...........................E..........#",
    "#..................#...................#",
    "#..................####D...#####www#####",
    "#..................#...................#",
    "#..................#...................#",
    "#..................#...................#",
    "#########..........#...................#",
    "#.......#..........#.............M.....#",
    "#X.P..f.#d.........#...................#",
    "#..........#.f.....#...........d.......#",
    "#C.........#.......#...................#",
    "########################################",
};
static_assert(std::size(kArt) * kCell == kHeight);

struct Legend {
    char c;
    int32_t object;
};
constexpr Legend kLegend[] = {
    {'#', 3}, {'g', 39}, {'w', 55}, {'D', 31}, {'P', 0}, {'E', 6}, {'G', 6},
    {'M', 40}, {'R', 37}, {'f', 7}, {'d', 100}, {'C', 1}, {'X', 95},
};
// The enemies take the first ids in this order; the program's instance creation code arms 'G' by id.
constexpr char kEnemyOrder[] = {'E', 'G', 'M', 'R'};

int32_t objectOf(char c)
{
    for (const Legend& legend : kLegend)
        if (legend.c == c)
            return legend.object;
    return -1;
}

// The block every sprite a constant names is drawn as, unless it has a look of its own: its own colours, with
// frames enough for the animations.
Sprite blockOf(int32_t index)
{
    return {index, 8, kBlockSide, kBlockSide, kBlockSide / 2, kBlockSide / 2, 0, AtlasShape::Block};
}

bool namedByConstant(int32_t index)
{
    return std::find(std::begin(kSpriteConstants), std::end(kSpriteConstants), index) != std::end(kSpriteConstants);
}

// The look a sprite a constant names had when the level's first atlases were laid out: its row of kNamedSprites
// (a sprite drawn anew since), else the block.
Sprite firstLookOf(int32_t index)
{
    for (const NamedSprite& named : kNamedSprites)
        if (named.index == index)
            return {index, named.frames, named.width, named.height, named.originX, named.originY, named.colour,
                    named.shape};
    return blockOf(index);
}

std::vector<int32_t> freeSpriteIndices(const std::vector<int32_t>& taken)
{
    std::set<int32_t> used(std::begin(kSpriteConstants), std::end(kSpriteConstants));
    used.insert(taken.begin(), taken.end());
    std::vector<int32_t> free;
    for (int32_t index = 0; index < kSpriteLimit; ++index)
        if (!used.count(index))
            free.push_back(index);
    return free;
}

// The objects' own sprites in the order they take the free indices.
const std::vector<OwnSprite>& ownSprites()
{
    static const std::vector<OwnSprite> all = [] {
        std::vector<OwnSprite> sprites(std::begin(kOwnSprites), std::end(kOwnSprites));
        sprites.insert(sprites.end(), std::begin(kLaterOwnSprites), std::end(kLaterOwnSprites));
        return sprites;
    }();
    return all;
}

// The words' sprite: the first index the objects' own sprites leave free.
int32_t floorWordsSpriteOf(const std::vector<int32_t>& taken)
{
    const std::vector<int32_t> free = freeSpriteIndices(taken);
    return ownSprites().size() < free.size() ? free[ownSprites().size()] : -1;
}

int32_t ownSpriteOf(int32_t object, const std::vector<int32_t>& taken)
{
    const std::vector<int32_t> free = freeSpriteIndices(taken);
    for (size_t k = 0; k < ownSprites().size() && k < free.size(); ++k)
        if (ownSprites()[k].object == object)
            return free[k];
    return -1;
}

// A sprite of the index in the look of a row of the tables above.
template <class Row>
Sprite spriteOf(int32_t index, const Row& row, bool later)
{
    Sprite sprite{index, row.frames, row.width, row.height, row.originX, row.originY, row.colour, row.shape};
    sprite.later = later;
    sprite.under = row.under;
    return sprite;
}

// Every mask's put-on sprite, in the mask's colour.
std::vector<Sprite> putOnSprites()
{
    std::vector<Sprite> sprites;
    const std::span<const gml::GMLVarHandle* const> masks = gml::MaskSprites();
    for (size_t mask = 0; mask < masks.size(); ++mask) {
        Sprite sprite{SpriteIndexOf(masks[mask]), kPutOnFrames, kPutOnMaskSide, kPutOnMaskSide,
                      int32_t(kPutOnMaskSide / 2), int32_t(kPutOnMaskSide / 2), 0, AtlasShape::Disc};
        sprite.colourOf = kWornMask;
        sprite.colourFrame = uint32_t(mask);
        sprite.later = true;
        sprites.push_back(sprite);
    }
    return sprites;
}

} // namespace

std::string SpriteName(int32_t index) { return "level_" + std::to_string(index); }

std::vector<Sprite> Sprites(const std::vector<int32_t>& taken)
{
    std::vector<Sprite> sprites;
    std::set<int32_t> done(taken.begin(), taken.end());
    // The looks drawn anew first: the first looks in kNamedSprites are the first atlases' (FirstLaidOut).
    for (const NamedSprite& named : kLaterNamedSprites)
        if (done.insert(named.index).second)
            sprites.push_back(spriteOf(named.index, named, true));
    for (const NamedSprite& named : kNamedSprites)
        if (done.insert(named.index).second)
            sprites.push_back(spriteOf(named.index, named, false));
    for (const Sprite& putOn : putOnSprites())
        if (putOn.index >= 0 && done.insert(putOn.index).second)
            sprites.push_back(putOn);
    const auto dress = [&done, &sprites](const std::vector<int32_t>& given, const OwnSprite& look) {
        const std::vector<int32_t> later = LaterGivenSprites(look.object);
        for (int32_t index : given)
            if (done.insert(index).second)
                sprites.push_back(
                    spriteOf(index, look, std::find(later.begin(), later.end(), index) != later.end()));
    };
    dress(VictimSprites(kStagedExecution), kStagedVictim);
    for (const OwnSprite& dressing : kDressings)
        dress(GivenSprites(dressing.object), dressing);
    const std::vector<int32_t> free = freeSpriteIndices(taken);
    for (size_t k = 0; k < ownSprites().size() && k < free.size(); ++k)
        if (done.insert(free[k]).second)
            sprites.push_back(spriteOf(free[k], ownSprites()[k], k >= std::size(kOwnSprites)));
    for (const Sprite& icon : DemoPanelIcons::Sprites())
        if (done.insert(icon.index).second)
            sprites.push_back(icon);
    if (const int32_t words = floorWordsSpriteOf(taken); words >= 0 && done.insert(words).second)
        sprites.push_back(DemoFloorWords::Sprite(words));
    // Every other sprite a constant names: a block of its own colours.
    for (int32_t index : kSpriteConstants) {
        if (done.insert(index).second)
            sprites.push_back(blockOf(index));
    }
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.index < b.index; });
    return sprites;
}

std::vector<Sprite> FirstLaidOut(const std::vector<Sprite>& sprites)
{
    std::vector<Sprite> first;
    for (const Sprite& sprite : sprites)
        if (!sprite.later)
            first.push_back(sprite);
        else if (namedByConstant(sprite.index))
            first.push_back(firstLookOf(sprite.index));
    return first;
}

uint32_t FirstPackedHeight(const Sprite& sprite)
{
    if (sprite.later)
        return namedByConstant(sprite.index) ? firstLookOf(sprite.index).height : 0;
    static const std::set<int32_t> dressed = [] {
        std::set<int32_t> indices;
        for (const OwnSprite& dressing : kDressings)
            for (int32_t index : GivenSprites(dressing.object))
                if (std::none_of(std::begin(kNamedSprites), std::end(kNamedSprites),
                                 [index](const NamedSprite& named) { return named.index == index; }))
                    indices.insert(index);
        return indices;
    }();
    return dressed.count(sprite.index) ? kBlockSide : sprite.height;
}

std::vector<CollisionMaskSource> Masks(const std::vector<Sprite>& sprites)
{
    std::vector<CollisionMaskSource> masks;
    for (const Sprite& sprite : sprites) {
        if (sprite.shape != AtlasShape::Disc && sprite.shape != AtlasShape::Astride &&
            sprite.shape != AtlasShape::Holding)
            continue;
        CollisionMaskSource mask;
        mask.spriteIndex = sprite.index;
        mask.width = int32_t(sprite.width);
        mask.height = int32_t(sprite.height);
        std::vector<std::string> rows;
        for (uint32_t y = 0; y < sprite.height; ++y) {
            std::string row;
            for (uint32_t x = 0; x < sprite.width; ++x)
                row += AtlasTool::ShapeCovers(sprite.shape, sprite.width, sprite.height, x, y) ? '#' : '.';
            rows.push_back(row);
        }
        mask.frames.assign(sprite.frames, rows);
        masks.push_back(mask);
    }
    return masks;
}

int32_t ParentOf(int32_t object)
{
    // The pieces whose parent links the collision handlers need but whose dispatchers are the parents' own.
    static constexpr std::pair<int32_t, int32_t> kPieceParents[] = {{3, 9},   {4, 9},   {38, 39}, {39, 59},
                                                                    {55, 59}, {56, 59}, {57, 59}, {58, 59}};
    for (const auto& [child, parent] : kPieceParents)
        if (child == object)
            return parent;
    if (object < 0 || object >= gml::kObjectTypeCount || !gml::g_eventDispatchers[object])
        return -1;
    const gml::EventDispatcher* parent = gml::g_eventDispatchers[object]->parent;
    if (!parent)
        return -1;
    // A row shared by several objects is named after (and belongs to) the lowest of them.
    for (int32_t index = 0; index < gml::kObjectTypeCount; ++index)
        if (gml::g_eventDispatchers[index] == parent)
            return index;
    return -1;
}

std::vector<ObjectRecord> Objects(const std::vector<int32_t>& taken)
{
    std::vector<ObjectRecord> records;
    for (const PlacedObject& placed : kPlacedObjects) {
        ObjectRecord record;
        record.objectIndex = placed.object;
        record.spriteIndex = placed.sprite == kOwn                ? ownSpriteOf(placed.object, taken)
                             : placed.sprite == kControllerCursor ? ownSpriteOf(1, taken)
                             : placed.sprite == kFloorWordsSprite ? floorWordsSpriteOf(taken)
                             : placed.sprite == kNoSprite         ? -1
                                                                  : placed.sprite;
        record.depth = placed.depth;
        record.parentIndex = ParentOf(placed.object);
        record.solid = placed.solid ? 1 : 0;
        record.collides = placed.collides && record.spriteIndex >= 0 ? 1 : 0;
        records.push_back(record);
    }
    return records;
}

std::vector<CollisionEventsEntry> CollisionEvents(const std::vector<int32_t>& objects)
{
    std::vector<CollisionEventsEntry> entries;
    for (int32_t object : objects) {
        if (object < 0 || object >= gml::kObjectTypeCount)
            continue;
        std::set<int32_t> others;
        for (const gml::EventDispatcher* row = gml::g_eventDispatchers[object]; row; row = row->parent)
            for (int32_t k = 0; k < row->entryCount; ++k)
                if (row->entries[k].kind == gml::eGMLEvent_Collision)
                    others.insert(row->entries[k].subevent);
        if (!others.empty())
            entries.push_back({object, std::vector<int32_t>(others.begin(), others.end())});
    }
    return entries;
}

namespace {

// A room of the given size whose one view shows the given part of it, floored with a checker of the tile set's two
// top tiles under everything.
RoomSource FlooredRoom(int32_t index, int32_t width, int32_t height, int32_t viewWidth, int32_t viewHeight)
{
    RoomSource source;
    source.header.index = index;
    source.header.width = width;
    source.header.height = height;
    source.header.views[0] = StoredView(viewWidth, viewHeight);
    for (int32_t y = 0; y < height; y += kCell)
        for (int32_t x = 0; x < width; x += kCell)
            source.tiles.push_back({x, y, 1, ((x + y) / kCell % 2) * kCell, 0, kCell, kCell, 1000});
    return source;
}

// The sides of a car: the one left open, through which the player is pulled in, or none.
enum class CarSide { None, Left, Right, Top, Bottom };

// Walls along the car's sides but the open one, their faces on its edges: the car pulls the player in along one
// axis only, and a walking key held or pressed across that axis would walk him out of its square before its door
// has closed (masks 5 and 16 walk faster than the car pulls). Two blocks overlapping along each side.
void WallCarIn(RoomSource& source, int32_t carX, int32_t carY, CarSide open, int32_t& id)
{
    const int32_t side = kCarSide / 2 + kCell / 2;
    const int32_t along = kCarSide / 2 - kCell / 2;
    for (const int32_t offset : {-along, along}) {
        if (open != CarSide::Left)
            source.instances.push_back({id++, 3, carX - side, carY + offset, 0});
        if (open != CarSide::Right)
            source.instances.push_back({id++, 3, carX + side, carY + offset, 0});
    }
    for (const int32_t offset : {-along, along}) {
        if (open != CarSide::Top)
            source.instances.push_back({id++, 3, carX + offset, carY - side, 0});
        if (open != CarSide::Bottom)
            source.instances.push_back({id++, 3, carX + offset, carY + side, 0});
    }
}

} // namespace

RoomView StoredView(int32_t width, int32_t height)
{
    RoomView view;
    view.visible = 1;
    // The least stored width that widens to the whole width: the view keeps the port's 16:9.
    view.wview = int32_t(std::ceil(double(width) / GMKDataManager::kViewScale));
    view.hview = height;
    // Widened to 1365 x 768, the room manager's units of the whole internal image.
    view.wport = 1200;
    view.hport = 768;
    return view;
}

RoomSource Room()
{
    RoomSource source = FlooredRoom(kRoom, kWidth, kHeight, kViewWidth, kViewHeight);
    // The mask chooser stands at the level's start, before the controller, whose create looks for it.
    source.instances.push_back({kChooserId, 137, kWidth / 2, kHeight / 2, 0});
    int32_t id = kFirstId;
    for (char enemy : kEnemyOrder)
        for (size_t row = 0; row < std::size(kArt); ++row)
            for (size_t column = 0; kArt[row][column]; ++column)
                if (kArt[row][column] == enemy) {
                    source.instances.push_back({id++, objectOf(enemy), int32_t(column) * kCell + kCell / 2,
                                                int32_t(row) * kCell + kCell / 2, 0});
                }
    id = kFirstId + 100;
    std::pair<int32_t, int32_t> car{-1, -1};
    for (size_t row = 0; row < std::size(kArt); ++row)
        for (size_t column = 0; kArt[row][column]; ++column) {
            const char c = kArt[row][column];
            if (std::find(std::begin(kEnemyOrder), std::end(kEnemyOrder), c) != std::end(kEnemyOrder))
                continue;
            if (c == 'X') {
                car = {int32_t(column) * kCell + kCell / 2, int32_t(row) * kCell + kCell / 2};
                source.instances.push_back({kCarId, 95, car.first, car.second, 0});
                continue;
            }
            for (const Legend& legend : kLegend) {
                if (legend.c != c)
                    continue;
                // The door hangs from the left edge of its cell.
                const int32_t x = int32_t(column) * kCell + (c == 'D' ? 0 : kCell / 2);
                source.instances.push_back({id++, legend.object, x, int32_t(row) * kCell + kCell / 2, 0});
            }
        }
    // Its creation code turns the car to pull the player in from the room's side, its right.
    if (car.first >= 0)
        WallCarIn(source, car.first, car.second, CarSide::Right, id);
    return source;
}

RoomSource NextRoom()
{
    RoomSource source = FlooredRoom(kNextRoom, kNextRoomWidth, kNextRoomHeight, kNextRoomWidth, kNextRoomHeight);
    // The car faces up (angle 0), walled in on its four sides, and the player arrives in it: the walls hold him in
    // whatever walking key is still held from the level for the steps its door takes to close behind him (the car
    // pulls 3 px a step, and masks 5 and 16 walk faster than that).
    const int32_t carX = kNextRoomWidth / 2;
    const int32_t carY = kNextRoomHeight / 2 + kCell;
    int32_t id = kNextRoom * 10000 + 1;
    source.instances.push_back({id++, 1, kCell, kNextRoomHeight - kCell, 0});
    source.instances.push_back({id++, 95, carX, carY, 0});
    source.instances.push_back({id++, 0, carX, carY, 0});
    WallCarIn(source, carX, carY, CarSide::None, id);
    return source;
}

RoomSource SceneYard(int32_t index)
{
    RoomSource source = FlooredRoom(index, kYardWidth, kYardHeight, kYardWidth, kYardViewHeight);
    int32_t id = index * 10000 + 1;
    source.instances.push_back({id++, kSceneController, kCell, kYardHeight - kCell, 0});
    source.instances.push_back({id++, kCutScene, 0, 0, 0});
    for (int32_t x = kCell / 2; x < kYardWidth; x += kCell) {
        source.instances.push_back({id++, 3, x, kCell / 2, 0});
        source.instances.push_back({id++, 3, x, kYardHeight - kCell / 2, 0});
    }
    for (int32_t y = kCell + kCell / 2; y < kYardHeight - kCell; y += kCell) {
        source.instances.push_back({id++, 3, kCell / 2, y, 0});
        source.instances.push_back({id++, 3, kYardWidth - kCell / 2, y, 0});
    }
    source.instances.push_back({id++, 0, kYardWidth / 2, kYardHeight - 2 * kCell, 0});
    // New game's yard names its skip on the floor, two cells above the player's start: clear of the light round him.
    if (index == kNewGameRoom)
        source.instances.push_back({id++, kFloorWords, kYardWidth / 2, kYardHeight - 4 * kCell, 0});
    return source;
}

} // namespace GameTool::DemoLevel
