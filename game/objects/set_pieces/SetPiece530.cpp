/*
 * Drives a boss scene as a chain of phases kept in the set piece's phase variable. The step event
 * tests the phases in ascending order with separate ifs, so a phase that ends can hand over to the
 * next within the same step. Dialogue boxes act as gates: the enemy timer, the gunfight and the
 * death wait until none exists. The gunfight lives in its own file and reports its end by writing
 * the phase. While no player instance exists the phases stand still. The created pieces, shot,
 * pickup and marker all pass through the one new_instance variable, so each is set up before the
 * next is made.
 */
#include "game/objects/set_pieces/SetPiece530.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/objects/set_pieces/SetPiece530Gunfight.h"
#include "game/scripts/enemy/MotionGridPaths.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_530 {

// The timer counts down to 0 and the release falls on the step after, so the first comes on the
// 61st step without a dialogue box and later ones 101 steps apart.
constexpr int32_t kFirstRelease = 60, kReleaseEvery = 100;
constexpr double kAlarmLeast = 100, kAlarmSpread = 200;
constexpr double kIdleAnimation = 0.2;
constexpr double kApproachLine = 476, kWalkEnd = 240;
constexpr double kWalkStep = 2, kWalkFrames = 0.2, kWalkLegs = 0.3;
constexpr int32_t kCatMask = 16;
// At 0.2 per step the 19 frames of the death take about 95 steps, with the burst after about 60.
constexpr double kDeathStep = 0.2, kDeathEnd = 19, kBurstFrame = 12;
constexpr double kPickupOffset = 12, kPickupFriction = 0.1, kPickupSpeed = 1, kPickupCourse = 170;
constexpr double kBurstCentre = 32;
constexpr int32_t kBurstPieces = 8, kBurstBlood = 4;
constexpr double kScatter = 6, kShrink = 0.2;
constexpr double kPieceLeastSpeed = 2, kPieceSpeedSpread = 4;
constexpr double kLooseLeast = 2, kLooseSpread = 3, kLooseReach = 12, kLooseLeastSpeed = 1, kLooseSpeedSpread = 5;
constexpr double kBloodScale = 1.2, kBloodLeastSpeed = 2, kBloodSpeedSpread = 1, kBloodFriction = 0.15;
constexpr double kShake = 10, kLastShotOffset = 12, kLastShotSpeed = 12, kHitTimer = 100;

// The values are stored in the phase variable, and the gunfight ends by writing a plain 5, which
// must stay equal to kLastTalk.
enum Phase530 : int32_t { kApproach, kFirstTalk, kEnemies, kClearing, kFight, kLastTalk, kDying, kDeath };

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void SetAll(const GMLObjectConstant& object, int32_t slot, double value)
{
    With(object, [slot, value](GMLObjectInstance* instance) { Var(instance, slot) = value; });
}

// Runs once per step during the approach. The caller has already made sure that a player exists,
// which the reads through FirstOf rely on.
void Approach(GMLObjectInstance* self)
{
    if (!(FirstOf(obj_player_parent, kSlot_y) < kApproachLine))
        return;
    SceneSwapPlayers(kScene530HandOffWithDrop);
    // The position is read again after the swap instead of being kept from before it. From y 476
    // to 240 at 2 px a step the walk takes about 118 steps.
    if (FirstOf(obj_player_parent, kSlot_y) > kWalkEnd) {
        With(obj_player_parent, [](GMLObjectInstance* player) {
            Var(player, kSlot_y) -= kWalkStep;
            Var(player, kSlot_image_index) += kWalkFrames;
            Var(player, kSlot_player_flag_99) += kWalkLegs;
        });
        return;
    }
    // Both kinds of door are turned back to angle 0 and made solid, which closes the way before
    // the first talk.
    for (const GMLObjectConstant* doors : {&obj_door_31, &obj_door_173})
        With(*doors, [](GMLObjectInstance* door) {
            Var(door, kSlot_solid) = 1;
            Var(door, kSlot_image_angle) = 0;
        });
    Var(self, kSlot_phase) = kFirstTalk;
}

// The first enemy 550 still waiting is released (global.execution_mode marks that one was).
void ReleaseOne()
{
    // The flag is cleared on each call and shared by the whole loop: once one waiting enemy has
    // gone from phase 0 to 1, the test fails for the rest. With none waiting, the loop changes no
    // enemy.
    GMLVarHandle& released = Global(kGlobal_execution_mode);
    released = 0;
    With(obj_enemy_550, [&released](GMLObjectInstance* enemy) {
        if (released == 0 && Var(enemy, kSlot_phase) == 0) {
            Var(enemy, kSlot_phase) = 1;
            released = 1;
        }
    });
}

