/*
 * Moves the selection of the options menu and rebuilds what the menu shows for it. The previous
 * and next scripts share one path: ShowNeighbourOption clears the old preview objects, moves the
 * selection with wrapping, refreshes the sprite and creates the new preview, and StepOption adds
 * the sound if the move took place. The state lives in the menu instance's own variables, with
 * menu_locked as the gate that the back script closes.
 */
#include "game/scripts/interface/OptionsMenuKeys.h"

#include <string>

#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kLastOption = 16;
// The options whose preview shows a figure or a debris piece, told by their shown text in the language in force.
constexpr int32_t kFigurePreviewText = 1412;
constexpr int32_t kDebrisPreviewText = 1414;

} // namespace

// Compares whole strings in the current language. A value that yields no string counts as not
// shown.
bool OptionShown(GMLObjectInstance* self, int32_t id)
{
    const GMLVarHandle text = Var(self, kSlot_option_texts).Index(Var(self, kSlot_menu_selection).ToInt());
    const std::u16string* shown = text.ToString();
    return shown && *shown == GameText(id);
}

bool ShowNeighbourOption(GMLObjectInstance* self, int32_t step)
{
    // This runs before the lock test, so a refused move still clears the previews. The list also
    // covers two objects that are not created below.
    for (const GMLObjectConstant* preview : {&obj_npc_66, &obj_debris_7, &obj_thrown_weapon, &obj_enemy_knocked_down})
        With(*preview, [](GMLObjectInstance* instance) { instance_destroy(instance); });
    if (Var(self, kSlot_menu_locked) == 1)
        return false;
    // A reference into the instance: the assignments below change menu_selection itself, which
    // OptionShown reads again further down.
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    if (step < 0) {
        if (selection > 0)
            selection = selection - 1;
        else
            selection = kLastOption;
    } else {
        if (selection < kLastOption)
            selection = selection + 1;
        else
            selection = 0;
    }
    Var(self, kSlot_sprite_index) = Var(self, kSlot_portrait_sprite).Index(selection.ToInt());
    const double x = Var(self, kSlot_x).ToReal();
    const double y = Var(self, kSlot_y).ToReal();
    // instance_create puts the new instance in this slot, so the Member writes after each call
    // configure the piece just made. If both texts matched, the slot would end up holding the
    // debris piece.
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    if (OptionShown(self, kFigurePreviewText)) {
        instance_create(made, x + 32, y, obj_npc_66.ToObject());
        made.Member(kSlot_image_angle) = -90;
        made.Member(kSlot_wander_direction) = 0;
        made.Member(kSlot_visible) = 0;
    }
    if (OptionShown(self, kDebrisPreviewText)) {
        instance_create(made, x + 16, y + 16, obj_debris_7.ToObject());
        made.Member(kSlot_image_index) = 4;
        made.Member(kSlot_visible) = 0;
        made.Member(kSlot_wander_direction) = 0;
    }
    return true;
}

namespace {

void StepOption(GMLObjectInstance* self, int32_t step, const GMLVarHandle& sound)
{
    // A locked menu returns false here and stays silent.
    if (ShowNeighbourOption(self, step))
        sound_play(sound.ToSound());
}

} // namespace

void scr_options_menu_back(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_options_menu_back", self, other))
        return;
    Var(self, kSlot_menu_flag_185) = 1;
    Var(self, kSlot_menu_locked) = 1;
    sound_play(snd_77.ToSound());
}

void scr_options_menu_previous(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_options_menu_previous", self, other))
        StepOption(self, -1, snd_75);
}

void scr_options_menu_next(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_options_menu_next", self, other))
        StepOption(self, +1, snd_74);
}

} // namespace gml
