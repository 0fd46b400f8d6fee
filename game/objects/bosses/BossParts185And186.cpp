/*
 * Carries the boss through the stages in which other instances stand in for it. Each stage creates
 * its successor, hands over what must survive, above all hit_timer, and then destroys itself.
 * While part 185 tugs, its step handler looks for a blow and leads to part 186 or 187; if none
 * lands, the end of the animation brings obj_boss_183 back. Part 186 also ends in obj_boss_183.
 * The successor's handle is kept in new_instance, where the code after the creation finds it.
 */
#include "game/objects/bosses/BossParts185And186.h"

#include "game/objects/bosses/EncounterFrame.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_parts_185_and_186 {

constexpr double kTugFrames = 0.15, kTugFirstFrame = 1;
constexpr double kBlowReach = 16, kBlowShake = 5;
constexpr double kGripReach = 14, kGripSide = 135;
constexpr double kPieceSide = 70, kPieceSpread = 40;
constexpr double kFirstPieceSpeed = 2, kFirstPieceSpread = 1, kSecondPieceSpeed = 1, kSecondPieceSpread = 0.5;
constexpr double kUnreachableSprayCount = 16, kUnreachableSpraySpread = 10, kUnreachableSpraySpeed = 1;
constexpr double kLying = 100, kGetUpFrames = 0.25, kGetUpEnd = 5;
constexpr double kFightPhase = 3;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Where the boss stands at its weapon: 14 px from it at the weapon's angle + 135.
void GripPoint(GMLObjectInstance* self, double& x, double& y)
{
    // With the weapon at angle 0 the side is 135, which puts the point about 10 px left of the
    // weapon and 10 px above it.
    const double side = Real(self, kSlot_image_angle) + kGripSide;
    x = Real(self, kSlot_x) + lengthdir_x(kGripReach, side);
    y = Real(self, kSlot_y) + lengthdir_y(kGripReach, side);
}

// Does the point 16 px ahead of a player-family instance reach a tugging boss? (global.execution_mode)
bool BlowLands()
{
    // A reference to the global itself. It is cleared first so that an earlier step's hit does not
    // count again, and the loop below writes only 1, so one striking player is enough.
    GMLVarHandle& landed = Global(kGlobal_execution_mode);
    landed = 0;
    With(obj_player_parent, [&landed](GMLObjectInstance* player) {
        // The test moves the player's collision mask 16 px along facing: a player at x 100 facing
        // 0 is tested at x 116.
        const double facing = Real(player, kSlot_facing);
        if (place_meeting(GMLVarHandle(player), GMLVarHandle(player),
                          Real(player, kSlot_x) + lengthdir_x(kBlowReach, facing),
                          Real(player, kSlot_y) + lengthdir_y(kBlowReach, facing), obj_boss_part_185))
            landed = 1;
    });
    return landed == 1;
}

// Kept as the boss has it, though no tugging boss ever carries hit_timer 3: 16 pieces of gore 189 around the new
// body (self).
void UnreachableSpray(GMLObjectInstance* body)
{
    const double x = Real(body, kSlot_x), y = Real(body, kSlot_y);
    for (int32_t i = 0; i < kUnreachableSprayCount; ++i) {
        // y is drawn before x.
        const double py = y - kUnreachableSpraySpread / 2 + random_real(kUnreachableSpraySpread);
        const double px = x - kUnreachableSpraySpread / 2 + random_real(kUnreachableSpraySpread);
        GMLVarHandle& piece = Var(body, kSlot_new_instance);
        instance_create(piece, px, py, obj_gore_189.ToObject());
        piece.Member(kSlot_direction) =
            point_direction(x, y, piece.Member(kSlot_x).ToReal(), piece.Member(kSlot_y).ToReal());
        piece.Member(kSlot_speed) = random_real(kUnreachableSpraySpeed) + kUnreachableSpraySpeed;
    }
}

// The first blow: the boss knocked down, lying pointed away from the player.
void KnockDown(GMLObjectInstance* self, double x, double y)
{
    // Stored in new_instance because the step handler sprays the gore from that handle after this
    // returns.
    GMLVarHandle& body = Var(self, kSlot_new_instance);
    instance_create(body, x, y, obj_boss_part_186.ToObject());
    body.Member(kSlot_image_angle) =
        point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(), FirstOf(obj_player_parent, kSlot_y).ToReal(),
                        body.Member(kSlot_x).ToReal(), body.Member(kSlot_y).ToReal());
    // This is where a blow is counted: a value of 2 leaves 1 on the body, and part 186 passes that
    // 1 on to the boss when it gets up.
    body.Member(kSlot_hit_timer) = Var(self, kSlot_hit_timer) - 1;
    if (Var(self, kSlot_hit_timer) == 3)
        if (GMLObjectInstance* lying = body.ToInstance())
            UnreachableSpray(lying);
    // Tests the count from before the subtraction, so the body that shows sprite 370 is the one
    // carrying 1.
    if (Var(self, kSlot_hit_timer) == 2)
        body.Member(kSlot_sprite_index) = spr_370;
}

