/*
 * Runs two scripted persons, 389 and 391, who share a sight test and a phase counter. Phase 0
 * waits for the player to be seen, phase 1 lasts while the dialogue box is open, and phase 2
 * begins once it is gone. In phase 2, 389 turns on the player and shoots, while 391 unlocks the
 * doors and watches the player walk up to the exit. Both leave their room through
 * SceneRequestRoom: 389 from its key-press handler after the player's death, 391 from its alarm 0.
 */
#include "game/objects/set_pieces/ScriptedPersons.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLLineOfSight.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace scripted_persons {

constexpr double kSightStep = 4;
// Farther away than this the player counts as unseen, whatever the line of sight says.
constexpr double kSightReach = 100;

constexpr double kAimStart = 270;
constexpr double kFirstShotWait = 40;
// The step that fires sets the wait to 2, the next two steps count it down to 0, and the one after
// fires: one shot in three steps while the player stays in sight.
constexpr double kShotWait = 2;
constexpr double kTurnStep = 10;
constexpr double kMuzzle = 16;
constexpr double kSpread = 2;
constexpr double kBulletSpeed = 14;
constexpr double kShellBack = 4;
constexpr double kShellKick = 110;
constexpr double kShake = 5;
constexpr double kShadowAlpha = 0.5;

// The escape zone of 391 (strict bounds) and the top strip where the exit starts.
constexpr double kZoneLeft = 288, kZoneRight = 416, kZoneBottom = 320, kExitTop = 64;
constexpr double kSlowedFade = 9.5;
// The rounded draw equals 2 for values from about 1.5 to 2.5, so the flicker comes in roughly one
// step out of a hundred.
constexpr double kFlickerChance = 100;
constexpr double kFlickerRange = 8;
constexpr double kFlickerBase = 2;
constexpr double kSignal = 10;
constexpr double kExitFrames = 0.15;
constexpr int32_t kChapterSubtitle = 1304;
constexpr int32_t kChapterTitle = 1282;

double Of(GMLObjectInstance* instance, int32_t slot) { return Var(instance, slot).ToReal(); }

// Talks when first seen: conversation 0 with the family's indicators off.
void StartTalkWhenSeen(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Callers run this in every step that sees the player; the phase test is what keeps the
    // conversation from starting again.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (!(phase == 0))
        return;
    phase = 1;
    scr_start_dialogue(self, other, GMLVarHandle(0));
    SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(0));
}

// Fires one round: a bullet, a second effect instance thrown off to the side, the sound and the
// screen shake. It also resets the wait, so the caller only has to check that the wait has run
// out.
void Fire389(GMLObjectInstance* self)
{
    const double x = Of(self, kSlot_x), y = Of(self, kSlot_y), aim = Of(self, kSlot_direction);
    Var(self, kSlot_wait_timer) = kShotWait;
    sound_play(snd_16.ToSound());
    GMLVarHandle& made = Var(self, kSlot_new_instance);
    instance_create(made, x + lengthdir_x(kMuzzle, aim), y + lengthdir_y(kMuzzle, aim), obj_player_bullet.ToObject());
    // Spreads the shot up to 2 degrees to either side: with aim 270 the direction lies from 268 to
    // just under 272.
    made.Member(kSlot_direction) = aim - kSpread + random_real(2 * kSpread);
    // Copied from the bullet's own direction, not from aim, so that the sprite points along the
    // spread course.
    made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    made.Member(kSlot_speed) = kBulletSpeed;
    // The slot now takes the next instance, so everything written to the bullet has to come before
    // this call. kShellBack is used as an angle here: the place is 16 px out, turned 4 degrees
    // from the aim.
    instance_create(made, x + lengthdir_x(kMuzzle, aim - kShellBack), y + lengthdir_y(kMuzzle, aim - kShellBack),
                    obj_effect_35.ToObject());
    made.Member(kSlot_sprite_index) = spr_52;
    made.Member(kSlot_image_angle) = aim;
    // With aim 270 this gives 160 to just under 190, well to the side of the shot.
    made.Member(kSlot_direction) = aim - kShellKick + random_real(30);
    made.Member(kSlot_speed) = random_real(3) + 1;
    Global(kGlobal_screen_shake) = kShake;
}

// A sprite with its small shadow: c_black at half alpha one pixel right and down, then in its own colours.
void DrawShadowed(GMLObjectInstance* self, GMLSpriteRef* sprite, int32_t frame, double angle)
{
    const double x = Of(self, kSlot_x), y = Of(self, kSlot_y);
    const double xscale = Of(self, kSlot_image_xscale), yscale = Of(self, kSlot_image_yscale);
    // Drawn first so that the sprite covers it; its alpha is fixed and does not follow
    // image_alpha.
    draw_sprite_ext(sprite, frame, x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(), kShadowAlpha);
    draw_sprite_ext(sprite, frame, x, y, xscale, yscale, angle, Var(self, kSlot_image_blend).ToColour(),
                    Of(self, kSlot_image_alpha));
}

} // namespace scripted_persons

