/*
 * Exercises the sound built-ins on one short loaded tone, reading results both from the built-ins
 * and from the OpenAL source behind the tone's slot. Playback advances by the frames a test
 * renders, so positions can be worked out in advance. A sound's natural end reaches
 * sound_isplaying only once the manager's Update has run, which is why tests render through Mix,
 * or take the two steps apart to show the gap.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdint>

#include "game/tables/ResourceConstants.h"
#include "game/tables/ResourceIndices.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/values/GMLRecords.h"
#include "host/shell/sound/SoundManager.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tests/support/HeadlessWorld.h"

namespace {

using namespace gml::res;
using hosttest::Render;
using hosttest::SourceInt;
using kit::FixtureWorld;

// The fixture's tones last 2205 frames, a tenth of a second at the loopback's rate.
constexpr int32_t kToneFrames = 2205;
// Serves both as the index in the sounds table and as the slot to look up; the first test asserts
// that snd_3 carries it too.
constexpr int32_t kLoaded = 3;

// Sound 3 is loaded (snd_3); sound 4 exists as a constant but not in the sounds table.
class SoundsKitTest : public kit::HeadlessWorld {
protected:
    void SetUp() override
    {
        HeadlessWorld::SetUp();
        FixtureWorld world;
        world.Object(obj_wall).Room(rm_1, 320, 180).Sound(kLoaded, "snd_kit_tone");
        Build(world);
        Frame();
        ASSERT_TRUE(Sound()->HasDevice());
        slot = Sound()->GetLoadedSlot(kLoaded);
        ASSERT_NE(slot, nullptr);
    }
    void TearDown() override
    {
        gml::sound_stop(gml::snd_3.ToSound());
        HeadlessWorld::TearDown();
    }
    // What the frame's animate hook does: the sounds that ended are noticed.
    void Mix(int32_t frames)
    {
        Render(*Sound(), frames);
        Sound()->Update();
    }

    SoundSlot* slot = nullptr;
};

TEST_F(SoundsKitTest, PlayingTwiceRestartsTheOneVoice)
{
    gml::GMLResourceRef* tone = gml::snd_3.ToSound();
    ASSERT_NE(tone, nullptr);
    ASSERT_EQ(tone->GetIndex(), kLoaded);
    EXPECT_EQ(gml::sound_play(tone), 0);
    EXPECT_TRUE(gml::sound_isplaying(tone));
    const uint32_t source = slot->GetSource();
    // 1500 of 2205 frames: well into the tone but short of its end, so a restart shows as a jump
    // back.
    Mix(1500);
    ASSERT_GT(SourceInt(source, AL_SAMPLE_OFFSET), 1000);
    gml::sound_play(tone);
    EXPECT_EQ(slot->GetSource(), source) << "one voice per sound";
    EXPECT_LT(SourceInt(source, AL_SAMPLE_OFFSET), 100) << "from its start again";
    Mix(1500);
    EXPECT_TRUE(gml::sound_isplaying(tone)) << "3000 frames after the first start, 1500 after the restart";
    // Now 1500 + 2205 frames after the restart, past the tone's end.
    Mix(kToneFrames);
    EXPECT_FALSE(gml::sound_isplaying(tone));
}

TEST_F(SoundsKitTest, IsPlayingTurnsFalseOnceTheSoundHasEndedAndTheManagerHasSeenIt)
{
    gml::GMLResourceRef* tone = gml::snd_3.ToSound();
    gml::sound_play(tone);
    Render(*Sound(), kToneFrames + 500);
    EXPECT_TRUE(gml::sound_isplaying(tone)) << "until the frame's sound update";
    Sound()->Update();
    EXPECT_FALSE(gml::sound_isplaying(tone));
}

TEST_F(SoundsKitTest, ALoopPlaysOnUntilStopped)
{
    gml::GMLResourceRef* tone = gml::snd_3.ToSound();
    gml::sound_loop(tone);
    // 6615 frames, three lengths of the tone; a sound played once would have ended after the
    // first.
    Mix(3 * kToneFrames);
    EXPECT_TRUE(gml::sound_isplaying(tone));
    EXPECT_EQ(SourceInt(slot->GetSource(), AL_LOOPING), AL_TRUE);
    gml::sound_stop(tone);
    EXPECT_FALSE(gml::sound_isplaying(tone));
    gml::sound_stop(tone); // stopping a sound that does not play does nothing
    EXPECT_FALSE(gml::sound_isplaying(tone));
    gml::sound_play(tone);
    // Looping is a property of the OpenAL source, so it must not carry over from the earlier loop.
    EXPECT_EQ(SourceInt(slot->GetSource(), AL_LOOPING), AL_FALSE) << "a later play is played once";
}

TEST_F(SoundsKitTest, NullUnloadedAndOutOfRangeSoundsDoNothing)
{
    gml::GMLResourceRef* tone = gml::snd_3.ToSound();
    // Started first, so that a call below reaching the wrong slot would show in the checks at the
    // end.
    gml::sound_play(tone);
    gml::GMLResourceRef negative(-1);
    // Slots run from 0 to kSlotCount - 1, which makes this the first index outside.
    gml::GMLResourceRef pastTheSlots(SoundManager::kSlotCount);
    gml::GMLResourceRef farPast(100000);
    const struct {
        const char* name;
        gml::GMLResourceRef* sound;
    } none[] = {{"null", nullptr},
                {"not in the sounds table", gml::snd_4.ToSound()},
                {"negative", &negative},
                {"just past the slots", &pastTheSlots},
                {"far past the slots", &farPast}};
    for (const auto& c : none) {
        // Playing the loaded sound returns 0 as well, so the result does not tell whether anything
        // started.
        EXPECT_EQ(gml::sound_play(c.sound), 0) << c.name;
        gml::sound_loop(c.sound);
        EXPECT_FALSE(gml::sound_isplaying(c.sound)) << c.name;
        gml::sound_stop(c.sound);
    }
    EXPECT_TRUE(gml::sound_isplaying(tone)) << "the loaded sound plays on";
    EXPECT_EQ(SourceInt(slot->GetSource(), AL_SOURCE_STATE), AL_PLAYING);
}

} // namespace
