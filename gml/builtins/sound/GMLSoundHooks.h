#pragma once

#include <cstdint>

namespace gml {

// What the sound and music built-ins reach of the host's sound manager, which fills these in when it is made.
// Without one nothing plays.
struct GMLSoundHooks {
    // SoundManager::RequestMusic: "Music/<track>.ogg", taken over by the decode thread.
    void (*requestMusic)(const char* path) = nullptr;
    // SoundManager::SetMusicVolume: the gain of the music, 0..1.
    void (*setMusicVolume)(float gain) = nullptr;
    // SoundManager::StopMusic.
    void (*stopMusic)() = nullptr;
    // The sound effect of a sound index through SoundManager::GetLoadedSlot: nothing for a sound that is not
    // loaded or an index outside the slots. PlaySound restarts a playing sound (one voice per sound), StopSound
    // stops it, IsSoundPlaying is its playing flag (false once the manager has noticed its end).
    void (*playSound)(int32_t soundIndex, bool loop) = nullptr;
    void (*stopSound)(int32_t soundIndex) = nullptr;
    bool (*isSoundPlaying)(int32_t soundIndex) = nullptr;
    // SoundManager::StopAllSounds.
    void (*stopAllSounds)() = nullptr;
};

// The installed hooks; assign members directly.
GMLSoundHooks& SoundHooks();

} // namespace gml