// Leaves the result in ai_state, where 0 and 2 count as seen and 1 as not seen. With no player
// present the state is 1 and the line of sight is not tested, since there is no position to test
// against.
bool ScriptedPersonSees(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& state = Var(self, kSlot_ai_state);
    if (!instance_exists(obj_player_parent)) {
        state = 1;
    } else {
        const GMLVarHandle px = FirstOf(obj_player_parent, kSlot_x), py = FirstOf(obj_player_parent, kSlot_y);
        GMLVarHandle sight;
        check_line_of_sight(sight, self, other, px, py, GMLVarHandle(scripted_persons::kSightStep));
        // Mended: the game leaves the window group solid after this sight test, against the state the frame's other
        // handlers expect.
        solid_group_disable(GMLVarHandle());
        state = sight;
        // Comes after the sight result is stored so that distance overrules it: a player in plain
        // view 101 px away still ends as state 1.
        if (point_distance(scripted_persons::Of(self, kSlot_x), scripted_persons::Of(self, kSlot_y), px.ToReal(),
                           py.ToReal()) > scripted_persons::kSightReach)
            state = 1;
    }
    return state == 0 || state == 2;
}

void obj_npc_389_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_direction) = scripted_persons::kAimStart;
    // Counted down only in phase 2 and only in steps that see the player, so 40 such steps pass
    // before the first shot.
    Var(self, kSlot_wait_timer) = scripted_persons::kFirstShotWait;
    Var(self, kSlot_phase) = 0;
}

void obj_npc_389_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Restart input is handled before the sight test, because that test fails when no player is
    // left and ends the step there.
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_restart_npc_389(self, other);
    // With R bound this runs the key-press handler a second time in the step of the press; that run finds the
    // controller already locked.
    if (keyboard_check_pressed(ord(string(Global(kGlobal_key_restart)))))
        event_perform(GMLVarHandle(self), GMLVarHandle(other), eGMLEvent_KeyPress, ord(u"R"));
    if (!ScriptedPersonSees(self, other))
        return;
    scripted_persons::StartTalkWhenSeen(self, other);
    GMLVarHandle& phase = Var(self, kSlot_phase);
    // This can run in the very step that started the talk, so it relies on the dialogue box
    // existing as soon as scr_start_dialogue returns; without it the talk would count as finished
    // at once.
    if (phase == 1 && !instance_exists(obj_dialogue_box)) {
        sound_play(snd_9.ToSound());
        phase = 2;
    }
    if (!(phase == 2))
        return;
    const double toward = point_direction(scripted_persons::Of(self, kSlot_x), scripted_persons::Of(self, kSlot_y),
                                          FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                          FirstOf(obj_player_parent, kSlot_y).ToReal());
    // Turning comes before the wait check, so the aim keeps following the player between shots.
    Var(self, kSlot_direction) = scr_turn_toward_angle(self, other, Var(self, kSlot_direction), GMLVarHandle(toward),
                                                       GMLVarHandle(scripted_persons::kTurnStep));
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    if (wait > 0) {
        wait -= 1;
        return;
    }
    if (instance_exists(obj_player_parent))
        scripted_persons::Fire389(self);
}

void obj_npc_389_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    const double aim = scripted_persons::Of(self, kSlot_direction);
    // Until the shooting phase the person is drawn with its own sprite and frame. From phase 2 on
    // it is drawn in two layers, of which only the upper one turns with the aim.
    if (Var(self, kSlot_phase) < 2) {
        scripted_persons::DrawShadowed(self, Var(self, kSlot_sprite_index).ToSprite(),
                                       Var(self, kSlot_image_index).ToInt(),
                                       scripted_persons::Of(self, kSlot_image_angle));
    } else {
        scripted_persons::DrawShadowed(self, spr_712.ToSprite(), 0, scripted_persons::Of(self, kSlot_image_angle));
        scripted_persons::DrawShadowed(self, spr_708.ToSprite(), 0, aim);
    }
    // Drawn last, on top and without a shadow, and turned by direction in every phase.
    draw_sprite_ext(spr_731.ToSprite(), 0, scripted_persons::Of(self, kSlot_x), scripted_persons::Of(self, kSlot_y),
                    scripted_persons::Of(self, kSlot_image_xscale), scripted_persons::Of(self, kSlot_image_yscale), aim,
                    Var(self, kSlot_image_blend).ToColour(), scripted_persons::Of(self, kSlot_image_alpha));
}

