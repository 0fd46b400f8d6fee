/*
 * Moves a player character by one step from the keyboard, along the room's axes or relative to the
 * view. Each step hands over to a pad routine when global.gamepad_mode is 1. Otherwise held keys
 * change velocity_x and velocity_y, which live in the instance and carry over between steps; the
 * velocity is limited, start_angle and the legs' frame are derived from it, and x is moved before
 * y while the solid group is enabled. Movement takes its limit from a table and slides round
 * corners, whereas ViewMovement clamps each axis and skips a blocked one.
 */
#include "game/scripts/combat/PlayerMovement.h"

#include <string>

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/interface/PadPlayerInput.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/input/GMLKeyboardMouse.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"

namespace gml {

namespace {


// A binding is held when keyboard_check_direct sees the virtual key of its text's first character (ord), so a
// lower-case binding names another key than its capital.
bool KeyHeld(int32_t binding)
{
    const std::u16string* text = Global(binding).ToString();
    return keyboard_check_direct(ord(text ? *text : std::u16string()));
}

// ---- scr_player_movement ----

// One row of the speed settings; every matching row overwrites, so the last match wins.
struct SpeedRow {
    // A plain function pointer, so a row's condition has to be a lambda without captures.
    bool (*matches)(GMLObjectInstance* self);
    double maxSpeed;
    double speedFactor; // kUnchanged: the row leaves it
};

constexpr double kUnchanged = -1.0;

bool MaskChosen(int32_t mask)
{
    return Global(kGlobal_mask_number) == mask && Global(kGlobal_mask_chosen) == 1;
}

// The first row matches every time and resets both values, so nothing lingers from the step
// before. Object 589 with mask 16 on a decal goes through 3, 3.5 and 4 to 2.25 with factor 1.35;
// in sprite 446 the limit then drops to 1.5 while the factor stays 1.35.
const SpeedRow kSpeedRows[] = {
    {[](GMLObjectInstance*) { return true; }, 3, 1},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_object_index) == obj_player_variant_589; }, 3.5, 1},
    {[](GMLObjectInstance*) { return MaskChosen(5); }, 3.5, 1},
    {[](GMLObjectInstance*) { return MaskChosen(16); }, 4, 1},
    {[](GMLObjectInstance* self) {
         const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
         return place_meeting(self, self, x, y, obj_decal_78) || place_meeting(self, self, x, y, obj_decal_85);
     },
     2.25, 1.35},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_sprite_index) == spr_446; }, 1.5, kUnchanged},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_sprite_index) == spr_561; }, 2, kUnchanged},
};

// One key of the key stage: the binding tested (normal, and with mask 20 chosen), the velocity and the push.
struct KeyRow {
    int32_t normalKey;
    int32_t mirroredKey;
    int32_t velocity;
    bool pushUp;
};

// Rows run in order, so two opposite keys held from rest cancel: left gives -0.5, then right
// brings it back to 0.
const KeyRow kKeyRows[] = {
    {kGlobal_key_left, kGlobal_key_right, kSlot_velocity_x, false},
    {kGlobal_key_right, kGlobal_key_left, kSlot_velocity_x, true},
    {kGlobal_key_up, kGlobal_key_down, kSlot_velocity_y, false},
    {kGlobal_key_down, kGlobal_key_up, kSlot_velocity_y, true},
};

void Push(GMLVarHandle& component, const GMLVarHandle& maxSpeed, bool up)
{
    if (up) {
        if (component < maxSpeed.ToReal())
            component += 0.5;
        else
            component = maxSpeed;
    } else {
        if (component > -maxSpeed.ToReal())
            component -= 0.5;
        else
            component = -maxSpeed;
    }
}

// A positive remainder below the step passes below zero for one step before it becomes 0.
void Slow(GMLVarHandle& component, double step)
{
    // With step 0.5, a value of 0.3 goes to -0.2 and then to 0, while -0.3 becomes 0 directly.
    if (component > 0.0)
        component -= step;
    else if (component < -step)
        component += step;
    else
        component = 0;
}