// The last blow: the boss crawls, and two pieces 591 fly off to the sides.
void Floor(GMLObjectInstance* self, double x, double y)
{
    const double angle = Real(self, kSlot_image_angle);
    GMLVarHandle& body = Var(self, kSlot_new_instance);
    instance_create(body, x, y, obj_boss_part_187.ToObject());
    // Copied without change, since obj_boss_part_187 compares this angle exactly with 0, 90, 180
    // and 270 to choose its crawl shift.
    body.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    const double sx = Real(self, kSlot_x), sy = Real(self, kSlot_y);
    // The pieces use a handle of their own. Writing them to new_instance would replace the body
    // that the step handler still has to spray.
    GMLVarHandle& piece = Var(self, kSlot_spawned_instance);
    instance_create(piece, sx, sy, obj_gore_591.ToObject());
    piece.Member(kSlot_sprite_index) = spr_1446;
    // The flag picks the side of the first piece: with angle 0 it flies between 70 and 110, or
    // between -70 and -110.
    if (FirstOf(obj_player_parent, kSlot_player_flag_84) == 1)
        piece.Member(kSlot_direction) = angle + kPieceSide + random_real(kPieceSpread);
    else
        piece.Member(kSlot_direction) = angle - kPieceSide - random_real(kPieceSpread);
    piece.Member(kSlot_speed) = random_real(kFirstPieceSpread) + kFirstPieceSpeed;
    // Reuses the handle, so the first piece must be fully set up before this. The second flies
    // between -70 and -30 from the angle, at a speed of 1 to 1.5 against the first one's 2 to 3.
    instance_create(piece, sx, sy, obj_gore_591.ToObject());
    piece.Member(kSlot_sprite_index) = spr_1445;
    piece.Member(kSlot_direction) = angle - kPieceSide + random_real(kPieceSpread);
    piece.Member(kSlot_speed) = random_real(kSecondPieceSpread) + kSecondPieceSpeed;
}

// The gore sprayed along the blow around the new body (self), which first takes the blow's direction.
void BlowSpray(GMLObjectInstance* body)
{
    // Must be set before the burst, which sprays along this direction.
    Var(body, kSlot_death_direction) =
        point_direction(FirstOf(obj_player_parent, kSlot_x).ToReal(), FirstOf(obj_player_parent, kSlot_y).ToReal(),
                        Real(body, kSlot_x), Real(body, kSlot_y));
    DeathBurst(body, kDeathBurst183Blow);
}

} // namespace boss_parts_185_and_186

// A const at namespace scope is private to its source file by default; the extern declaration in
// the header is what lets others link to this row.
const DeathBurstRow kDeathBurst183Blow{"boss 183's blows", 4, 8, 2, 3, 3, 16};

void obj_boss_part_185_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_parts_185_and_186;
    // The animation runs by itself from frame 1. Its length is the time a player has to land a
    // blow, because its end frees the boss.
    Var(self, kSlot_image_speed) = kTugFrames;
    Var(self, kSlot_image_index) = kTugFirstFrame;
}

void obj_boss_part_185_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_parts_185_and_186;
    // While the player shows another sprite the reach test does not run, and global.execution_mode
    // keeps its last answer.
    if (FirstOf(obj_player_parent, kSlot_sprite_index) != spr_18)
        return;
    // global.execution_mode keeps the test's answer for the player's own code.
    if (!BlowLands())
        return;
    sound_play(snd_6.ToSound());
    sound_play(snd_15.ToSound());
    Global(kGlobal_screen_shake) = kBlowShake;
    double x = 0, y = 0;
    GripPoint(self, x, y);
    // With 2 or more the boss goes down and will get up again; with 1 or less this blow is the
    // last.
    if (Var(self, kSlot_hit_timer) >= 2)
        KnockDown(self, x, y);
    else
        Floor(self, x, y);
    // Both branches have left the new body in new_instance, and BlowSpray runs with that body as
    // its instance. It has to happen before the destroy, as the handle belongs to this instance.
    With(Var(self, kSlot_new_instance), &BlowSpray);
    instance_destroy(GMLVarHandle(self));
}

void obj_boss_part_185_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_parts_185_and_186;
    double x = 0, y = 0;
    GripPoint(self, x, y);
    GMLVarHandle& boss = Var(self, kSlot_new_instance);
    instance_create(boss, x, y, obj_boss_183.ToObject());
    boss.Member(kSlot_phase) = kFightPhase;
    // No blow landed, so the count passes on unchanged. It is written after instance_create
    // because the create event runs inside that call and could otherwise overwrite it.
    boss.Member(kSlot_hit_timer) = Var(self, kSlot_hit_timer);
    instance_destroy(GMLVarHandle(self));
}

void obj_boss_part_186_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_parts_185_and_186;
    Var(self, kSlot_wait_timer) = kLying;
    // Holds the lying frame; the step handler moves the animation by hand once the wait is over.
    Var(self, kSlot_image_speed) = 0;
}

void obj_boss_part_186_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_parts_185_and_186;
    GMLVarHandle& lying = Var(self, kSlot_wait_timer);
    // Each stage returns early, so one step does one thing: 100 steps count down, and the next one
    // starts the getting up.
    if (lying > 0) {
        lying -= 1;
        return;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From frame 0 this takes 20 steps, as 20 * 0.25 is exactly 5. The step after that creates the
    // boss.
    if (frame < kGetUpEnd) {
        frame += kGetUpFrames;
        return;
    }
    GMLVarHandle& boss = Var(self, kSlot_new_instance);
    instance_create(boss, Real(self, kSlot_x), Real(self, kSlot_y), obj_boss_183.ToObject());
    // The boss rises pointing the way the body lay. The tugging's end hands over no angle.
    boss.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    boss.Member(kSlot_hit_timer) = Var(self, kSlot_hit_timer);
    boss.Member(kSlot_phase) = kFightPhase;
    instance_destroy(GMLVarHandle(self));
}

} // namespace gml
