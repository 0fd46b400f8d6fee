/*
 * Handles a two-stage interaction that ends in the start of the level, and draws the objects
 * involved. A press while a player variant faces the first object makes the hidden ones visible,
 * and a later press starts the level and removes them. The slots interact_ready, visible and
 * delay_timer decide which press counts, while facing serves here as the phase of the bobbing
 * indicator. In gamepad mode the step handlers call pad scripts, for which the create handlers set
 * up input latches. obj_scene_83 takes no part in this and shares only the drawing helpers.
 */
#include "game/objects/effects/Interactive405406.h"

#include "game/objects/effects/WeaponPickup.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kAhead = 12;
constexpr int32_t kStartDelay = 10;
// Equal to kStartDelay by value only: that one counts draws, this one is written to the level
// controller.
constexpr int32_t kLevelStartSignal = 10;
constexpr double kIndicatorDx = -12, kIndicatorSway = 3, kIndicatorRotation = 90;
constexpr double kBobStep = 4;
constexpr double kShadowAlpha = 0.5;
constexpr int32_t kLeftButton = 0;

double ItemReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Colour and alpha are parameters so that shadow and body share one frame, scale and angle and
// always match in outline.
void ItemSprite(GMLObjectInstance* self, double x, double y, const GMLVarHandle& sprite, const GMLVarHandle& colour,
                double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y,
                    ItemReal(self, kSlot_image_xscale), ItemReal(self, kSlot_image_yscale),
                    ItemReal(self, kSlot_image_angle), colour.ToColour(), alpha);
}

// The small shadow at (1, 1) and the sprite.
void ItemDraw(GMLObjectInstance* self)
{
    const double x = ItemReal(self, kSlot_x), y = ItemReal(self, kSlot_y);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Drawn before the body, which covers all but the shadow's edge at the lower right.
    ItemSprite(self, x + 1, y + 1, sprite, c_black, kShadowAlpha);
    ItemSprite(self, x, y, sprite, Var(self, kSlot_image_blend), ItemReal(self, kSlot_image_alpha));
}

// The interaction indicator left of the object, bobbing 3 px sideways; then the bob advances.
void ItemIndicator(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A reference to the slot, so the addition at the end moves the phase for the next draw. Phase
    // 0 puts the indicator at x - 9 and phase 180 at x - 15; at 4 degrees a draw, one swing takes
    // 90 draws. The phase need not be wrapped at 360 because lengthdir_x is periodic.
    GMLVarHandle& facing = Var(self, kSlot_facing);
    draw_sprite_ext_deferred(
        self, other, GMLVarHandle(0),
        GMLVarHandle(ItemReal(self, kSlot_x) + kIndicatorDx + lengthdir_x(kIndicatorSway, facing.ToReal())),
        Var(self, kSlot_y), GMLVarHandle(1), GMLVarHandle(1), GMLVarHandle(int32_t(kIndicatorRotation)),
        Var(self, kSlot_image_blend), Var(self, kSlot_image_alpha), GMLVarHandle());
    facing += int32_t(kBobStep);
}

} // namespace

void obj_interactive_405_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = random_real(360);
    Var(self, kSlot_interact_ready) = 0;
    if (room == rm_113)
        Var(self, kSlot_interact_ready) = 1;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_interactive_405_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_use_interactive_405(self, other);
}

void obj_interactive_405_mouse53(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    if (room != rm_113)
        return;
    With(obj_player_variant_67, [](GMLObjectInstance* variant) {
        const double facing = ItemReal(variant, kSlot_facing);
        // Shifts the variant's collision mask 12 px along its facing and tests it there. As y
        // grows downwards, a facing of 90 tests the place at y - 12.
        if (!place_meeting(variant, variant, ItemReal(variant, kSlot_x) + lengthdir_x(kAhead, facing),
                           ItemReal(variant, kSlot_y) + lengthdir_y(kAhead, facing), obj_interactive_405))
            return;
        // Reads one instance, while the line below clears the flag on all of them, so a second
        // variant in this loop, or a later press, stops here.
        if (FirstOf(obj_interactive_405, kSlot_interact_ready) != 1)
            return;
        SetOnAll(obj_interactive_405, kSlot_interact_ready, GMLVarHandle(0));
        SetOnAll(obj_interactive_407, kSlot_visible, GMLVarHandle(1));
        // Being visible is also what lets obj_interactive_406 accept a press and start its
        // countdown.
        SetOnAll(obj_interactive_406, kSlot_visible, GMLVarHandle(1));
        // Uses up the press, so that code running later in the same step does not react to it too.
        mouse_clear(kLeftButton);
    });
}

void obj_interactive_405_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    ItemDraw(self);
    if (Var(self, kSlot_interact_ready) == 1)
        ItemIndicator(self, other);
}

void obj_interactive_406_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_facing) = random_real(360);
    // Counted down in the draw handler, so the wait is measured in drawn frames.
    Var(self, kSlot_delay_timer) = kStartDelay;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
}

void obj_interactive_406_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_use_interactive_406(self, other);
}

void obj_interactive_406_mouse53(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The press that reveals the object cannot also trigger it, since the delay is still above 0
    // then.
    if (Var(self, kSlot_visible) == 0 || Var(self, kSlot_delay_timer) > 0)
        return;
    With(obj_player_parent, [](GMLObjectInstance* player) {
        Var(player, kSlot_sprite_index) = spr_1;
        // Set inside the loop, so the flag keeps its value when there is no player.
        Global(kGlobal_level_active) = 1;
    });
    With(obj_interactive_407, [](GMLObjectInstance* revealed) { instance_destroy(GMLVarHandle(revealed)); });
    instance_destroy(GMLVarHandle(self));
    SetOnAll(obj_level_controller, kSlot_controller_signal, GMLVarHandle(kLevelStartSignal));
    With(obj_overlay_313, [](GMLObjectInstance* overlay) { instance_destroy(GMLVarHandle(overlay)); });
    GMLVarHandle overlay;
    // Still reads the position of self after its destroy call, which works because destruction is
    // deferred.
    instance_create(overlay, ItemReal(self, kSlot_x), ItemReal(self, kSlot_y), obj_overlay_23.ToObject());
}

void obj_interactive_406_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    // Stops at 0, the value from which the press handler accepts input.
    if (delay > 0)
        delay -= 1;
    ItemDraw(self);
    ItemIndicator(self, other);
}

void obj_scene_83_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    // lengthdir_x(1, 90) is 0, so until the phase first moves the unlit body rests exactly 1 px up
    // and left of its shadow.
    Var(self, kSlot_facing) = 90;
}

void obj_scene_83_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (Global(kGlobal_room_flag_588) == 1) {
        LyingPickupDraw(self, spr_1489);
        facing += int32_t(kBobStep);
        return;
    }
    // Unlit: the shadow and the body as the lying pickups draw them, without the highlight.
    const double x = ItemReal(self, kSlot_x), y = ItemReal(self, kSlot_y);
    // Lies between -1 and 1, which puts the body 0 to 2 px up and left of the shadow. The phase
    // does not advance on this path, so the body holds still.
    const double sway = lengthdir_x(1, facing.ToReal());
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    ItemSprite(self, x, y, sprite, c_black, kShadowAlpha);
    ItemSprite(self, x - 1 + sway, y - 1 + sway, sprite, Var(self, kSlot_image_blend),
               ItemReal(self, kSlot_image_alpha));
}

} // namespace gml
