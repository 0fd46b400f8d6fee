#include "game/objects/level_scenes/scenes/LetterSlotsAndLetters.h"

#include <cstdint>

#include "game/scripts/interface/HiddenLetterPuzzle.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The handlers' bodies and their helpers, named apart from those of the files they are built with.
namespace letter_pieces {

constexpr int32_t kDropStart = -160;
constexpr int32_t kDropStep = 8;
constexpr int32_t kSlideStart = 400;
constexpr double kSlideShrink = 0.8;
constexpr int32_t kTop = 64;
constexpr int32_t kBottom = 192;
// A piece within this distance of a slot's place stands on the slot.
constexpr double kOnSlot = 1.5;
constexpr double kFramesPerMillisecond = 0.015;
constexpr double kFramesPerPixel = 0.025;

// The slot's verdicts in global.execution_mode; a released matching letter is named by its id instead.
constexpr int32_t kNoVerdict = -1234;
constexpr int32_t kLit = -20;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool StandsAt(GMLObjectInstance* piece, double x, double y)
{
    return point_distance(Real(piece, kSlot_x), Real(piece, kSlot_y), x, y) < kOnSlot;
}

// Mended: a slot with a placed letter on it takes no second one. Without this both copies of a doubled letter
// (0, 2, 3, 7) could be placed on one slot, and the puzzle would count as complete with a slot empty.
bool HoldsPlacedLetter(GMLObjectInstance* slot)
{
    const double x = Real(slot, kSlot_x);
    const double y = Real(slot, kSlot_y);
    bool taken = false;
    With(obj_drag_drop_part_800, [&taken, x, y](GMLObjectInstance* placed) {
        if (StandsAt(placed, x, y))
            taken = true;
    });
    return taken;
}

// With the released letter as self: a placed letter of its number where it stands, and the letter gone.
void PlaceLetter(GMLObjectInstance* letter, GMLObjectInstance* slot)
{
    GMLVarHandle& placed = Var(letter, kSlot_new_instance);
    instance_create(placed, Real(letter, kSlot_x), Real(letter, kSlot_y), obj_drag_drop_part_800.ToObject());
    placed.Member(kSlot_sprite_index) = scr_puzzle_piece_sprite(letter, slot, Var(letter, kSlot_image_index));
    placed.Member(kSlot_glow_sprite) = scr_puzzle_slot_sprite(letter, slot, Var(letter, kSlot_image_index));
    instance_destroy(letter);
}

// Every free slot the letter overlaps, in slot order, pulls it onto itself; it is tested from where it stands
// at that moment. A loose or placed letter within 1.5 px of a slot's place (this one included) takes the slot.
void SnapToFreeSlots(GMLObjectInstance* self)
{
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    With(obj_drag_drop_piece, [self](GMLObjectInstance* slot) {
        GMLVarHandle& taken = Global(kGlobal_weapon_claimed);
        taken = 0;
        Global(kGlobal_temp_x) = Var(slot, kSlot_x);
        Global(kGlobal_temp_y) = Var(slot, kSlot_y);
        auto occupy = [&taken](GMLObjectInstance* piece) {
            if (StandsAt(piece, Global(kGlobal_temp_x).ToReal(), Global(kGlobal_temp_y).ToReal()))
                taken = 1;
        };
        With(obj_drag_drop_part_798, occupy);
        With(obj_drag_drop_part_800, occupy);
        if (taken == 0 &&
            place_meeting(slot, self, Real(slot, kSlot_x), Real(slot, kSlot_y), Global(kGlobal_attacker))) {
            Var(self, kSlot_x) = Var(slot, kSlot_x);
            Var(self, kSlot_y) = Var(slot, kSlot_y);
        }
    });
}

void SlotCreate(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_step_y) = kDropStart;
}

