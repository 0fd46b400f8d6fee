/*
 * Turns a pad press into world actions for the player variants. An entry point first offers the
 * call to a fake registered under its name and stops if one ran. Otherwise it tests what lies
 * underfoot or a few pixels along self's facing, and acts on what it meets. Results go into
 * instance variables and globals, so the order of steps matters: a mask pick-up sets the same
 * delay_timer that a throw waits for, and hud_flag_285 tells the later steps that a mask was
 * taken.
 */
#include "game/scripts/interface/PadVariantInteractions.h"

#include <cstdint>

#include "game/dialogue/DialogueStart.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/scripts/interface/MaskPickUpAhead.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_interactions {

constexpr double kMaskReach = 10;
constexpr double kTalkReach = 12;
// Goes into delay_timer after a throw and after a mask pick-up alike, so either one holds back the
// next throw.
constexpr int32_t kThrowDelay = 30;
constexpr double kThrowFrameSpeed = 0.5;
constexpr double kThrowSpeed = 12;
// The mouse event of the left button held anywhere.
constexpr int32_t kGlobalLeftHeld = 50;
// The passage's obstacle and how far right of it a player stands to open it.
constexpr double kPassageX = 32;
// Compared for exact equality below, so an obstacle even a fraction of a pixel away is not the
// passage.
constexpr double kPassageY = 352;
constexpr double kPassageSide = 16;

double Real(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// Self moved `distance` px along its facing meets the object.
bool Ahead(GMLObjectInstance* self, GMLObjectInstance* other, double distance, const GMLVarHandle& object)
{
    // Angles run counter-clockwise while y grows downwards: from (100, 100) with facing 90 and
    // distance 10, the tested place is (100, 90).
    const double facing = Real(self, kSlot_facing);
    return place_meeting(self, other, Real(self, kSlot_x) + lengthdir_x(distance, facing),
                         Real(self, kSlot_y) + lengthdir_y(distance, facing), object);
}

bool Underfoot(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& object)
{
    return place_meeting(self, other, Real(self, kSlot_x), Real(self, kSlot_y), object);
}

// Does no checking of its own: the caller must have found delay_timer at 0 or less and ammo above
// 0.
void Throw(GMLObjectInstance* self)
{
    Var(self, kSlot_delay_timer) = kThrowDelay;
    Var(self, kSlot_sprite_index) = spr_372;
    Var(self, kSlot_image_speed) = kThrowFrameSpeed;
    Var(self, kSlot_ammo) -= 1;
    // A reference to self's own variable: instance_create stores the new instance there, and the
    // member writes below reach the thrown object through it.
    GMLVarHandle& thrown = Var(self, kSlot_new_instance);
    instance_create(thrown, Real(self, kSlot_x), Real(self, kSlot_y), obj_thrown_object_594.ToObject());
    const GMLVarHandle& facing = Var(self, kSlot_facing);
    Global(kGlobal_temp_angle) = facing;
    // Direction and image_angle take the same facing, so the sprite points the way the object
    // flies.
    thrown.Member(kSlot_direction) = facing;
    thrown.Member(kSlot_image_angle) = facing;
    thrown.Member(kSlot_speed) = kThrowSpeed;
    sound_play(snd_14.ToSound());
}

void TalkToPerson(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The collision test comes first, so the indicator is read only once an npc 66 has been met.
    if (!Ahead(self, other, kTalkReach, obj_npc_66) || !(obj_npc_66.Member(kSlot_show_talk_indicator) == 1))
        return;
    scr_start_dialogue(self, other, obj_npc_66);
    Var(self, kSlot_sprite_index) = spr_439;
    // Starts the new sprite at its first frame instead of the frame the old one had reached.
    Var(self, kSlot_image_index) = 0;
    sound_play(snd_30.ToSound());
}

// Scene 83 ahead: in its first state every instance switches to its second; else each starts the dialogue of
// scene 84 and is replaced by one, and the level goes on.
void UseScene(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!Ahead(self, other, kTalkReach, obj_scene_83))
        return;
    // One sprite read decides for all instances of scene 83. The first use turns sprite 201 into
    // 202 and returns; a later use finds 202 and goes on to the dialogue below.
    if (obj_scene_83.Member(kSlot_sprite_index) == spr_201) {
        With(obj_scene_83, [](GMLObjectInstance* scene) { Var(scene, kSlot_sprite_index) = spr_202; });
        With(obj_scene_83, [](GMLObjectInstance* scene) { Var(scene, kSlot_image_index) = 1; });
        sound_play(snd_49.ToSound());
        return;
    }
    // Inside the loop the scene acts as self and the player is passed as other, so the dialogue
    // starts from the scene.
    With(obj_scene_83, [self](GMLObjectInstance* scene) {
        sound_play(snd_9.ToSound());
        scr_start_dialogue(scene, self, obj_scene_84);
        GMLVarHandle& made = Var(scene, kSlot_new_instance);
        instance_create(made, Real(scene, kSlot_x), Real(scene, kSlot_y), obj_scene_84.ToObject());
        // The angle is copied before the old scene is destroyed, so the replacement stands exactly
        // as it did.
        made.Member(kSlot_image_angle) = Var(scene, kSlot_image_angle);
        instance_destroy(scene);
        // Set again for each instance of scene 83, always to 1, so several instances end in the
        // same state as one.
        Global(kGlobal_room_flag_597) = 1;
        Global(kGlobal_level_active) = 1;
    });
}

