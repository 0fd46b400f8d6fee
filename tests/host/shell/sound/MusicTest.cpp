/*
 * Plays music through SoundManager on a loopback OpenAL device and also reads Ogg tracks directly
 * through OggStream. RequestMusic leaves a request; a decode thread opens the track, makes two
 * buffers and a source, and refills them as they play. A test therefore waits for the track, takes
 * the music lock so that the thread cannot change these objects, and then reads their state from
 * OpenAL. Render produces output on demand, which moves playback forward.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "host/shell/sound/OggStream.h"
#include "host/shell/sound/SoundManager.h"
#include "tests/host/shell/DataTestSupport.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tools/data/VorbisWriter.h"

namespace {

using hosttest::Render;
using hosttest::SourceInt;
using hosttest::WaitUntil;

constexpr int32_t kBufferBytes = SoundManager::kMusicBufferBytes;

// Tracks in a temporary working folder: "stereo.ogg" and "mono.ogg" of a second, "short.ogg" of a tenth of one
// (far shorter than a buffer). The archive holds a track of the same name that must not be read.
class MusicTest : public hosttest::DataFileTest {
protected:
    // The base fixture comes first, since it provides the folder that the tracks go into. A track
    // is opened by its bare file name ("Music/stereo.ogg" becomes "stereo.ogg"), so the working
    // folder has to change before a request is made.
    void SetUp() override
    {
        DataFileTest::SetUp();
        Put("stereo.ogg", WriteVorbisTone(2, 22050, 22050, 440.0, 0.5));
        Put("mono.ogg", WriteVorbisTone(1, 11025, 11025, 330.0, 0.5));
        Put("short.ogg", WriteVorbisTone(1, 22050, 2205, 550.0, 0.5));
        OpenArchive({{"mono.ogg", "not a track"}});
        ASSERT_EQ(getcwd(previousFolder, sizeof previousFolder), previousFolder);
        ASSERT_EQ(chdir(folder.c_str()), 0);
    }
    void TearDown() override
    {
        // The manager goes first: its decode thread could still be opening tracks relative to the
        // folder that is left next.
        manager.reset();
        EXPECT_EQ(chdir(previousFolder), 0);
        DataFileTest::TearDown();
    }
    void Open()
    {
        // The assignment builds the new manager before it destroys an old one, so a test that
        // opens repeatedly calls reset() in between to avoid having two at once.
        manager = std::make_unique<SoundManager>(hosttest::OpenLoopback);
        ASSERT_TRUE(manager->HasDevice());
    }
    // Waits until the track of that file plays.
    bool WaitForTrack(const char* file)
    {
        // The request must have been taken up, or the stream could still be the previous track's;
        // the null test then guards the name lookup. A track that failed to open counts too, as
        // its stream keeps the name.
        return WaitUntil(*manager, [&] {
            return !manager->IsMusicPending() && manager->GetMusicStream() &&
                   manager->GetMusicStream()->GetFileName() == file;
        });
    }
    static ALint BufferInt(ALuint buffer, ALenum what)
    {
        // Starts at -1, so a failed query that stores nothing cannot pass for a real value.
        ALint value = -1;
        alGetBufferi(buffer, what, &value);
        return value;
    }

    char previousFolder[4096] = {};
    std::unique_ptr<SoundManager> manager;
};

TEST_F(MusicTest, ARequestPlaysTheTrackOfTheWorkingFolder)
{
    Open();
    manager->RequestMusic("Music/stereo.ogg");
    ASSERT_TRUE(WaitForTrack("stereo.ogg"));
    // Held to the end of the test, so the decode thread cannot refill or replace the buffers
    // between the queries.
    Quelm::PMutexLock lock(manager->GetMusicLock());
    ASSERT_TRUE(manager->GetMusicStream()->IsValid());
    const ALuint source = manager->GetMusicSource();
    ASSERT_NE(source, 0u);
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 2);
    EXPECT_EQ(SourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    for (ALuint buffer : manager->GetMusicBuffers()) {
        EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 2);
        EXPECT_EQ(BufferInt(buffer, AL_BITS), 16);
        EXPECT_EQ(BufferInt(buffer, AL_FREQUENCY), 22050);
        EXPECT_EQ(BufferInt(buffer, AL_SIZE), kBufferBytes);
    }
    EXPECT_GT(hosttest::Peak(Render(*manager, 2000)), 0.1f);
}

TEST_F(MusicTest, TheLaterOfTwoRequestsPlays)
{
    Open();
    {
        // The decode thread cannot start anything between the two requests.
        Quelm::PMutexLock lock(manager->GetMusicLock());
        // RequestMusic must work while the music lock is held. The second request replaces the
        // first, which is still pending.
        manager->RequestMusic("Music/stereo.ogg");
        manager->RequestMusic("Music/mono.ogg");
    }
    ASSERT_TRUE(WaitForTrack("mono.ogg"));
    Quelm::PMutexLock lock(manager->GetMusicLock());
    for (ALuint buffer : manager->GetMusicBuffers())
        EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 1) << "a mono track is queued as 16-bit mono";
    EXPECT_EQ(BufferInt(manager->GetMusicBuffers()[0], AL_BITS), 16);
    EXPECT_EQ(messages.All().find("stereo.ogg"), std::string::npos) << "the first request was never opened";
}

TEST_F(MusicTest, ARequestWhilePlayingRemakesBuffersAndSource)
{
    Open();
    manager->RequestMusic("Music/stereo.ogg");
    ASSERT_TRUE(WaitForTrack("stereo.ogg"));
    // Some buffers played and refilled, so the old source holds a history.
    for (int i = 0; i < 20; ++i)
        Render(*manager, 4000);
    manager->RequestMusic("Music/mono.ogg");
    ASSERT_TRUE(WaitForTrack("mono.ogg"));
    Quelm::PMutexLock lock(manager->GetMusicLock());
    // OpenAL may hand out the name of a deleted source again, so comparing ids would prove
    // nothing; the queue, the processed count and the offset show the new start. The test has
    // rendered nothing since the switch, so the offset is still 0.
    const ALuint source = manager->GetMusicSource();
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_QUEUED), 2) << "only the new track's two buffers";
    EXPECT_EQ(SourceInt(source, AL_BUFFERS_PROCESSED), 0);
    EXPECT_EQ(SourceInt(source, AL_SAMPLE_OFFSET), 0) << "a fresh start";
    for (ALuint buffer : manager->GetMusicBuffers())
        EXPECT_EQ(BufferInt(buffer, AL_CHANNELS), 1);
}

TEST_F(MusicTest, AVolumeSetWhileIdleIsTheNextTracks)
{
    Open();
    // No source exists yet, so the manager has to keep the value and apply it when the next track
    // makes one. 0.25 and 0.5 are exact in binary, which allows the float comparisons below.
    manager->SetMusicVolume(0.25f);
    {
        Quelm::PMutexLock lock(manager->GetMusicLock());
        EXPECT_EQ(manager->GetMusicSource(), 0u);
        EXPECT_EQ(manager->GetMusicVolume(), 0.25f);
    }
    manager->RequestMusic("Music/stereo.ogg");
    ASSERT_TRUE(WaitForTrack("stereo.ogg"));
    Quelm::PMutexLock lock(manager->GetMusicLock());
    ALfloat gain = 0.0f;
    alGetSourcef(manager->GetMusicSource(), AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.25f);
    manager->SetMusicVolume(0.5f);
    alGetSourcef(manager->GetMusicSource(), AL_GAIN, &gain);
    EXPECT_EQ(gain, 0.5f) << "and a playing track's at once";
}

TEST_F(MusicTest, AMissingTrackPlaysNothing)
{
    Open();
    manager->RequestMusic("Music/nowhere.ogg");
    // The stream takes the requested name even though the open failed, which is how the wait ends;
    // no source or buffers are made for it.
    ASSERT_TRUE(WaitForTrack("nowhere.ogg"));
    {
        Quelm::PMutexLock lock(manager->GetMusicLock());
        EXPECT_FALSE(manager->GetMusicStream()->IsValid());
        EXPECT_EQ(manager->GetMusicSource(), 0u);
        EXPECT_EQ(manager->GetMusicBuffers()[0], 0u);
    }
    EXPECT_EQ(hosttest::Peak(Render(*manager, 1000)), 0.0f);
    // A track found afterwards plays as usual; and stopping leaves nothing behind.
    manager->RequestMusic("Music/mono.ogg");
    ASSERT_TRUE(WaitForTrack("mono.ogg"));
    manager->StopMusic();
    Quelm::PMutexLock lock(manager->GetMusicLock());
    EXPECT_EQ(manager->GetMusicStream(), nullptr);
    EXPECT_EQ(manager->GetMusicSource(), 0u);
    EXPECT_EQ(manager->GetMusicBuffers()[0], 0u);
}

// A track shorter than one buffer goes on from its first sample within the same read, and at every later end.
TEST_F(MusicTest, AShortTrackLoopsWithinOneRead)
{
    OggStream whole;
    whole.Open("short.ogg");
    ASSERT_TRUE(whole.IsValid());
    EXPECT_EQ(whole.IsStereo(), 0);
    std::vector<uint8_t> track(kBufferBytes);
    // 2205 mono samples of 2 bytes give 4410 bytes. ReadPcm stops at the end of the track, and a
    // further call returns 0.
    const int32_t length = whole.ReadPcm(track.data(), kBufferBytes);
    ASSERT_EQ(length, 2205 * 2) << "every sample of the track, and only those";
    EXPECT_EQ(whole.ReadPcm(track.data() + length, kBufferBytes - length), 0);

    OggStream looping;
    looping.Open("short.ogg");
    std::vector<uint8_t> buffer(kBufferBytes);
    // A looping read starts over once: 4410 bytes to the end and a second pass of 4410 make 8820.
    // The next read begins at the end, so its one restart gives 4410 bytes, although the buffer
    // has room for more.
    ASSERT_EQ(looping.Read(buffer.data(), kBufferBytes, true), 2 * length);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + length, track.begin()));
    EXPECT_TRUE(std::equal(buffer.begin() + length, buffer.begin() + 2 * length, track.begin()))
        << "the second pass is the track from its start";
    // That read ended exactly at the track's end: the next one finds the end at once and starts over.
    ASSERT_EQ(looping.Read(buffer.data(), kBufferBytes, true), length);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + length, track.begin()));

    OggStream once;
    once.Open("short.ogg");
    EXPECT_EQ(once.Read(buffer.data(), kBufferBytes, false), length) << "without looping the read ends with the track";
}

// Under the sanitizers: the decode thread is refilling when the manager goes.
TEST_F(MusicTest, DestroyingTheManagerWhileMusicPlaysIsClean)
{
    for (int round = 0; round < 3; ++round) {
        Open();
        manager->RequestMusic("Music/short.ogg");
        ASSERT_TRUE(WaitForTrack("short.ogg"));
        for (int i = 0; i < 10; ++i)
            Render(*manager, 2000);
        // The manager is destroyed right after a new request, so its thread may be opening this
        // track or refilling the old one, and it has to end before the objects it uses are gone.
        manager->RequestMusic("Music/stereo.ogg");
        manager.reset();
    }
}

} // namespace
