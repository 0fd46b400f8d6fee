#include "game/scripts/interface/PadPlayerMovement.h"

#include <cstdint>
#include <span>

#include "game/scripts/combat/WeaponTables.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace pad_movement {

// D-pad button numbers of scr_pad_button_mask.
constexpr int32_t kUp = 1;
constexpr int32_t kDown = 2;
constexpr int32_t kLeft = 3;
constexpr int32_t kRight = 4;

constexpr double kAcceleration = 0.5;
// The stick sets the velocity beyond this distance from its centre.
constexpr double kStickResponse = 12000;
constexpr double kStickRange = 32768;
// Braking needs the stick within these on its axis (x wider than the response: a light push brakes as it sets).
constexpr double kBrakeZoneX = 15000;
constexpr double kBrakeZoneY = 10000;
constexpr double kCapFactor = 0.98;
constexpr double kSlideProbe = 8;
constexpr double kRoomMargin = 64;

// One row of the speed settings; every matching row overwrites, so the last match wins.
struct SpeedRow {
    bool (*matches)(GMLObjectInstance* self);
    double maxSpeed;    // kUnchanged: the row leaves it
    double speedFactor; // kUnchanged: the row leaves it
};
constexpr double kUnchanged = -1.0;

bool MaskChosen(int32_t mask) { return Global(kGlobal_mask_number) == mask && Global(kGlobal_mask_chosen) == 1; }

bool OnMud(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    return place_meeting(self, self, x, y, obj_decal_78) || place_meeting(self, self, x, y, obj_decal_85);
}

const SpeedRow kPlayerSpeedRows[] = {
    {[](GMLObjectInstance*) { return true; }, 3, 1},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_object_index) == obj_player_variant_589; }, 3.5, 1},
    {[](GMLObjectInstance*) { return MaskChosen(5); }, 3.5, 1},
    {[](GMLObjectInstance*) { return MaskChosen(16); }, 4, kUnchanged},
    {&OnMud, 2.25, 1.35},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_sprite_index) == spr_446; }, 1.5, kUnchanged},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_sprite_index) == spr_561; }, 2, kUnchanged},
    {[](GMLObjectInstance* self) { return Var(self, kSlot_object_index) == obj_player_variant_310; }, 1.5, 2},
};

const SpeedRow kShieldSpeedRows[] = {
    {[](GMLObjectInstance*) { return true; }, 2, 1},
};

// What differs between the two movements.
struct MovementKind {
    std::span<const SpeedRow> speeds;
    bool onlyUnarmed;   // no input, braking or motion while the sprite shows something held
    double capAbove;    // kCapOverSpeed: max_speed + 2
};
constexpr double kCapOverSpeed = -1.0;

const MovementKind kPlayerMovement{kPlayerSpeedRows, false, kCapOverSpeed};
const MovementKind kShieldMovement{kShieldSpeedRows, true, 5};

// One d-pad button: the velocity it drives and the way (normal controls, and with mask 20's reversed ones).
struct DpadRow {
    int32_t button;
    int32_t velocity;
    bool up;
};
const DpadRow kNormalDpad[] = {
    {kLeft, kSlot_velocity_x, false}, {kRight, kSlot_velocity_x, true},
    {kUp, kSlot_velocity_y, false},   {kDown, kSlot_velocity_y, true},
};
const DpadRow kReversedDpad[] = {
    {kRight, kSlot_velocity_x, false}, {kLeft, kSlot_velocity_x, true},
    {kDown, kSlot_velocity_y, false},  {kUp, kSlot_velocity_y, true},
};

struct Pad {
    GMLObjectInstance* self;
    GMLObjectInstance* other;

    bool Button(int32_t number) const
    {
        return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, GMLVarHandle(number))) ==
               1;
    }
    double StickX() const { return scr_pad_left_thumb_x(self, other, GMLVarHandle(0)).ToReal(); }
    double StickY() const { return scr_pad_left_thumb_y(self, other, GMLVarHandle(0)).ToReal(); }
};

// The test is made before the step is added, so a limit that is no multiple of 0.5 is passed for one step.
void Push(GMLVarHandle& velocity, double maxSpeed, bool up)
{
    const double v = velocity.ToReal();
    if (up)
        velocity = v < maxSpeed ? v + kAcceleration : maxSpeed;
    else
        velocity = v > -maxSpeed ? v - kAcceleration : -maxSpeed;
}

// A positive remainder below the step passes below zero for one step before it becomes 0.
void Brake(GMLVarHandle& velocity)
{
    const double v = velocity.ToReal();
    if (v > 0)
        velocity = v - kAcceleration;
    else if (v < -kAcceleration)
        velocity = v + kAcceleration;
    else
        velocity = 0;
}

void Input(const Pad& pad, GMLVarHandle& vx, GMLVarHandle& vy, double maxSpeed)
{
    const bool reversed = MaskChosen(20);
    for (const DpadRow& row : reversed ? std::span<const DpadRow>(kReversedDpad) : std::span<const DpadRow>(kNormalDpad)) {
        if (pad.Button(row.button))
            Push(Var(pad.self, row.velocity), maxSpeed, row.up);
    }
    const double k = reversed ? maxSpeed / -kStickRange : maxSpeed / kStickRange;
    const double sx = pad.StickX(), sy = pad.StickY();
    if (point_distance(0, 0, sx, sy) > kStickResponse) {
        vx = sx * k;
        vy = -sy * k;
    }
    if (sx > -kBrakeZoneX && sx < kBrakeZoneX && !pad.Button(kLeft) && !pad.Button(kRight))
        Brake(vx);
    if (sy > -kBrakeZoneY && sy < kBrakeZoneY && !pad.Button(kUp) && !pad.Button(kDown))
        Brake(vy);
}

