/*
 * Sets up and draws things lying on the floor: weapons whose kind is their image_index, and masks.
 * Debris 7 rolls its weapon at random, debris 156 keeps the frame it already has, and both take
 * their rounds from one table by that frame. Effect 813 removes itself at creation if its mask is
 * already unlocked. The facing slot serves as a phase in degrees, which the draw events move on to
 * drive the bob and the glint.
 */
#include "game/objects/effects/FloorWeapons.h"

#include <array>

#include "game/scripts/game_flow/ObjectReads.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLElementRead.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// File-scope names of their own: the library compiles in batches that join files.
namespace floor_weapons {

// The floored roll gives 0 to 34, so a frame added after 34 can turn up only if this is raised.
constexpr int32_t kWeaponFrames = 35;
// A full turn of the phase takes 90 draws.
constexpr double kGlintStep = 4;
constexpr double kMaskNearPlayer = 24;
constexpr int32_t kDripFrame = 23;
constexpr double kDripReach = 3;
constexpr int32_t kLastMask = 26;

// Frames without a row start with 0 rounds; among the first seven these are 2 to 5.
constexpr std::array kAmmo{
    WeaponAmmoRow{0, 24}, WeaponAmmoRow{1, 6},  WeaponAmmoRow{6, 2},   WeaponAmmoRow{7, 13},
    WeaponAmmoRow{9, 30}, WeaponAmmoRow{10, 6}, WeaponAmmoRow{11, 20}, WeaponAmmoRow{12, 32},
};

// Lies outside the flag indices in use, 0 to 15, so it cannot be mistaken for one.
constexpr int32_t kAlways = -1;
// Frames 7 to 34 appear once each, and so do flags 0 to 15. With all the flags at 0 only frames 0
// to 6 can be rolled; with all of them set, 23 of the 35 frames can.
constexpr std::array kExcluded{
    ExcludedFrameRow{13, kAlways}, ExcludedFrameRow{14, kAlways}, ExcludedFrameRow{16, kAlways},
    ExcludedFrameRow{17, kAlways}, ExcludedFrameRow{20, kAlways}, ExcludedFrameRow{21, kAlways},
    ExcludedFrameRow{22, kAlways}, ExcludedFrameRow{23, kAlways}, ExcludedFrameRow{24, kAlways},
    ExcludedFrameRow{25, kAlways}, ExcludedFrameRow{26, kAlways}, ExcludedFrameRow{34, kAlways},
    ExcludedFrameRow{7, 15},       ExcludedFrameRow{8, 0},        ExcludedFrameRow{9, 8},
    ExcludedFrameRow{10, 2},       ExcludedFrameRow{11, 5},       ExcludedFrameRow{12, 12},
    ExcludedFrameRow{15, 13},      ExcludedFrameRow{18, 3},       ExcludedFrameRow{19, 9},
    ExcludedFrameRow{27, 14},      ExcludedFrameRow{28, 1},       ExcludedFrameRow{29, 4},
    ExcludedFrameRow{30, 7},       ExcludedFrameRow{31, 10},      ExcludedFrameRow{32, 6},
    ExcludedFrameRow{33, 11},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// A frame with a flag is barred while that entry is 0: frame 8 waits for entry 0, frame 7 for
// entry 15. A frame without a row is allowed.
bool Excluded(const GMLVarHandle& frame)
{
    for (const ExcludedFrameRow& row : kExcluded) {
        if (!(frame == row.frame))
            continue;
        if (row.flagIndex == kAlways)
            return true;
        if (Global(kGlobal_ach_new_friends_progress).ReadIndex(row.flagIndex) == 0)
            return true;
    }
    return false;
}

// ammo := 0, then the frame's rounds.
void StartAmmo(GMLObjectInstance* self)
{
    // The rounds follow image_index, so the frame has to be final before this is called.
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    ammo = 0;
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    for (const WeaponAmmoRow& row : kAmmo)
        if (frame == row.frame)
            ammo = row.ammo;
}

void DrawAt(GMLObjectInstance* self, const GMLVarHandle& sprite, int32_t frame, double x, double y,
            const GMLColour* colour, double alpha)
{
    draw_sprite_ext(sprite.ToSprite(), frame, x, y, Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale),
                    Real(self, kSlot_image_angle), colour, alpha);
}

// Swings between 0 and 0.2: 0.2 at phase 0, 0.1 at 90 and 0 at 180.
double GlintAlpha(double facing) { return 0.1 + lengthdir_x(0.1, facing); }

} // namespace floor_weapons

std::span<const WeaponAmmoRow> WeaponAmmoRows() { return floor_weapons::kAmmo; }
std::span<const ExcludedFrameRow> ExcludedFrameRows() { return floor_weapons::kExcluded; }

