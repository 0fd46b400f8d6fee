/*
 * Drives the player while he holds an enemy in front of him, keeping the state in instance slots
 * that the events share. The step event reads the pad or the mouse and keyboard, tests windows,
 * forwards the movement keys to the W, S, A and D events and then updates aim and view, so those
 * work from the moved position. Turning toward the target is left to the draw event, which also
 * runs down the delay and attack timers. Mouse and animation-end events hand over to shared
 * scripts. A carried player stays undrawn until alarm 0 clears its persistent flag.
 */
#include "game/objects/player/ObjPlayerVariant160.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player/PlayerMelee.h"
#include "game/scripts/combat/BodyCarrier.h"
#include "game/scripts/combat/MaskDrawing.h"
#include "game/scripts/combat/MaskOffsets.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kShieldRightButton = 2;
constexpr int32_t kShieldLookKey = 16; // keyboard_check never reports it: the keyboard cannot hold the look mode
constexpr double kShieldLunge = 12;
constexpr int32_t kWindowShake = 4;
constexpr double kFinishSoundFrame = 3;
constexpr double kTurnPerFrame = 6;
constexpr double kHeldLegsDistance = 7;
constexpr double kShieldShadowAlpha = 0.5;

// The start values of step 3, assigned in this order.
const PlayerStartValue kShieldStartValues[] = {
    {kSlot_velocity_x, 0},     {kSlot_velocity_y, 0},       {kSlot_option_texts, 0},     {kSlot_room_amount_137, 0},
    {kSlot_room_amount_138, 0}, {kSlot_target_distance, 0}, {kSlot_enemy_value_68, 0},   {kSlot_delay_timer, 0},
    {kSlot_attack_cooldown, 0}, {kSlot_start_angle, 0},     {kSlot_player_flag_99, 0},   {kSlot_shield_legs_frame, 0},
    {kSlot_player_flag_84, 1},  {kSlot_ammo, 0},            {kSlot_hit_timer, 10},       {kSlot_player_timer_242, 0},
};

// Holds pointers to the handles, not copies, so the ids are read when a comparison is made and not
// when the table is built. A firing sprite missing from this list tests no windows in
// BreakWindowsWhileFiring.
const GMLVarHandle* const kFiringSprites[] = {&spr_332, &spr_333, &spr_334, &spr_335, &spr_336, &spr_337, &spr_338};

// The bound movement keys and the fixed letter whose keyboard event each forwards to, in this order.
struct ForwardedKey {
    // Slot of the global that holds the bound key, not the key itself. It is read again in each
    // step, so a new binding works at once.
    int32_t binding;
    char16_t letter;
};

const ForwardedKey kForwardedKeys[] = {
    {kGlobal_key_up, u'W'}, {kGlobal_key_down, u'S'}, {kGlobal_key_left, u'A'}, {kGlobal_key_right, u'D'}};

const PlayerViewRules kShieldView{.mouseSpeedFactor = false, .lookArray = false, .pulledTarget = true};

bool ShieldSpriteIn(const GMLVarHandle& sprite, std::span<const GMLVarHandle* const> sprites)
{
    for (const GMLVarHandle* each : sprites) {
        if (sprite == *each)
            return true;
    }
    return false;
}