void SlotStep(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_index) = 0;
    GMLVarHandle& verdict = Global(kGlobal_execution_mode);
    verdict = kNoVerdict;
    Global(kGlobal_attacker) = Var(self, kSlot_id);
    Global(kGlobal_puzzle_letter) = Var(self, kSlot_target);
    const bool taken = HoldsPlacedLetter(self);
    With(obj_drag_drop_part_798, [self, &verdict, taken](GMLObjectInstance* letter) {
        if (!place_meeting(letter, self, Real(letter, kSlot_x), Real(letter, kSlot_y), Global(kGlobal_attacker)))
            return;
        const bool held = Var(letter, kSlot_scene_flag_244) == 1;
        if (held && Var(letter, kSlot_hover_claimed) == 0) {
            verdict = kLit;
            Var(letter, kSlot_hover_claimed) = 1;
        }
        if (Var(letter, kSlot_image_index) == Global(kGlobal_puzzle_letter)) {
            if (held)
                verdict = kLit;
            else if (Var(letter, kSlot_in_sight) == 1 && !taken)
                verdict = Var(letter, kSlot_id);
        }
    });
    const bool released = instance_exists(verdict);
    if (verdict == kLit || released)
        Var(self, kSlot_image_index) = 1;
    if (!released)
        return;
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    With(verdict, [self, x, y](GMLObjectInstance* letter) {
        Var(letter, kSlot_x) = x;
        Var(letter, kSlot_y) = y;
        PlaceLetter(letter, self);
    });
}

void SlotDraw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& drop = Var(self, kSlot_step_y);
    draw_sprite(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(), Real(self, kSlot_x),
                Real(self, kSlot_y) + drop.ToReal());
    if (drop < 0)
        drop += kDropStep;
}

void LetterCreate(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_scene_flag_244) = 0;
    Var(self, kSlot_in_sight) = 0;
    Var(self, kSlot_hover_claimed) = 0;
    Var(self, kSlot_step_x) = choose(GMLVarHandle(-kSlideStart), GMLVarHandle(kSlideStart));
}

void LetterStep(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& released = Var(self, kSlot_in_sight);
    if (released == 1) {
        released = 0;
        if (Var(self, kSlot_scene_flag_244) == 0)
            SnapToFreeSlots(self);
    }
    if (Var(self, kSlot_scene_flag_244) != 1)
        return;
    Var(self, kSlot_hover_claimed) = 0;
    if (Global(kGlobal_gamepad_mode) == 1) {
        Var(self, kSlot_x) = obj_drag_drop_game.Member(kSlot_scene_value_118);
        Var(self, kSlot_y) = obj_drag_drop_game.Member(kSlot_scene_value_113);
    } else {
        Var(self, kSlot_x) = mouse_x;
        Var(self, kSlot_y) = mouse_y;
    }
}

void LetterDraw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The letter's own y is held within the strip, not only its drawing.
    GMLVarHandle& y = Var(self, kSlot_y);
    if (y < kTop)
        y = kTop;
    if (y > kBottom)
        y = kBottom;
    GMLVarHandle& slide = Var(self, kSlot_step_x);
    draw_sprite(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                Real(self, kSlot_x) + slide.ToReal(), y.ToReal());
    // Never set back to exactly 0: it only shrinks.
    if (abs(slide.ToReal()) > 0)
        slide *= kSlideShrink;
}

void PlacedStep(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_index) =
        Real(self, kSlot_x) * kFramesPerPixel - round(current_time.ToReal() * kFramesPerMillisecond);
}

} // namespace letter_pieces

void obj_drag_drop_piece_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::SlotCreate(self, other);
}

void obj_drag_drop_piece_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::SlotStep(self, other);
}

void obj_drag_drop_piece_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::SlotDraw(self, other);
}

void obj_drag_drop_part_798_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::LetterCreate(self, other);
}

void obj_drag_drop_part_798_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::LetterStep(self, other);
}

void obj_drag_drop_part_798_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::LetterDraw(self, other);
}

void obj_drag_drop_part_800_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    letter_pieces::PlacedStep(self, other);
}

} // namespace gml
