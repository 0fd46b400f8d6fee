#include "gml/builtins/sound/GMLMusic.h"

#include "gml/builtins/sound/GMLSoundHooks.h"
#include "gml/runtime/GMLHostGlobals.h"
#include "gml/runtime/GMLSimulation.h"
#include "gml/runtime/GMLVarHandle.h"

namespace gml {

namespace {

std::u16string& currentMusicName()
{
    static std::u16string s_name;
    return s_name;
}

// 100 x global.music_volume x v, clamped to 0..100, over 100, as music_set_volume computes it.
float musicGain(double volume)
{
    double percent = 100.0;
    if (GMLVarHandle* global = g_globalTable.Get(kGlobal_music_volume))
        percent = 100.0 * global->ToReal() * volume;
    if (!(percent > 0.0))
        percent = 0.0;
    if (percent > 100.0)
        percent = 100.0;
    return float(percent / 100.0);
}

} // namespace

std::string MusicRequestPath(const std::u16string& name)
{
    std::u16string stripped = name.size() < 4 ? name : name.substr(0, name.size() - 4);
    size_t first = 0;
    while (first < stripped.size() && (stripped[first] == u'/' || stripped[first] == u'\\'))
        ++first;
    std::string path = "Music/";
    for (size_t i = first; i < stripped.size(); ++i)
        path.push_back(char(stripped[i] & 0xFF));
    path += ".ogg";
    return path;
}

const std::u16string& GetCurrentMusicName() { return currentMusicName(); }

void music_play_file(const GMLVarHandle& name)
{
    const std::u16string* text = name.ToString();
    currentMusicName() = text ? *text : std::u16string();
    const std::string path = MusicRequestPath(currentMusicName());
    const GMLSoundHooks& hooks = SoundHooks();
    if (hooks.setMusicVolume)
        hooks.setMusicVolume(musicGain(1.0));
    if (hooks.requestMusic)
        hooks.requestMusic(path.c_str());
}

} // namespace gml
