#include "gml/builtins/files/GMLGameState.h"

#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/files/GMLFileName.h"
#include "gml/builtins/files/GMLGameStateHooks.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLText.h"

namespace gml {

void game_save(const std::u16string& name)
{
    if (name.empty()) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "game_save: the file name is empty; nothing is saved\n");
        return;
    }
    if (auto save = GameStateHooks().saveState)
        save(StripFileName(name));
}

void game_load(const std::u16string& name)
{
    if (name.empty()) {
        Quelm::ttyPrintf(Quelm::PTTY_WARNING, "game_load: the file name is empty; nothing is loaded\n");
        return;
    }
    // The stripped name, each byte back as one unit: the load narrows it again without stripping twice.
    const std::string stripped = StripFileName(name);
    std::u16string text;
    text.reserve(stripped.size());
    for (char c : stripped)
        text.push_back(char16_t(static_cast<unsigned char>(c)));
    load_requested_file = text;
}

void PerformPendingGameLoad()
{
    const std::u16string* requested = load_requested_file.ToString();
    const std::string name = requested ? NarrowText(*requested) : std::string();
    // Consumed before anything is read, whether the load succeeds or not.
    load_requested_file = GMLVarHandle();
    if (auto load = GameStateHooks().loadState)
        load(name);
}

} // namespace gml
