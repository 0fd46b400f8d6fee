/*
 * Plays sound effects from a table of slots and streams one music track through OpenAL. Effects
 * are played, stopped and polled directly on the caller's thread, without a lock, as the decode
 * thread does not touch the slots. Music is asked for by name: RequestMusic stores the name and
 * wakes the decode thread, which opens the track, fills two buffers and then keeps refilling
 * whichever has been played. The music source, buffers, stream and pending name are shared between
 * the threads under m_musicLock. InstallHooks connects the game's sound built-ins to one manager.
 */
#include "host/shell/sound/SoundManager.h"

#include <AL/al.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/sound/GMLSoundHooks.h"
#include "host/shell/data/GMKDataManager.h"
#include "host/shell/sound/OggStream.h"

using Quelm::PMutexLock;
using Quelm::PThread;

namespace {

// "Music/" in front of every track name that the music built-in makes.
constexpr size_t kMusicPrefixLength = 6;

// The hooks use this without a null check, so InstallHooks(nullptr) has to come before the
// installed manager is destroyed.
SoundManager* g_installedSound = nullptr;

} // namespace

// The device is null when none can be opened; the constructor then makes no context.
SoundOutput SoundManager::OpenDefaultDevice() { return {alcOpenDevice(nullptr), {}}; }

SoundManager::SoundManager(SoundOutputOpener opener) : m_pcm(std::make_unique<uint8_t[]>(kMusicBufferBytes))
{
    // The lock must allow the same thread to take it again: DecodeThread holds it while calling
    // StartMusic, which takes it and calls StopMusic, which does too.
    m_musicLock.initialize();
    SoundOutput output = opener ? opener() : SoundOutput{};
    m_device = output.device;
    if (m_device) {
        // OpenAL reads attribute and value pairs up to a closing 0, so a list that does not end in
        // one gets it here.
        if (!output.contextAttributes.empty() && output.contextAttributes.back() != 0)
            output.contextAttributes.push_back(0);
        m_context = alcCreateContext(m_device, output.contextAttributes.empty() ? nullptr
                                                                                : output.contextAttributes.data());
        if (m_context) {
            alcMakeContextCurrent(m_context);
            // Reading the error clears it, so that later checks do not see one left from the
            // set-up.
            alGetError();
        }
    }
    // The event has to exist before the thread that waits on it.
    m_wake.create(Quelm::PEVENT_AUTO_RESET);
    Quelm::PThreadAttributes attributes(DecodeThread);
    attributes.m_stackSize = kDecodeThreadStack;
    attributes.m_argument = this;
    attributes.m_priority = Quelm::PTHREAD_PRIORITY_NORMAL;
    attributes.m_name = "SoundManager::DecodeThread";
    m_threadStarted = m_decodeThread.create(attributes) == Quelm::PRESULT_OK;
    if (!m_threadStarted)
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "SoundManager: the music decode thread cannot start\n");
}

SoundManager::~SoundManager()
{
    // The order matters: the thread goes first so that it cannot start another track, then the
    // music and the slots while their context still exists, then the context, and the device last.
    StopDecodeThread();
    StopMusic();
    for (SoundSlot& slot : m_slots)
        slot.Release();
    if (m_context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(m_context);
        m_context = nullptr;
    }
    if (m_device) {
        alcCloseDevice(m_device);
        m_device = nullptr;
    }
    m_musicLock.terminate();
}

void SoundManager::StopDecodeThread()
{
    if (!m_threadStarted)
        return;
    // The flag is set before the wake, so that the woken thread sees it and leaves its loop;
    // without the wake an idle thread would sleep on and the join would not return.
    m_stop.store(true, std::memory_order_release);
    m_wake.set();
    m_decodeThread.join(nullptr);
    m_decodeThread.destroy();
    m_threadStarted = false;
}

void SoundManager::LoadSounds(const GMKDataManager& data, const std::function<bool()>& quitting)
{
    for (int32_t i = 0; i < data.GetSoundCount(); ++i) {
        // Asked before each record, so that quitting need not wait for the rest of the sounds.
        if (quitting && quitting())
            return;
        const SoundRecord* record = data.GetSoundRecord(i);
        if (!record)
            continue;
        // The index picks the slot directly and comes from the data, so it is checked before use.
        if (record->index < 0 || record->index >= kSlotCount) {
            Quelm::ttyPrintf(Quelm::PTTY_ERROR, "SoundManager: sound %.*s has index %d, outside 0..%d; skipped\n",
                             int(strnlen(record->name, sizeof record->name)), record->name, record->index,
                             kSlotCount - 1);
            continue;
        }
        m_slots[size_t(record->index)].Load(*record);
        // Marked even if the load failed: the sound is in the data, so GetPlayableSlot must not
        // report it as missing.
        m_named[size_t(record->index)] = true;
    }
}

