/*
 * Sets up, steps, draws and takes the objects that lie on the floor for a player to pick up. What
 * differs between them sits in two tables: a create row switches optional setup steps on, and a
 * draw row, found by object number, gives the highlight, the gate and the indicator's place. The
 * facing slot is the phase of sway and bob, and the mode slot keeps some members shut until it is
 * set. The mouse handlers test all their conditions before they change anything, and the step
 * handlers call a pad script in gamepad mode.
 */
#include "game/objects/effects/LyingPickups.h"

#include "game/objects/effects/WeaponPickup.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/pad_world/PadWorldPickUps.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace lying_pickups {

constexpr double kSlideSpeed = 1.5;
// From 1.5 px a step, a loss of 0.1 each step ends the slide after about 15 steps.
constexpr double kSlideFriction = 0.1;
constexpr double kFixedPhase = 45;
constexpr double kRandomFrames = 9;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// What a member's create sets, always in this order: angle, still frame, [random frame], phase, [spin sign],
// [mode 0], [the pad's latches], [the downward slide].
struct CreateRow {
    bool randomFrame;
    bool fixedPhase;
    bool spins;
    bool hasMode;
    bool latches;
    bool slides;
};

// The values are positional, in the order of the fields above, so 328 asks for the latches alone
// and 770 for everything but the latches. A new field has to go in the same place in each row.
constexpr CreateRow kCreate328{false, false, false, false, true, false};
constexpr CreateRow kCreate676{false, false, false, false, false, false};
constexpr CreateRow kCreate260{false, true, true, true, true, false};
constexpr CreateRow kCreate427{true, true, true, true, false, false};
constexpr CreateRow kCreate428{false, true, true, true, false, false};
constexpr CreateRow kCreate770{true, true, true, true, false, true};

void Create(GMLObjectInstance* self, GMLObjectInstance* other, const CreateRow& row)
{
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    // The floor gives whole frames 0 to 8; 9 itself is not reached.
    if (row.randomFrame)
        Var(self, kSlot_image_index) = floor(random_real(kRandomFrames));
    // Only the chosen branch is evaluated, so a fixed phase uses up no random number and the spin
    // sign is then the next draw.
    Var(self, kSlot_facing) = row.fixedPhase ? GMLVarHandle(kFixedPhase) : GMLVarHandle(random_real(360));
    if (row.spins)
        Var(self, kSlot_spin_direction) = round(random_real(1)) * 2 - 1;
    // The member starts shut: its indicator is not drawn and MayTakeFromFront refuses it until
    // something sets the mode.
    if (row.hasMode)
        Var(self, kSlot_mode) = 0;
    if (row.latches && Global(kGlobal_gamepad_mode) == 1)
        scr_init_input_latches(self, other);
    if (row.slides) {
        // A positive vspeed moves down the screen. It also keeps the speed above 0, and with it
        // 770's mode at 0, until the slide has died out.
        Var(self, kSlot_vspeed) = kSlideSpeed;
        Var(self, kSlot_friction) = kSlideFriction;
    }
}

using PadScript = void (*)(GMLObjectInstance*, GMLObjectInstance*);

void SpinThenPad(GMLObjectInstance* self, GMLObjectInstance* other, PadScript script)
{
    // The spin runs in every input mode; only the script depends on the pad.
    LyingPickupSpin(self);
    if (Global(kGlobal_gamepad_mode) == 1)
        script(self, other);
}

bool Overlaps(GMLObjectInstance* self)
{
    // Tests the pickup's mask where it lies, so the player has to stand on it; which way the
    // player faces does not matter.
    return place_meeting(GMLVarHandle(self), GMLVarHandle(self), Real(self, kSlot_x), Real(self, kSlot_y),
                         obj_player_parent);
}

// The shared guard of the front-test members: a player of `players`, enabled when the member has a mode, and the
// front test. The take then destroys the pickup first (deferred) and plays the take sound last.
bool MayTakeFromFront(GMLObjectInstance* self, const GMLVarHandle& players, bool needsMode)
{
    // Comes first, so the front test is reached only when there is a player to look at.
    if (!instance_exists(players))
        return false;
    // Members whose create row sets no mode, such as 676, pass false, and the slot is then not
    // read at all.
    if (needsMode && !Var(self, kSlot_mode).ToBool())
        return false;
    return LyingPickupPlayerInFront(self);
}

void Destroy(GMLObjectInstance* self) { instance_destroy(GMLVarHandle(self)); }

void TakeSound() { sound_play(snd_9.ToSound()); }

