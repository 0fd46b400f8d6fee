/*
 * Runs the boss's gunfight as a state machine whose state is the current sprite, with a table
 * giving each state's pace, last frame, successor and reaction to a hit. The main path goes from
 * idle through a standing-up animation to firing and reloading with two guns. A thrown object
 * knocks one gun away, the fight goes on with the other, and a second hit ends it. The step
 * function tests the states in table order, so a switch can let the next state run in the same
 * step. Ammo, frame, angle and solidity live in the set piece's variables, and the end is reported
 * through its phase.
 */
#include "game/objects/set_pieces/SetPiece530Gunfight.h"

#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_530_fight {

constexpr double kRise = -1.5, kRiseFriction = 0.1;
constexpr int32_t kFirstMagazine = 60;
// The shots leave at image_angle - 90, so the aim adds 90 to cancel that. With the player straight
// below, direction 270 gives a facing of 360, and the bullet flies at 360 - 90 = 270.
constexpr double kAimLead = 90, kAimTurn = 4;
constexpr double kMuzzle = 32, kShotSpeed = 12, kShotTurn = 90, kRecoil = 6;
// 10 degrees to either side of the firing line at -90, which puts each muzzle about 5.6 px off
// that line.
constexpr double kLeftSide = -100, kRightSide = -80;
// Compared for equality. This works because the firing states advance by 0.5, which adds up
// exactly in binary; a step such as 0.2 could miss these frames.
constexpr double kFirstFiringFrame = 1, kSecondFiringFrame = 3;
constexpr double kPieceReach = 24, kPieceSpread = 40;
constexpr double kShellLeastSpeed = 2, kShellSpeedSpread = 3;
constexpr double kClipLeastSpeed = 1, kClipSpeedSpread = 1;
// As wide as the frame step of the reload states, so one step falls inside it: the frame goes 0.9,
// 1.05, 1.2, and 1.05 alone lies between 1 and 1.15.
constexpr double kReloadWindow = 0.15;
constexpr int32_t kFightOverPhase = 5;

constexpr int32_t kHitGore = 5;
constexpr double kGunReach = 12, kGoreSpread = 40, kGoreLeastSpeed = 2, kGoreSpeedSpread = 2, kGoreGrowth = 0.2;
constexpr double kGunSpeed = 1.5, kGunFriction = 0.1, kGunFrame = 12;
constexpr double kLeftCourse = 160, kGunSpread = 40;