SoundSlot* SoundManager::GetLoadedSlot(int32_t soundIndex)
{
    if (soundIndex < 0 || soundIndex >= kSlotCount)
        return nullptr;
    SoundSlot& slot = m_slots[size_t(soundIndex)];
    return slot.IsLoaded() ? &slot : nullptr;
}

SoundSlot* SoundManager::GetPlayableSlot(int32_t soundIndex)
{
    SoundSlot* slot = GetLoadedSlot(soundIndex);
    // m_named holds the indices that need no message, so a missing sound played every frame is
    // reported once. An index outside the table gives null without a message.
    if (!slot && soundIndex >= 0 && soundIndex < kSlotCount && !m_named[size_t(soundIndex)]) {
        m_named[size_t(soundIndex)] = true;
        Quelm::ttyPrintf(Quelm::PTTY_ERROR, "SoundManager: sound %d is not in the data and plays nothing\n",
                         soundIndex);
    }
    return slot;
}

void SoundManager::PlaySound(SoundSlot* slot, bool loop)
{
    if (slot && slot->IsLoaded())
        slot->Play(loop);
}

void SoundManager::StopSound(SoundSlot* slot)
{
    if (slot && slot->IsLoaded() && slot->IsPlaying())
        slot->Stop();
}

bool SoundManager::IsSoundPlaying(const SoundSlot* slot) const { return slot && slot->IsPlaying(); }

void SoundManager::StopAllSounds()
{
    for (SoundSlot& slot : m_slots)
        if (slot.IsLoaded() && slot.IsPlaying())
            slot.Stop();
}

void SoundManager::Update()
{
    for (SoundSlot& slot : m_slots)
        if (slot.IsLoaded() && slot.IsPlaying())
            slot.Poll();
}

void SoundManager::RequestMusic(const char* fileName)
{
    PMutexLock lock(m_musicLock);
    // A newer request replaces one not yet taken up: with two in quick succession, only the second
    // track may ever start.
    m_pendingMusic = fileName ? fileName : "";
    m_hasPendingMusic.store(true, std::memory_order_release);
    m_wake.set();
}

void SoundManager::StopMusic()
{
    PMutexLock lock(m_musicLock);
    if (m_musicSource != 0) {
        alSourceStop(m_musicSource);
        ALint queued = 0;
        // Once the source is stopped its queued buffers all count as played and can be taken off.
        // They must be off the source before they are deleted, as OpenAL refuses to delete a
        // buffer in use.
        alGetSourcei(m_musicSource, AL_BUFFERS_QUEUED, &queued);
        for (ALint i = 0; i < queued; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(m_musicSource, 1, &buffer);
        }
        alDeleteSources(1, &m_musicSource);
        m_musicSource = 0;
    }
    // Checked apart from the source, since StartMusic may have made the buffers and then got no
    // source.
    if (m_musicBuffers[0] != 0) {
        alDeleteBuffers(2, m_musicBuffers.data());
        m_musicBuffers = {};
    }
    if (m_musicStream) {
        m_musicStream->Close();
        m_musicStream.reset();
    }
}

void SoundManager::SetMusicVolume(float gain)
{
    // Under the lock, so that a track starting on the decode thread takes either the old gain or the new one
    // and keeps it.
    PMutexLock lock(m_musicLock);
    if (m_musicSource != 0)
        alSourcef(m_musicSource, AL_GAIN, gain);
    // Kept even with no track playing; StartMusic gives it to the next source.
    m_musicVolume = gain;
}

uint32_t SoundManager::DecodeThread(void* self)
{
    SoundManager& manager = *static_cast<SoundManager*>(self);
    while (!manager.m_stop.load(std::memory_order_acquire)) {
        // A request that arrives after this check is not lost: its wake stays set until the next
        // wait takes it, and the loop comes round again.
        if (manager.m_hasPendingMusic.load(std::memory_order_acquire)) {
            PMutexLock lock(manager.m_musicLock);
            if (manager.m_hasPendingMusic.load(std::memory_order_relaxed)) {
                std::string name;
                // Name and flag are taken together under the lock; a request made while the track
                // opens waits for the lock and is seen on the next round.
                name.swap(manager.m_pendingMusic);
                manager.m_hasPendingMusic.store(false, std::memory_order_relaxed);
                manager.StartMusic(name);
            }
        }
        // While a track plays its buffers are looked at every millisecond; with nothing playing the thread
        // sleeps until a request or the stop wakes it.
        if (manager.RefillMusic())
            manager.m_wake.waitFor(std::chrono::milliseconds(1));
        else if (manager.m_wake.wait() != Quelm::PRESULT_OK)
            PThread::sleep(1);
    }
    return 0;
}