// The early returns leave the velocity as it is, so a player held by a menu or scene goes on with
// its old velocity afterwards.
void Movement(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1) {
        scr_pad_player_movement(self, other);
        return;
    }
    GMLVarHandle& active = Var(self, kSlot_active);
    if (instance_exists(obj_menu_controller_137) || instance_exists(obj_dialogue_box)) {
        active = 1;
        return;
    }
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    // Worked out anew each step, so the mode falls back to 0 once no scene has its switch at 1. It
    // is written for any player, but holds only a persistent one.
    executionMode = 0;
    With(obj_scene_164, [&](GMLObjectInstance* scene) {
        if (Var(scene, kSlot_scene_switch) == 1)
            executionMode = 1;
    });
    if (Var(self, kSlot_persistent) == 1 && executionMode == 1) {
        active = 1;
        return;
    }

    GMLVarHandle& maxSpeed = Var(self, kSlot_max_speed);
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    for (const SpeedRow& row : kSpeedRows) {
        if (!row.matches(self))
            continue;
        maxSpeed = row.maxSpeed;
        if (row.speedFactor != kUnchanged)
            speedFactor = row.speedFactor;
    }

    GMLVarHandle& vx = Var(self, kSlot_velocity_x);
    GMLVarHandle& vy = Var(self, kSlot_velocity_y);
    const bool mirrored = MaskChosen(20);
    for (const KeyRow& row : kKeyRows) {
        if (KeyHeld(mirrored ? row.mirroredKey : row.normalKey))
            Push(Var(self, row.velocity), maxSpeed, row.pushUp);
    }
    // Friction needs both keys of an axis released, so the swap under mask 20 makes no difference
    // here.
    if (!KeyHeld(kGlobal_key_right) && !KeyHeld(kGlobal_key_left))
        Slow(vx, 0.5);
    if (!KeyHeld(kGlobal_key_up) && !KeyHeld(kGlobal_key_down))
        Slow(vy, 0.5);

    // No return follows this line, so each path that enables the group also reaches the disable at
    // the end.
    solid_group_enable(self);
    // The sum of both axes is limited, and equal scaling keeps the direction. At limit 3 a full
    // diagonal of 3 and 3 sums to 6, above 5; ten rounds bring each axis to about 2.45.
    while (abs(vx.ToReal()) + abs(vy.ToReal()) > (maxSpeed + 2).ToReal()) {
        vx *= 0.98;
        vy *= 0.98;
    }

    GMLVarHandle& legsFrame = Var(self, kSlot_player_flag_99);
    const double speed = abs(vx.ToReal()) + abs(vy.ToReal());
    if (abs(vx.ToReal()) == 0.0 && abs(vy.ToReal()) == 0.0) {
        legsFrame = 0;
    } else {
        // The factor makes up for slow ground: 3 x 0.1 x 1 is 0.3 frames a step, and 2.25 x 0.1 x
        // 1.35 is about 0.304, so the legs keep nearly the same pace.
        legsFrame += speed * 0.1 * speedFactor.ToReal();
        With(obj_screen_312, [](GMLObjectInstance* screen) {
            GMLVarHandle& value = Var(screen, kSlot_screen_value_164);
            if (value < 1)
                value += 0.01;
        });
        // Only a walk sprite's frame follows the speed, so moving does not hurry the animation of
        // other poses.
        if (scr_is_player_walk_sprite(self, other, Var(self, kSlot_sprite_index)) == 1)
            Var(self, kSlot_image_index) += (abs(vx.ToReal()) + abs(vy.ToReal())) * 0.05;
    }
    // Taken before the collision tests can zero an axis, so the angle shows where the player
    // pushes even against a wall.
    Var(self, kSlot_start_angle) = point_direction(0, 0, vx.ToReal(), vy.ToReal());

    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    if (abs(vx.ToReal()) > 0) {
        if (place_free(self, other, (x + vx).ToReal(), y.ToReal())) {
            x += vx;
        } else if (vy == 0) {
            // Corner sliding: a free spot 8 px up or down lets the player round the corner.
            if (place_free(self, other, (x + vx).ToReal(), (y - 8).ToReal()))
                y -= maxSpeed;
            else if (place_free(self, other, (x + vx).ToReal(), (y + 8).ToReal()))
                y += maxSpeed;
            else {
                // A velocity to the right gives 90 - 90 = 0, one to the left 90 + 90 = 180. The
                // player closes the remaining gap to the wall before the axis stops.
                move_contact_solid(self, other, 90 - sign(vx.ToReal()) * 90, abs(vx.ToReal()));
                vx = 0;
            }
        }
    }
    // Tested from the x already moved, so a diagonal step cannot enter a spot that is free only
    // from the old x.
    if (abs(vy.ToReal()) > 0) {
        if (place_free(self, other, x.ToReal(), (y + vy).ToReal())) {
            y += vy;
        } else if (vx == 0) {
            if (place_free(self, other, (x - 8).ToReal(), (y + vy).ToReal()))
                x -= maxSpeed;
            else if (place_free(self, other, (x + 8).ToReal(), (y + vy).ToReal()))
                x += maxSpeed;
            else {
                // Downward velocity gives -90 and upward 90, since y grows downward.
                move_contact_solid(self, other, -sign(vy.ToReal()) * 90, abs(vy.ToReal()));
                vy = 0;
            }
        }
    }

    if (x < -64)
        x = -64;
    if (x > (room_width + 64).ToReal())
        x = room_width + 64;
    if (y < -64)
        y = -64;
    if (y > (room_height + 64).ToReal())
        y = room_height + 64;
    solid_group_disable(self);
}

