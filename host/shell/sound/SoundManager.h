#pragma once

#include <AL/alc.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/threads/PEvent.h"
#include "engine/core/threads/PMutex.h"
#include "engine/core/threads/PThread.h"
#include "host/shell/sound/SoundSlot.h"

class GMKDataManager;
class OggStream;

// Where the manager plays: a device and the attributes of its context (empty for the device's own).
struct SoundOutput {
    ALCdevice* device = nullptr;
    std::vector<ALCint> contextAttributes;
};
// Opens the output once, when the manager is made; the program opens the default device, tests a loopback one.
using SoundOutputOpener = SoundOutput (*)();

// The game's audio: the OpenAL device and context, one slot per sound effect of the sounds table, and the music
// player, whose decode thread starts the requested track and keeps its two buffers filled for the manager's whole
// life. Sound effects belong to the main thread (and to the loading thread while it loads them); the music
// fields are shared with the decode thread under the music lock. No device means no sound, and nothing else.
class SoundManager {
public:
    static constexpr int32_t kSlotCount = 80;
    static constexpr int32_t kMusicBufferBytes = 0x8000;
    // The decoder needs far more than the 32 KB a bare copy loop would.
    static constexpr uint32_t kDecodeThreadStack = 256 * 1024;

    static SoundOutput OpenDefaultDevice();

    explicit SoundManager(SoundOutputOpener opener = OpenDefaultDevice);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Stops and joins the decode thread first, so that nothing plays or decodes while the rest goes.
    ~SoundManager();

    // Loads the slot of every record of the sounds table; stops early when quitting says so.
    void LoadSounds(const GMKDataManager& data, const std::function<bool()>& quitting = {});
    // Null for an unloaded slot or an index outside the slots.
    SoundSlot* GetLoadedSlot(int32_t soundIndex);
    // GetLoadedSlot for a sound a handler plays: a sound the data lacks is named the first time (one whose file
    // failed was named when loading).
    SoundSlot* GetPlayableSlot(int32_t soundIndex);
    void PlaySound(SoundSlot* slot, bool loop);
    void StopSound(SoundSlot* slot);
    bool IsSoundPlaying(const SoundSlot* slot) const;
    void StopAllSounds();
    // Once per frame: reclaims the sources of sounds that have ended.
    void Update();

    // "Music/<track>.ogg": the decode thread plays "<track>.ogg" of the working folder, looping, as soon as it
    // wakes for the request. A later request before then replaces this one.
    void RequestMusic(const char* fileName);
    void StopMusic();
    // Also the gain of every later track.
    void SetMusicVolume(float gain);

    // Points the sound and music built-ins' hooks at the manager; null empties them.
    static void InstallHooks(SoundManager* manager);

    bool HasDevice() const { return m_context != nullptr; }
    ALCdevice* GetDevice() const { return m_device; }
    // Held by whoever must see the music fields unchanged; recursive.
    Quelm::PMutex& GetMusicLock() { return m_musicLock; }
    // The music fields, read under the music lock.
    const OggStream* GetMusicStream() const { return m_musicStream.get(); }
    uint32_t GetMusicSource() const { return m_musicSource; }
    std::array<uint32_t, 2> GetMusicBuffers() const { return m_musicBuffers; }
    float GetMusicVolume() const { return m_musicVolume; }
    bool IsMusicPending() const { return m_hasPendingMusic.load(std::memory_order_acquire); }

private:
    static uint32_t DecodeThread(void* self);
    void StopDecodeThread();
    void StartMusic(const std::string& fileName);
    void FillMusicBuffer(OggStream& stream, uint32_t buffer);
    // True while a track is open on a source: the decode thread then comes back within a millisecond.
    bool RefillMusic();

    std::array<SoundSlot, kSlotCount> m_slots;
    std::array<bool, kSlotCount> m_named{}; // loaded, or named once as lacking
    // Written under the music lock; the flag lets the decode thread look without taking it.
    std::string m_pendingMusic;
    std::atomic<bool> m_hasPendingMusic{false};
    Quelm::PThread m_decodeThread;
    std::atomic<bool> m_stop{false};
    // Wakes the decode thread for a request or the stop; with no music it waits for nothing else.
    Quelm::PEvent m_wake;
    bool m_threadStarted = false;
    Quelm::PMutex m_musicLock;
    std::array<uint32_t, 2> m_musicBuffers{};
    uint32_t m_musicSource = 0;
    std::unique_ptr<OggStream> m_musicStream;
    float m_musicVolume = 1.0f;
    // Decoded samples on their way to a music buffer; under the music lock.
    std::unique_ptr<uint8_t[]> m_pcm;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
};
