/*
 * Replaces instances by data: a row names what goes, what comes and which values are carried
 * across, and a few functions carry it out. A player swap creates the new form at the old one's
 * place, keeps it in the old one's new_instance, dresses it, runs the row's hook and then destroys
 * the old form. The hooks therefore find the new form in that slot and can override what the
 * dressing gave. Controller changes use the same slot and a similar create and dress sequence,
 * while a room request just leaves values in the controllers.
 */
#include "game/objects/set_pieces/SceneControl.h"

#include <vector>

#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLRooms.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/combat/WeaponTables.h"
#include "gml/builtins/values/GMLMathematics.h"

namespace gml {

namespace {

// These slots are copied from the old form to the new one, which so keeps the old look and the
// remaining ammo.
constexpr int32_t kSceneSpriteAndAmmo[] = {kSlot_sprite_index, kSlot_ammo};

// The view corner is stored in two slots of self, from which SceneRestoreView reads it back. Both
// calls need the same instance, and nothing in between may write these slots.
void SceneKeepView(GMLObjectInstance* self)
{
    Var(self, kSlot_player_value_115) = view_xview.Index(0);
    Var(self, kSlot_player_value_116) = view_yview.Index(0);
}

void SceneRestoreView(GMLObjectInstance* self)
{
    view_xview.Index(0) = Var(self, kSlot_player_value_115);
    view_yview.Index(0) = Var(self, kSlot_player_value_116);
}

void SceneDressController(GMLObjectInstance* controller, const SceneControllerChange& row)
{
    // A negative number or a null title means leave alone, and the new controller keeps what its
    // create event gave it. 0 is a real value and is written.
    if (row.screenCounter >= 0)
        Var(controller, kSlot_screen_counter_104) = row.screenCounter;
    if (row.slideProgress >= 0)
        Var(controller, kSlot_slide_progress) = row.slideProgress;
    if (row.levelTitle)
        Var(controller, kSlot_level_title) = row.levelTitle;
}

} // namespace

// The rows hold addresses of the object constants, so the constants are read when a swap runs and
// not when the row is built. The number after the copied slots is the talk indicator: 0 or more is
// written to the new form, -1 leaves the form's own.
const ScenePlayerSwap kScene354HandOff{"enemy 354 hand-off", &obj_player, &obj_player_variant_67, kSceneSpriteAndAmmo,
                                       0, true, true, SceneWornMask::Untouched, nullptr};
const ScenePlayerSwap kScene354HandBack{"enemy 354 hand-back", &obj_player_parent, &obj_player, kSceneSpriteAndAmmo,
                                        0, false, true, SceneWornMask::GlobalMaskNumber, nullptr};
const SceneControllerChange kScene354Renewal{"enemy 354 renewal", false, &obj_level_controller, 180, 15, true};

const SceneControllerChange kSceneControllersTo69{"scenes 364, 361, 863 and 464 to 69", true,
                                                  &obj_level_controller_69, 180, -1, false};
// The boss room leaves the new controller's slide_progress as its create makes it.
const SceneControllerChange kScene192ToScene{"scene 192 to the scene controller", true, &obj_level_controller_69, -1,
                                             -1, false};

namespace {

// The new form (held in the old one's new_instance) takes its mask from the choice made, not always 1.
void SceneMaskFromChoice(GMLObjectInstance* old)
{
    // This runs after the dressing. The row of 361 keeps the dressing from writing has_mask, so
    // the choice is what the form ends up with.
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance())
        Var(form, kSlot_has_mask) = Global(kGlobal_mask_chosen);
}

// The new form, as self, gets the mask offsets of its own sprite.
void SceneFormMaskOffsets(GMLObjectInstance* old)
{
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance()) {
        // The order counts: setting first would lose the new offsets to the clearing. The form's
        // sprite is already the old one's here, as SceneSwapPlayer copies the slots before it
        // calls the hook.
        scr_clear_mask_offsets(form, old);
        scr_set_mask_offsets(form, old, Var(form, kSlot_sprite_index));
    }
}

} // namespace

