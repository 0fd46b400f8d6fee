#pragma once

namespace gml {

// What the sound and music built-ins reach of the host's sound manager, which fills these in when it is made.
// Without one nothing plays.
struct GMLSoundHooks {
    // SoundManager::RequestMusic: "Music/<track>.ogg", taken over by the decode thread.
    void (*requestMusic)(const char* path) = nullptr;
    // SoundManager::SetMusicVolume: the gain of the music, 0..1.
    void (*setMusicVolume)(float gain) = nullptr;
};

// The installed hooks; assign members directly.
GMLSoundHooks& SoundHooks();

} // namespace gml
