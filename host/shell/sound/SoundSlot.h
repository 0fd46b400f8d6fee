#pragma once

#include <atomic>
#include <cstdint>

struct SoundRecord;

// One sound effect: its samples in one OpenAL buffer and at most one source, so the sound never overlaps itself.
// Loaded once on the loading thread, played and polled on the main thread.
class SoundSlot {
public:
    SoundSlot() = default;
    SoundSlot(const SoundSlot&) = delete;
    SoundSlot& operator=(const SoundSlot&) = delete;
    ~SoundSlot() { Release(); }

    // Decodes "<name>.wav" into a buffer. A file found nowhere, or one that cannot be played, leaves the slot
    // unloaded (the second with a message naming the file).
    void Load(const SoundRecord& record);
    // Restarts a playing sound from its beginning on the same source; the source is made on the first play.
    void Play(bool loop);
    // The source is kept for the next play.
    void Stop();
    // Notices a playback that ended: not playing any more, and its source deleted.
    void Poll();
    void Release();

    // Set last, with release order, so that a reader on another thread that sees it sees the buffer too.
    bool IsLoaded() const { return m_loaded.load(std::memory_order_acquire); }
    bool IsPlaying() const { return m_playing; }
    bool IsLooping() const { return m_looping; }
    const SoundRecord* GetRecord() const { return m_record; }
    uint32_t GetBuffer() const { return m_buffer; }
    uint32_t GetSource() const { return m_source; }

private:
    std::atomic<bool> m_loaded{false};
    bool m_playing = false;
    bool m_looping = false;
    const SoundRecord* m_record = nullptr;
    uint32_t m_buffer = 0;
    uint32_t m_source = 0;
};
