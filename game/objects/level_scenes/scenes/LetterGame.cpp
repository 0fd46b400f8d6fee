/*
 * Runs a word puzzle in which loose letters are dragged onto sixteen slots. Create lays out the
 * slots and either spawns the letters or, if the puzzle was solved before, starts an alarm that
 * fills the slots one by one. Step reads the pad, slides everything away once leaving is asked
 * for, and treats sixteen placed letters as solved, painting their glow to a surface that Draw
 * then shows. The mouse events and the step work together through flags on the letters and through
 * globals used as scratch values.
 */
#include "game/objects/level_scenes/scenes/LetterGame.h"

#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadReading.h"
#include "game/scripts/interface/pad_world/PadSpecialScenes.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The handlers' bodies and their helpers, named apart from those of the files they are built with.
namespace letter_game {

// Each row holds the slot's distance from the left end and its letter number. Numbers 0, 2, 3 and
// 7 occur twice, so sixteen slots use twelve different letters.
constexpr LetterSlotRow kWord[] = {
    {0, 0},    {24, 1},   {46, 2},   {68, 3},   {92, 4},   {114, 5},  {136, 6},  {158, 7},
    {182, 0},  {204, 7},  {228, 8},  {250, 9},  {272, 10}, {296, 11}, {318, 3},  {340, 2},
};
// Equals the last offset in kWord, which is what centres the row: in a view 400 wide the slots run
// from 30 to 370.
constexpr double kRowWidth = 340;
constexpr double kRowY = 118;
// Must match the number of rows in kWord. Both the reveal and the test for a solved puzzle count
// up to it.
constexpr int32_t kSlotCount = 16;

constexpr int32_t kRevealDelay = 30;
constexpr int32_t kRevealInterval = 5;

// global.execution_mode before the pick-up search: names no instance.
constexpr int32_t kNothingPicked = -12323;

constexpr int32_t kPadUp = 1;
constexpr int32_t kPadDown = 2;
constexpr int32_t kPadLeft = 3;
constexpr int32_t kPadRight = 4;
constexpr int32_t kPadLeftShoulder = 9;
constexpr int32_t kPadRightShoulder = 10;
constexpr double kTriggerOn = 100;
constexpr double kStickOn = 15000;
constexpr int32_t kCursorStep = 3;
constexpr double kCursorTop = 64;
constexpr double kCursorBottom = 192;

constexpr int32_t kLeaveStep = 16;
constexpr double kGlowGrowth = 0.05;
constexpr double kBarHeight = 44;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
double ViewWidth() { return view_wview.Index(0).ToReal(); }
double ViewHeight() { return view_hview.Index(0).ToReal(); }
const GMLColour& Colour(const GMLVarHandle& value) { return *value.ToColour(); }

// Turns the button number into a mask first and asks pad 0.
bool PadHeld(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)).ToBool();
}

bool PadHeld(GMLObjectInstance* self, GMLObjectInstance* other, int32_t number)
{
    return PadHeld(self, other, GMLVarHandle(number));
}