// The eight states, in the order the step checks them; the step's own code adds the shots, the pieces and the hits'
// bursts.
const SetPiece530FightState kStates[] = {
    {&spr_916, 0, 0, false, &spr_910, 0, nullptr},
    {&spr_910, 0.2, 9, false, &spr_911, 0, nullptr},
    {&spr_911, 0.5, 0, true, &spr_918, 0, &spr_958},
    {&spr_918, 0.15, 16, false, &spr_911, 40, &spr_958},
    {&spr_961, 0.5, 0, true, &spr_960, 0, &spr_959},
    {&spr_960, 0.15, 16, false, &spr_961, 20, &spr_959},
    {&spr_958, 0.2, 8, false, &spr_961, 0, nullptr},
    {&spr_959, 0.2, 8, false, nullptr, 0, nullptr},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Null for a sprite outside the table, such as the death animation's.
const SetPiece530FightState* StateOf(const GMLVarHandle& sprite)
{
    for (const SetPiece530FightState& state : kStates)
        if (sprite == *state.sprite)
            return &state;
    return nullptr;
}

void Aim(GMLObjectInstance* self)
{
    GMLVarHandle& facing = Var(self, kSlot_facing);
    facing = point_direction(Real(self, kSlot_x), Real(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                             FirstOf(obj_player_parent, kSlot_y).ToReal()) +
             kAimLead;
    // The angle goes through the turning script instead of jumping to the target, and shots follow
    // image_angle, so they can lag behind a moving player.
    Var(self, kSlot_image_angle) =
        scr_turn_toward_angle(self, self, Var(self, kSlot_image_angle), facing, GMLVarHandle(kAimTurn));
}

void Shot(GMLObjectInstance* self, double side)
{
    const double angle = Real(self, kSlot_image_angle);
    GMLVarHandle& bullet = Var(self, kSlot_new_instance);
    instance_create(bullet, Real(self, kSlot_x) + lengthdir_x(kMuzzle, angle + side),
                    Real(self, kSlot_y) + lengthdir_y(kMuzzle, angle + side), obj_enemy_bullet.ToObject());
    sound_play(snd_33.ToSound());
    bullet.Member(kSlot_direction) = angle - kShotTurn;
    bullet.Member(kSlot_image_angle) = angle - kShotTurn;
    bullet.Member(kSlot_speed) = kShotSpeed;
    // The kick of up to 3 degrees either way comes after the bullet has its course. It shifts the
    // shell thrown next and later shots, until the aim turns back.
    Var(self, kSlot_image_angle) += random_real(kRecoil) - kRecoil / 2;
}

// A piece thrown out 24 px along image_angle + along, heading image_angle + course + random(40).
void Piece(GMLObjectInstance* self, const GMLVarHandle& object, double along, double course, double leastSpeed,
           double speedSpread)
{
    const double angle = Real(self, kSlot_image_angle);
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    instance_create(piece, Real(self, kSlot_x) + lengthdir_x(kPieceReach, angle + along),
                    Real(self, kSlot_y) + lengthdir_y(kPieceReach, angle + along), object.ToObject());
    piece.Member(kSlot_direction) = angle + course + random_real(kPieceSpread);
    piece.Member(kSlot_speed) = leastSpeed + random_real(speedSpread);
}

void Shell(GMLObjectInstance* self, double along, double course)
{
    Piece(self, obj_effect_35, along, course, kShellLeastSpeed, kShellSpeedSpread);
}

void Clip(GMLObjectInstance* self, double along, double course)
{
    Piece(self, obj_effect_569, along, course, kClipLeastSpeed, kClipSpeedSpread);
}

// The frame must return to 0 with the sprite, because the new state counts from there.
void Switch(GMLObjectInstance* self, const GMLVarHandle& sprite, bool solid)
{
    Var(self, kSlot_sprite_index) = sprite;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_solid) = solid ? 1 : 0;
}

// The frame advanced toward the state's last frame; true when it was already there.
bool Ran(GMLObjectInstance* self, const SetPiece530FightState& state)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The last frame may be overshot: at 0.15 per step toward 16 the frame stops at about 16.05
    // after 107 calls, and the 108th returns true.
    if (frame < state.lastFrame) {
        frame += state.frameStep;
        return false;
    }
    return true;
}

// A firing state: the frame advanced, the aim turned; at a firing frame one shot, or the reload when empty.
void Fire(GMLObjectInstance* self, const SetPiece530FightState& state, bool twoGuns)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    frame += state.frameStep;
    Aim(self);
    const bool first = frame == kFirstFiringFrame, second = twoGuns && frame == kSecondFiringFrame;
    if (!first && !second)
        return;
    GMLVarHandle& ammo = Var(self, kSlot_ammo);
    // An empty magazine is noticed at a firing frame, not right after the last shot. No shot is
    // fired then, and the reload state is entered without solidity.
    if (!(ammo > 0)) {
        Switch(self, *state.next, false);
        return;
    }
    ammo -= 1;
    // With two guns the left fires at frame 1 and the right at frame 3. The single gun left after
    // the first hit is the right one, but it fires at frame 1.
    if (first && twoGuns) {
        Shot(self, kLeftSide);
        Shell(self, -85, -160);
    } else if (first) {
        Shot(self, kRightSide);
        Shell(self, -85, -160);
    } else {
        Shot(self, kRightSide);
        Shell(self, -95, -20);
    }
}

void Reload(GMLObjectInstance* self, const SetPiece530FightState& state)
{
    if (Ran(self, state)) {
        // Refills to 40 with two guns and 20 with one, against 60 at the start of the fight.
        Var(self, kSlot_ammo) = state.refill;
        Switch(self, *state.next, true);
    }
}

bool Between(GMLObjectInstance* self, double from)
{
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    return frame > from && frame < from + kReloadWindow;
}

} // namespace set_piece_530_fight

std::span<const SetPiece530FightState> SetPiece530FightStates() { return set_piece_530_fight::kStates; }