void SoundManager::StartMusic(const std::string& fileName)
{
    StopMusic();
    PMutexLock lock(m_musicLock);
    // "Music/theme.ogg" becomes "theme.ogg"; a name of six characters or fewer becomes an empty
    // path.
    std::string path = fileName.size() > kMusicPrefixLength ? fileName.substr(kMusicPrefixLength) : "";
    // The game names tracks in sub-folders with backslashes.
    std::replace(path.begin(), path.end(), '\\', '/');
    m_musicStream = std::make_unique<OggStream>();
    m_musicStream->Open(path.c_str());
    // The old track is already stopped, so a file that cannot be played leaves silence, and
    // RefillMusic returns false.
    if (!m_musicStream->IsValid())
        return;
    alGenBuffers(2, m_musicBuffers.data());
    FillMusicBuffer(*m_musicStream, m_musicBuffers[0]);
    FillMusicBuffer(*m_musicStream, m_musicBuffers[1]);
    if (m_musicSource == 0)
        alGenSources(1, &m_musicSource);
    if (m_musicSource != 0) {
        alSourceQueueBuffers(m_musicSource, 2, m_musicBuffers.data());
        alSourcePlay(m_musicSource);
        alSourcef(m_musicSource, AL_GAIN, m_musicVolume);
    }
}

void SoundManager::FillMusicBuffer(OggStream& stream, uint32_t buffer)
{
    // The last argument makes the track loop, so it plays until it is stopped or replaced. m_pcm
    // is shared by all fills, which is why the callers hold the music lock; alBufferData copies
    // it, so it can be reused at once.
    const int32_t bytes = stream.Read(m_pcm.get(), kMusicBufferBytes, true);
    if (bytes > 0) {
        alBufferData(buffer, stream.IsStereo() ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, m_pcm.get(), bytes,
                     stream.GetRate());
        alGetError();
    }
}

bool SoundManager::RefillMusic()
{
    PMutexLock lock(m_musicLock);
    if (!m_musicStream || !m_musicStream->IsValid() || m_musicSource == 0)
        return false;
    ALint state = AL_STOPPED;
    // Read before the refill: a source that ran dry has stopped by itself and is started again
    // below, once it has new samples. One that runs dry later is caught on the next round.
    alGetSourcei(m_musicSource, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED)
        return true;
    ALint processed = 0;
    alGetSourcei(m_musicSource, AL_BUFFERS_PROCESSED, &processed);
    // Buffers come off oldest first and go back at the end, so the track stays in order.
    for (ALint i = 0; i < processed; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(m_musicSource, 1, &buffer);
        // A buffer that gets no new samples goes back with its old ones.
        FillMusicBuffer(*m_musicStream, buffer);
        alSourceQueueBuffers(m_musicSource, 1, &buffer);
    }
    if (state == AL_STOPPED)
        alSourcePlay(m_musicSource);
    // True tells DecodeThread to look again after a millisecond instead of sleeping until woken.
    return true;
}

void SoundManager::InstallHooks(SoundManager* manager)
{
    g_installedSound = manager;
    gml::GMLSoundHooks& hooks = gml::SoundHooks();
    if (!manager) {
        hooks = gml::GMLSoundHooks();
        return;
    }
    // The lambdas capture nothing and find the manager through g_installedSound, which is
    // therefore set first.
    hooks.requestMusic = [](const char* path) { g_installedSound->RequestMusic(path); };
    hooks.setMusicVolume = [](float gain) { g_installedSound->SetMusicVolume(gain); };
    hooks.stopMusic = [] { g_installedSound->StopMusic(); };
    hooks.playSound = [](int32_t index, bool loop) {
        // Only playing goes through GetPlayableSlot and reports a missing sound; stopping or
        // asking about one passes over it silently.
        g_installedSound->PlaySound(g_installedSound->GetPlayableSlot(index), loop);
    };
    hooks.stopSound = [](int32_t index) { g_installedSound->StopSound(g_installedSound->GetLoadedSlot(index)); };
    hooks.isSoundPlaying = [](int32_t index) {
        return g_installedSound->IsSoundPlaying(g_installedSound->GetLoadedSlot(index));
    };
    hooks.stopAllSounds = [] { g_installedSound->StopAllSounds(); };
}
