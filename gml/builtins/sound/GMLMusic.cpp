/*
 * Turns a music name into a request path and passes requests, stops and gain changes to the sound
 * hooks; the last requested name is the only state kept here. A missing hook drops just its own
 * action: the name is still recorded.
 */
#include "gml/builtins/sound/GMLMusic.h"

#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLText.h"
#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

namespace {

std::u16string& currentMusicName()
{
    static std::u16string s_name;
    return s_name;
}

} // namespace

std::string MusicRequestPath(const std::u16string& name)
{
    std::u16string_view stripped(name);
    // /bgm/Title.mp3 becomes Music/bgm/Title.ogg. A name under four characters keeps them all: abc
    // gives Music/abc.ogg.
    if (stripped.size() >= 4)
        stripped.remove_suffix(4);
    while (!stripped.empty() && (stripped.front() == u'/' || stripped.front() == u'\\'))
        stripped.remove_prefix(1);
    return "Music/" + NarrowText(stripped) + ".ogg";
}

const std::u16string& GetCurrentMusicName() { return currentMusicName(); }

void ResetCurrentMusicName() { currentMusicName().clear(); }

void music_play_file(const GMLVarHandle& name)
{
    const std::u16string* text = name.ToString();
    currentMusicName() = text ? *text : std::u16string();
    // The path is copied before anything else runs: the request holds no reference to the caller's text.
    const std::string path = MusicRequestPath(currentMusicName());
    // The gain goes out before the request, so a volume set during the previous track does not
    // carry over to this one.
    music_set_volume(1.0);
    const GMLSoundHooks& hooks = SoundHooks();
    if (hooks.requestMusic)
        hooks.requestMusic(path.c_str());
}

int32_t music_stop()
{
    const GMLSoundHooks& hooks = SoundHooks();
    if (hooks.stopMusic)
        hooks.stopMusic();
    return 0;
}

int32_t music_set_volume(double volume)
{
    // Without the global table (no simulation) the volume counts as full.
    const GMLVarHandle* global = g_globalTable.Get(kGlobal_music_volume);
    // A volume of 0.5 with global.music_volume at 0.8 gives 50, then 40 percent, and a gain of 0.4
    // below.
    double percent = global ? ((volume * 100.0) * *global).ToReal() : volume * 100.0;
    // A NaN product counts as silence.
    if (!(percent > 0.0))
        percent = 0.0;
    if (percent > 100.0)
        percent = 100.0;
    const GMLSoundHooks& hooks = SoundHooks();
    if (hooks.setMusicVolume)
        hooks.setMusicVolume(float(percent / 100.0));
    return 0;
}

std::u16string music_get_current() { return currentMusicName(); }

} // namespace gml