void Animate(GMLObjectInstance* self, GMLObjectInstance* other, double vx, double vy)
{
    GMLVarHandle& phase = Var(self, kSlot_player_flag_99);
    if (vx == 0 && vy == 0) {
        phase = 0;
        return;
    }
    phase += (abs(vx) + abs(vy)) * 0.1 * Var(self, kSlot_speed_factor).ToReal();
    With(obj_screen_312, [](GMLObjectInstance* screen) {
        GMLVarHandle& value = Var(screen, kSlot_screen_value_164);
        if (value < 1)
            value += 0.01;
    });
    if (scr_is_player_walk_sprite(self, other, Var(self, kSlot_sprite_index)) == 1)
        Var(self, kSlot_image_index) += (abs(vx) + abs(vy)) * 0.05;
}

// The move along x, then along y: blocked with no speed across, the character slides round a corner 8 px up (or
// left) first, then down (or right), else moves up to the wall and stops on that axis.
void Move(GMLObjectInstance* self, GMLObjectInstance* other, GMLVarHandle& vx, GMLVarHandle& vy, double maxSpeed)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    if (abs(vx.ToReal()) > 0) {
        const double ahead = (x + vx).ToReal();
        if (place_free(self, other, ahead, y.ToReal())) {
            x += vx;
        } else if (vy == 0) {
            if (place_free(self, other, ahead, y.ToReal() - kSlideProbe))
                y -= maxSpeed;
            else if (place_free(self, other, ahead, y.ToReal() + kSlideProbe))
                y += maxSpeed;
            else {
                move_contact_solid(self, other, 90 - 90 * sign(vx.ToReal()), abs(vx.ToReal()));
                vx = 0;
            }
        }
    }
    if (abs(vy.ToReal()) > 0) {
        const double ahead = (y + vy).ToReal();
        if (place_free(self, other, x.ToReal(), ahead)) {
            y += vy;
        } else if (vx == 0) {
            if (place_free(self, other, x.ToReal() - kSlideProbe, ahead))
                x -= maxSpeed;
            else if (place_free(self, other, x.ToReal() + kSlideProbe, ahead))
                x += maxSpeed;
            else {
                move_contact_solid(self, other, -90 * sign(vy.ToReal()), abs(vy.ToReal()));
                vy = 0;
            }
        }
    }
}

void KeepNearRoom(GMLObjectInstance* self)
{
    GMLVarHandle& x = Var(self, kSlot_x);
    GMLVarHandle& y = Var(self, kSlot_y);
    if (x < -kRoomMargin)
        x = -kRoomMargin;
    if (x > room_width.ToReal() + kRoomMargin)
        x = room_width.ToReal() + kRoomMargin;
    if (y < -kRoomMargin)
        y = -kRoomMargin;
    if (y > room_height.ToReal() + kRoomMargin)
        y = room_height.ToReal() + kRoomMargin;
}

// True when a menu, a dialogue or an execution holds the character. global.execution_mode is recomputed.
bool Held(GMLObjectInstance* self)
{
    GMLVarHandle& active = Var(self, kSlot_active);
    if (instance_exists(obj_menu_controller_137) || instance_exists(obj_dialogue_box)) {
        active = 1;
        return true;
    }
    GMLVarHandle& executionMode = Global(kGlobal_execution_mode);
    executionMode = 0;
    With(obj_scene_164, [&](GMLObjectInstance* scene) {
        if (Var(scene, kSlot_scene_switch) == 1)
            executionMode = 1;
    });
    if (Var(self, kSlot_persistent) == 1 && executionMode == 1) {
        active = 1;
        return true;
    }
    return false;
}

void Walk(GMLObjectInstance* self, GMLObjectInstance* other, const MovementKind& kind)
{
    if (Held(self))
        return;
    if (kind.onlyUnarmed && !(scr_is_player_walk_sprite(self, other, Var(self, kSlot_sprite_index)) == 1))
        return;

    GMLVarHandle& maxSpeed = Var(self, kSlot_max_speed);
    GMLVarHandle& speedFactor = Var(self, kSlot_speed_factor);
    for (const SpeedRow& row : kind.speeds) {
        if (!row.matches(self))
            continue;
        if (row.maxSpeed != kUnchanged)
            maxSpeed = row.maxSpeed;
        if (row.speedFactor != kUnchanged)
            speedFactor = row.speedFactor;
    }
    const double top = maxSpeed.ToReal();

    GMLVarHandle& vx = Var(self, kSlot_velocity_x);
    GMLVarHandle& vy = Var(self, kSlot_velocity_y);
    Input(Pad{self, other}, vx, vy, top);

    solid_group_enable(self);
    const double cap = kind.capAbove == kCapOverSpeed ? top + 2 : kind.capAbove;
    while (abs(vx.ToReal()) + abs(vy.ToReal()) > cap) {
        vx = vx.ToReal() * kCapFactor;
        vy = vy.ToReal() * kCapFactor;
    }
    Animate(self, other, vx.ToReal(), vy.ToReal());
    Var(self, kSlot_start_angle) = point_direction(0, 0, vx.ToReal(), vy.ToReal());
    Move(self, other, vx, vy, top);
    KeepNearRoom(self);
    solid_group_disable(self);
}

} // namespace pad_movement
} // namespace

void scr_pad_player_movement(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pad_player_movement", self, other))
        return;
    pad_movement::Walk(self, other, pad_movement::kPlayerMovement);
}

void scr_pad_movement_variant_160(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_pad_movement_variant_160", self, other))
        return;
    pad_movement::Walk(self, other, pad_movement::kShieldMovement);
}

} // namespace gml