GMLVarHandle ShieldView(GMLVarHandle& array) { return array.Index(0); }
double ShieldViewOf(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

// Block 2: while a firing pose shows, the body lunged 12 px along facing breaks the windows it touches.
void BreakWindowsWhileFiring(GMLObjectInstance* self)
{
    if (!ShieldSpriteIn(Var(self, kSlot_sprite_index), kFiringSprites))
        return;
    // References, so the additions below move the real instance while the windows are tested. With
    // facing 0 a player at (100, 50) is tested at (112, 50); with facing 90 at (100, 38), since y
    // grows downward.
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    Var(self, kSlot_saved_x) = x;
    Var(self, kSlot_saved_y) = y;
    const double facing = Var(self, kSlot_facing).ToReal();
    Global(kGlobal_lunge_dx) = lengthdir_x(kShieldLunge, facing);
    Global(kGlobal_lunge_dy) = lengthdir_y(kShieldLunge, facing);
    x += Global(kGlobal_lunge_dx);
    y += Global(kGlobal_lunge_dy);
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    With(obj_window_55, [self](GMLObjectInstance* window) {
        PlayerWindowBreak(window, self, false, kWindowShake, ObjPlayerMeleeRules());
    });
    With(obj_window_57, [self](GMLObjectInstance* window) {
        PlayerWindowBreak(window, self, true, kWindowShake, ObjPlayerMeleeRules());
    });
    // Restoring the copies, instead of subtracting the lunge, gives back the exact position
    // without rounding drift. Without this the player would creep 12 px forward in each step of a
    // firing pose.
    x = Var(self, kSlot_saved_x);
    y = Var(self, kSlot_saved_y);
}

// Block 3: sound 35 once per hold, from the first step at frame 3 of a finishing animation.
void FinishingSound(GMLObjectInstance* self)
{
    GMLVarHandle& played = Var(self, kSlot_finish_sound_played);
    // The frame test is "at least 3" because a fractional animation speed can go from 2.9 to 3.15
    // and never equal 3. The flag, cleared by create, keeps the later frames from repeating the
    // sound.
    if (BodyCarrierDropping(self) && Var(self, kSlot_image_index) >= kFinishSoundFrame && played == 0) {
        played = 1;
        sound_play(snd_35.ToSound());
    }
}

// Block 5: each bound key held runs the keyboard event of its fixed letter.
void ForwardMovementKeys(GMLObjectInstance* self, GMLObjectInstance* other)
{
    for (const ForwardedKey& key : kForwardedKeys) {
        // The binding is turned into text and ord takes the code of its first character. If up is
        // bound to "I", holding I (73) runs the W event, so the movement code needs no knowledge
        // of the bindings.
        if (keyboard_check(ord(string(Global(key.binding)))))
            event_perform(self, other, eGMLEvent_Keyboard, int32_t(key.letter));
    }
}

// One pass of a sprite, or its shadow one pixel right of and below it, black at half alpha.
void DrawPass160(GMLObjectInstance* self, const GMLVarHandle& sprite, const GMLVarHandle& frame, double x, double y,
                 double yscale, double angle, bool shadow)
{
    // Mirroring comes in through yscale, so xscale is taken straight from the instance. The shadow
    // ignores the instance's blend and alpha: a tinted or faded player still casts the same
    // shadow.
    const double xscale = Var(self, kSlot_image_xscale).ToReal();
    if (shadow)
        draw_sprite_ext(sprite.ToSprite(), frame.ToInt(), x + 1, y + 1, xscale, yscale, angle, c_black.ToColour(),
                        kShieldShadowAlpha);
    else
        draw_sprite_ext(sprite.ToSprite(), frame.ToInt(), x, y, xscale, yscale, angle,
                        Var(self, kSlot_image_blend).ToColour(), Var(self, kSlot_image_alpha).ToReal());
}

} // namespace

void obj_player_variant_160_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_player_flag_309) = 0;
    Var(self, kSlot_facing) = 0;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    // hit_timer starts at 10 here: the movement keys stop working once it falls below 9, at the
    // second counted hit, and the hold breaks when it reaches 0.
    AssignStartValues(self, kShieldStartValues);
    if (Global(kGlobal_debug_player) == 1) {
        // The debug replacement's constant is never bound: nothing is made, and the rest runs on the destroyed self.
        GMLVarHandle debug;
        instance_create(debug, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_unbound_1.ToObject());
        instance_destroy(self);
    }
    scr_set_walk_frame_offsets(self, other);
    // The clear has to come before the set, or it would undo the offsets just chosen for the
    // current sprite.
    scr_clear_mask_offsets(self, other);
    scr_set_mask_offsets(self, other, Var(self, kSlot_sprite_index));

    // Draw reloads the mask offsets when the sprite differs from this copy. Filling it now spares
    // a second load on the first draw.
    Var(self, kSlot_sprite_copy) = Var(self, kSlot_sprite_index);
    Var(self, kSlot_weapon_index_override) = 0;
    Var(self, kSlot_worn_mask) = Global(kGlobal_mask_number);
    Var(self, kSlot_has_mask) = Global(kGlobal_mask_chosen);
    Var(self, kSlot_setpiece_sprite_149) = -1;
    // Starts at 1 if the right button is already down at creation. Outside pad mode the step
    // clears it once the button is up, so a press that began before the hold can be told from a
    // new one.
    Var(self, kSlot_player_flag_456) = mouse_check_button(kShieldRightButton) ? 1 : 0;
    Var(self, kSlot_enemy_flag_274) = 0;
    Var(self, kSlot_player_flag_233) = 0;
    scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_GLENBORROW"));
    Var(self, kSlot_finish_sound_played) = 0;
}