void obj_npc_389_keypress_r(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // Needs a dead player and an unlocked controller. The request below locks the controller, so a
    // repeated press neither asks for the room again nor overwrites the stored values.
    if (!instance_exists(obj_player_dead) || !(FirstOf(obj_level_controller, kSlot_menu_locked) == 0))
        return;
    SceneRequestRoom(kScene389ToRoom112);
    // The request only sets fields on the controllers, so the body is still there to be read. Its
    // place and angle go into globals because those outlive the room change.
    Global(kGlobal_setpiece_value_681) = FirstOf(obj_player_dead, kSlot_x);
    Global(kGlobal_setpiece_value_682) = FirstOf(obj_player_dead, kSlot_y);
    Global(kGlobal_setpiece_value_683) = FirstOf(obj_player_dead, kSlot_image_angle);
}

void obj_npc_391_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { Var(self, kSlot_phase) = 0; }

void obj_npc_391_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& phase = Var(self, kSlot_phase);
    // Sight gates only the talk and its end; unlike 389, this person goes on with the rest of the
    // step when the player is out of view.
    if (ScriptedPersonSees(self, other)) {
        scripted_persons::StartTalkWhenSeen(self, other);
        if (phase == 1 && !instance_exists(obj_dialogue_box)) {
            // Turns the indicators that StartTalkWhenSeen switched off back on and makes the doors
            // passable. The move to phase 2 keeps this from running twice.
            SetOnAll(obj_player_parent, kSlot_show_talk_indicator, GMLVarHandle(1));
            SetOnAll(obj_level_controller_69, kSlot_controller_signal, GMLVarHandle(scripted_persons::kSignal));
            SetOnAll(obj_door_parent, kSlot_solid, GMLVarHandle(0));
            phase = 2;
        }
    }
    // The controller's fade-out slowed to half a unit a step while it is leaving; otherwise a rare flicker.
    if (FirstOf(obj_level_controller_69, kSlot_menu_locked) == 1) {
        With(obj_level_controller_69, [](GMLObjectInstance *controller) {
            Var(controller, kSlot_slide_progress) += scripted_persons::kSlowedFade;
        });
    } else if (round(random_real(scripted_persons::kFlickerChance)) == 2) {
        // The floor of a draw below 8 is 0 to 7, so the signal is a whole number from 2 to 9,
        // below the 10 used for the scripted moments.
        SetOnAll(obj_level_controller_69, kSlot_controller_signal,
                 GMLVarHandle(floor(random_real(scripted_persons::kFlickerRange)) + scripted_persons::kFlickerBase));
    }
    if (!(phase == 2))
        return;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        const double x = scripted_persons::Of(player, kSlot_x), y = scripted_persons::Of(player, kSlot_y);
        // The return leaves only this player's pass of the loop. A player at x 288 is still
        // outside, one at 289 with y 319 is inside.
        if (!(x > scripted_persons::kZoneLeft && x < scripted_persons::kZoneRight && y < scripted_persons::kZoneBottom))
            return;
        GMLVarHandle& sprite = Var(player, kSlot_sprite_index);
        // The sprite doubles as the progress marker: spr_1 becomes spr_561 on entering the zone,
        // so the overlay swap happens once for that change.
        if (sprite == spr_1) {
            SetOnAll(obj_level_controller_69, kSlot_controller_signal, GMLVarHandle(scripted_persons::kSignal));
            sprite = spr_561;
            With(obj_overlay_23, [](GMLObjectInstance* overlay) { instance_destroy(GMLVarHandle(overlay)); });
            GMLVarHandle made;
            instance_create(made, x, y, obj_overlay_313.ToObject());
        }
        // The sprite is a reference, so a player who enters the zone already above y 64 passes
        // both tests in one step. Once it is spr_715 neither test matches, and later steps leave
        // the exit animation alone.
        if (scripted_persons::Of(player, kSlot_y) < scripted_persons::kExitTop && sprite == spr_561) {
            Var(player, kSlot_player_flag_99) = 0;
            Var(player, kSlot_player_flag_290) = 0;
            sprite = spr_715;
            Var(player, kSlot_image_index) = 1;
            Var(player, kSlot_show_talk_indicator) = 0;
            // At 0.15 frames a step each frame stays for about seven steps.
            Var(player, kSlot_image_speed) = scripted_persons::kExitFrames;
        }
    });
}

void obj_npc_391_alarm0(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The room changes only after the controller's fade, so the chapter room and its texts are
    // already set when the new room begins.
    SceneRequestRoom(kScene391ToRoom116);
    Global(kGlobal_chapter_room) = rm_116;
    Global(kGlobal_level_subtitle) = GameText(scripted_persons::kChapterSubtitle);
    Global(kGlobal_level_name) = GameText(scripted_persons::kChapterTitle);
}

} // namespace gml