void Enemies(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The countdown stands still while a dialogue box is open, so talking time does not count
    // toward a release.
    if (!instance_exists(obj_dialogue_box)) {
        SceneSwapPlayers(kScene530HandBack);
        GMLVarHandle& wait = Var(self, kSlot_wait_timer);
        if (wait > 0) {
            wait -= 1;
        } else {
            ReleaseOne();
            wait = kReleaseEvery;
        }
    }
    // Enemies not yet released count as well, so the phase holds until all of them have been let
    // out and are gone. The phase change also makes the achievement test run just once.
    if (!instance_exists(obj_enemy_550)) {
        if (Global(kGlobal_mask_number) == kCatMask)
            scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_CAT_FIGHT"));
        Var(self, kSlot_phase) = kClearing;
    }
}

bool FieldClear()
{
    int32_t left = 0;
    for (const GMLVarHandle* object : {&obj_execution_562, &obj_execution_561, &obj_enemy_549,
                                       &obj_crawling_survivor_835, &obj_execution_834})
        left += instance_number(object->ToObject());
    return left == 0;
}

// The phase changes at once, so a conversation starts once. The step event may test the next phase
// right after this call, so the dialogue box has to exist by then or the wait for its closing
// would be skipped.
void Talk(GMLObjectInstance* self, GMLObjectInstance* other, int32_t conversation, int32_t next)
{
    scr_start_dialogue(self, other, GMLVarHandle(conversation));
    SceneSwapPlayers(kScene530HandOff);
    Var(self, kSlot_phase) = next;
}

// A gore piece flung away from the burst's centre, 32 px left of the set piece.
void AwayFromCentre(GMLObjectInstance* self, GMLVarHandle& piece)
{
    // With the centre 32 px to the left and the pieces starting near the set piece, they leave in
    // a narrow fan to the right. A piece 3 px left and 3 px off in y has offsets of 29 and 3,
    // about 6 degrees from level.
    const double angle = point_direction(Real(self, kSlot_x) - kBurstCentre, Real(self, kSlot_y),
                                         piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
    piece.Member(kSlot_image_angle) = angle;
    piece.Member(kSlot_direction) = angle;
}

void Burst(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    GMLVarHandle& piece = Var(self, kSlot_new_instance);
    auto scaled = [&piece](double scale) {
        // One random draw serves both axes, so the piece keeps its proportions: 0.8 to 1 for scale
        // 1.
        piece.Member(kSlot_image_xscale) = scale - random_real(kShrink);
        piece.Member(kSlot_image_yscale) = piece.Member(kSlot_image_xscale);
    };
    // y is drawn before x.
    for (int32_t i = 0; i < kBurstPieces; ++i) {
        const double py = y - kScatter / 2 + random_real(kScatter);
        const double px = x - kScatter / 2 + random_real(kScatter);
        instance_create(piece, px, py, obj_gore_15.ToObject());
        scaled(1);
        piece.Member(kSlot_sprite_index) = spr_90;
        AwayFromCentre(self, piece);
        piece.Member(kSlot_speed) = kPieceLeastSpeed + random_real(kPieceSpeedSpread);
    }
    // The bound is drawn anew before each pass. The first two passes always run, and a sixth
    // cannot, since 5 is never below 2 + random(3); the result is two to five pieces.
    for (int32_t i = 0; i < kLooseLeast + random_real(kLooseSpread); ++i) {
        const double py = y - kScatter / 2 + random_real(kScatter);
        const double px = x + random_real(kLooseReach);
        instance_create(piece, px, py, obj_gore_15.ToObject());
        scaled(1);
        AwayFromCentre(self, piece);
        piece.Member(kSlot_speed) = kLooseLeastSpeed + random_real(kLooseSpeedSpread);
    }
    for (int32_t i = 0; i < kBurstBlood; ++i) {
        const double py = y - kScatter / 2 + random_real(kScatter);
        const double px = x - kScatter / 2 + random_real(kScatter);
        instance_create(piece, px, py, obj_gore_13.ToObject());
        scaled(kBloodScale);
        AwayFromCentre(self, piece);
        piece.Member(kSlot_speed) = kBloodLeastSpeed + random_real(kBloodSpeedSpread);
        piece.Member(kSlot_friction) = kBloodFriction;
    }
    Global(kGlobal_screen_shake) = kShake;
    // The same variable that `piece` refers to, so from here on it holds the bullet and no longer
    // a gore piece.
    GMLVarHandle& shot = Var(self, kSlot_new_instance);
    instance_create(shot, x + kLastShotOffset, y, obj_enemy_bullet.ToObject());
    shot.Member(kSlot_speed) = kLastShotSpeed;
    SetAll(obj_player_parent, kSlot_hit_timer, kHitTimer);
    sound_play(snd_24.ToSound());
}

// True when the set piece is gone.
bool Death(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (!(frame < kDeathEnd)) {
        // One pickup at a time: if one is already in the room, no second is made. Speed 1 with
        // friction 0.1 lets it slide left for about ten steps.
        if (!instance_exists(obj_pickup_581)) {
            GMLVarHandle& pickup = Var(self, kSlot_new_instance);
            instance_create(pickup, x - kPickupOffset, y, obj_pickup_581.ToObject());
            pickup.Member(kSlot_friction) = kPickupFriction;
            pickup.Member(kSlot_speed) = kPickupSpeed;
            pickup.Member(kSlot_direction) = kPickupCourse;
        }
        SceneSwapPlayers(kScene530HandBack);
        GMLVarHandle& marker = Var(self, kSlot_new_instance);
        instance_create(marker, x, y, obj_marker_426.ToObject());
        // The marker takes over angle, frame and sprite before the set piece is destroyed, and
        // with no animation speed it keeps showing that last frame.
        marker.Member(kSlot_image_speed) = 0;
        marker.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
        marker.Member(kSlot_image_index) = Var(self, kSlot_image_index);
        marker.Member(kSlot_sprite_index) = Var(self, kSlot_sprite_index);
        instance_destroy(GMLVarHandle(self));
        return true;
    }
    frame += kDeathStep;
    // Picks out the step in which the frame passes 12, so the burst does not repeat. At 12.6 the
    // second test fails, because 12.4 is no longer below 12.
    if (frame > kBurstFrame && frame - kDeathStep < kBurstFrame)
        Burst(self);
    // The bullet fired by the burst holds the popup back until it is gone. The last test keeps a
    // second popup from being stacked on the first.
    if (frame > kBurstFrame && !instance_exists(obj_enemy_bullet) && instance_exists(obj_player_parent) &&
        !instance_exists(obj_text_popup_182)) {
        GMLVarHandle& popup = Var(self, kSlot_new_instance);
        instance_create(popup, x, y, obj_text_popup_182.ToObject());
    }
    return false;
}

} // namespace set_piece_530

