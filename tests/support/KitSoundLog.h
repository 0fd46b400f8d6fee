#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class SoundManager;

namespace kit {

// The sound log: what the sound and music built-ins ask of the host's sound manager through their hooks, as
// lines, each request passed on to the real manager. Sound effects are named by index and by their record's name
// ("sound play 3 snd_tone gain 0.8", "sound loop ...", "sound stop 3 snd_tone", "sound stop all"), music by its
// request ("music Music/x.ogg", "music gain 0.5", "music stop"). The frame's sound update adds a line for each
// sound it finds ended ("sound ended 3 snd_tone"). A sound the manager has not loaded is named "(not loaded)".
//
// The manager plays on OpenAL Soft's loopback device, which mixes only when asked: each kit frame mixes about a
// sixtieth of a second before the update, so sounds play out over frames as in the game.
class KitSoundLog {
public:
    // The loopback's frames mixed per game frame.
    static constexpr int32_t kMixFramesPerFrame = 22050 / 60;

    // Installs the hooks over the manager (one log at a time); the destructor empties them.
    explicit KitSoundLog(SoundManager& manager);
    ~KitSoundLog();
    KitSoundLog(const KitSoundLog&) = delete;
    KitSoundLog& operator=(const KitSoundLog&) = delete;

    // What the program's frame does before the game frame: the output mixed for one frame, then the manager's
    // update, which takes the ended sounds out of the playing set.
    void FrameUpdate();
    // The game frame's stop of every sound (a restart).
    void StopAll();

    // A line of the test's own (a marker between frames).
    void Note(std::string line) { Add(std::move(line)); }
    const std::vector<std::string>& Lines() const { return m_lines; }
    // The lines so far, forgetting them.
    std::vector<std::string> Take();

private:
    std::string Name(int32_t index) const;
    void Add(std::string line) { m_lines.push_back(std::move(line)); }

    SoundManager& m_manager;
    std::vector<std::string> m_lines;
};

} // namespace kit