// Each offset applies to x and y alike. Offsets of 1 and 0 put the shadow down and right of a body
// in its true place, while 0 and a negative one lift the body up and left off a shadow in its true
// place.
void ShadowAndBody(GMLObjectInstance* self, double shadowAt, double bodyAt)
{
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    auto* sprite = Var(self, kSlot_sprite_index).ToSprite();
    const double xs = Real(self, kSlot_image_xscale);
    const double ys = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    draw_sprite_ext(sprite, frame, x + shadowAt, y + shadowAt, xs, ys, angle, c_black.ToColour(), 0.5);
    draw_sprite_ext(sprite, frame, x + bodyAt, y + bodyAt, xs, ys, angle, Var(self, kSlot_image_blend).ToColour(),
                    Real(self, kSlot_image_alpha));
}

void Indicator(GMLObjectInstance* self, GMLObjectInstance* other, const LyingPickupDrawRow& row)
{
    // The rate multiplies the phase: at a rate of 2 and an advance of 4, the bob moves on by 8
    // degrees a draw and repeats after 45 draws.
    const double bob = lengthdir_x(row.bob, Real(self, kSlot_facing) * row.bobRate);
    // The bob goes to one axis only and the other keeps its plain offset, so the indicator moves
    // in a straight line.
    const double x = Real(self, kSlot_x) + row.dx + (row.bobAlongX ? bob : 0);
    const double y = Real(self, kSlot_y) + row.dy + (row.bobAlongX ? 0 : bob);
    draw_sprite_ext_deferred(self, other, GMLVarHandle(0), GMLVarHandle(x), GMLVarHandle(y), GMLVarHandle(1),
                             GMLVarHandle(1), GMLVarHandle(row.rotation), c_white, GMLVarHandle(1), GMLVarHandle());
}

bool GateHolds(GMLObjectInstance* self, LyingPickupGate gate)
{
    switch (gate) {
    case LyingPickupGate::None: return true;
    case LyingPickupGate::Mode: return Var(self, kSlot_mode).ToBool();
    case LyingPickupGate::Pickup715Used: return FirstOf(obj_pickup_715, kSlot_can_interact) == 1;
    }
    // Reached only by a value outside the enumerators, which counts as a shut gate.
    return false;
}

const LyingPickupDrawRow& DrawRow(int32_t object)
{
    for (const LyingPickupDrawRow& row : LyingPickupDrawRows())
        if (row.object == object)
            return row;
    // An object number without a row gets the first one, so a new member drawn before its row is
    // added takes on the highlight, gate and indicator of 581.
    return LyingPickupDrawRows().front();
}

// The lying draw of a member: shadow, swaying body, highlight, indicator, pulse; a gated member while its gate is
// shut lies still and unlit (581's highlight is never gated).
void Draw(GMLObjectInstance* self, GMLObjectInstance* other, int32_t object)
{
    const LyingPickupDrawRow& row = DrawRow(object);
    const bool open = GateHolds(self, row.gate);
    if (open || row.gate == LyingPickupGate::Pickup715Used) {
        LyingPickupDraw(self, *row.highlight);
    } else {
        // Lies between -1 and 1, so the body sits 0 to 2 px up and left of its shadow. At the
        // fixed phase of 45 it is about 0.71, which leaves the body some 0.29 px off.
        const double p = lengthdir_x(1, Real(self, kSlot_facing));
        ShadowAndBody(self, 0, p - 1);
    }
    // Leaves before the phase advances, so a shut member stays still and goes on from the same
    // phase once its gate opens.
    if (!open)
        return;
    Indicator(self, other, row);
    // Advanced last, so that highlight, body and indicator of one frame all use the same phase.
    Var(self, kSlot_facing) += row.advance;
}

} // namespace lying_pickups

std::span<const LyingPickupDrawRow> LyingPickupDrawRows()
{
    using G = LyingPickupGate;
    // Offset, bob axis and rotation belong together. An indicator above or below its object bobs
    // along y and is turned by 0 or 180; one at the right or left bobs along x and is turned by
    // -90 or 90. Moving an indicator to another side means changing all of them.
    static const LyingPickupDrawRow rows[] = {
        {581, &spr_1491, G::Pickup715Used, 0, -16, 3, 1, false, 0, 8},
        {328, &spr_1492, G::None, 0, -12, 4, 2, false, 0, 4},
        {366, &spr_1493, G::None, 0, -12, 4, 2, false, 0, 4},
        {260, &spr_1494, G::Mode, 0, 12, 4, 2, false, 180, 4},
        {427, &spr_1495, G::Mode, 12, 0, 4, 2, true, -90, 4},
        {771, &spr_1496, G::Mode, 12, 0, 4, 2, true, -90, 4},
        {772, &spr_1498, G::Mode, -12, 0, 4, 2, true, 90, 4},
        {770, &spr_1497, G::Mode, 0, 12, 4, 2, false, 180, 4},
        {428, &spr_1499, G::Mode, 0, 12, 4, 2, false, 180, 4},
    };
    // The span only points at the rows, which is why they are static and outlive the call.
    return rows;
}