// ---- scr_player_movement_view ----

// The keys of the view-relative step: each held one pushes 0.25 along its direction less view 0's angle.
struct ViewKeyRow {
    int32_t key;
    double direction;
};

// The view's angle is subtracted from these: with view 0 at 90, the up key pushes along 0, toward
// growing x.
const ViewKeyRow kViewKeyRows[] = {
    {kGlobal_key_up, 90},
    {kGlobal_key_down, 270},
    {kGlobal_key_left, 180},
    {kGlobal_key_right, 0},
};

// The centre of the speed cap, read anew for each test as the script does.
double CapCentreX() { return lengthdir_x(0.25, (Global(kGlobal_temp_angle) * 3).ToReal()); }
double CapCentreY() { return lengthdir_y(0.25, (Global(kGlobal_temp_angle) * 3).ToReal()); }

void StopInFullScreen(GMLObjectInstance* player)
{
    Var(player, kSlot_velocity_x) = 0;
    Var(player, kSlot_velocity_y) = 0;
    Var(player, kSlot_player_flag_99) = 0;
    sound_play(snd_69.ToSound());
    Var(player, kSlot_image_index) = 0;
    Var(player, kSlot_image_speed) = 0.15;
    Var(player, kSlot_sprite_index) = spr_570;
}

void ViewMovement(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1) {
        scr_pad_movement_variant_310(self, other);
        return;
    }
    // Sprite 570 marks a player already stopped by StopInFullScreen. Without this return the keys
    // would set it moving again and its animation would be restarted.
    if (Var(self, kSlot_sprite_index) == spr_570) {
        Var(self, kSlot_active) = 1;
        return;
    }
    GMLVarHandle& vx = Var(self, kSlot_velocity_x);
    GMLVarHandle& vy = Var(self, kSlot_velocity_y);
    bool anyHeld = false;
    for (const ViewKeyRow& row : kViewKeyRows) {
        if (!KeyHeld(row.key))
            continue;
        anyHeld = true;
        const double direction = row.direction - view_angle.ReadIndex(0).ToReal();
        vx += lengthdir_x(0.25, direction);
        vy += lengthdir_y(0.25, direction);
    }
    if (!anyHeld) {
        Slow(vx, 0.25);
        Slow(vy, 0.25);
    }
    // The centre lies 0.25 from zero, so the bounds shift by that much at most. At temp_angle 0,
    // vx stays within -1.75 to 2.25 and vy within -2 to 2; at 30 the centre's angle is 90, and vy
    // stays within -2.25 to 1.75.
    if (vx > CapCentreX() + 2)
        vx = CapCentreX() + 2;
    if (vy > CapCentreY() + 2)
        vy = CapCentreY() + 2;
    if (vx < CapCentreX() - 2)
        vx = CapCentreX() - 2;
    if (vy < CapCentreY() - 2)
        vy = CapCentreY() - 2;
    Var(self, kSlot_start_angle) = point_direction(0, 0, vx.ToReal(), vy.ToReal());
    GMLVarHandle& step = Var(self, kSlot_turn_sign);
    // The legs' advance is capped at 0.3: axes of 2 and 1.5 give 0.35, cut to 0.3. The body's
    // image_index further down uses the uncapped sum.
    step = (abs(vy.ToReal()) + abs(vx.ToReal())) * 0.1;
    if (step > 0.3)
        step = 0.3;

    if (abs(vx.ToReal()) == 0.0 && abs(vy.ToReal()) == 0.0) {
        Var(self, kSlot_player_flag_99) = 0;
    } else {
        Var(self, kSlot_player_flag_99) += step;
        With(obj_screen_312, [](GMLObjectInstance* screen) {
            GMLVarHandle& value = Var(screen, kSlot_screen_value_164);
            // Movement fills this value only to 1; this step takes it on to 1.25, where the
            // players stop. vx and vy are references, so if self is among those stopped, the rest
            // of the step adds nothing to its frame or place.
            if (value < 1.25)
                value += 0.01;
            else
                With(obj_player_parent, &StopInFullScreen);
        });
        Var(self, kSlot_image_index) += (abs(vy.ToReal()) + abs(vx.ToReal())) * 0.05;
    }

    solid_group_enable(self);
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    // A blocked axis keeps its velocity, so the player moves on along it as soon as the way is
    // free.
    if (place_free(self, other, (x + vx).ToReal(), y.ToReal()))
        x += vx;
    if (place_free(self, other, x.ToReal(), (y + vy).ToReal()))
        y += vy;
    solid_group_disable(self);
}

} // namespace

void scr_player_movement(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_movement")) {
        (*fake)(self, other, {});
        return;
    }
    Movement(self, other);
}

void scr_player_movement_view(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_player_movement_view")) {
        (*fake)(self, other, {});
        return;
    }
    ViewMovement(self, other);
}

} // namespace gml
