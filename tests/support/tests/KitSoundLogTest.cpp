#include <gtest/gtest.h>

#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "game/tables/GameGlobals.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLRecords.h"
#include "gml/runtime/values/GMLVarHandle.h"
#include "host/shell/sound/SoundManager.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/KitSoundLog.h"
#include "tests/support/SourcePaths.h"

namespace {

using namespace gml::res;
using kit::FixtureWorld;

// Sound 3 is loaded at 80 % volume; sound 4 exists as a constant but not in the sounds table. The fixture's
// tones last a tenth of a second: six kit frames and a little.
class KitSoundLogTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        FixtureWorld world;
        world.Object(obj_wall).Room(rm_1, 320, 180).Sound(3, "snd_kit_tone", 80);
        Build(world);
        Frame();
        ASSERT_TRUE(Sound()->HasDevice());
    }
    void Frames(int32_t count, const char* marker)
    {
        HeadlessWorld::Frames(count);
        SoundLog().Note(marker);
    }
    static std::string Golden(const char* name) { return std::string(KIT_GOLDEN_DIR) + "/" + name; }
};

// A loop plays over frames until stopped; a sound played once leaves the playing set at the frame's update after
// it ends; a sound the manager did not load is logged and plays nothing; music requests, its gain and the
// restart's stop of every sound are logged in their order.
TEST_F(KitSoundLogTest, PlaysLoopsStopsAndEndsAreLoggedInTheirOrder)
{
    gml::GMLResourceRef* tone = gml::snd_3.ToSound();
    gml::sound_loop(tone);
    Frames(10, "-- ten frames");
    EXPECT_TRUE(gml::sound_isplaying(tone)) << "a loop plays on";
    gml::sound_stop(tone);
    EXPECT_FALSE(gml::sound_isplaying(tone));

    gml::sound_play(tone);
    Frames(6, "-- six frames");
    EXPECT_TRUE(gml::sound_isplaying(tone));
    Frames(1, "-- the seventh");
    EXPECT_FALSE(gml::sound_isplaying(tone)) << "ended, and noticed by the frame's update";

    gml::sound_play(gml::snd_4.ToSound());
    EXPECT_FALSE(gml::sound_isplaying(gml::snd_4.ToSound()));

    gml::music_play_file(gml::GMLVarHandle(std::u16string(u"\\Theme.mp3")));
    gml::music_set_volume(0.5);
    gml::music_stop();
    gml::sound_loop(tone);
    gml::game_restart();
    Frames(1, "-- the restart's frame");
    EXPECT_FALSE(gml::sound_isplaying(tone));
    EXPECT_EQ(FrameHost().GetSoundStopCount(), 1);
    KIT_EXPECT_GOLDEN(SoundLines(), Golden("sound_log.txt"));
}

// A world starts with the volumes the start-up controller gives every run, so that a gain in the log is the one the
// game would apply: with the music volume left at 0, every gain would read 0.
TEST_F(KitSoundLogTest, AWorldStartsAtTheStartUpVolumes)
{
    EXPECT_EQ(gml::Global(gml::kGlobal_music_volume).ToReal(), 1);
    EXPECT_EQ(gml::Global(gml::kGlobal_sound_volume).ToReal(), 1);
    gml::music_set_volume(0.4);
    EXPECT_EQ(SoundLog().Take(), std::vector<std::string>{"music gain 0.400000006"});
}

} // namespace
