/*
 * Loads sounds from an archive into a sound manager on a loopback device, then checks which sounds
 * get a slot, what is reported, and how playing, stopping, looping and volume show in the OpenAL
 * source and the rendered samples. The fixture writes the table and wave files, loads the table
 * into the data manager, opens the device and only then loads the sounds. Sound time advances when
 * a test calls Render, and a sound that ran out counts as playing until Update is called.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "host/shell/data/GMKDataManager.h"
#include "host/shell/sound/SoundManager.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tools/data/TableWriter.h"
#include "tools/data/WaveWriter.h"

namespace {

using hosttest::Peak;
using hosttest::Render;
using hosttest::SourceInt;

SoundRecord Record(int32_t index, const char* name, int32_t volume)
{
    SoundRecord record;
    record.index = index;
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.volume = volume;
    return record;
}

// The tone is made at the loopback device's own rate, so one frame of the file lasts one rendered
// frame: Wave(100) is over after 100 frames, Wave(kLoopbackRate) after one second.
std::string Wave(int32_t frames, int16_t bits = 16, int16_t channels = 1)
{
    WaveSource source;
    source.bitsPerSample = bits;
    source.channels = channels;
    source.sampleRate = hosttest::kLoopbackRate;
    source.samples = WaveTone(bits, channels, frames, source.sampleRate, 441.0, 0.8);
    const std::vector<uint8_t> bytes = WriteWave(source);
    return std::string(bytes.begin(), bytes.end());
}

// Sounds 0 (long, volume 100), 1 (long, volume 50), 2 (short), 3 (file missing), 4 (volume 0), 5 (24-bit) and a
// record whose index lies past the slots, in the archive with their table; the manager on the loopback device.
class SoundManagerTest : public hosttest::DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        const std::vector<SoundRecord> records{Record(0, "snd_long", 100), Record(1, "snd_half", 50),
                                               Record(2, "snd_short", 100), Record(3, "snd_missing", 100),
                                               Record(4, "snd_silent", 0),  Record(5, "snd_deep", 100),
                                               Record(80, "snd_beyond", 100)};
        // The numbers beside the records run from 0 to 6 while the last record's own index is 80;
        // the tests expect no loaded slot at either 6 or 80.
        const std::vector<uint8_t> table = WriteTable<SoundRecord>({0, 1, 2, 3, 4, 5, 6}, records);
        WaveSource deep;
        deep.bitsPerSample = 24;
        deep.samples = WaveTone(24, 1, 100, deep.sampleRate, 441.0, 0.5);
        const std::vector<uint8_t> deepBytes = WriteWave(deep);
        // No entry is written for snd_missing.wav, so record 3 names a file the load cannot find.
        // The table is stored under GL/ but asked for by its bare name.
        OpenArchive({{"GL/tarvock_sounds.bin", Text(table)},
                     {"snd_long.wav", Wave(hosttest::kLoopbackRate)},
                     {"snd_half.wav", Wave(hosttest::kLoopbackRate)},
                     {"snd_short.wav", Wave(100)},
                     {"snd_silent.wav", Wave(hosttest::kLoopbackRate)},
                     {"snd_deep.wav", Text(deepBytes)},
                     {"snd_beyond.wav", Wave(100)}});
        data.LoadSounds("tarvock_sounds.bin");
        manager = std::make_unique<SoundManager>(hosttest::OpenLoopback);
        // A fatal failure here leaves SetUp before the sounds are loaded, and the test body is
        // then not run; TearDown still is.
        ASSERT_TRUE(manager->HasDevice()) << "OpenAL Soft's loopback device";
        manager->LoadSounds(data);
    }
    void TearDown() override
    {
        manager.reset();
        DataFileTest::TearDown();
    }

    // Declared before the manager, so it is destroyed after it: members go in reverse order.
    GMKDataManager data;
    std::unique_ptr<SoundManager> manager;
};

TEST_F(SoundManagerTest, LoadsEveryPlayableSoundAndNamesTheOthers)
{
    // Sound 4 belongs here although its volume is 0: a silent sound is loaded like the others.
    for (int32_t index : {0, 1, 2, 4})
        EXPECT_NE(manager->GetLoadedSlot(index), nullptr) << index;
    EXPECT_EQ(manager->GetLoadedSlot(3), nullptr) << "a file found nowhere";
    EXPECT_EQ(manager->GetLoadedSlot(5), nullptr) << "24-bit samples";
    // -1, 80 and 1000 lie outside the slots, while 6 and 79 are slot numbers with no record. All
    // five must give null.
    for (int32_t index : {-1, 6, 79, 80, 1000})
        EXPECT_EQ(manager->GetLoadedSlot(index), nullptr) << index;
    EXPECT_EQ(manager->GetLoadedSlot(0)->GetRecord()->volume, 100);
    EXPECT_NE(messages.Errors().find("Sound snd_deep.wav in " + Path("test.wad") + ": only 8- and 16-bit samples"),
              std::string::npos)
        << messages.Errors();
    EXPECT_NE(messages.Errors().find("sound snd_beyond has index 80"), std::string::npos);
    const std::string errors = messages.Errors();
    const size_t missing = errors.find("Cannot find data file snd_missing.wav");
    EXPECT_NE(missing, std::string::npos) << "a missing sound is named";
    // The second search starts just behind the first mention of the name, so any later mention, in
    // whatever wording, fails the check.
    EXPECT_EQ(errors.find("snd_missing", missing + std::strlen("Cannot find data file snd_missing")), std::string::npos)
        << "once";

    // The null slot of a missing sound does nothing anywhere.
    manager->PlaySound(nullptr, false);
    manager->StopSound(nullptr);
    EXPECT_FALSE(manager->IsSoundPlaying(nullptr));
}

// A sound the data lacks is named the first time a handler plays it; one whose file failed was named at loading.
TEST_F(SoundManagerTest, PlayingASoundTheDataLacksNamesItOnce)
{
    // Loading has already reported 3, 5 and 80, so only the text added after this length is
    // examined.
    const size_t before = messages.Errors().size();
    // Three rounds over six indices make 18 attempts, of which only the first for 6 and the first
    // for 79 may add a message.
    for (int round = 0; round < 3; ++round)
        for (int32_t index : {3, 5, 6, 79, -1, 80})
            manager->PlaySound(manager->GetPlayableSlot(index), false);
    const std::string errors = messages.Errors().substr(before);
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("sound 6 is not in the data"), 1u) << errors;
    EXPECT_EQ(count("sound 79 is not in the data"), 1u) << errors;
    EXPECT_EQ(count("is not in the data"), 2u) << "3 and 5 were named at loading; -1 and 80 are no sounds: " << errors;
    EXPECT_NE(manager->GetPlayableSlot(0), nullptr);
}

TEST_F(SoundManagerTest, LoadingStopsWhenQuitting)
{
    manager.reset(); // one context at a time
    SoundManager second(hosttest::OpenLoopback);
    int32_t asked = 0;
    // The callback answers false on its first two calls and true on the third. Sounds 0 and 1 are
    // therefore loaded, and sound 2 is where loading stops.
    second.LoadSounds(data, [&] { return ++asked > 2; });
    EXPECT_NE(second.GetLoadedSlot(1), nullptr);
    EXPECT_EQ(second.GetLoadedSlot(2), nullptr);
}

TEST_F(SoundManagerTest, PlayingAPlayingSoundRestartsItOnTheSameSource)
{
    SoundSlot* slot = manager->GetLoadedSlot(0);
    manager->PlaySound(slot, false);
    const ALuint source = slot->GetSource();
    ASSERT_NE(source, 0u);
    Render(*manager, 4000);
    // The bound lies well below the 4000 rendered frames, so the check does not depend on the
    // exact position the mixer reports.
    EXPECT_GT(SourceInt(source, AL_SAMPLE_OFFSET), 3000);

    manager->PlaySound(slot, true);
    EXPECT_EQ(slot->GetSource(), source);
    // Nothing is rendered between the second play and this read, so a restart shows as exactly 0.
    // Without one the offset would still be above 3000.
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "from its beginning";
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(SourceInt(source, AL_LOOPING), AL_TRUE);
    EXPECT_TRUE(manager->IsSoundPlaying(slot));
}

// Stopping differs from running out: a stopped slot keeps its source through Update and plays on
// it again, while an ended one has source 0 after Update.
TEST_F(SoundManagerTest, AStoppedSoundKeepsItsSource)
{
    SoundSlot* slot = manager->GetLoadedSlot(0);
    manager->PlaySound(slot, false);
    const ALuint source = slot->GetSource();
    Render(*manager, 1000);
    manager->StopSound(slot);
    EXPECT_FALSE(manager->IsSoundPlaying(slot));
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_STOPPED);
    manager->Update();
    EXPECT_EQ(slot->GetSource(), source) << "a stopped sound is not polled";
    EXPECT_EQ(Peak(Render(*manager, 1000)), 0.0f);

    manager->PlaySound(slot, false);
    EXPECT_EQ(slot->GetSource(), source);
    EXPECT_GT(Peak(Render(*manager, 1000)), 0.1f);

    manager->StopAllSounds();
    EXPECT_FALSE(manager->IsSoundPlaying(slot));
}

TEST_F(SoundManagerTest, AnEndedSoundIsNoticedAtTheNextUpdate)
{
    SoundSlot* slot = manager->GetLoadedSlot(2);
    manager->PlaySound(slot, false);
    ASSERT_NE(slot->GetSource(), 0u);
    // The sound has 100 frames, so 1000 rendered frames carry it well past its end.
    Render(*manager, 1000);
    EXPECT_TRUE(manager->IsSoundPlaying(slot)) << "until the manager looks";
    manager->Update();
    EXPECT_FALSE(manager->IsSoundPlaying(slot));
    EXPECT_EQ(slot->GetSource(), 0u);

    // A looping short sound never ends.
    manager->PlaySound(slot, true);
    Render(*manager, 1000);
    manager->Update();
    EXPECT_TRUE(manager->IsSoundPlaying(slot));
    EXPECT_NE(slot->GetSource(), 0u);
}

TEST_F(SoundManagerTest, VolumeScalesTheAmplitude)
{
    // Each sound is stopped after its measurement, so the next peak is not mixed with the one
    // before.
    auto peakOf = [&](int32_t index) {
        SoundSlot* slot = manager->GetLoadedSlot(index);
        manager->PlaySound(slot, false);
        Render(*manager, 2000); // past any fade-in of a starting voice
        const float peak = Peak(Render(*manager, 2000));
        manager->StopSound(slot);
        return peak;
    };
    const float full = peakOf(0);
    // This one is fatal because the next check divides by the value.
    ASSERT_GT(full, 0.1f);
    // Volumes 50 and 100 on the same tone must give half the peak, so the record's volume acts as
    // a linear factor on the amplitude.
    EXPECT_NEAR(peakOf(1) / full, 0.5f, 0.01f);
    EXPECT_EQ(peakOf(4), 0.0f);
}

} // namespace