void SetPiece530Gunfight(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_530_fight;
    const SetPiece530FightState &idle = kStates[0], &standing = kStates[1], &twoGuns = kStates[2],
                                &twoReload = kStates[3], &oneGun = kStates[4], &oneReload = kStates[5],
                                &losing = kStates[6], &defeated = kStates[7];
    // A reference to the live variable, so each test below sees a switch made by the one before
    // it.
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    // Runs once per fight start, since it changes the sprite at once. The set piece and the decor
    // get the same upward speed and friction, so they drift together for about 15 steps.
    if (sprite == *idle.sprite) {
        Var(self, kSlot_sprite_index) = *idle.next;
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_vspeed) = kRise;
        Var(self, kSlot_friction) = kRiseFriction;
        With(obj_decor_529, [](GMLObjectInstance* decor) {
            Var(decor, kSlot_vspeed) = kRise;
            Var(decor, kSlot_friction) = kRiseFriction;
        });
        Var(self, kSlot_ammo) = kFirstMagazine;
        With(obj_player_parent, [](GMLObjectInstance* p) { Var(p, kSlot_show_talk_indicator) = 0; });
    }
    if (sprite == *standing.sprite && Ran(self, standing))
        Switch(self, *standing.next, true);
    if (sprite == *twoGuns.sprite)
        Fire(self, twoGuns, true);
    if (sprite == *twoReload.sprite) {
        Reload(self, twoReload);
        // Tested after Reload has advanced the frame. When the reload has just ended, the frame is
        // back at 0 and no clip is thrown.
        if (Between(self, 1))
            Clip(self, 75, -20);
    }
    if (sprite == *oneGun.sprite)
        Fire(self, oneGun, false);
    if (sprite == *oneReload.sprite) {
        Reload(self, oneReload);
        if (Between(self, 1))
            Clip(self, -75, -20);
        // The second clip falls in the step where the frame reaches about 2.1.
        if (Between(self, 2))
            Clip(self, 105, -160);
    }
    if (sprite == *losing.sprite) {
        Var(self, kSlot_image_angle) = 0;
        // Ammo is left alone by a hit, so the single gun goes on with what remained. After a hit
        // during a reload that is 0, and its first firing frame leads straight into a reload.
        if (Ran(self, losing))
            Switch(self, *losing.next, true);
    }
    if (sprite == *defeated.sprite) {
        Var(self, kSlot_image_angle) = 0;
        if (Ran(self, defeated)) {
            // The set piece's step event sees this value in the same step and moves on to the last
            // talk.
            Var(self, kSlot_phase) = kFightOverPhase;
            Var(self, kSlot_solid) = 0;
        }
    }
}

void obj_set_piece_530_collision_obj_thrown_object_63(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_530_fight;
    const SetPiece530FightState* state = StateOf(Var(self, kSlot_sprite_index));
    // The hit animations have no reaction of their own, so a further throw during them is ignored
    // and the thrown object is not destroyed here.
    if (!state || !state->whenHit)
        return;
    // Compares addresses, not sprite values, so the table must point at spr_958 itself. This case
    // is the first hit, which costs the left gun.
    const bool left = state->whenHit == &spr_958;
    const double x = Real(self, kSlot_x) + (left ? -kGunReach : kGunReach), y = Real(self, kSlot_y);
    Var(self, kSlot_sprite_index) = *state->whenHit;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_image_angle) = 0;
    sound_play(choose(snd_7, snd_8).ToSound());
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    for (int32_t i = 0; i < kHitGore; ++i) {
        instance_create(piece, x, y, obj_gore_15.ToObject());
        // The pieces spread 20 degrees to either side of the throw's course, so the thrown object
        // may be destroyed only after this loop.
        piece.Member(kSlot_direction) = Real(other, kSlot_direction) - kGoreSpread / 2 + random_real(kGoreSpread);
        piece.Member(kSlot_speed) = kGoreLeastSpeed + random_real(kGoreSpeedSpread);
        piece.Member(kSlot_image_xscale) = 1 + random_real(kGoreGrowth);
        piece.Member(kSlot_image_yscale) = piece.Member(kSlot_image_xscale);
    }
    if (left)
        instance_destroy(GMLVarHandle(other));
    instance_create(piece, x, y, obj_debris_156.ToObject());
    // The lost gun flies out on its own side: 160 to 200 degrees for the left, -20 to 20 for the
    // right.
    piece.Member(kSlot_direction) = left ? kLeftCourse + random_real(kGunSpread) : random_real(kGunSpread) - kGunSpread / 2;
    piece.Member(kSlot_speed) = kGunSpeed;
    piece.Member(kSlot_friction) = kGunFriction;
    piece.Member(kSlot_image_index) = kGunFrame;
    // The dropped gun is empty, whatever the fighter still had.
    piece.Member(kSlot_ammo) = 0;
    if (!left)
        instance_destroy(GMLVarHandle(other));
}

} // namespace gml
