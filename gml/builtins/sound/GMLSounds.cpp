#include "gml/builtins/sound/GMLSounds.h"

#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/runtime/values/GMLRecords.h"

namespace gml {

namespace {

// The manager's slot look-up tests the range, so any index that a sound value carries is safe to hand over.
bool IsSoundValue(const GMLResourceRef* sound) { return sound && sound->GetIndex() >= 0; }

void PlaySoundValue(GMLResourceRef* sound, bool loop)
{
    const GMLSoundHooks& hooks = SoundHooks();
    if (IsSoundValue(sound) && hooks.playSound)
        hooks.playSound(sound->GetIndex(), loop);
}

} // namespace

int32_t sound_play(GMLResourceRef* sound)
{
    PlaySoundValue(sound, false);
    return 0;
}

void sound_loop(GMLResourceRef* sound) { PlaySoundValue(sound, true); }

void sound_stop(GMLResourceRef* sound)
{
    const GMLSoundHooks& hooks = SoundHooks();
    if (IsSoundValue(sound) && hooks.stopSound)
        hooks.stopSound(sound->GetIndex());
}

bool sound_isplaying(GMLResourceRef* sound)
{
    const GMLSoundHooks& hooks = SoundHooks();
    return IsSoundValue(sound) && hooks.isSoundPlaying && hooks.isSoundPlaying(sound->GetIndex());
}

} // namespace gml