void obj_player_variant_160_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1) {
        scr_pad_movement_variant_160(self, other);
        scr_pad_actions_variant_160(self, other);
        if (Global(kGlobal_pad_shoulder_layout).ToBool())
            Var(self, kSlot_player_flag_216) = 0;
    } else if (!mouse_check_button(kShieldRightButton)) {
        Var(self, kSlot_player_flag_456) = 0;
    }
    // Runs before the movement keys, so windows are tested from where the player stood when the
    // step's keys had not yet moved him.
    BreakWindowsWhileFiring(self);
    FinishingSound(self);
    GMLVarHandle& prompt = Global(kGlobal_execution_mode);
    // Cleared ahead of the keys and the aim, so a value they set later in the step is not wiped
    // until the next one.
    prompt = 0;
    SetOnAll(obj_level_controller, kSlot_cursor_style, prompt);
    // event_perform runs the handlers immediately, so x and y are already moved when
    // PlayerAimAndView is called below.
    ForwardMovementKeys(self, other);
    GMLVarHandle& look = Var(self, kSlot_player_flag_233);
    if (Global(kGlobal_gamepad_mode) == 1)
        look = scr_pad_left_shoulder_held(self, other);
    else
        look = keyboard_check(kShieldLookKey) ? 1 : 0;

    PlayerAimAndView(self, other, look.ToBool(), true, kShieldView);
    // The view corner is stored after the aim has updated it. Room start shifts this stored pair
    // together with a carried player.
    Var(self, kSlot_player_value_205) = view_xview.Index(0);
    Var(self, kSlot_player_value_206) = view_yview.Index(0);
    PlayerFrozenWalk(self);
}

void obj_player_variant_160_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Turning and the timers live in this event too, so they also stand still while the player is
    // carried.
    if (Var(self, kSlot_persistent) == 1)
        return;
    GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    GMLVarHandle& spriteCopy = Var(self, kSlot_sprite_copy);
    // Offsets depend on the sprite, so they are reloaded only when it has changed since the last
    // draw.
    if (sprite == spriteCopy) {
        Var(self, kSlot_active) = 1;
    } else {
        scr_set_mask_offsets(self, other, sprite);
        spriteCopy = sprite;
    }
    GMLVarHandle& mirror = Var(self, kSlot_player_flag_84);
    mirror = 1;
    // Mode 1 is additive blending, which the glow needs. It must go back to 0 before the shadows,
    // because black adds nothing in additive mode and they would vanish.
    draw_set_blend_mode(1);
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // Kept so that the test further down can tell whether this draw turned the player.
    Var(self, kSlot_facing_before_turn) = facing;
    // The target point takes its x from hud_value_b and its y from hud_value_a. With facing 10 and
    // the target at 40 degrees, this draw ends at 16.
    facing = scr_turn_toward_angle(
        self, other, facing,
        GMLVarHandle(point_direction(x, y, Global(kGlobal_hud_value_b).ToReal(), Global(kGlobal_hud_value_a).ToReal())),
        GMLVarHandle(kTurnPerFrame));
    GMLVarHandle& cooldown = Var(self, kSlot_attack_cooldown);
    // A fresh attack widens and brightens the glow: cooldown 10 gives a radius from 58 to 64 and a
    // grey of 50, against 48 to 54 and 30 at zero. The random part makes it flicker.
    const double radius = 48 + random_real(6) + cooldown.ToReal();
    const GMLColour centre = make_color_hsv(0, 0, (30 + cooldown * 2).ToInt());
    draw_circle_color(x, y, radius, &centre, c_black.ToColour());
    draw_set_blend_mode(0);

    const double angle = facing.ToReal();
    // The held enemy's legs sit 7 px away at 45 degrees clockwise from facing, so they swing round
    // with the body while their own angle follows the walking direction.
    const double heldX = x + lengthdir_x(kHeldLegsDistance, angle - 45);
    const double heldY = y + lengthdir_y(kHeldLegsDistance, angle - 45);
    const double yscale = Var(self, kSlot_image_yscale).ToReal();
    const double bodyYscale = (Var(self, kSlot_image_yscale) * mirror).ToReal();
    const double legsAngle = Var(self, kSlot_start_angle).ToReal();
    const GMLVarHandle& legs = Var(self, kSlot_player_flag_99);
    GMLVarHandle& heldLegs = Var(self, kSlot_shield_legs_frame);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The three shadows are drawn before any coloured pass, so none falls across a body. Within
    // both groups the legs come first and the body covers them.
    DrawPass160(self, spr_75, legs, x, y, yscale, legsAngle, true);
    DrawPass160(self, spr_75, heldLegs, heldX, heldY, yscale, legsAngle, true);
    DrawPass160(self, sprite, frame, x, y, bodyYscale, angle, true);
    DrawPass160(self, spr_75, legs, x, y, yscale, legsAngle, false);
    DrawPass160(self, spr_75, heldLegs, heldX, heldY, yscale, legsAngle, false);
    // No shuffling when the facing did not change, or from the second counted hit on, when
    // hit_timer is 8 or less. Otherwise 0.05 a draw moves the legs one frame in 20 draws.
    if (facing == Var(self, kSlot_facing_before_turn) || Var(self, kSlot_hit_timer) < 9)
        Var(self, kSlot_active) = 1;
    else
        heldLegs += 0.05; // the held enemy shuffles while being turned
    DrawPass160(self, sprite, frame, x, y, bodyYscale, angle, false);

    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    // Falls by 3 a draw but stops at 3 or below, not at zero: 10 goes to 7, 4 and 1, then stays at
    // 1 and keeps the glow slightly larger.
    if (cooldown > 3)
        cooldown -= 3;
    if (Var(self, kSlot_has_mask) == 1)
        scr_draw_mask(self, other, GMLVarHandle(0));
}

