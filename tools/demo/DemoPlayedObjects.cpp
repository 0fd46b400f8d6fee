#include "tools/demo/DemoPlayedObjects.h"

#include <algorithm>
#include <iterator>

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/data/ObjectRecord.h"

namespace GameTool {

namespace {

constexpr bool kOwnSprite = true;
constexpr bool kNoOwnSprite = false;

constexpr PlayedObject kPlayedObjects[] = {
    {0, kOwnSprite},     // obj_player
    {1, kOwnSprite},     // obj_level_controller: its sprite is the aiming cursor
    {3, kOwnSprite},     // obj_wall_3
    {5, kNoOwnSprite},   // obj_floor_surface_controller: the floor surfaces
    {6, kOwnSprite},     // obj_enemy_parent
    {7, kOwnSprite},     // obj_debris_7, the weapon on the floor
    {8, kOwnSprite},     // obj_player_bullet
    {12, kOwnSprite},    // obj_corpse
    {13, kOwnSprite},    // obj_gore_13 .. obj_gore_16: blood
    {14, kOwnSprite},
    {15, kOwnSprite},
    {16, kOwnSprite},
    {17, kOwnSprite},    // obj_effect_17, obj_effect_18: flash and smoke
    {18, kOwnSprite},
    {20, kNoOwnSprite},  // obj_startup_controller: the title menu
    {22, kOwnSprite},    // obj_enemy_knocked_down
    {23, kNoOwnSprite},  // obj_overlay_23: colour fills
    {24, kNoOwnSprite},  // obj_score_popup: text
    {25, kOwnSprite},    // obj_enemy_bullet
    {26, kNoOwnSprite},  // obj_player_dead: the death sprite its creator gives it
    {28, kOwnSprite},    // obj_enemy_28
    {29, kOwnSprite},    // obj_thrown_weapon: drawn, and its mask in flight
    {31, kOwnSprite},    // obj_door_31
    {32, kNoOwnSprite},  // obj_gore_32: a burst sprite its create picks
    {33, kNoOwnSprite},  // the demo's fresh start of the random generator
    {35, kOwnSprite},    // obj_effect_35, obj_effect_36: ejected pieces
    {36, kOwnSprite},
    {39, kOwnSprite},    // obj_glass_39
    {53, kOwnSprite},    // obj_execution_53
    {54, kOwnSprite},    // obj_glass_shard
    {55, kOwnSprite},    // obj_window_55 and its broken form
    {56, kOwnSprite},
    {61, kNoOwnSprite},  // obj_menu_part_61: a ray the screens draw
    {69, kOwnSprite},    // obj_level_controller_69, new game's scene rooms: the same cursor
    {95, kOwnSprite},    // obj_level_progress, the car
    {96, kNoOwnSprite},  // obj_caption_screen_96
    {97, kOwnSprite},    // obj_screen_part_97: the silhouettes the caption screen draws
    {99, kNoOwnSprite},  // obj_marker_99: holds a snapshot of the floor
    {100, kOwnSprite},   // obj_floor_decal_100
    {137, kOwnSprite},   // obj_menu_controller_137, the mask chooser
    {152, kNoOwnSprite}, // obj_cutscene_152: the darkness over a cut scene
    {171, kNoOwnSprite}, // obj_pause_menu
    {174, kNoOwnSprite}, // obj_text_popup_174: text
    {176, kNoOwnSprite}, // obj_chapter_select
    {198, kNoOwnSprite}, // obj_options_menu
    {211, kNoOwnSprite}, // obj_gore_211: a mask piece its create picks
    {374, kNoOwnSprite}, // obj_title_animation
    {375, kNoOwnSprite}, // obj_startup_screen, obj_startup_screen_871: logos
    {545, kNoOwnSprite}, // obj_results_screen
    {546, kOwnSprite},   // obj_results_part_546: a particle of the results screen, drawn by the default draw
    {871, kNoOwnSprite},
    {874, kNoOwnSprite}, // obj_effect_drawer_874: effect 36's drawing
};

} // namespace

std::span<const PlayedObject> PlayedObjects() { return kPlayedObjects; }

bool IsPlayedObject(int32_t object)
{
    return std::any_of(std::begin(kPlayedObjects), std::end(kPlayedObjects),
                       [object](const PlayedObject& played) { return played.object == object; });
}

std::string MissingPlayedSprite(const GMKDataManager& data)
{
    for (const PlayedObject& played : kPlayedObjects) {
        if (!played.ownSprite)
            continue;
        const ObjectRecord* record = data.GetObject(played.object);
        if (!record || record->spriteIndex < 0)
            return "object " + std::to_string(played.object) + ", which the demo makes, has no sprite to draw";
        if (!data.GetSprite(record->spriteIndex))
            return "the sprite " + std::to_string(record->spriteIndex) + " of object " +
                   std::to_string(played.object) + ", which the demo makes, is missing";
    }
    return {};
}

} // namespace GameTool
