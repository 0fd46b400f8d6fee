#include "tools/demo/DemoPlayedObjects.h"

#include <algorithm>
#include <iterator>

#include "game/objects/executions/ExecutionStages.h"
#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/Executions.h"
#include "game/scripts/combat/PlayerAttack.h"
#include "game/scripts/enemy/Gunfire.h"
#include "game/tables/ResourceConstants.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/SpriteRecord.h"

namespace GameTool {

namespace {

constexpr bool kOwnSprite = true;
constexpr bool kNoOwnSprite = false;

// The largest frames of what a fight leaves: a dropped or thrown weapon, a bullet, a body, blood, a burst of it
// (which plays out), a flash or smoke, a shell, a spark or shard, a window's broken pane, a mask piece.
constexpr int32_t kWeaponWidth = 24, kWeaponHeight = 10;
constexpr int32_t kBullet = 6;
constexpr int32_t kBodyWidth = 40, kBodyHeight = 24;
constexpr int32_t kBlood = 16;
constexpr int32_t kBurst = 32;
constexpr int32_t kPuff = 12;
constexpr int32_t kPiece = 8;
constexpr int32_t kPaneWidth = 32, kPaneHeight = 8;
constexpr int32_t kAnySize = 0;

constexpr PlayedObject kPlayedObjects[] = {
    {0, kOwnSprite},                                   // obj_player
    {1, kOwnSprite},                                   // obj_level_controller: its sprite is the aiming cursor
    {3, kOwnSprite},                                   // obj_wall_3
    {5, kNoOwnSprite},                                 // obj_floor_surface_controller: the floor surfaces
    {6, kOwnSprite},                                   // obj_enemy_parent
    {7, kOwnSprite, kWeaponWidth, kWeaponHeight},      // obj_debris_7, the weapon on the floor
    {8, kOwnSprite, kBullet, kBullet},                 // obj_player_bullet
    {12, kOwnSprite, kBodyWidth, kBodyHeight},         // obj_corpse
    {13, kOwnSprite, kBlood, kBlood},                  // obj_gore_13 .. obj_gore_16: blood
    {14, kOwnSprite, kBlood, kBlood},
    {15, kOwnSprite, kBlood, kBlood},
    {16, kOwnSprite, kBlood, kBlood},
    {17, kOwnSprite, kPuff, kPuff},                    // obj_effect_17, obj_effect_18: flash and smoke
    {18, kOwnSprite, kPuff, kPuff},
    {20, kNoOwnSprite},                                // obj_startup_controller: the title menu
    {22, kOwnSprite, kBodyWidth, kBodyHeight},         // obj_enemy_knocked_down
    {23, kNoOwnSprite},                                // obj_overlay_23: colour fills
    {24, kNoOwnSprite},                                // obj_score_popup: text
    {25, kOwnSprite, kBullet, kBullet},                // obj_enemy_bullet
    {26, kNoOwnSprite, kBodyWidth, kBodyHeight},       // obj_player_dead: the death sprite its creator gives it
    {29, kOwnSprite, kWeaponWidth, kWeaponHeight},     // obj_thrown_weapon: drawn, and its mask in flight
    {31, kOwnSprite},                                  // obj_door_31
    {32, kNoOwnSprite, kBurst, kBurst},                // obj_gore_32: a burst sprite its create picks
    {33, kNoOwnSprite},                                // the demo's fresh start of the random generator
    {35, kOwnSprite, kPiece, kPiece},                  // obj_effect_35, obj_effect_36: ejected pieces
    {36, kOwnSprite, kPiece, kPiece},
    {37, kOwnSprite},                                  // obj_enemy_37: the melee enemy on patrol
    {39, kOwnSprite},                                  // obj_glass_39
    {40, kOwnSprite},                                  // obj_enemy_40: the melee enemy at its post
    {53, kOwnSprite},                                  // obj_execution_53
    {54, kOwnSprite, kPiece, kPiece},                  // obj_glass_shard
    {55, kOwnSprite},                                  // obj_window_55 and its broken form
    {56, kOwnSprite, kPaneWidth, kPaneHeight},
    {61, kNoOwnSprite},                                // obj_menu_part_61: a ray the screens draw
    {69, kOwnSprite},                                  // obj_level_controller_69 of new game's scene rooms: the cursor
    {95, kOwnSprite},                                  // obj_level_progress, the car
    {96, kNoOwnSprite},                                // obj_caption_screen_96
    {97, kOwnSprite},                                  // obj_screen_part_97: the silhouettes the caption screen draws
    {99, kNoOwnSprite},                                // obj_marker_99: holds a snapshot of the floor
    {100, kOwnSprite},                                 // obj_floor_decal_100
    // The execution of a body slumped against a wall: image_index 1 to 9 by 0.2.
    {112, kOwnSprite, kAnySize, kAnySize, 10},         // obj_execution_112
    {137, kOwnSprite},                                 // obj_menu_controller_137, the mask chooser
    {152, kNoOwnSprite},                               // obj_cutscene_152: the darkness over a cut scene
    {160, kNoOwnSprite},                               // obj_player_variant_160: carrying a body, the gun's poses
    // The takedown of a standing enemy: image_index 0 to 10.25 by 0.25.
    {169, kOwnSprite, kAnySize, kAnySize, 11},         // obj_execution_169
    {171, kNoOwnSprite},                               // obj_pause_menu
    {174, kNoOwnSprite},                               // obj_text_popup_174: text
    {176, kNoOwnSprite},                               // obj_chapter_select
    {198, kNoOwnSprite},                               // obj_options_menu
    // A survivor of a blow crawling off, its pushes on frames above 12; finished where it crawls (to frame 12).
    {201, kOwnSprite, kBodyWidth, kBodyHeight, 14},    // obj_enemy_crawling
    {203, kOwnSprite, kAnySize, kAnySize, 13},         // obj_execution_203
    {204, kNoOwnSprite},                               // obj_execution_204: the weapon's sprite over its victim's
    // The execution with a bat: image_index to 7 by 0.15.
    {208, kOwnSprite, kAnySize, kAnySize, 8},          // obj_execution_208
    {211, kNoOwnSprite, kPuff, kPuff},                 // obj_gore_211: a mask piece its create picks
    {218, kOwnSprite},                                 // decor: the words on new game's dark yard's floor
    {374, kNoOwnSprite},                               // obj_title_animation
    {375, kNoOwnSprite},                               // obj_startup_screen, obj_startup_screen_871: logos
    {545, kNoOwnSprite},                               // obj_results_screen
    {546, kOwnSprite},                                 // obj_results_part_546: a particle of the results screen
    {871, kNoOwnSprite},
    {874, kNoOwnSprite},                               // obj_effect_drawer_874: effect 36's drawing
};

constexpr int32_t kShellObject = 35;
constexpr int32_t kStagedExecution = 204;
constexpr int32_t kBodyCarrier = 160;

// The bodies a kill leaves: shot by one bullet or several (and their rarer forms), killed where it lay knocked
// down, struck by each kind of blow, hit by a thrown weapon or a door, and every form the body's own handlers test
// for (its pools and spurts).
constexpr int32_t kBodies[] = {10,  12,  63,  130, 131, 132, 154, 169, 236, 261, 262, 264,  265,  266,  267,  316, 317,
                               347, 424, 493, 494, 495, 630, 631, 632, 633, 635, 636, 814, 815, 1131, 1298, 1301, 1372};
// What the executions leave (a crawler finished, a bat's blow, a staged execution's victim in either set) and the
// body a carrier drops.
constexpr int32_t kExecutionBodies[] = {412, 416, 422, 648, 1381};
// The knocked-down body as it lies, slumped against a wall, and in the second sprite set.
constexpr int32_t kKnockedDown[] = {97, 216, 628};
// The player's body as a killer leaves it: shot by one bullet or several, struck.
constexpr int32_t kPlayerBodies[] = {124, 49, 136, 278, 279, 280};
// The blood a hit sprays, the two bursts a kill throws out, the mask piece knocked off (either of two).
constexpr int32_t kSprayedDrop[] = {90};
constexpr int32_t kBursts[] = {105, 106};
constexpr int32_t kMaskPieces[] = {440, 441};

// The frames the staged execution's sprites are counted through: the weapon's strike runs back from frame 7, the
// victim falls through four stages to frame 11.
constexpr int32_t kStrikeFrames = 8;
constexpr int32_t kVictimFrames = 12;

// `later`: given since the level's atlases were laid out (LaterGivenSprites).
struct Given {
    int32_t object;
    std::span<const int32_t> sprites;
    bool later = false;
};
constexpr Given kGiven[] = {
    {12, kBodies}, {12, kExecutionBodies, true}, {22, kKnockedDown}, {26, kPlayerBodies},
    {15, kSprayedDrop}, {32, kBursts}, {211, kMaskPieces},
};

// The sprite a constant names, once.
void addSprite(std::vector<int32_t>& sprites, const gml::GMLVarHandle* sprite)
{
    const int32_t index = sprite ? SpriteIndexOf(sprite) : -1;
    if (index >= 0 && std::find(sprites.begin(), sprites.end(), index) == sprites.end())
        sprites.push_back(index);
}

std::vector<int32_t> shellSprites()
{
    std::vector<int32_t> shells;
    for (const std::span<const gml::GunRow> rows : {gml::GunRows(), gml::BodyCarrierGunRows()})
        for (const gml::GunRow& row : rows)
            addSprite(shells, row.shell.sprite);
    for (const gml::GunKind& kind : gml::GunKinds())
        addSprite(shells, kind.caseSprite);
    std::sort(shells.begin(), shells.end());
    return shells;
}

// The staged execution's striking sprites, one for each weapon it is done with, and the victim's two sets.
std::vector<int32_t> finishingSprites()
{
    std::vector<int32_t> sprites;
    for (const gml::FinishingSpriteRow& row : gml::FinishingSpriteRows())
        addSprite(sprites, row.sprite);
    std::sort(sprites.begin(), sprites.end());
    return sprites;
}
std::vector<int32_t> victimSprites()
{
    std::vector<int32_t> sprites;
    addSprite(sprites, gml::Execution204Row().victimSprite);
    addSprite(sprites, &gml::spr_648);
    return sprites;
}

// The carrier's poses of each gun it can hold: walking, firing and letting the body go.
std::vector<int32_t> carrierSprites()
{
    std::vector<int32_t> sprites;
    for (const gml::BodyCarrierRow& row : gml::BodyCarrierRows()) {
        addSprite(sprites, row.walk);
        addSprite(sprites, row.drop);
    }
    for (const gml::BodyCarrierPoseRow& pose : gml::BodyCarrierPoseRows())
        addSprite(sprites, pose.firing);
    std::sort(sprites.begin(), sprites.end());
    return sprites;
}

// A group of the sprites an object is given, the frames its code counts through them (0: any), and whether they
// were given since the level's atlases were laid out.
struct GivenGroup {
    std::vector<int32_t> sprites;
    int32_t frames;
    bool later;
};

// Every group of sprites the object is given, with the frames each is counted through.
std::vector<GivenGroup> givenGroups(int32_t object)
{
    if (object == kShellObject)
        return {{shellSprites(), 0, false}};
    if (object == kStagedExecution)
        return {{finishingSprites(), kStrikeFrames, true}, {victimSprites(), kVictimFrames, true}};
    if (object == kBodyCarrier)
        return {{carrierSprites(), 0, true}};
    std::vector<GivenGroup> groups;
    for (const Given& given : kGiven)
        if (given.object == object)
            groups.push_back({{given.sprites.begin(), given.sprites.end()}, 0, given.later});
    return groups;
}

std::string spriteFault(const GMKDataManager& data, const PlayedObject& played, int32_t sprite, const char* whose,
                        int32_t frames)
{
    const SpriteRecord* record = data.GetSprite(sprite);
    const std::string named = "the sprite " + std::to_string(sprite) + " " + whose + " object " +
                              std::to_string(played.object) + ", which the demo makes,";
    if (!record)
        return named + " is missing";
    if (played.widest > 0 && (record->width > played.widest || record->height > played.tallest))
        return named + " is " + std::to_string(record->width) + " x " + std::to_string(record->height) +
               ", larger than the " + std::to_string(played.widest) + " x " + std::to_string(played.tallest) +
               " it is drawn at";
    if (record->imageCount < frames)
        return named + " has " + std::to_string(record->imageCount) + " frames, fewer than the " +
               std::to_string(frames) + " its code counts through";
    return {};
}

} // namespace

int32_t SpriteIndexOf(const gml::GMLVarHandle* constant)
{
    for (const gml::ResourceConstantList list : {gml::OwnSpriteConstants(), gml::SharedSpriteConstants()})
        for (const gml::ResourceConstant* entry = list.begin; entry != list.end; ++entry)
            if (entry->handle == constant)
                return entry->index;
    return -1;
}

std::span<const PlayedObject> PlayedObjects() { return kPlayedObjects; }

bool IsPlayedObject(int32_t object)
{
    return std::any_of(std::begin(kPlayedObjects), std::end(kPlayedObjects),
                       [object](const PlayedObject& played) { return played.object == object; });
}

std::vector<int32_t> GivenSprites(int32_t object)
{
    std::vector<int32_t> sprites;
    for (const GivenGroup& group : givenGroups(object))
        sprites.insert(sprites.end(), group.sprites.begin(), group.sprites.end());
    return sprites;
}

std::vector<int32_t> LaterGivenSprites(int32_t object)
{
    std::vector<int32_t> sprites;
    for (const GivenGroup& group : givenGroups(object))
        if (group.later)
            sprites.insert(sprites.end(), group.sprites.begin(), group.sprites.end());
    return sprites;
}

std::vector<int32_t> VictimSprites(int32_t object)
{
    return object == kStagedExecution ? victimSprites() : std::vector<int32_t>();
}

std::string PlayedSpriteFault(const GMKDataManager& data)
{
    for (const PlayedObject& played : kPlayedObjects) {
        if (played.ownSprite) {
            const ObjectRecord* record = data.GetObject(played.object);
            if (!record || record->spriteIndex < 0)
                return "object " + std::to_string(played.object) + ", which the demo makes, has no sprite to draw";
            if (std::string fault = spriteFault(data, played, record->spriteIndex, "of", played.frames);
                !fault.empty())
                return fault;
        }
        for (const GivenGroup& group : givenGroups(played.object))
            for (int32_t sprite : group.sprites)
                if (std::string fault = spriteFault(data, played, sprite, "given to", group.frames); !fault.empty())
                    return fault;
    }
    return {};
}

} // namespace GameTool
