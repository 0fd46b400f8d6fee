/*
 * Moves the highlight through the mask menu and carries out the choice. The mode variable of the
 * menu is the gate: while it is 0 the two movement scripts do nothing, and confirming sets it to
 * 0, so a choice goes through once. A confirmed number passes to the players' sprites,
 * global.mask_number, the ammunition bonus, the status text and the store file, in that order,
 * because the bonus and the text read the global.
 */
#include "game/scripts/interface/MaskChoice.h"

#include <string>

#include "game/scripts/game_flow/DamagedFiles.h"
#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/game_flow/TableKeys.h"
#include "game/scripts/interface/LevelScripts.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace mask_choice {

// The position in the table is the mask number, so reordering it gives masks the wrong pictures.
const GMLVarHandle* const kMaskSprites[kMaskCount] = {
    &spr_275,  &spr_272,  &spr_270,  &spr_274,  &spr_271,  &spr_407,  &spr_410, &spr_404,  &spr_1093,
    &spr_402,  &spr_400,  &spr_406,  &spr_408,  &spr_1096, &spr_1097, &spr_403, &spr_273,  &spr_1098,
    &spr_1092, &spr_1095, &spr_1091, &spr_409,  &spr_1094, &spr_405,  &spr_401, &spr_731,  &spr_1484,
};

constexpr int32_t kPutOnDelay = 30;
constexpr double kPutOnSpeed = 0.15;
constexpr int32_t kBonusMask = 10;
constexpr int32_t kStatusText = 1863;

// A value that holds no text gives the empty text instead of a null pointer being followed.
std::u16string TextOf(const GMLVarHandle& value)
{
    const std::u16string* text = value.ToString();
    return text ? *text : std::u16string();
}

// Every player starts the put-on animation from frame 0 whatever the number is; the mask's own
// sprite is a separate step that needs a number from 0 to 26.
void PutMaskOn(const GMLVarHandle& selection)
{
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_delay_timer) = kPutOnDelay;
        Var(player, kSlot_image_index) = 0;
        Var(player, kSlot_image_speed) = kPutOnSpeed;
        Var(player, kSlot_sprite_index) = spr_269;
    });
    const int32_t mask = MatchIndexKey(selection, kMaskCount);
    // For a number that is no mask, the previous overlay sprite stays as it was.
    if (mask >= 0)
        With(obj_player_parent, [mask](GMLObjectInstance* player) {
            Var(player, kSlot_setpiece_sprite_149) = *kMaskSprites[mask];
        });
}

// Once per level: the controller's room start applies the same bonus under the same test.
void ApplyAmmoBonusOnce(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The flag is read from the first controller only. The test uses global.mask_number, so the
    // new choice must be stored there before this call.
    if (!(FirstInstanceValue(obj_level_controller, kSlot_ammo_bonus_applied) == 0 &&
          Global(kGlobal_mask_number) == kBonusMask))
        return;
    // The bonus multiplies the ammunition at each run, so every controller is marked to keep it
    // from being applied a second time.
    With(obj_level_controller, [](GMLObjectInstance* controller) { Var(controller, kSlot_ammo_bonus_applied) = 1; });
    scr_apply_ammo_bonus(self, other);
}

// The level name goes in first, so a level name holding "%MASK_NAME%" gets the mask's name there too.
void SetStatusText(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const std::u16string withLevel =
        string_replace_all(GameText(kStatusText), u"%LEVEL_NAME%", string(Global(kGlobal_level_name)));
    const GMLVarHandle name = scr_mask_name(self, other, Global(kGlobal_mask_number));
    // Only the mask's name is put in capitals; the level name keeps its own case.
    platform_set_status_text(string_replace_all(withLevel, u"%MASK_NAME%", string_upper(TextOf(name))));
}

void WriteMaskFile(GMLObjectInstance* self, const GMLVarHandle& selection)
{
    const std::u16string name = StoreFileName(u"\\mask.nfo");
    if (file_exists(name))
        file_delete(name);
    // The open file is held in the menu's text_file variable, replacing what that held; it is
    // closed again before the function returns.
    GMLVarHandle& file = Var(self, kSlot_text_file);
    file_text_open_write(file, &name);
    const std::u16string number = string(selection);
    file_text_write_string(file.ToTextFile(), &number);
    file_text_close(file.ToTextFile());
}

} // namespace mask_choice
} // namespace

std::span<const GMLVarHandle* const> MaskSprites() { return mask_choice::kMaskSprites; }

void scr_select_mask(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_select_mask", self, other))
        return;
    // One copy of the highlighted number is used to the end, so that sprite, global, worn mask and
    // file all agree.
    const GMLVarHandle selection = ValueCopy(Var(self, kSlot_menu_selection));
    // The lock is tested before the mode, so a locked mask leaves the choice open and another can
    // still be picked.
    if (*Global(kGlobal_masks_unlocked).ReadIndex(selection.ToInt()) == 0) {
        if (Var(self, kSlot_mode) == 1)
            sound_play(snd_78.ToSound());
        return;
    }
    if (Var(self, kSlot_mode) == 0)
        return;
    // Closed before any of the effects, so a repeated key press stops at the test above.
    Var(self, kSlot_mode) = 0;
    sound_play(snd_76.ToSound());
    mask_choice::PutMaskOn(selection);
    // ApplyAmmoBonusOnce and SetStatusText read this global, so it has to be set before both.
    Global(kGlobal_mask_number) = selection;
    With(obj_player_parent, [&selection](GMLObjectInstance* player) { Var(player, kSlot_worn_mask) = selection; });
    mask_choice::ApplyAmmoBonusOnce(self, other);
    mask_choice::SetStatusText(self, other);
    mask_choice::WriteMaskFile(self, selection);
}

void scr_mask_menu_next(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The fake is tried first, so it runs even when the choice is closed.
    if (GMLStubRegistry::RunFake("scr_mask_menu_next", self, other) || Var(self, kSlot_mode) == 0)
        return;
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    selection = selection + 1;
    // With 5 entries the last is 4: stepping from 4 gives 5, which is past it and becomes 0.
    const GMLVarHandle last = Var(self, kSlot_leaderboard_scores) - 1;
    if (selection > last)
        selection = 0;
    sound_play(snd_75.ToSound());
}

void scr_mask_menu_previous(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_mask_menu_previous", self, other) || Var(self, kSlot_mode) == 0)
        return;
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    selection = selection - 1;
    // With 5 entries, stepping from 0 gives -1, which becomes 4.
    if (selection < 0)
        selection = Var(self, kSlot_leaderboard_scores) - 1;
    sound_play(snd_74.ToSound());
}

} // namespace gml
