/*
 * Checks pause_menu_restart_level from the state a played level leaves behind to the room that
 * follows. The fixture walks through two rooms so that one stays kept, and redirects the file
 * built-ins to the world's store. The test then dirties globals, files, sprites, sounds and music,
 * and calls the restart from a step event. One frame later the cleaned state and the order of the
 * sound calls are checked, while the room itself changes only in the frame after that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/files/GMLFileHooks.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/world/GMLPauseMenuRestart.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLHostHooks.h"
#include "gml/runtime/values/GMLRuntimeLinks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "host/shell/files/VirtualFileStore.h"
#include "host/world/rooms/RoomManager.h"
#include "host/world/drawing/SpriteManager.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using gml::GMLObjectInstance;
using gml::GMLVarHandle;
using kit::FixtureWorld;

constexpr int32_t kCreate = gml::eGMLEvent_Create;
constexpr int32_t kStep = gml::eGMLEvent_Step;

// rm_3 (a level room) first in the order; rm_12 persistent, so that leaving it keeps it. Each places one marker.
FixtureWorld LevelWorld()
{
    FixtureWorld world;
    world.Object(obj_wall);
    world.Room(rm_3, 320, 180, {{100001, obj_wall, 16, 16, 0}})
        .Room(rm_12, 320, 180, {{100002, obj_wall, 32, 32, 0}}, true)
        .Sound(3, "snd_kit_tone");
    return world;
}

// Gives a reference into the global table, so assigning to the result writes the global itself.
GMLVarHandle& Global(int32_t index) { return *gml::g_globalTable.Get(index); }

// Set to 1 before the restart; each must come back as an int 0, with the kind checked as well as
// the value.
constexpr int32_t kClearedGlobals[] = {gml::kGlobal_menu_flag_656, gml::kGlobal_mask_chosen, gml::kGlobal_mask_number,
                                       gml::kGlobal_checkpoint_saved, gml::kGlobal_pause_resume};

struct RestartCase {
    const char* name;
    // Decides what is stored in the last_room global, and is also the room expected to be current
    // at the end.
    int32_t lastRoom;
    bool maskFile;       // "mask.tmp" is in the store
    bool musicIsCurrent; // the level's track is the one that plays
};

// A level in rm_3, reached from the persistent rm_12 (which stays kept), with the state a level leaves: the
// globals the restart clears set, the mask file, a dynamic sprite, a looping sound, music at half volume.
class PauseMenuRestartTest : public kit::HeadlessWorld, public testing::WithParamInterface<RestartCase> {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        Build(LevelWorld());
        Frame();
        // The first frame entered rm_3, the first in the order. Going to rm_12 and back leaves the
        // persistent room once, which is what makes the manager keep it.
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(rm_12)));
        Frame();
        ASSERT_TRUE(gml::room_goto(gml::HostGetRoomRef(rm_3)));
        Frame();
        ASSERT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_3);
        ASSERT_NE(World().Rooms().GetKeptRoom(rm_12), nullptr);

        // The file built-ins over the world's store.
        gml::FileHooks().fileExists = [](const std::string& name) { return GetVirtualFileStore()->Exists(name); };
        // The lambda captures nothing and reaches the list through the static member.
        gml::FileHooks().deleteFile = [](const std::string& name) {
            s_deleted.push_back(name);
            GetVirtualFileStore()->Delete(name);
        };
        // The list is static and outlives each case, so names from an earlier case would otherwise
        // still be in it.
        s_deleted.clear();
        FakeStub("scr_reset_level_stats", [this](GMLObjectInstance* self, GMLObjectInstance* other,
                                                 std::initializer_list<GMLVarHandle>) {
            stats.push_back({self, other});
            EXPECT_FALSE(gml::sound_isplaying(gml::snd_3.ToSound())) << "the sounds are stopped before";
            return GMLVarHandle();
        });
    }
    void TearDown() override
    {
        // The hooks are reached through a global accessor, so the defaults are put back for the
        // tests that run later in the same process.
        gml::FileHooks() = gml::GMLFileHooks();
        HeadlessWorld::TearDown();
    }

    static inline std::vector<std::string> s_deleted;
    std::vector<std::pair<GMLObjectInstance*, GMLObjectInstance*>> stats;
};

TEST_P(PauseMenuRestartTest, StartsTheLevelAgain)
{
    const RestartCase& c = GetParam();
    for (int32_t index : kClearedGlobals)
        Global(index) = 1;
    // Five elements are filled but only four are expected to be cleared; the fifth shows where the
    // clearing stops.
    for (int32_t i = 0; i <= 4; ++i)
        Global(gml::kGlobal_game_array_625).Index(i) = 7;
    // The unqualified names are resource indices, while the gml:: ones are the room values that
    // the global holds.
    Global(gml::kGlobal_last_room) = c.lastRoom == rm_3 ? gml::rm_3 : gml::rm_12;
    Global(gml::kGlobal_music_volume) = 0.5;
    Global(gml::kGlobal_level_music) = u"\\lvl\\track.mp3";
    if (c.musicIsCurrent)
        gml::music_play_file(Global(gml::kGlobal_level_music));
    else
        gml::music_play_file(GMLVarHandle(u"\\title.mp3"));
    // A gain other than the 0.5 of the music volume global, so the restart has to set it again.
    gml::music_set_volume(0.2);
    if (c.maskFile)
        GetVirtualFileStore()->Create("mask.tmp");
    // A second file that must survive, to show that the restart removes the mask file alone.
    GetVirtualFileStore()->Create("keep.tmp");
    // An index at or above kTableSlots marks the sprite as a dynamic one, not one from the
    // resource table.
    const int32_t sprite = World().Sprites().AddDynamicSprite(4, 4, 0);
    ASSERT_GE(sprite, SpriteManager::kTableSlots);
    gml::sound_loop(gml::snd_3.ToSound());
    // Sound lines up to here belong to the setup; the comparison below starts behind them.
    const size_t musicLines = SoundLines().size();

    // Chosen in the pause menu: the restart runs in a step of the level.
    GMLObjectInstance* restarter = nullptr;
    // The handler stays hooked during the second frame too. Without this flag a marker stepping
    // there could ask for another restart and spoil the checks on the room.
    bool chosen = false;
    On(obj_wall, kStep, 0, [&](GMLObjectInstance* self, GMLObjectInstance* other) {
        if (chosen)
            return;
        chosen = true;
        restarter = self;
        gml::pause_menu_restart_level(self, other);
    });
    // Hooked without a callback, just to have the create events recorded and counted.
    On(obj_wall, kCreate, 0);
    const size_t createsBefore = Handlers().CallsOf(kCreate).size();
    // Runs the step handler and with it the whole restart; the room change is still only requested
    // afterwards.
    Frame();

    for (int32_t index : kClearedGlobals) {
        EXPECT_EQ(Global(index).GetType(), gml::eGMLVarType_Int) << "global " << index;
        EXPECT_EQ(Global(index).ToInt(), 0) << "global " << index;
    }
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(i).ToInt(), 0) << "element " << i;
    EXPECT_EQ(Global(gml::kGlobal_game_array_625).ReadIndex(4).ToInt(), 7) << "only the first four";
    EXPECT_FALSE(GetVirtualFileStore()->Exists("mask.tmp"));
    EXPECT_EQ(s_deleted, c.maskFile ? std::vector<std::string>{"mask.tmp"} : std::vector<std::string>{})
        << "deleted only when present, named without the backslash";
    EXPECT_TRUE(GetVirtualFileStore()->Exists("keep.tmp"));
    EXPECT_EQ(World().Rooms().GetKeptRoom(rm_12), nullptr) << "the other kept room is released";
    // The sprite is not expected to be gone yet, only to stand in the queue for removal.
    const std::vector<int32_t>& removals = World().Sprites().GetRemovalQueue();
    EXPECT_NE(std::find(removals.begin(), removals.end(), sprite), removals.end()) << "the dynamic sprite is queued";
    EXPECT_FALSE(gml::sound_isplaying(gml::snd_3.ToSound()));
    // Exactly one call is asserted first, since the next line reads element 0.
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].first, restarter) << "self passed on";

    // Every sound stopped, then the music: the level's track only when another plays, and the gain at the music
    // volume, not its square.
    std::vector<std::string> music(SoundLines().begin() + long(musicLines), SoundLines().end());
    // With the level's track already playing, the list is the stop followed by one gain of 0.5.
    // With the title track playing, a gain and the start of the level's track come in between. The
    // track's path loses its leading backslash, gains the Music/ folder and has .mp3 replaced by
    // .ogg; a squared volume would show up as 0.25.
    std::vector<std::string> expected{"sound stop all"};
    if (!c.musicIsCurrent)
        expected.insert(expected.end(), {"music gain 0.5", "music Music/lvl\\track.ogg"});
    expected.push_back("music gain 0.5");
    EXPECT_EQ(music, expected);
    // The current track is still reported under its GML name, not under the path passed to the
    // host.
    EXPECT_EQ(gml::music_get_current(), u"\\lvl\\track.mp3");

    // The room: the current one again, or the other one, at the next frame.
    if (c.lastRoom == rm_3)
        EXPECT_EQ(World().Rooms().GetPendingRoom(), rm_3) << "the current room restarts";
    else
        EXPECT_EQ(World().Rooms().GetPendingRoom(), -1) << "a change through `room`, not a restart";
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), rm_3) << "nothing changes before the next frame";
    Frame();
    EXPECT_EQ(World().Rooms().GetCurrentRoomIndex(), c.lastRoom);
    // This holds for rm_12 as well, because its kept copy was released and its marker comes from
    // the placements again.
    EXPECT_GT(Handlers().CallsOf(kCreate).size(), createsBefore) << "the room's marker is made anew";
}

// The two cases take opposite values for the mask file and the current track, so each branch of
// the checks runs once.
INSTANTIATE_TEST_SUITE_P(Restarts, PauseMenuRestartTest,
                         testing::Values(RestartCase{"InTheLastRoom", rm_3, true, false},
                                         RestartCase{"FromAnotherRoom", rm_12, false, true}),
                         [](const testing::TestParamInfo<RestartCase>& info) { return info.param.name; });

} // namespace
