#include "game/objects/player_variants/PlayerVariant67.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/objects/player_variants/PlayerVariant67Strikes.h"
#include "game/scripts/combat/PlayerMovement.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kV67AimKey = 16;       // Shift, which only keyboard_check_direct sees
constexpr double kV67EntryWalkEnd = 224; // room 109's walk-in stops once the character starts a step at or above it
constexpr double kV67DialogueShift = 88; // a dialogue's view keeps the followed instance this far left of its centre
constexpr double kV67SpeakerLead = 32;   // the speakers of a few scenes are framed this much below the lead point
constexpr double kV67FocusGlide = 0.2;   // obj_scene_571 pulls the view a fifth of the way per step

// The aim camera reuses the player's look: the mouse's offset scaled by speed_factor, which the step set to 1,
// and no pad-look flag.
const PlayerViewRules kV67AimView{
    .mouseSpeedFactor = true, .lookArray = false, .pulledTarget = false, .maskSpeedFactor = false};

// ---- step start ----

// Room 109: the character walks up 2 px a step until it starts a step at y <= 224, then the player has it; while
// it shows sprite 1 every obj_overlay_313 becomes an obj_overlay_23.
void EntryWalkV67(GMLObjectInstance* self)
{
    GMLVarHandle& control = Var(self, kSlot_show_talk_indicator);
    if (control == 0) {
        GMLVarHandle& y = Var(self, kSlot_y);
        if (y > kV67EntryWalkEnd) {
            y -= 2;
            Var(self, kSlot_image_index) += 0.2;
            Var(self, kSlot_player_flag_99) += 0.3; // the legs' frame (legs_image_index)
        } else {
            control = 1;
        }
    }
    if (Var(self, kSlot_sprite_index) != spr_1)
        return;
    With(obj_overlay_313, [](GMLObjectInstance* overlay) {
        GMLVarHandle made;
        instance_create(made, Var(overlay, kSlot_x).ToReal(), Var(overlay, kSlot_y).ToReal(),
                        obj_overlay_23.ToObject());
        instance_destroy(overlay);
    });
}

// ---- the dialogue camera ----

bool AlwaysV67(GMLObjectInstance*) { return true; }
bool NoGateV67() { return true; }

bool CutsceneRunningV67() { return instance_exists(obj_cutscene_152) || instance_exists(obj_cutscene_590); }
bool InRoom98V67() { return room == rm_98; }
// Row 6 follows nobody: it marks in global.execution_mode whether an obj_fade carries the dialogue.
bool MarkFadeDialogueV67()
{
    GMLVarHandle& mode = Global(kGlobal_execution_mode);
    mode = 0;
    With(obj_fade, [&mode](GMLObjectInstance* fade) {
        if (Var(fade, kSlot_dialogue_flag) == 1)
            mode = 1;
    });
    return false;
}
bool NoFadeDialogueV67() { return Global(kGlobal_execution_mode) == 0; }

bool DialogueFlagSetV67(GMLObjectInstance* i) { return Var(i, kSlot_dialogue_flag) == 1; }
bool PhaseIs1V67(GMLObjectInstance* i) { return Var(i, kSlot_phase) == 1; }
bool PhaseIs2V67(GMLObjectInstance* i) { return Var(i, kSlot_phase) == 2; }
bool PhaseIs246V67(GMLObjectInstance* i)
{
    const GMLVarHandle& phase = Var(i, kSlot_phase);
    return phase == 2 || phase == 4 || phase == 6;
}
bool InteractionIs2V67(GMLObjectInstance*) { return Global(kGlobal_interaction_state) == 2; }
bool HudFlagSetV67(GMLObjectInstance*) { return Global(kGlobal_hud_flag_609) == 1; }
bool HudFlagClearV67(GMLObjectInstance*) { return Global(kGlobal_hud_flag_609) == 0; }
bool InControlV67(GMLObjectInstance* i) { return Var(i, kSlot_show_talk_indicator) == 1; }
// Room 98: the character is followed unless obj_scene_380 is in phase 1 (then that one is, by row 17).
bool CharacterSpeaksV67(GMLObjectInstance* i)
{
    GMLVarHandle& speaks = Var(i, kSlot_saved_solid);
    speaks = 1;
    if (instance_exists(obj_scene_380) && FirstOf(obj_scene_380, kSlot_phase) == 1)
        speaks = 0;
    return speaks.ToBool();
}

// One row of the dialogue camera: the gate is tested once before the loop over the object's instances (no object:
// the gate is all the row does), the condition on each instance; lead raises the lead point.
struct SpeakerRowV67 {
    const GMLObjectConstant* object;
    bool (*gate)();
    bool (*condition)(GMLObjectInstance*);
    double lead;
};