void obj_set_piece_530_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_530;
    Var(self, kSlot_phase) = kApproach;
    Var(self, kSlot_wait_timer) = kFirstRelease;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_alarm).Index(0) = kAlarmLeast + random_real(kAlarmSpread);
    Global(kGlobal_level_active) = 0;
    scr_build_motion_grid(self, other);
}

void obj_set_piece_530_alarm0(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_530;
    // An alarm runs out once, so it is set again here first, whatever the sprite, for another 100
    // to 300 steps.
    Var(self, kSlot_alarm).Index(0) = kAlarmLeast + random_real(kAlarmSpread);
    if (Var(self, kSlot_sprite_index) == spr_916 && instance_exists(obj_player_parent))
        Var(self, kSlot_image_speed) = kIdleAnimation;
}

void obj_set_piece_530_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_530;
    // Comes before the test for a player, so the restart input is still handled when none is left.
    RunRestartInput(self, other, kRestartInputSetPiece530);
    if (!instance_exists(obj_player_parent)) {
        Var(self, kSlot_sprite_index) = spr_916;
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_image_angle) = 0;
        return;
    }
    // Sprite 916 may animate by itself, started by the alarm. For the other sprites the code moves
    // image_index itself, and a running image_speed would advance it a second time.
    if (Var(self, kSlot_sprite_index) == spr_916)
        Var(self, kSlot_active) = 1;
    else
        Var(self, kSlot_image_speed) = 0;
    // A reference to the live variable: when Approach or the gunfight writes the phase, the tests
    // below see it in this same step.
    GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == kApproach)
        Approach(self);
    if (phase == kFirstTalk) {
        scr_start_dialogue(self, other, GMLVarHandle(0));
        phase = kEnemies;
    }
    if (phase == kEnemies)
        Enemies(self, other);
    if (phase == kClearing && FieldClear())
        Talk(self, other, 1, kFight);
    if (phase == kFight && !instance_exists(obj_dialogue_box)) {
        SceneSwapPlayers(kScene530HandBack);
        SetPiece530Gunfight(self, other);
    }
    if (phase == kLastTalk)
        Talk(self, other, 3, kDying);
    // Angle and frame are reset with the sprite, as Death counts from frame 0. It starts in this
    // same step.
    if (phase == kDying && !instance_exists(obj_dialogue_box)) {
        Var(self, kSlot_image_angle) = 0;
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_sprite_index) = spr_957;
        phase = kDeath;
    }
    // Has to stay last, since Death may destroy the set piece.
    if (phase == kDeath)
        Death(self);
}

void obj_set_piece_part_531_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // 531 and 532 differ only in the bound and the reach.
    const bool wide = self->GetObjectIndex() == 532;
    const double bound = wide ? 7 : 3, reach = wide ? 96 : 32;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // Drawing the bound in each pass favours small numbers. With bound 3 a second part passes in
    // two of three cases and a third in one of three, so three parts come up in 2 of 9 cases, not
    // in 1 of 3.
    for (int32_t i = 0; i < random_real(bound); ++i) {
        // y is drawn before x.
        const double py = y + random_real(reach);
        const double px = x + random_real(reach);
        GMLVarHandle& part = Var(self, kSlot_new_instance);
        instance_create(part, px, py, obj_scene_part_568.ToObject());
    }
}

} // namespace gml