void obj_player_variant_160_mouse_global_left_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Any true mode value shuts the mouse out, a wider test than the step's comparison with 1.
    if (Global(kGlobal_gamepad_mode).ToBool())
        return;
    scr_player_attack_alt(self, other);
}

void obj_player_variant_160_mouse_global_right_pressed(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode).ToBool())
        return;
    scr_player_drop_body(self, other);
}

void obj_player_variant_160_animation_end(GMLObjectInstance* self, GMLObjectInstance* other)
{
    scr_body_carrier_animation_end(self, other);
}

void obj_player_variant_160_room_start(GMLObjectInstance* self, GMLObjectInstance*)
{
    if (Var(self, kSlot_persistent) == 1) {
        GMLVarHandle& shift = Var(self, kSlot_option_texts);
        if (shift == 1) {
            // Cleared as it is used, so the shift is applied once and not again at the next room
            // start.
            shift = 0;
            const GMLVarHandle& shiftX = Var(self, kSlot_room_amount_137);
            const GMLVarHandle& shiftY = Var(self, kSlot_room_amount_138);
            Var(self, kSlot_x) += shiftX;
            Var(self, kSlot_y) += shiftY;
            // The stored view corner moves with the player, keeping their distance. With a shift
            // of 320, x goes from 100 to 420 and the corner from 0 to 320, still 100 apart.
            Var(self, kSlot_player_value_205) += shiftX;
            Var(self, kSlot_player_value_206) += shiftY;
        }
        ShieldView(view_xview) = Var(self, kSlot_player_value_205);
        ShieldView(view_yview) = Var(self, kSlot_player_value_206);
        // Alarm 0 is the parent's event that clears persistent, so the player stays undrawn for
        // about 36 steps after arriving.
        Var(self, kSlot_alarm).Index(0) = 36;
        return;
    }
    ShieldView(view_angle) = 1;
    ShieldView(view_xview) = Var(self, kSlot_x).ToReal() - ShieldViewOf(view_wview) / 2;
    ShieldView(view_yview) = Var(self, kSlot_y).ToReal() - ShieldViewOf(view_hview) / 2;
}

void obj_player_variant_160_keypress_enter(GMLObjectInstance*, GMLObjectInstance*) {}

void obj_player_variant_160_keypress_shift(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        return;
    obj_player_variant_160_keypress_ctrl(self, other);
}

void obj_player_variant_160_keypress_ctrl(GMLObjectInstance* self, GMLObjectInstance*)
{
    GMLVarHandle& flag = Var(self, kSlot_player_flag_233);
    // Any true value counts as on and becomes 0, so the slot holds exactly 0 or 1 afterwards.
    flag = flag.ToBool() ? 0 : 1;
}

} // namespace gml