void obj_debris_7_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    Var(self, kSlot_image_angle) = random_real(360);
    // A reference to image_index itself, so assigning to frame changes the instance at once.
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    frame = floor(random_real(kWeaponFrames));
    // Ends: frames 0 to 6 are never excluded.
    while (Excluded(frame))
        frame = floor(random_real(kWeaponFrames));
    Var(self, kSlot_ammo) = 0;
    // Mask 17 replaces the roll with one of frames 2 to 5, which start with 0 rounds. They have no
    // row in the exclusion table, so no new test is needed.
    if (Global(kGlobal_mask_number) == 17)
        frame = choose(GMLVarHandle(2), GMLVarHandle(3), GMLVarHandle(4), GMLVarHandle(5));
    // Mask 3 gives frame 0, 1 or 6, with 24, 6 or 2 rounds.
    if (Global(kGlobal_mask_number) == 3)
        frame = choose(GMLVarHandle(0), GMLVarHandle(1), GMLVarHandle(6));
    // Has to follow the mask cases: after a roll of 9, an earlier call would leave 30 rounds on a
    // weapon that mask 17 then turns into frame 2.
    StartAmmo(self);
    Var(self, kSlot_image_speed) = 0;
    // A random start keeps weapons created together from bobbing in step.
    Var(self, kSlot_facing) = random_real(360);
}

void obj_debris_7_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // Runs from -1 to 1, so the body slides along the diagonal, from 2 px up and left of its
    // shadow to exactly over it.
    const double o = lengthdir_x(1, facing.ToReal());
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    DrawAt(self, sprite, frame, x, y, c_black.ToColour(), 0.5);
    DrawAt(self, sprite, frame, x - 1 + o, y - 1 + o, blend, Real(self, kSlot_image_alpha));
    // The overlay takes the weapon's own frame number, so the frames of sprite 1486 have to stay
    // in the same order as the weapon's.
    DrawAt(self, spr_1486, frame, x - 1 + o, y - 1 + o, blend, GlintAlpha(facing.ToReal()));
    facing += kGlintStep;
}

void obj_debris_156_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    Var(self, kSlot_image_angle) = random_real(360);
    // The frame is not chosen here, so it has to be set before this event for the rounds to match
    // it.
    StartAmmo(self);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = random_real(360);
}

void obj_debris_156_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    // Only frame 23 drips, and the random number is drawn only for it. Values between 1.5 and 2.5
    // out of 5 round to 2, so about one step in five makes a drop.
    if (!(Var(self, kSlot_image_index) == kDripFrame) || round(random_real(5)) != 2)
        return;
    // Measuring the 3 px along the weapon's own angle keeps the drop at the same point of the
    // sprite however the weapon lies.
    const double angle = Real(self, kSlot_image_angle);
    GMLVarHandle drip;
    instance_create(drip, Real(self, kSlot_x) + lengthdir_x(kDripReach, angle),
                    Real(self, kSlot_y) + lengthdir_y(kDripReach, angle), obj_gore_849.ToObject());
}

void obj_effect_813_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_facing) = 0;
    // The frame the instance already has is the mask's number and the index into masks_unlocked.
    const GMLVarHandle& mask = Var(self, kSlot_image_index);
    // A read outside the array is undefined and leaves the array as it is.
    if (Global(kGlobal_masks_unlocked).ReadIndex(mask.ToInt()) == 1)
        instance_destroy(GMLVarHandle(self));
    // Mask 26 has a further condition: it stays only if at least one of these two globals is true.
    if (mask == kLastMask && !Global(kGlobal_game_flag_617).ToBool() && !Global(kGlobal_pad_shoulder_layout).ToBool())
        instance_destroy(GMLVarHandle(self));
}

void obj_effect_813_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace floor_weapons;
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    const double x = Real(self, kSlot_x);
    const double y = Real(self, kSlot_y);
    const GMLColour* blend = Var(self, kSlot_image_blend).ToColour();
    // The player's position is read only after instance_exists has found one. Mask number 1 gives
    // the effect at any distance; otherwise the player must be nearer than 24 px.
    const bool glints =
        instance_exists(obj_player_parent) &&
        (point_distance(x, y, FirstInstanceValue(obj_player_parent, kSlot_x).ToReal(),
                        FirstInstanceValue(obj_player_parent, kSlot_y).ToReal()) < kMaskNearPlayer ||
         Global(kGlobal_mask_number) == 1);
    if (!glints) {
        // Drawn flat, without shadow or lift. The phase does not move either, so the motion later
        // goes on from where it stopped.
        DrawAt(self, sprite, frame, x, y, blend, Real(self, kSlot_image_alpha));
        return;
    }
    GMLVarHandle& facing = Var(self, kSlot_facing);
    // The absolute value makes two hops in each turn of the phase: 1.5 px at 0, none at 90 and 1.5
    // again at 180, so a hop takes 45 draws.
    const double h = abs(lengthdir_x(1.5, facing.ToReal()));
    DrawAt(self, sprite, frame, x, y, c_black.ToColour(), 0.5);
    DrawAt(self, sprite, frame, x, y - h, blend, Real(self, kSlot_image_alpha));
    // Frame 1 is fixed, so all masks share one overlay, unlike the weapons, whose overlay follows
    // their frame.
    DrawAt(self, spr_1488, 1, x, y - h, blend, GlintAlpha(facing.ToReal()));
    facing += kGlintStep;
}

} // namespace gml