void obj_pickup_328_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate328);
}
void obj_pickup_676_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate676);
}
void obj_pickup_260_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate260);
}
void obj_pickup_427_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate427);
}
void obj_pickup_428_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate428);
}
void obj_pickup_770_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::Create(self, other, lying_pickups::kCreate770);
}

void obj_pickup_581_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    LyingPickupSpin(self);
    // This one pad test is for truth, not for 1.
    if (Global(kGlobal_gamepad_mode).ToBool())
        scr_pad_pick_up_581(self, other);
}

void obj_pickup_328_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_pick_up_328(self, other);
}

void obj_pickup_366_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_pick_up_366(self, other);
}

void obj_pickup_260_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::SpinThenPad(self, other, &scr_pad_pick_up_260);
}

void obj_pickup_427_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    lying_pickups::SpinThenPad(self, other, &scr_pad_collect_item);
}

void obj_pickup_770_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Tested before the pad call, so the script already finds the mode set in the step in which
    // the slide ends. Nothing here sets it back to 0.
    if (Var(self, kSlot_speed) == 0)
        Var(self, kSlot_mode) = 1;
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_collect_item(self, other);
}

void obj_pickup_581_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    if (room == rm_128)
        return;
    // Refuses on 0 only, whereas the gate in the draw opens on 1 only, so the two tests are not
    // exact opposites.
    if (FirstOf(obj_pickup_715, kSlot_can_interact) == 0)
        return;
    if (!Overlaps(self))
        return;
    LyingPickupWeaponDrop(self);
    With(obj_player_parent, [](GMLObjectInstance* player) { Var(player, kSlot_sprite_index) = spr_984; });
    TakeSound();
    Global(kGlobal_level_active) = 0;
    // Destroyed last here, after the weapon drop that takes the pickup as its argument.
    Destroy(self);
}

void obj_pickup_328_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    if (!Overlaps(self))
        return;
    Destroy(self);
    Global(kGlobal_hud_flag_609) = 0;
    TakeSound();
    // An alarm set to 1 runs out at the next countdown, so alarm 1 of each variant 310 fires
    // almost at once.
    With(obj_player_variant_310, [](GMLObjectInstance* player) { Var(player, kSlot_alarm).Index(1) = 1; });
}

void obj_pickup_366_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    // Asks for obj_player where the other front-test handlers ask for obj_player_parent, and needs
    // no mode.
    if (!MayTakeFromFront(self, obj_player, false))
        return;
    Destroy(self);
    Global(kGlobal_hud_flag_609) = 0;
    TakeSound();
}

void obj_pickup_676_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    if (!MayTakeFromFront(self, obj_player_parent, false))
        return;
    Destroy(self);
    // Doors stop being solid, here and in both passes below. A door that belongs to both groups is
    // merely set to 0 twice.
    const auto unlock = [](GMLObjectInstance* door) { Var(door, kSlot_solid) = 0; };
    With(obj_door_31, unlock);
    With(obj_door_parent, unlock);
    TakeSound();
}

void obj_pickup_260_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    if (!MayTakeFromFront(self, obj_player_parent, true))
        return;
    Destroy(self);
    Global(kGlobal_prop_flag_680) = 1;
    GMLVarHandle marker;
    // The marker takes the pickup's position after the destroy call; the slots can still be read
    // because the destruction is deferred.
    instance_create(marker, Real(self, kSlot_x), Real(self, kSlot_y), obj_marker_542.ToObject());
    TakeSound();
}

void obj_pickup_427_mouse54(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace lying_pickups;
    // With the mode still at 0 the press does nothing, so a take has to wait until the member is
    // enabled.
    if (!MayTakeFromFront(self, obj_player_parent, true))
        return;
    Destroy(self);
    TakeSound();
}

void obj_pickup_581_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // In other rooms the pickup is drawn without highlight, sway or indicator, and the phase is
    // not advanced by this draw.
    if (room == rm_124)
        lying_pickups::Draw(self, other, 581);
    else
        lying_pickups::ShadowAndBody(self, 1, 0);
}

void obj_pickup_328_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 328); }
void obj_pickup_366_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 366); }
void obj_pickup_260_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 260); }
void obj_pickup_427_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 427); }
void obj_pickup_771_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 771); }
void obj_pickup_772_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 772); }
void obj_pickup_770_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 770); }
void obj_pickup_428_draw(GMLObjectInstance* self, GMLObjectInstance* other) { lying_pickups::Draw(self, other, 428); }

} // namespace gml