const ScenePlayerSwap kScene194HandBack{"boss 194 hand-back", &obj_player_variant_67, &obj_player, kSceneSpriteAndAmmo,
                                        1, false, true, SceneWornMask::GlobalMaskNumber, nullptr};
const ScenePlayerSwap kScene364HandBack{"enemy 364 hand-back", &obj_player_variant_67, &obj_player, kSceneSpriteAndAmmo,
                                        0, true, true, SceneWornMask::Untouched, nullptr};
const ScenePlayerSwap kScene361HandBack{"enemy 361 hand-back", &obj_player_parent, &obj_player, kSceneSpriteAndAmmo,
                                        1, false, false, SceneWornMask::GlobalMaskNumber, &SceneMaskFromChoice};
const ScenePlayerSwap kScene215HandOff{"person 215 hand-off", &obj_player, &obj_player_variant_67, kSceneSpriteAndAmmo,
                                       0, true, true, SceneWornMask::GlobalMaskNumber, &SceneFormMaskOffsets};

namespace {

constexpr int32_t kScene481Copied[] = {kSlot_facing};
// image_index goes across without sprite_index, and ammo does not go across;
// SceneFormFacesUpAndDrops gives the ammo to the dropped weapon instead.
constexpr int32_t kScene530Copied[] = {kSlot_facing, kSlot_player_flag_99, kSlot_image_index};
constexpr double kSceneFormUp = 90;
constexpr double kScene530DropReach = 8, kScene530DropSide = 90;
constexpr double kScene530DropCourse = 250, kScene530DropSpread = 40, kScene530DropSpeed = 3;

// The new form (in the old one's new_instance) walks up.
void SceneFormFacesUp(GMLObjectInstance* old)
{
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance()) {
        Var(form, kSlot_direction) = kSceneFormUp;
        Var(form, kSlot_start_angle) = kSceneFormUp;
    }
}

// The player drops the weapon it holds (unless it shows one of the unarmed sprites 1 and 133).
void SceneFormFacesUpAndDrops(GMLObjectInstance* old)
{
    // This must come first: the weapon created below is stored in the same new_instance slot, and
    // from then on the new form can no longer be reached through it.
    SceneFormFacesUp(old);
    const GMLVarHandle& sprite = Var(old, kSlot_sprite_index);
    if (sprite == spr_1 || sprite == spr_133)
        return;
    // The weapon starts 8 px to the side of the facing: facing 0 gives the angle 90 and the place
    // (x, y - 8), facing 90 gives (x - 8, y).
    const double side = Var(old, kSlot_facing).ToReal() + kScene530DropSide;
    GMLVarHandle& weapon = Var(old, kSlot_new_instance);
    instance_create(weapon, Var(old, kSlot_x).ToReal() + lengthdir_x(kScene530DropReach, side),
                    Var(old, kSlot_y).ToReal() + lengthdir_y(kScene530DropReach, side), obj_thrown_weapon.ToObject());
    weapon.Member(kSlot_image_index) = scr_weapon_from_sprite(old, old, sprite);
    // The course lies between 250 and 290, around 270, so the weapon flies down the screen
    // whatever the facing.
    weapon.Member(kSlot_direction) = kScene530DropCourse + random_real(kScene530DropSpread);
    weapon.Member(kSlot_speed) = kScene530DropSpeed;
    weapon.Member(kSlot_ammo) = Var(old, kSlot_ammo);
}

} // namespace

const ScenePlayerSwap kScene481HandOff{"set piece 481 hand-over", &obj_player, &obj_player_variant_67, kScene481Copied,
                                       0, true, true, SceneWornMask::Untouched, nullptr};
const SceneControllerChange kScene481ControllersTo69{"set piece 481 arrival", true, &obj_level_controller_69, 180, -1,
                                                     true};
// The hand-backs of 493 and 530 leave the new player's talk indicator alone.
const ScenePlayerSwap kScene493HandBack{"scene 493 hand-back", &obj_player_variant_67, &obj_player, {}, -1, true, true,
                                        SceneWornMask::Untouched, nullptr};