void PadInput(GMLObjectInstance* self, GMLObjectInstance* other)
{
    const GMLVarHandle pad(0);
    // The latch lets a held button act once: it is set in the first step and cleared only when the
    // button is up.
    GMLVarHandle& backLatch = Var(self, kSlot_input_latch_c);
    if (PadHeld(self, other, Global(kGlobal_screen_value_621))) {
        if (backLatch == 0) {
            backLatch = 1;
            scr_pad_drag_quit(self, other);
        }
    } else {
        backLatch = 0;
    }

    GMLVarHandle& grabLatch = Var(self, kSlot_input_latch_b);
    // Any of the two triggers and two shoulder buttons counts as the grab, so changing from one to
    // another without a gap keeps the letter held.
    const bool grab = scr_pad_right_trigger(self, other, pad) > kTriggerOn ||
                      scr_pad_left_trigger(self, other, pad) > kTriggerOn ||
                      PadHeld(self, other, kPadLeftShoulder) || PadHeld(self, other, kPadRightShoulder);
    if (grab) {
        if (grabLatch == 0) {
            grabLatch = 1;
            scr_pad_drag_grab(self, other);
        }
    } else {
        // Release is called only if a grab went before it, and once, because the latch is cleared
        // right after.
        if (grabLatch == 1)
            scr_pad_drag_release(self, other);
        grabLatch = 0;
    }

    // Each test sees what the one before it left, so the cursor may pass a limit by up to 2 px.
    const double stickX = scr_pad_left_thumb_x(self, other, pad).ToReal();
    // A positive stick value means up while y grows downwards on screen, hence the reversed signs
    // in the vertical tests below.
    const double stickY = scr_pad_left_thumb_y(self, other, pad).ToReal();
    GMLVarHandle& cursorX = Var(self, kSlot_scene_value_118);
    GMLVarHandle& cursorY = Var(self, kSlot_scene_value_113);
    // The four directions are separate tests, so a diagonal moves 3 px on both axes, and left and
    // right pressed together cancel out away from the limits.
    if (cursorX < ViewWidth() && (stickX > kStickOn || PadHeld(self, other, kPadRight)))
        cursorX += kCursorStep;
    if (cursorX > 0 && (stickX < -kStickOn || PadHeld(self, other, kPadLeft)))
        cursorX -= kCursorStep;
    if (cursorY < kCursorBottom && (stickY < -kStickOn || PadHeld(self, other, kPadDown)))
        cursorY += kCursorStep;
    if (cursorY > kCursorTop && (stickY > kStickOn || PadHeld(self, other, kPadUp)))
        cursorY -= kCursorStep;
}

// Everything slides off, 16 px a step: slots and placed letters to the right, loose letters (let go) to the
// left. True once nothing is left on screen: the game and its pieces are gone and the pause menu is back.
bool Leave(GMLObjectInstance* self)
{
    const double w = ViewWidth();
    // Borrowed as a scratch flag: cleared here, then set by each piece that is still visible after
    // its move.
    GMLVarHandle& onScreen = Global(kGlobal_weapon_claimed);
    onScreen = 0;
    auto slideRight = [&onScreen, w](GMLObjectInstance* piece) {
        GMLVarHandle& x = Var(piece, kSlot_x);
        x += kLeaveStep;
        // A piece must be 16 px past the edge to count as gone. In a view 480 wide, one moved to
        // 486 still holds up the end, and its next move to 502 does not.
        if (x < w + kLeaveStep)
            onScreen = 1;
    };
    With(obj_drag_drop_piece, slideRight);
    With(obj_drag_drop_part_798, [&onScreen](GMLObjectInstance* letter) {
        Var(letter, kSlot_scene_flag_244) = 0;
        GMLVarHandle& x = Var(letter, kSlot_x);
        // The mirror image of the slide to the right: a letter counts until its x is -16 or less.
        x -= kLeaveStep;
        if (x > -kLeaveStep)
            onScreen = 1;
    });
    With(obj_drag_drop_part_800, slideRight);
    // Nothing is destroyed before the last piece is out, so pieces that left earlier just keep
    // moving off screen.
    if (onScreen != 0)
        return false;

    auto destroy = [](GMLObjectInstance* piece) { instance_destroy(piece); };
    With(obj_drag_drop_piece, destroy);
    With(obj_drag_drop_part_798, destroy);
    With(obj_drag_drop_part_800, destroy);
    // The surface is freed while the game still holds its handle, as destroying the instance is
    // the last thing done to it.
    surface_free(Var(self, kSlot_scene_surface_75).ToSurface());
    instance_destroy(self);
    // The menu's opening values: with phase 0 it takes a selection again.
    With(obj_pause_menu, [](GMLObjectInstance* menu) {
        Var(menu, kSlot_mode) = 1;
        Var(menu, kSlot_phase) = 0;
        Var(menu, kSlot_title_wave_angle) = 0;
        Var(menu, kSlot_slide_angle) = 0;
    });
    return true;
}

