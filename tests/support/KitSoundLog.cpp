/*
 * Records sound and music requests as text lines while still carrying them out on the sound
 * manager. The constructor puts functions into the global sound hooks; each writes its line and
 * then calls the manager, so the log keeps the order of the requests. Once a frame, FrameUpdate
 * mixes some output and compares what plays before and after the manager's update to find the
 * sounds that ended.
 */
#include "tests/support/KitSoundLog.h"

#include <cstring>
#include <utility>

#include "gml/builtins/sound/GMLSoundHooks.h"
#include "host/shell/sound/SoundManager.h"
#include "host/shell/data/SoundRecord.h"
#include "tests/host/shell/SoundTestSupport.h"
#include "tests/support/DrawLog.h"

namespace kit {

namespace {

// The hooks capture nothing, so they reach the log and its manager through these two. Both are set
// before any hook is replaced.
KitSoundLog* s_log = nullptr;
SoundManager* s_manager = nullptr;

} // namespace

KitSoundLog::KitSoundLog(SoundManager& manager) : m_manager(manager)
{
    s_log = this;
    s_manager = &manager;
    gml::GMLSoundHooks& hooks = gml::SoundHooks();
    hooks.requestMusic = [](const char* path) {
        s_log->Add(std::string("music ") + path);
        s_manager->RequestMusic(path);
    };
    hooks.setMusicVolume = [](float gain) {
        s_log->Add("music gain " + FormatNumber(gain));
        s_manager->SetMusicVolume(gain);
    };
    hooks.stopMusic = [] {
        s_log->Add("music stop");
        s_manager->StopMusic();
    };
    hooks.playSound = [](int32_t index, bool loop) {
        SoundSlot* slot = s_manager->GetLoadedSlot(index);
        std::string line = std::string(loop ? "sound loop " : "sound play ") + s_log->Name(index);
        // The record's volume is in hundredths: 80 is logged as gain 0.8. A sound without a slot
        // gets no gain, but the request is still logged and passed on.
        if (slot)
            line += " gain " + FormatNumber(slot->GetRecord()->volume / 100.0);
        s_log->Add(std::move(line));
        s_manager->PlaySound(slot, loop);
    };
    hooks.stopSound = [](int32_t index) {
        s_log->Add("sound stop " + s_log->Name(index));
        s_manager->StopSound(s_manager->GetLoadedSlot(index));
    };
    hooks.isSoundPlaying = [](int32_t index) { return s_manager->IsSoundPlaying(s_manager->GetLoadedSlot(index)); };
    hooks.stopAllSounds = [] { s_log->StopAll(); };
}

KitSoundLog::~KitSoundLog()
{
    // A log made later has taken over the hooks and pointers; clearing them here would cut that
    // one off.
    if (s_log != this)
        return;
    gml::SoundHooks() = gml::GMLSoundHooks();
    s_log = nullptr;
    s_manager = nullptr;
}

void KitSoundLog::FrameUpdate()
{
    if (!m_manager.HasDevice())
        return;
    // The count is an integer division, 22050 / 60 = 367 sample frames. Mixing comes first because
    // the loopback device only moves its sounds forward when asked to mix.
    hosttest::Render(m_manager, kMixFramesPerFrame);
    // Taken after the mix but before the update, so a sound that was not playing by then gets no
    // ended line.
    std::vector<int32_t> playing;
    for (int32_t index = 0; index < SoundManager::kSlotCount; ++index) {
        if (m_manager.IsSoundPlaying(m_manager.GetLoadedSlot(index)))
            playing.push_back(index);
    }
    m_manager.Update();
    for (int32_t index : playing) {
        if (!m_manager.IsSoundPlaying(m_manager.GetLoadedSlot(index)))
            Add("sound ended " + Name(index));
    }
}

void KitSoundLog::StopAll()
{
    Add("sound stop all");
    m_manager.StopAllSounds();
}

std::vector<std::string> KitSoundLog::Take()
{
    std::vector<std::string> lines;
    lines.swap(m_lines);
    return lines;
}

std::string KitSoundLog::Name(int32_t index) const
{
    const SoundSlot* slot = m_manager.GetLoadedSlot(index);
    if (!slot || !slot->GetRecord())
        return std::to_string(index) + " (not loaded)";
    const char* name = slot->GetRecord()->name;
    // The length is bounded by the size of the name array, so a name that fills it with no
    // terminating zero is still read correctly.
    return std::to_string(index) + " " + std::string(name, ::strnlen(name, sizeof slot->GetRecord()->name));
}

} // namespace kit
