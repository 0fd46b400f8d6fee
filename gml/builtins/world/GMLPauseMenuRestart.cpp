#include "gml/builtins/world/GMLPauseMenuRestart.h"

#include <string>

#include "gml/builtins/bridges/GMLGameScriptHooks.h"
#include "gml/builtins/drawing/GMLSpriteDrawHooks.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/builtins/world/GMLRoomHooks.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {

// Cleared in this order.
constexpr int32_t kClearedGlobals[] = {kGlobal_menu_flag_656, kGlobal_mask_chosen, kGlobal_mask_number,
                                       kGlobal_checkpoint_saved, kGlobal_pause_resume};
constexpr int32_t kClearedArrayElements = 4;

GMLVarHandle& RestartGlobal(int32_t index) { return *g_globalTable.Get(index); }

} // namespace

void pause_menu_restart_level(GMLObjectInstance* self, GMLObjectInstance* other)
{
    for (int32_t index : kClearedGlobals)
        RestartGlobal(index) = 0;

    const std::u16string* folder = working_directory.ToString();
    const std::u16string maskFile = (folder ? *folder : std::u16string()) + u"\\mask.tmp";
    if (file_exists(maskFile))
        file_delete(maskFile);

    if (auto release = RoomHooks().releaseOtherRooms)
        release();
    if (auto queue = SpriteDrawHooks().queueRemoveAllDynamicSprites)
        queue();
    if (auto stop = SoundHooks().stopAllSounds)
        stop();

    RunGameScript("scr_reset_level_stats", GameScriptHooks().resetLevelStats, self, other);

    const GMLVarHandle& lastRoom = RestartGlobal(kGlobal_last_room);
    if (room == lastRoom)
        room_restart();
    else
        room = lastRoom; // the next frame's room change enters it

    GMLVarHandle& flags = RestartGlobal(kGlobal_game_array_625);
    for (int32_t i = 0; i < kClearedArrayElements; ++i)
        flags.Index(i) = 0;

    // Compared as GML compares: a level music that is no text differs from every name.
    const GMLVarHandle& levelMusic = RestartGlobal(kGlobal_level_music);
    if (!(GMLVarHandle(music_get_current()) == levelMusic))
        music_play_file(levelMusic);
    // The restart leaves the music at global.music_volume, as every track starts: the gain is the product of the
    // argument and global.music_volume, so passing global.music_volume itself would square it at every restart.
    music_set_volume(1.0);
}

} // namespace gml