// A trail of ever larger, darker copies of each placed letter's glow sprite, running away from (W / 2, 0.75 H),
// its length swelling with the letter's frame and growing with speed_factor.
void PaintGlow(GMLObjectInstance* self)
{
    const double w = ViewWidth();
    const double h = ViewHeight();
    GMLResourceRef* surface = Var(self, kSlot_scene_surface_75).ToSurface();
    // Drawing goes to the surface until the reset at the end, so there must be no way out of this
    // method in between.
    surface_set_target(surface);
    draw_clear_alpha(c_black.ToColour(), 0);
    With(obj_drag_drop_part_800, [w, h](GMLObjectInstance* letter) {
        // Read from the game, as self in this block is not available to the letter. The value
        // eases in from 0 to about 1.
        const double s = obj_drag_drop_game.Member(kSlot_speed_factor).ToReal();
        GMLVarHandle& length = Var(letter, kSlot_screen_position_188);
        // With a factor of 1 the length swings between -8 and 24 around 8: frame 0 gives 8, frame
        // 3.25 gives -8 and frame 9.75 gives 24. The lower limit of 1 keeps one copy and keeps the
        // division below from meeting 0.
        length = 8 * s + lengthdir_y(16 * s, Real(letter, kSlot_image_index) * (1.0 / 13) * 360);
        if (length < 1)
            length = 1;
        GMLVarHandle& copy = Var(letter, kSlot_loop_index);
        copy = 0;
        const double x = Real(letter, kSlot_x);
        const double y = Real(letter, kSlot_y);
        GMLVarHandle& sweep = Var(letter, kSlot_sweep_angle);
        sweep = point_direction(w / 2, h * 0.75, x, y);
        // In additive mode the dark end of the trail adds next to nothing, so the trail fades out
        // instead of covering what lies under it.
        draw_set_blend_mode(kBlendAdditive);
        // The count is read before every copy: a length n gives ceil(n) copies.
        while (copy < length) {
            const double k = copy.ToReal();
            // Runs from 0 to just below 1. Copy 0 is plain fuchsia, and copy 12 of 24 mixes half
            // of it with a half-darkened aqua.
            const double t = k * (1 / length.ToReal());
            const GMLColour colour =
                merge_color(Colour(c_fuchsia), merge_color(Colour(c_aqua), Colour(c_black), t), t);
            const double along = sweep.ToReal();
            // Each copy lies half a pixel further out and is one percent larger: copy 23 sits 11.5
            // px away at scale 1.23.
            draw_sprite_ext(Var(letter, kSlot_glow_sprite).ToSprite(), 0, x + lengthdir_x(0.5 * k, along),
                            y + lengthdir_y(0.5 * k, along), 1 + 0.01 * k, 1 + 0.01 * k, 0, &colour, 1);
            copy += 1;
        }
    });
    draw_set_blend_mode(kBlendNormal);
    surface_reset_target();
}