// This row and the next differ in the hook alone: both turn the form up, and this one also drops
// the weapon.
const ScenePlayerSwap kScene530HandOffWithDrop{"set piece 530 hand-off with drop", &obj_player,
                                               &obj_player_variant_67, kScene530Copied, 0, false, true,
                                               SceneWornMask::OldForm, &SceneFormFacesUpAndDrops};
const ScenePlayerSwap kScene530HandOff{"set piece 530 hand-off", &obj_player, &obj_player_variant_67, kScene530Copied,
                                       0, false, true, SceneWornMask::OldForm, &SceneFormFacesUp};
const ScenePlayerSwap kScene530HandBack{"set piece 530 hand-back", &obj_player_variant_67, &obj_player,
                                        kScene530Copied, -1, false, true, SceneWornMask::OldForm, &SceneFormFacesUp};

namespace {
constexpr int32_t kScene580Kept[] = {kSlot_facing, kSlot_player_flag_99, kSlot_image_index};
constexpr int32_t kScene580KeptWithSprite[] = {kSlot_facing, kSlot_player_flag_99, kSlot_image_index,
                                               kSlot_sprite_index};
} // namespace

// The phases alternate: 0, 2, 4 and 7 put variant 67 in the player's place with its indicator at
// 0, while 1, 3 and 5 bring obj_player back and leave its indicator alone. From phase 2 on the
// sprite goes across too. From phase 3 on the worn mask comes from the old form, before that from
// the global number.
const ScenePlayerSwap kScene580Phase0{"instructor 580 phase 0", &obj_player, &obj_player_variant_67, kScene580Kept, 0,
                                      false, true, SceneWornMask::GlobalMaskNumber, &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase1{"instructor 580 phase 1", &obj_player_variant_67, &obj_player, kScene580Kept, -1,
                                      false, true, SceneWornMask::GlobalMaskNumber, &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase2{"instructor 580 phase 2", &obj_player, &obj_player_variant_67,
                                      kScene580KeptWithSprite, 0, false, true, SceneWornMask::GlobalMaskNumber,
                                      &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase3{"instructor 580 phase 3", &obj_player_variant_67, &obj_player,
                                      kScene580KeptWithSprite, -1, false, true, SceneWornMask::OldForm,
                                      &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase4{"instructor 580 phase 4", &obj_player, &obj_player_variant_67,
                                      kScene580KeptWithSprite, 0, false, true, SceneWornMask::OldForm,
                                      &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase5{"instructor 580 phase 5", &obj_player_variant_67, &obj_player,
                                      kScene580KeptWithSprite, -1, false, true, SceneWornMask::OldForm,
                                      &SceneFormFacesUp};
const ScenePlayerSwap kScene580Phase7{"instructor 580 phase 7", &obj_player, &obj_player_variant_67,
                                      kScene580KeptWithSprite, 0, false, true, SceneWornMask::OldForm,
                                      &SceneFormFacesUp};

const SceneControllerChange kScene677ToScene{"scene 677 to the scene controller", false, &obj_level_controller_69, 180,
                                             0, false};
const SceneControllerChange kScene731ToScene{"scene 731 to the scene controller", false, &obj_level_controller_69, 180,
                                             0, false, u""};
const SceneControllerChange kScene732Controller{"person 732 controller when none", false, &obj_level_controller, 180, 0,
                                                false, u"", true};

namespace {
// The controller change runs inside the walk over the old forms, with the old form as the caller.
void Scene677OldFormToScene(GMLObjectInstance* old) { SceneChangeControllers(old, kScene677ToScene); }
// The change stores the new controller in the old form's new_instance, over the link to the new
// player form. It can do so because the form is already dressed and the swap does not read the
// slot again.
void Scene731OldFormToScene(GMLObjectInstance* old) { SceneChangeControllers(old, kScene731ToScene); }
} // namespace

const ScenePlayerSwap kScene677HandOff{"scene 677 hand-off", &obj_player, &obj_player_variant_67, kSceneSpriteAndAmmo,
                                       0, true, true, SceneWornMask::Untouched, &Scene677OldFormToScene};
const ScenePlayerSwap kScene677HandBack{"scene 677 hand-back", &obj_player_variant_67, &obj_player,
                                        kSceneSpriteAndAmmo, 0, false, true, SceneWornMask::GlobalMaskNumber, nullptr};
// No slots, indicator or mask go across: the new form takes over the place and otherwise starts as
// its create event leaves it.
const ScenePlayerSwap kScene731HandOff{"scene 731 hand-off", &obj_player_variant_589, &obj_player_variant_656, {}, -1,
                                       false, false, SceneWornMask::Untouched, &Scene731OldFormToScene};
// 728 has no object constant; these two rows serve SceneSwapPlayer on the person itself (no `from` walked).
const ScenePlayerSwap kScene728ToVariant{"person 728 to the variant", nullptr, &obj_player_variant_656, {}, -1,
                                         false, false, SceneWornMask::Untouched, nullptr};
// With a null from, this row has to go to SceneSwapPlayer with the instance in hand;
// SceneSwapPlayers would dereference the null.
const ScenePlayerSwap kScene739ToPlayer{"person 739 to the second character", nullptr, &obj_player_variant_589,
                                        {}, -1, false, false, SceneWornMask::Untouched, nullptr};

namespace {
constexpr int32_t kScene298Copied[] = {kSlot_ammo};

// The boss 298 gives the player back unarmed: sprite 1, whatever the talking form showed.
void SceneFormUnarmed(GMLObjectInstance* old)
{
    // The row copies the ammo but not the sprite, so without this line the form would show
    // whatever its creation gave it.
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance())
        Var(form, kSlot_sprite_index) = spr_1;
}
} // namespace

// The walk goes over the family parent, so the caller need not know which player form is present.
const ScenePlayerSwap kScene298HandBack{"boss 298 hand-back", &obj_player_parent, &obj_player, kScene298Copied, 0,
                                        false, true, SceneWornMask::GlobalMaskNumber, &SceneFormUnarmed};

const ScenePlayerSwap kScene655PersonTalks{"boss 655 person 698 talks", &obj_npc_698, &obj_player_variant_656, {}, 0,
                                           false, false, SceneWornMask::Untouched, nullptr};
const ScenePlayerSwap kScene655TalkerFights{"boss 655 talking form fights", &obj_player_variant_656,
                                            &obj_player_variant_589, {}, -1, false, false, SceneWornMask::Untouched,
                                            nullptr};
// 656 is a child of 589 and a walk over 589 takes it in, so a 656 that is already there is
// replaced by a new one as well.
const ScenePlayerSwap kScene655PlayerTalks{"boss 655 player talks", &obj_player_variant_589, &obj_player_variant_656,
                                           {}, 0, false, false, SceneWornMask::Untouched, nullptr};
const ScenePlayerSwap kScene655OntoTheBody{"boss 655 onto the body", &obj_player_variant_589, &obj_npc_739, {}, -1,
                                           false, false, SceneWornMask::Untouched, nullptr};

namespace {
constexpr int32_t kSceneTrio595Kept[] = {kSlot_facing};
// The talking enemy 595 shows every new player form in sprite 367.
void SceneFormInSprite367(GMLObjectInstance* old)
{
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance())
        Var(form, kSlot_sprite_index) = spr_367;
}
} // namespace

// Of the old form the place and the facing survive; the sprite comes from the hook, in both
// directions of the swap.
const ScenePlayerSwap kScene595ToVariant656{"trio enemy 595 to 656", &obj_player_variant_589, &obj_player_variant_656,
                                           kSceneTrio595Kept, -1, false, false, SceneWornMask::Untouched,
                                           &SceneFormInSprite367};
const ScenePlayerSwap kScene595BackTo589{"trio enemy 595 back to 589", &obj_player_variant_656,
                                         &obj_player_variant_589, kSceneTrio595Kept, -1, false, false,
                                         SceneWornMask::Untouched, &SceneFormInSprite367};

namespace {
constexpr int32_t kScene183Kept[] = {kSlot_sprite_index};
constexpr int32_t kScene187Kept[] = {kSlot_ammo};

// The new form (in the old one's new_instance) shows sprite 22.
void SceneFormShows22(GMLObjectInstance* old)
{
    if (GMLObjectInstance* form = Var(old, kSlot_new_instance).ToInstance())
        Var(form, kSlot_sprite_index) = spr_22;
}
} // namespace

// Opening and closing carry just the sprite and the place over from the old form; ammo is not
// copied, and the worn mask comes from the global number.
const ScenePlayerSwap kScene183Opening{"boss 183 opening", &obj_player, &obj_player_variant_67, kScene183Kept, -1,
                                       false, true, SceneWornMask::GlobalMaskNumber, nullptr};
const ScenePlayerSwap kScene183Closing{"boss 183 closing", &obj_player_variant_67, &obj_player, kScene183Kept, -1,
                                       false, true, SceneWornMask::GlobalMaskNumber, nullptr};
// The reverse of the rows of 183: the ammo goes across and the sprite does not, as the hook puts
// sprite 22 on the new form both ways.
const ScenePlayerSwap kScene187HandOff{"boss 187 hand-off", &obj_player_parent, &obj_player_variant_67, kScene187Kept,
                                       0, false, true, SceneWornMask::OldForm, &SceneFormShows22};
const ScenePlayerSwap kScene187HandBack{"boss 187 hand-back", &obj_player_variant_67, &obj_player, kScene187Kept, -1,
                                        false, true, SceneWornMask::OldForm, &SceneFormShows22};

namespace {
// The swap functions take a row directly and do not look in these tables, which serve callers that
// go through the rows. A new row has to be added here by hand to show up in the span.
const ScenePlayerSwap* const kScenePlayerSwapRows[] = {
    &kScene354HandOff,  &kScene354HandBack, &kScene194HandBack,        &kScene364HandBack, &kScene361HandBack,
    &kScene215HandOff,  &kScene481HandOff,  &kScene493HandBack,        &kScene530HandOffWithDrop,
    &kScene530HandOff,  &kScene530HandBack, &kScene580Phase0,          &kScene580Phase1,   &kScene580Phase2,
    &kScene580Phase3,   &kScene580Phase4,   &kScene580Phase5,          &kScene580Phase7,
    &kScene298HandBack,
    &kScene595ToVariant656, &kScene595BackTo589,
    &kScene677HandOff,  &kScene677HandBack, &kScene731HandOff,         &kScene728ToVariant, &kScene739ToPlayer,
    &kScene183Opening,  &kScene183Closing,  &kScene187HandOff,         &kScene187HandBack,
    &kScene655PersonTalks, &kScene655TalkerFights, &kScene655PlayerTalks, &kScene655OntoTheBody};
const SceneControllerChange* const kSceneControllerRows[] = {&kScene354Renewal, &kSceneControllersTo69,
                                                             &kScene192ToScene, &kScene481ControllersTo69,
                                                             &kScene677ToScene, &kScene731ToScene,
                                                             &kScene732Controller};
// These three rows are defined further down; the table stores their addresses, which does not need
// the rows to be filled in yet.
const SceneRoomRequest* const kSceneRoomRequestRows[] = {&kScene389ToRoom112, &kScene391ToRoom116,
                                                         &kScene225ToNextRoom};
} // namespace

std::span<const ScenePlayerSwap* const> ScenePlayerSwapRows() { return kScenePlayerSwapRows; }
std::span<const SceneControllerChange* const> SceneControllerChangeRows() { return kSceneControllerRows; }

void SceneSwapPlayers(const ScenePlayerSwap& row)
{
    // With no instance of from in the room nothing is created, so a swap cannot bring a player
    // into a room that lacks the old form.
    With(*row.from, [&row](GMLObjectInstance* old) { SceneSwapPlayer(old, row); });
}

void SceneSwapPlayer(GMLObjectInstance* old, const ScenePlayerSwap& row)
{
    GMLVarHandle& made = Var(old, kSlot_new_instance);
    instance_create(made, Var(old, kSlot_x).ToReal(), Var(old, kSlot_y).ToReal(), row.to->ToObject());
    // Without a new instance the dressing is skipped, but the hook and the removal still run, so a
    // hook has to test the slot itself.
    if (GMLObjectInstance* form = made.ToInstance()) {
        if (row.showTalkIndicator >= 0)
            Var(form, kSlot_show_talk_indicator) = row.showTalkIndicator;
        for (int32_t slot : row.copied)
            Var(form, slot) = Var(old, slot);
        if (row.chosesMask)
            Global(kGlobal_mask_chosen) = 1;
        if (row.putsMaskOn)
            Var(form, kSlot_has_mask) = 1;
        if (row.wornMask == SceneWornMask::GlobalMaskNumber)
            Var(form, kSlot_worn_mask) = Global(kGlobal_mask_number);
        else if (row.wornMask == SceneWornMask::OldForm)
            Var(form, kSlot_worn_mask) = Var(old, kSlot_worn_mask);
    }
    // The hook's place between dressing and removal lets it override the dressed values and still
    // read the old form's slots.
    if (row.beforeRemoval)
        row.beforeRemoval(old);
    instance_destroy(GMLVarHandle(old));
}

void SceneChangeControllers(GMLObjectInstance* self, const SceneControllerChange& row)
{
    if (row.keepsView)
        SceneKeepView(self);
    // One new controller is made for each old one, at the old one's place, so with no controller
    // in the room this path makes none. The link sits in the old controller's slot, and
    // new_instance of self is not touched.
    if (row.eachInPlace) {
        With(obj_level_controller, [&row](GMLObjectInstance* old) {
            GMLVarHandle& made = Var(old, kSlot_new_instance);
            instance_create(made, Var(old, kSlot_x).ToReal(), Var(old, kSlot_y).ToReal(), row.to->ToObject());
            if (GMLObjectInstance* controller = made.ToInstance())
                SceneDressController(controller, row);
            instance_destroy(GMLVarHandle(old));
        });
    } else if (!row.onlyWhenNone || !instance_exists(obj_level_controller)) {
        // An onlyWhenNone row gets here just when there is no controller, so there is nothing to
        // remove. For other rows the old ones go and a single new one is made at the place of
        // self, even if there was none before.
        if (!row.onlyWhenNone)
            With(obj_level_controller, [](GMLObjectInstance* old) { instance_destroy(GMLVarHandle(old)); });
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), row.to->ToObject());
        if (GMLObjectInstance* controller = made.ToInstance())
            SceneDressController(controller, row);
    }
    // This has to follow the creation above, since the create event of a new controller may move
    // the view.
    if (row.keepsView)
        SceneRestoreView(self);
}

const SceneRoomRequest kScene389ToRoom112{"389", &rm_112, u"\\Ombrelin.mp3"};
const SceneRoomRequest kScene391ToRoom116{"391", &rm_116, u"\\Sopranth.mp3"};
const SceneRoomRequest kScene225ToNextRoom{"225", nullptr, nullptr};

std::span<const SceneRoomRequest* const> SceneRoomRequestRows() { return kSceneRoomRequestRows; }

void SceneRequestRoom(const SceneRoomRequest& row)
{
    // The room does not change here: the request lies in the controllers' slots, so it has no
    // effect unless a controller exists.
    SetOnAll(obj_level_controller, kSlot_menu_locked, GMLVarHandle(1));
    SetOnAll(obj_level_controller, kSlot_menu_room_151, GMLVarHandle(1));
    GMLVarHandle target;
    // A null room stands for the one after the current room in room order, worked out at the time
    // of the call; the current room must have a successor.
    if (row.room)
        target = *row.room;
    else
        target.SetRoom(room_next(room.ToRoom()));
    SetOnAll(obj_level_controller, kSlot_target_room, target);
    // A row without music leaves the controllers' music slots as they were.
    if (!row.music)
        return;
    SetOnAll(obj_level_controller, kSlot_menu_flag_168, GMLVarHandle(1));
    // The row's text begins with the backslash, so it is joined to the working directory without a
    // separator in between.
    SetOnAll(obj_level_controller, kSlot_music_file, string(working_directory) + row.music);
}

} // namespace gml
