/*
 * Checks how a music file name becomes a request path and how the volume becomes a gain. The
 * fixture replaces the sound hooks with lambdas that record each request and gain in two vectors,
 * and the tests compare those lists in call order. music_play_file stores the name as given,
 * requests the converted path and sets the gain from global.music_volume, while music_set_volume
 * multiplies its argument by that global.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "tests/gml/runtime/GMLTestSupport.h"

namespace {

using gml::GMLVarHandle;

struct PathCase {
    const char* name;
    const char16_t* file;
    const char* request;
};

class MusicPathTest : public testing::TestWithParam<PathCase> {};

TEST_P(MusicPathTest, DropsTheExtensionAndLeadingSeparators)
{
    EXPECT_EQ(gml::MusicRequestPath(GetParam().file), GetParam().request);
}

// The last four units go whatever they are, so "abcd" leaves nothing, while a name shorter than
// four keeps all. Leading slashes and backslashes go in any mix; those further in stay as they
// are, with no backslash turned into a slash. U+0141 keeps only its low byte 0x41, so the request
// begins with "A".
INSTANTIATE_TEST_SUITE_P(
    Names, MusicPathTest,
    testing::Values(PathCase{"Restart", u"\\Kelvadu.mp3", "Music/Kelvadu.ogg"},
                    PathCase{"LeadingSlashesAndBackslashes", u"/\\//Level/Track.mp3", "Music/Level/Track.ogg"},
                    PathCase{"LevelTrack", u"/\\lvl\\song.mp3", "Music/lvl\\song.ogg"},
                    PathCase{"OnlySeparatorsLeaveNothing", u"//\\.ogg", "Music/.ogg"},
                    PathCase{"EmptyName", u"", "Music/.ogg"},
                    PathCase{"ShortNameOfSeparators", u"/\\", "Music/.ogg"},
                    PathCase{"SeparatorsInsideStay", u"a\\b/c.wav", "Music/a\\b/c.ogg"},
                    PathCase{"AnyExtensionGoes", u"track.xyz", "Music/track.ogg"},
                    PathCase{"ShorterThanFourKeepsAll", u"abc", "Music/abc.ogg"},
                    PathCase{"ExactlyFourLeavesNothing", u"abcd", "Music/.ogg"},
                    PathCase{"WideUnitsNarrowToTheirLowByte", u"\u0141x.mp3", "Music/\x41x.ogg"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// At namespace scope, so the hook lambdas reach them without a capture. They outlive a test, which
// is why SetUp clears them.
std::vector<std::string> g_requests;
std::vector<float> g_gains;

class MusicPlayTest : public gmltest::GMLValueTest {
protected:
    void SetUp() override
    {
        GMLValueTest::SetUp();
        g_requests.clear();
        g_gains.clear();
        gml::SoundHooks().requestMusic = [](const char* path) { g_requests.push_back(path); };
        gml::SoundHooks().setMusicVolume = [](float gain) { g_gains.push_back(gain); };
    }
    void TearDown() override
    {
        // The hooks and the global table are shared by the whole program, so both go back to their
        // defaults or the next test would inherit them.
        gml::SoundHooks() = gml::GMLSoundHooks();
        gml::g_globalTable.Reset();
        GMLValueTest::TearDown();
    }
    static void SetMusicVolume(double volume) { (*gml::g_globalTable.Get(gml::kGlobal_music_volume))->AssignReal(volume); }
};

TEST_F(MusicPlayTest, RequestsTheTrackAtTheMusicVolumeAndKeepsTheName)
{
    SetMusicVolume(0.8);
    gml::music_play_file(GMLVarHandle(u"\\Kelvadu.mp3"));
    EXPECT_EQ(g_requests, (std::vector<std::string>{"Music/Kelvadu.ogg"}));
    ASSERT_EQ(g_gains.size(), 1u);
    EXPECT_FLOAT_EQ(g_gains[0], 0.8f) << "the gain is reset to global.music_volume";
    EXPECT_EQ(gml::GetCurrentMusicName(), u"\\Kelvadu.mp3") << "the name as given";
}

TEST_F(MusicPlayTest, ClampsTheGain)
{
    SetMusicVolume(3.0);
    gml::music_play_file(GMLVarHandle(u"a.mp3"));
    SetMusicVolume(-1.0);
    gml::music_play_file(GMLVarHandle(u"b.mp3"));
    EXPECT_EQ(g_gains, (std::vector<float>{1.0f, 0.0f}));
}

struct GainCase {
    const char* name;
    double musicVolume;
    double volume;
    float gain;
};

class MusicGainTest : public MusicPlayTest, public testing::WithParamInterface<GainCase> {};

TEST_P(MusicGainTest, IsTheProductClampedToOne)
{
    SetMusicVolume(GetParam().musicVolume);
    EXPECT_EQ(gml::music_set_volume(GetParam().volume), 0);
    // Compared exactly, so the expected value must round as the result does: the first row
    // computes 0.5 x 100 x 0.8 / 100 in doubles and narrows it once.
    EXPECT_EQ(g_gains, (std::vector<float>{GetParam().gain}));
}

INSTANTIATE_TEST_SUITE_P(Volumes, MusicGainTest,
                         testing::Values(GainCase{"HalfOfFourFifths", 0.8, 0.5, float(0.5 * 100.0 * 0.8 / 100.0)},
                                         GainCase{"ClampedAboveOne", 3.0, 1.0, 1.0f},
                                         GainCase{"NegativeProductIsSilence", 0.8, -0.5, 0.0f},
                                         GainCase{"NegativeGlobalIsSilence", -1.0, 1.0, 0.0f},
                                         GainCase{"Zero", 0.0, 1.0, 0.0f}),
                         [](const testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST_F(MusicPlayTest, PlayingResetsALowerGainAndStoppingKeepsTheName)
{
    SetMusicVolume(0.8);
    gml::music_set_volume(0.25);
    gml::music_play_file(GMLVarHandle(u"/lvl\\song.mp3"));
    // 0.25 x 0.8 = 0.2 from music_set_volume, then 0.8 from music_play_file, which ignores the
    // lower volume set before.
    EXPECT_EQ(g_gains, (std::vector<float>{0.2f, 0.8f})) << "music_play_file resets the gain to the music volume";
    // The fixture leaves stopMusic unset, so this also shows that stopping works without that
    // hook.
    EXPECT_EQ(gml::music_stop(), 0);
    EXPECT_EQ(gml::music_get_current(), u"/lvl\\song.mp3") << "extension and separators included";
    EXPECT_EQ(g_requests, (std::vector<std::string>{"Music/lvl\\song.ogg"}));
}

TEST_F(MusicPlayTest, StopReachesTheManager)
{
    // Static because a lambda without captures must reach it; set to 0 again so that a repeated
    // run in one process starts afresh.
    static int s_stops = 0;
    s_stops = 0;
    gml::SoundHooks().stopMusic = [] { ++s_stops; };
    gml::music_stop();
    EXPECT_EQ(s_stops, 1);
}

TEST_F(MusicPlayTest, WithoutASoundManagerNothingIsRequested)
{
    gml::SoundHooks() = gml::GMLSoundHooks();
    gml::music_play_file(GMLVarHandle(u"c.mp3"));
    // The name is stored even when no request can be made.
    EXPECT_EQ(gml::GetCurrentMusicName(), u"c.mp3");
    EXPECT_TRUE(g_requests.empty());
}

} // namespace