void Create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    const double w = ViewWidth();
    const double h = ViewHeight();
    // The left end of the row, stored on the game and used for every slot below.
    Var(self, kSlot_scene_value_208) = w / 2 - kRowWidth / 2;
    for (const LetterSlotRow& row : kWord) {
        GMLVarHandle& slot = Var(self, kSlot_new_instance);
        instance_create(slot, Real(self, kSlot_scene_value_208) + row.offset, kRowY, obj_drag_drop_piece.ToObject());
        // The slot remembers its letter number in target, from which Reveal later picks the
        // sprites.
        slot.Member(kSlot_target) = row.letter;
    }
    // The flag is the one Step raises on solving, so a solved puzzle shows its word being filled
    // in and spawns no loose letters.
    if (Global(kGlobal_scene_flag_632) == 0)
        scr_drag_drop_spawn_letters(self, other);
    else
        Var(self, kSlot_alarm).Index(0) = kRevealDelay;
    GMLVarHandle& surface = Var(self, kSlot_scene_surface_75);
    surface_create(surface, w, h);
    surface_set_target(surface.ToSurface());
    // A new surface has undefined contents, so it is cleared to transparent before use.
    draw_clear_alpha(c_black.ToColour(), 0);
    surface_reset_target();
    Var(self, kSlot_scene_flag_361) = 0;
    Var(self, kSlot_speed_factor) = 0;
    Var(self, kSlot_reveal_index) = 0;
    // The pad cursor starts in the middle of the view.
    Var(self, kSlot_scene_value_118) = w / 2;
    Var(self, kSlot_scene_value_113) = h / 2;
    scr_check_achievement_eye_for_details(self, other);
}

void Reveal(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Leaving stops the reveal for good: the alarm is not set again.
    if (Var(self, kSlot_scene_flag_361) != 0)
        return;
    // The count of filled slots doubles as the index of the next one, which relies on no slot
    // being removed during the reveal.
    GMLVarHandle& revealed = Var(self, kSlot_reveal_index);
    GMLVarHandle slot;
    instance_find(slot, obj_drag_drop_piece.ToObject(), revealed.ToInt());
    With(slot, [self](GMLObjectInstance* piece) {
        GMLVarHandle& placed = Var(piece, kSlot_new_instance);
        instance_create(placed, Real(piece, kSlot_x), Real(piece, kSlot_y), obj_drag_drop_part_800.ToObject());
        // The helper scripts run with the slot as self and the game as other, and turn the slot's
        // letter number into the letter's sprite and its glow.
        placed.Member(kSlot_sprite_index) = scr_puzzle_piece_sprite(piece, self, Var(piece, kSlot_target));
        placed.Member(kSlot_glow_sprite) = scr_puzzle_slot_sprite(piece, self, Var(piece, kSlot_target));
        sound_play(snd_50.ToSound());
    });
    revealed += 1;
    // The first letter comes after 30 steps and the others 5 apart, so the sixteenth appears at
    // step 105.
    if (revealed < kSlotCount)
        Var(self, kSlot_alarm).Index(0) = kRevealInterval;
}

void Step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        PadInput(self, other);
    // After a completed Leave the surface is freed and the game destroyed, so the step must end
    // here. While pieces are still sliding, the rest of the step goes on.
    if (Var(self, kSlot_scene_flag_361) == 1 && Leave(self))
        return;
    // Grows from the start of the game, not from the solution, and is full after about 20 steps.
    GMLVarHandle& glow = Var(self, kSlot_speed_factor);
    if (glow < 1)
        glow += kGlowGrowth;
    // The count covers letters placed by hand and by the reveal alike, so both end in the same
    // glow.
    if (instance_number(obj_drag_drop_part_800.ToObject()) != kSlotCount)
        return;
    GMLVarHandle& solved = Global(kGlobal_scene_flag_632);
    // The global makes the achievement and the save happen once, on the first solution. After a
    // reveal it is already set and only the glow is painted.
    if (solved == 0) {
        solved = 1;
        scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_THE_BOSS"));
        scr_write_save_data(self, other);
    }
    PaintGlow(self);
}