// The obstacle at (32, 352) opens once for a player standing 16 px right of it: every player goes, scene 324
// takes its place and scene 323 marks the opened passage.
void OpenPassage()
{
    // Visits each obstacle 11, but the position test lets only one at (32, 352) go further.
    With(obj_obstacle_11, [](GMLObjectInstance* obstacle) {
        const double x = Real(obstacle, kSlot_x), y = Real(obstacle, kSlot_y);
        if (!(Var(obstacle, kSlot_x) == kPassageX && Var(obstacle, kSlot_y) == kPassageY))
            return;
        // Sprite 575 marks a passage that is already open: it only becomes active, and no players
        // or scenes are touched again.
        if (Var(obstacle, kSlot_sprite_index) == spr_575) {
            Var(obstacle, kSlot_active) = 1;
            return;
        }
        // Tests the obstacle's own mask moved to (48, 352) against the players, so any player
        // there opens it, not just the one who pressed.
        if (!place_meeting(obstacle, obstacle, x + kPassageSide, y, obj_player_parent))
            return;
        With(obj_player_parent, [](GMLObjectInstance* player) { instance_destroy(player); });
        GMLVarHandle made;
        // Placed 16 px right and 16 px down from the obstacle, at (48, 368).
        instance_create(made, x + kPassageSide, y + kPassageSide, obj_scene_324.ToObject());
        // This is the sprite the test above looks for, so the opening cannot run twice.
        Var(obstacle, kSlot_sprite_index) = spr_575;
        Var(obstacle, kSlot_image_index) = 0;
        instance_create(made, x, y, obj_scene_323.ToObject());
    });
}

void CollectLetters(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The touch test only decides whether to collect; the loop then visits each live instance of
    // scene 638, touched or not.
    if (!Underfoot(self, other, obj_scene_638))
        return;
    With(obj_scene_638, [self](GMLObjectInstance* letter) {
        // The letter's position, index and new_instance are still used below, so this relies on a
        // destroyed instance staying readable until the loop body ends.
        instance_destroy(letter);
        sound_play(snd_58.ToSound());
        Global(kGlobal_screen_flag_642) = 1;
        GMLVarHandle& popup = Var(letter, kSlot_new_instance);
        instance_create(popup, Real(letter, kSlot_x), Real(letter, kSlot_y), obj_text_popup_802.ToObject());
        // One index picks both the letter shown in the popup and the achievement element set to 1.
        const GMLVarHandle& index = Var(letter, kSlot_screen_text_123);
        popup.Member(kSlot_title_text) = u"\"" + scr_hidden_letter(letter, self, index) + u"\"";
        Global(kGlobal_ach_eye_for_details_progress).Index(int32_t(index.ToUInt())) = 1;
    });
}

} // namespace pad_interactions
} // namespace

void scr_pad_throw_variant_589(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_interactions;
    if (GMLStubRegistry::RunFake("scr_pad_throw_variant_589", self, other))
        return;
    // Reset on each call that gets this far, so hud_flag_285 tells whether this very call took a
    // mask.
    GMLVarHandle& tookMask = Var(self, kSlot_hud_flag_285);
    tookMask = 0;
    if (Ahead(self, other, kMaskReach, obj_effect_813)) {
        PickUpEveryFloorMask(self, false);
        // Makes the next test true, so the step that picks up a mask never throws as well.
        Var(self, kSlot_delay_timer) = kThrowDelay;
        tookMask = 1;
    }
    // With ammo 1 and the timer at 0 a throw follows and leaves ammo 0; from then on this branch
    // is taken.
    if (Var(self, kSlot_delay_timer) > 0 || Var(self, kSlot_ammo) <= 0) {
        Var(self, kSlot_active) = 1;
        return;
    }
    Throw(self);
}

void scr_pad_pick_up_variant_656(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_interactions;
    if (GMLStubRegistry::RunFake("scr_pad_pick_up_variant_656", self, other))
        return;
    if (Ahead(self, other, kMaskReach, obj_effect_813))
        PickUpEveryFloorMask(self, false);
    else
        event_perform(self, other, eGMLEvent_Mouse, kGlobalLeftHeld);
}

void scr_pad_interact_variant_67(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_interactions;
    if (GMLStubRegistry::RunFake("scr_pad_interact_variant_67", self, other))
        return;
    // Returns before the flag is reset, so hud_flag_285 keeps its last value while a box is open.
    if (instance_exists(obj_dialogue_box))
        return;
    GMLVarHandle& tookMask = Var(self, kSlot_hud_flag_285);
    tookMask = 0;
    // The second test also catches a mask lying right under self, which a probe 10 px ahead can
    // miss.
    if (Ahead(self, other, kMaskReach, obj_effect_813) || Underfoot(self, other, obj_effect_813)) {
        PickUpEveryFloorMask(self, true);
        tookMask = 1;
    }
    // A press that took a mask ends here and neither talks nor uses a scene.
    if (!(tookMask == 0))
        return;
    // Talking does not report back, so scene 83 is tested afterwards even when a dialogue was just
    // started.
    TalkToPerson(self, other);
    UseScene(self, other);
}

void scr_pad_interact_variant_310(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace pad_interactions;
    if (GMLStubRegistry::RunFake("scr_pad_interact_variant_310", self, other))
        return;
    // The two uses are independent: the letters are tested whether or not the passage opened.
    OpenPassage();
    CollectLetters(self, other);
}

} // namespace gml