const SpeakerRowV67 kV67SpeakerRows[] = {
    {&obj_fade, CutsceneRunningV67, DialogueFlagSetV67, 0},
    {&obj_boss_193, NoGateV67, AlwaysV67, kV67SpeakerLead},
    {&obj_scene_194, NoGateV67, AlwaysV67, kV67SpeakerLead},
    {&obj_scene_677, NoGateV67, AlwaysV67, kV67SpeakerLead},
    {&obj_boss_570, NoGateV67, AlwaysV67, 0},
    {nullptr, MarkFadeDialogueV67, nullptr, 0},
    {&obj_scene_controller_580, NoFadeDialogueV67, AlwaysV67, 0},
    {&obj_set_piece_530, NoGateV67, PhaseIs246V67, 0},
    {&obj_enemy_549, NoGateV67, PhaseIs2V67, 0},
    {&obj_npc_653, NoGateV67, InteractionIs2V67, 0},
    {&obj_set_piece_part_492, NoGateV67, AlwaysV67, 0},
    {&obj_npc_391, NoGateV67, AlwaysV67, 0},
    {&obj_npc_389, NoGateV67, AlwaysV67, 0},
    {&obj_scene_863, NoGateV67, AlwaysV67, 0},
    {&obj_enemy_354, NoGateV67, HudFlagSetV67, 0},
    {&obj_enemy_361, NoGateV67, HudFlagClearV67, 0},
    {&obj_scene_380, InRoom98V67, PhaseIs1V67, 0},
    {&obj_player_variant_67, InRoom98V67, CharacterSpeaksV67, 0},
    {&obj_boss_298, NoGateV67, AlwaysV67, 0},
    {&obj_boss_part_187, NoGateV67, AlwaysV67, 0},
    {&obj_scene_215, NoGateV67, InControlV67, 0},
    {&obj_boss_183, NoGateV67, AlwaysV67, 0},
};

// Each speaker in table order pulls the view toward itself (shifted 88 px), one partial move each.
void DialogueCameraV67()
{
    for (const SpeakerRowV67& row : kV67SpeakerRows) {
        if (!row.gate() || !row.object)
            continue;
        With(*row.object, [&row](GMLObjectInstance* speaker) {
            if (!row.condition(speaker))
                return;
            Var(speaker, kSlot_player_flag_82) = 0;
            CameraFollowStep(speaker, kV67DialogueShift, row.lead);
        });
    }
}

// ---- the free camera ----

bool VisibleV67(GMLObjectInstance* i) { return Var(i, kSlot_visible) == 1; }

// One focus object of the free camera: which of its instances are framed, and whether the view glides a fifth of
// the way straight toward the instance (obj_scene_571) instead of the shifted follow with its lead point.
struct FocusRowV67 {
    const GMLObjectConstant* object;
    bool (*condition)(GMLObjectInstance*);
    bool straight;
};

const FocusRowV67 kV67FocusRows[] = {
    {&obj_pickup_233, AlwaysV67, false},   {&obj_pickup_715, AlwaysV67, false}, {&obj_checkpoint_302, VisibleV67, false},
    {&obj_scene_571, AlwaysV67, true},     {&obj_set_piece_530, AlwaysV67, false},
};

// The character is framed while the player has it (or no focus object but obj_scene_571 exists, or obj_enemy_549
// does) and no obj_scene_571 exists; else the focus instances are.
void FreeCameraV67(GMLObjectInstance* self)
{
    const bool onCharacter = (Var(self, kSlot_show_talk_indicator) == 1 ||
                              !(instance_exists(obj_pickup_233) || instance_exists(obj_set_piece_530) ||
                                instance_exists(obj_pickup_715) || instance_exists(obj_checkpoint_302)) ||
                              instance_exists(obj_enemy_549)) &&
                             !instance_exists(obj_scene_571);
    if (onCharacter) {
        CameraFollowStep(self, (1 - Var(self, kSlot_player_flag_82)).ToReal() * kV67DialogueShift, 0);
        return;
    }
    for (const FocusRowV67& row : kV67FocusRows) {
        With(*row.object, [&row](GMLObjectInstance* focus) {
            if (!row.condition(focus))
                return;
            Var(focus, kSlot_player_flag_82) = 0;
            if (row.straight)
                CameraFollowStep(focus, 0, 0, 0, kV67FocusGlide);
            else
                CameraFollowStep(focus, kV67DialogueShift, 0);
        });
    }
}

} // namespace

void obj_player_variant_67_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_step_start_x) = Var(self, kSlot_x);
    Var(self, kSlot_step_start_y) = Var(self, kSlot_y);
    if (Var(self, kSlot_sprite_index) == spr_715)
        return;
    if (room == rm_109)
        EntryWalkV67(self);
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_actions_variant_67(self, other); // the pad's interaction latch
    PlayerProximityPrompt(self);                 // the level controllers' cursor_style (cursor_prompt)
    const bool dialogueBox = instance_exists(obj_dialogue_box);
    Var(self, kSlot_player_flag_82) = dialogueBox ? 0 : 1;
    GMLVarHandle& aiming = Var(self, kSlot_player_flag_250);
    if (Global(kGlobal_gamepad_mode) == 0)
        aiming = keyboard_check_direct(kV67AimKey) ? 1 : 0;
    else
        aiming = scr_pad_left_shoulder_held(self, other);
    Var(self, kSlot_speed_factor) = 1;

    if (aiming.ToBool() && Var(self, kSlot_player_flag_82).ToBool())
        PlayerAimAndView(self, other, true, true, kV67AimView);
    else if (FirstOf(obj_player_parent, kSlot_show_talk_indicator) == 0 &&
             (instance_exists(obj_dialogue_box) || instance_exists(obj_marker_846)))
        DialogueCameraV67();
    else
        FreeCameraV67(self);

    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    if (PlayerFrozenWalk(self))
        return;
    if (Var(self, kSlot_show_talk_indicator) == 1)
        scr_player_movement(self, other);
    PlayerVariant67Strikes(self);
}

} // namespace gml