// Works as a toggle: a press first looks for a held letter, and only if there is none does it
// search for one to pick up.
void Press(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    if (Global(kGlobal_gamepad_mode) == 1 || Var(self, kSlot_scene_flag_361) == 1)
        return;
    GMLVarHandle& picked = Global(kGlobal_execution_mode);
    // A negative start value keeps the test below false unless some letter is held.
    picked = kNothingPicked;
    With(obj_drag_drop_part_798, [&picked](GMLObjectInstance* letter) {
        if (Var(letter, kSlot_scene_flag_244) == 1)
            picked = 1;
    });
    if (picked > 0) {
        // A press with a letter still held only lets go: no release, so no snap and no placing.
        With(obj_drag_drop_part_798, [](GMLObjectInstance* letter) { Var(letter, kSlot_scene_flag_244) = 0; });
        return;
    }
    // The game instance itself is moved, because place_meeting tests each letter against the mask
    // of the game.
    Var(self, kSlot_x) = mouse_x;
    Var(self, kSlot_y) = mouse_y;
    // The game's mask, now at the mouse, is the pick-up area; of overlapping letters the last created wins.
    With(obj_drag_drop_part_798, [self, &picked](GMLObjectInstance* letter) {
        Var(letter, kSlot_scene_flag_244) = 0;
        if (place_meeting(letter, self, Real(letter, kSlot_x), Real(letter, kSlot_y), obj_drag_drop_game))
            picked = Var(letter, kSlot_id);
    });
    // Only one letter can be picked up, since all flags were cleared in the search. If no letter
    // was touched, picked still names no instance and nothing is raised.
    With(picked, [](GMLObjectInstance* letter) { Var(letter, kSlot_scene_flag_244) = 1; });
}

void Release(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        return;
    With(obj_drag_drop_part_798, [](GMLObjectInstance* letter) {
        // The copy has to come before the clearing: it leaves in_sight at 1 on the letter just let
        // go and at 0 on the others.
        Var(letter, kSlot_in_sight) = Var(letter, kSlot_scene_flag_244);
        Var(letter, kSlot_scene_flag_244) = 0;
    });
}

void AskToLeave(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // Only raises the request. The sliding and the clean-up happen in the following steps, so
    // pressing again changes nothing.
    Var(self, kSlot_scene_flag_361) = 1;
}

void Draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // With fewer than sixteen letters Step does not repaint the surface, so it is not shown
    // either.
    if (instance_number(obj_drag_drop_part_800.ToObject()) == kSlotCount)
        draw_surface(Var(self, kSlot_scene_surface_75).ToSurface(), 0, 0);
    draw_set_blend_mode(kBlendNormal);
    draw_set_color(c_white.ToColour());
    // The pointer follows the mouse, or the cursor that PadInput moves when the pad is in use.
    if (Global(kGlobal_gamepad_mode) == 0)
        draw_sprite(spr_165.ToSprite(), 0, mouse_x.ToReal(), mouse_y.ToReal());
    else
        draw_sprite(spr_165.ToSprite(), 0, Real(self, kSlot_scene_value_118), Real(self, kSlot_scene_value_113));
    // From here on, coordinates start at 0, 0 whatever the view's position in the room, so the
    // bars stay fixed. They come last and cover the glow and the pointer where they overlap.
    d3d_set_projection_ortho(0, 0, ViewWidth(), ViewHeight(), 0);
    draw_set_color(c_black.ToColour());
    const double roomWidth = room_width.ToReal();
    const double roomHeight = room_height.ToReal();
    draw_rectangle(0, 0, roomWidth, kBarHeight);
    draw_rectangle(0, roomHeight - kBarHeight, roomWidth, roomHeight);
}

} // namespace letter_game

// The span points at a constant table, so it stays valid for the whole run.
std::span<const LetterSlotRow> LetterGameWord() { return letter_game::kWord; }

void obj_drag_drop_game_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Create(self, other);
}

// Armed by Create only for a solved puzzle, then set again by Reveal after each letter until the
// last.
void obj_drag_drop_game_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Reveal(self, other);
}

void obj_drag_drop_game_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Step(self, other);
}

void obj_drag_drop_game_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Press(self, other);
}

// A letter grabbed by pad is let go through PadInput instead, as this event does nothing in pad
// mode.
void obj_drag_drop_game_global_left_release(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Release(self, other);
}

void obj_drag_drop_game_key_press_escape(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::AskToLeave(self, other);
}

void obj_drag_drop_game_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_game::Draw(self, other);
}

} // namespace gml
