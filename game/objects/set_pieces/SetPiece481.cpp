/*
 * Runs an arriving attacker through fixed phases. A trigger makes it above the room; its create
 * event saves a checkpoint; its step event drives it in, brakes it, then works through an opening,
 * two waves and a hand-over. Shots and spawns share one delay timer. The frame counter, advanced
 * by hand in the step, decides when a part is thrown, when a wave may end and when the aiming
 * layer shows. The draw event in turn refreshes the aim offsets that throws start from, so step
 * and draw depend on each other.
 */
#include "game/objects/set_pieces/SetPiece481.h"

#include "game/objects/bosses/RestartRequest.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/scripts/game_flow/LineTests.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/files/GMLGameState.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/builtins/world/GMLMotionGrids.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_481 {

constexpr double kTriggerLine = 288;
constexpr double kEntryX = 352, kEntryY = -160;
constexpr double kEntrySpeed = 12;
constexpr double kBrakingLine = 216;
constexpr double kFriction = 0.38;
constexpr double kCourseTurn = 0.4, kBodyTurn = 0.45;
constexpr double kEnteringScale = 2;
constexpr int32_t kEnemies = 5;
constexpr double kAimStart = 90;
constexpr double kScreenOpen = 180;

constexpr double kRunOverSpeed = 3;

constexpr double kOpeningEnd = 12, kOpeningStep = 0.5;
constexpr double kBandTop = 384, kBandBottom = 448;
constexpr int32_t kShotDelay = 2;
constexpr double kShotSpeed = 12, kShotDrop = 9;
constexpr double kCycleEnd = 63, kCycleStep = 0.25;
constexpr double kThrowFrame = 43;
constexpr double kThrowLead = 10, kThrowSpeed = 8;
constexpr double kBlindFacing = 90, kBlindDistance = 80;
constexpr double kSecondWaveReach = 8;
constexpr int32_t kSpawnDelay = 60;
constexpr int32_t kFirstWaveLeast = 3;
constexpr double kSpawnReach = 24, kSpawnSide = 90, kSpawnDirection = 90;
constexpr int32_t kRounds = 6;
constexpr double kMaskRoundsFactor = 1.33;
constexpr int32_t kMoreRoundsMask = 10;
constexpr double kInterference = 10;
constexpr double kTurns = 360;

constexpr double kAimReach = 30.2, kAimAngle = 325.8;
constexpr double kSwingReach = 45.65, kSwingAngle = 331.2;
constexpr double kSwingOpen = 90, kSwingStep = 3;
constexpr double kAimWindowFrom = 20, kAimWindowTo = 48, kAimTurn = 6;

// The phase only moves up through these values. Nothing here sets 2 or 4, and at kPhaseDone none
// of the step's phase tests match any more.
constexpr int32_t kPhaseOpening = 0, kPhaseFirstWave = 1, kPhaseSecondWave = 3, kPhaseHandOver = 5, kPhaseDone = 6;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void SetAllPlayers(int32_t slot, const GMLVarHandle& value)
{
    With(obj_player_parent, [slot, &value](GMLObjectInstance* player) { Var(player, slot) = value; });
}

// The offset of the aiming layer, from which shots and throws also start.
void SetAimOffsets(GMLObjectInstance* self)
{
    // The aim point sits on an arm fixed to the body and turns with it. At image angle 0 the arm
    // points right and down, because y grows downward, and the offsets come to about (25, 17).
    const double angle = kAimAngle + Real(self, kSlot_image_angle);
    Var(self, kSlot_aim_dx) = lengthdir_x(kAimReach, angle);
    Var(self, kSlot_aim_dy) = lengthdir_y(kAimReach, angle);
}

double AimX(GMLObjectInstance* self) { return Real(self, kSlot_x) + Real(self, kSlot_aim_dx); }
double AimY(GMLObjectInstance* self) { return Real(self, kSlot_y) + Real(self, kSlot_aim_dy); }

} // namespace set_piece_481

void obj_set_piece_part_495_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481;
    // Mended: without a player-family instance its y reads 0 and the set piece would save a checkpoint with the
    // player dead; the trigger waits for a player.
    if (!instance_exists(obj_player_parent))
        return;
    if (Global(kGlobal_level_active) == 1 && FirstOf(obj_player_parent, kSlot_y) < kTriggerLine) {
        // Going at once makes the trigger work a single time. Destruction is deferred, so self can
        // still hold the handle of the new set piece below.
        instance_destroy(GMLVarHandle(self));
        GMLVarHandle& made = Var(self, kSlot_new_instance);
        instance_create(made, kEntryX, kEntryY, obj_set_piece_481.ToObject());
    }
}

void obj_set_piece_481_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481;
    // The level stays inactive from here until LastStage in the closing scene sets the flag to 1,
    // which also tells that stage that its marker is still to be made.
    Global(kGlobal_level_active) = 0;
    Var(self, kSlot_phase) = kPhaseOpening;
    // With no automatic animation, Opening and Cycle can move image_index by hand and use it as
    // their clock.
    Var(self, kSlot_image_speed) = 0;
    // In GameMaker a positive vspeed points down and also sets speed to 12 and direction to 270,
    // the two values that the step and Drive go on to read.
    Var(self, kSlot_vspeed) = kEntrySpeed;
    for (const GMLObjectConstant* doors : {&obj_door_31, &obj_door_173})
        With(*doors, [](GMLObjectInstance* door) { Var(door, kSlot_image_angle) = 0; });
    Var(self, kSlot_image_angle) = 270;
    // The draw event passes a scale of 1, so this factor is not visible there; it stretches the
    // collision mask. At 270 degrees the sprite's own y axis lies across the room, so the mask is
    // widened sideways during the entry. Drive sets it back to 1.
    Var(self, kSlot_image_yscale) = kEnteringScale;
    sound_play(snd_54.ToSound());
    Var(self, kSlot_braking) = 0;
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Caddomer.mp3"));
    Var(self, kSlot_swing_angle) = 0;
    Var(self, kSlot_delay_timer) = 0;
    Var(self, kSlot_spawns_left) = kEnemies;
    Var(self, kSlot_aim_angle) = kAimStart;
    SceneChangeControllers(self, kScene481ControllersTo69);
    // The first player's flag is parked here across the save and given to every player instance
    // afterwards.
    Var(self, kSlot_saved_solid) = FirstOf(obj_player_parent, kSlot_persistent);
    SetAllPlayers(kSlot_persistent, GMLVarHandle(0));
    Var(self, kSlot_thrown_this_cycle) = 0;
    // The checkpoint: the set piece at its entry, the player not persistent, the flag set and the fade at 0 in the
    // image; the running game goes on with both back.
    Global(kGlobal_checkpoint_saved) = 1;
    With(obj_level_controller_69, [](GMLObjectInstance* c) { Var(c, kSlot_slide_progress) = 0; });
    // The values set just above go into the saved image, and the lines after the save undo them
    // for the running game. A change moved across this call therefore ends up in the wrong one of
    // the two.
    game_save(string(working_directory) + u"\\tempsave.sav");
    Global(kGlobal_checkpoint_saved) = 0;
    With(obj_level_controller_69, [](GMLObjectInstance* c) { Var(c, kSlot_slide_progress) = kScreenOpen; });
    SetAllPlayers(kSlot_persistent, Var(self, kSlot_saved_solid));
}

namespace set_piece_481 {

// Every player-family instance touched becomes a dead body thrown away from the set piece.
void RunOver(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The touch is tested against obj_player, but the loop below takes the whole obj_player_parent
    // family. The step calls this before its speed test, so contact kills while driving and also
    // when standing.
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    if (!place_meeting(GMLVarHandle(self), GMLVarHandle(other), x, y, obj_player))
        return;
    GMLVarHandle& angle = Global(kGlobal_temp_angle);
    // Read before the loop, while a player still exists. All bodies share this one direction, from
    // the set piece's origin to the first player.
    angle = point_direction(x, y, FirstOf(obj_player_parent, kSlot_x).ToReal(),
                            FirstOf(obj_player_parent, kSlot_y).ToReal());
    With(obj_player_parent, [&angle](GMLObjectInstance* player) {
        GMLVarHandle& dead = Var(player, kSlot_new_instance);
        instance_create(dead, Real(player, kSlot_x), Real(player, kSlot_y), obj_player_dead.ToObject());
        dead.Member(kSlot_sprite_index) = spr_841;
        dead.Member(kSlot_image_angle) = angle;
        dead.Member(kSlot_speed) = kRunOverSpeed;
        dead.Member(kSlot_direction) = angle;
        instance_destroy(GMLVarHandle(player));
    });
}

void Drive(GMLObjectInstance* self)
{
    // Up to this line the entry speed alone carries it: from -160 at 12 pixels a step, 32 steps
    // bring it to 224, the first y past 216.
    if (!(Var(self, kSlot_y) > kBrakingLine))
        return;
    // The flag lets the change from the driving sound to the braking sound happen once, though
    // this code runs on each braking step.
    if (Var(self, kSlot_braking) == 0) {
        Var(self, kSlot_braking) = 1;
        sound_play(snd_55.ToSound());
        sound_stop(snd_54.ToSound());
    }
    // Friction takes 0.38 off the speed per step, so 12 lasts for about 32 steps. Both turns scale
    // with the speed that is left: the first braking step adds 4.8 degrees to the course and 5.4
    // to the body, and the turning fades out with the movement.
    Var(self, kSlot_friction) = kFriction;
    Var(self, kSlot_direction) += Var(self, kSlot_speed) * kCourseTurn;
    Var(self, kSlot_image_angle) += Var(self, kSlot_speed) * kBodyTurn;
    Var(self, kSlot_image_yscale) = 1;
}

void Opening(GMLObjectInstance* self)
{
    Var(self, kSlot_sprite_index) = spr_832;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // From frame 0 to 12 by 0.5 takes 24 steps. The frame is not set back at the end, so the first
    // wave's cycle counts on from it.
    if (frame < kOpeningEnd) {
        frame += kOpeningStep;
        return;
    }
    Var(self, kSlot_sprite_index) = spr_839;
    GMLVarHandle& marker = Var(self, kSlot_new_instance);
    instance_create(marker, Real(self, kSlot_x), Real(self, kSlot_y), obj_marker_485.ToObject());
    marker.Member(kSlot_image_angle) = Var(self, kSlot_image_angle);
    Var(self, kSlot_phase) = kPhaseFirstWave;
}

void Shoot(GMLObjectInstance* self, double px, double py)
{
    // A shot sets the timer to 2, the next two calls count it down and the third fires, so one
    // bullet leaves every three steps. FirstWaveSpawn uses the same timer: after a spawn, shooting
    // waits until its 60 steps have run out.
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return;
    }
    delay = kShotDelay;
    sound_play(snd_1.ToSound());
    // The draw event refreshes these offsets only while the aiming layer shows, which may not have
    // happened yet, so they are worked out anew before they are used.
    SetAimOffsets(self);
    GMLVarHandle& bullet = Var(self, kSlot_new_instance);
    // The bullet starts 9 pixels below the aim point, but its direction is taken from the aim
    // point itself.
    instance_create(bullet, AimX(self), AimY(self) + kShotDrop, obj_enemy_bullet.ToObject());
    bullet.Member(kSlot_direction) = point_direction(AimX(self), AimY(self), px, py);
    bullet.Member(kSlot_speed) = kShotSpeed;
    bullet.Member(kSlot_image_angle) = bullet.Member(kSlot_direction);
}

bool FieldClear()
{
    // Knocked-down enemies count as well, so a wave is not over while one of them is still on the
    // floor.
    return instance_number(obj_enemy_parent.ToObject()) + instance_number(obj_enemy_knocked_down.ToObject()) == 0;
}

// The wave's animation; a cycle's end with the field clear moves on to `next`.
void Cycle(GMLObjectInstance* self, int32_t next)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // A full cycle from 0 to 63 by 0.25 takes 252 steps. The field is looked at only when a cycle
    // ends, so after the last enemy has gone the current cycle still plays out.
    if (frame < kCycleEnd) {
        frame += kCycleStep;
        return;
    }
    // Frame and throw flag go back together. Throw runs later in the same step and must find the
    // frame at 0, or it would throw again at once.
    frame = 0;
    Var(self, kSlot_thrown_this_cycle) = 0;
    if (FieldClear())
        Var(self, kSlot_phase) = next;
}

// One burning part per cycle, from the aim point (as the last draw left it) toward the player.
void Throw(GMLObjectInstance* self, double reach)
{
    // The first frame that passes is 43.25. The flag then blocks the rest of the cycle, where the
    // frame stays above 43.
    if (!(Var(self, kSlot_image_index) > kThrowFrame && Var(self, kSlot_thrown_this_cycle) == 0))
        return;
    GMLVarHandle& facing = Var(self, kSlot_facing);
    GMLVarHandle& distance = Var(self, kSlot_player_distance);
    if (instance_exists(obj_player_parent)) {
        const double px = FirstOf(obj_player_parent, kSlot_x).ToReal();
        const double py = FirstOf(obj_player_parent, kSlot_y).ToReal();
        facing = point_direction(AimX(self), AimY(self), px, py);
        distance = point_distance(AimX(self), AimY(self), px, py);
    } else {
        // Without a player the part flies straight up, with 80 as its distance.
        facing = kBlindFacing;
        distance = kBlindDistance;
    }
    GMLVarHandle& part = Var(self, kSlot_new_instance);
    instance_create(part, AimX(self) + lengthdir_x(kThrowLead, facing.ToReal()),
                    AimY(self) + lengthdir_y(kThrowLead, facing.ToReal()), obj_set_piece_part_489.ToObject());
    // The first wave passes 0 as reach and the second passes 8, so second-wave parts get a
    // distance 8 longer than the measured one.
    part.Member(kSlot_throw_distance) = distance + reach;
    part.Member(kSlot_speed) = kThrowSpeed;
    part.Member(kSlot_direction) = facing;
    Var(self, kSlot_thrown_this_cycle) = 1;
}

void Spawn(GMLObjectInstance* self)
{
    // The spot lies 24 pixels from the origin, a quarter turn counterclockwise from the body's
    // angle, so it follows the angle at which the body came to rest.
    const double angle = Real(self, kSlot_image_angle) + kSpawnSide;
    GMLVarHandle& enemy = Var(self, kSlot_new_instance);
    const GMLVarHandle& kind = Var(self, kSlot_target_object);
    instance_create(enemy, Real(self, kSlot_x) + lengthdir_x(kSpawnReach, angle),
                    Real(self, kSlot_y) + lengthdir_y(kSpawnReach, angle), kind.ToObject());
    if (kind == obj_enemy_28) {
        enemy.Member(kSlot_sprite_index) = spr_114;
        // Normally 6 rounds; with mask 10 chosen, 6 * 1.33 = 7.98 is rounded up to 8.
        double rounds = kRounds;
        if (Global(kGlobal_mask_number) == kMoreRoundsMask && Global(kGlobal_mask_chosen).ToBool())
            rounds = ceil(rounds * kMaskRoundsFactor);
        enemy.Member(kSlot_ammo) = rounds;
    }
    enemy.Member(kSlot_direction) = kSpawnDirection;
}

void FirstWaveSpawn(GMLObjectInstance* self)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return;
    }
    GMLVarHandle& left = Var(self, kSlot_spawns_left);
    // Starting from 5, this lets two enemies out and keeps three for the second wave.
    if (!(left > kFirstWaveLeast))
        return;
    left -= 1;
    delay = kSpawnDelay;
    // The count is already lowered here: 5 becomes 4 and sends obj_enemy_28, then 4 becomes 3 and
    // sends obj_enemy_162.
    Var(self, kSlot_target_object) = left == kFirstWaveLeast ? obj_enemy_162 : obj_enemy_28;
    Spawn(self);
}

void SecondWaveSpawn(GMLObjectInstance* self)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0) {
        delay -= 1;
        return;
    }
    GMLVarHandle& left = Var(self, kSlot_spawns_left);
    // The remaining three come out as obj_enemy_162 at count 2, then obj_enemy_28 at 1 and at 0.
    if (!(left > 0))
        return;
    delay = kSpawnDelay;
    left -= 1;
    GMLVarHandle& kind = Var(self, kSlot_target_object);
    // The comparison with 0 as written: an undefined value reads as 0.
    kind = left == 2 || kind == 0 ? obj_enemy_162 : obj_enemy_28;
    Spawn(self);
}

void FirstWave(GMLObjectInstance* self)
{
    if (!instance_exists(obj_player_parent))
        return;
    const double px = FirstOf(obj_player_parent, kSlot_x).ToReal();
    const double py = FirstOf(obj_player_parent, kSlot_y).ToReal();
    // Below y 384 the wave pauses: the cycle, throws and spawns stand still while the player is
    // shot at, or simply ignored from 448 on. At exactly 384 the wave runs.
    if (py > kBandTop) {
        if (py < kBandBottom)
            Shoot(self, px, py);
        return;
    }
    Var(self, kSlot_sprite_index) = spr_833;
    Cycle(self, kPhaseSecondWave);
    Throw(self, 0);
    FirstWaveSpawn(self);
}

void SecondWave(GMLObjectInstance* self)
{
    // Unlike the first wave, this one has no band test and fires no bullets, so it goes on
    // wherever the player stands.
    Cycle(self, kPhaseHandOver);
    Throw(self, kSecondWaveReach);
    SecondWaveSpawn(self);
}

void HandOver(GMLObjectInstance* self)
{
    // This asks for obj_player itself, not just a member of its family, and also waits until no
    // obj_set_piece_part_490 is left.
    if (!instance_exists(obj_player) || !FieldClear() || instance_number(obj_set_piece_part_490.ToObject()) != 0)
        return;
    With(obj_level_controller, [](GMLObjectInstance* c) { Var(c, kSlot_controller_signal) = kInterference; });
    With(obj_set_piece_part_486, [](GMLObjectInstance* fire) {
        GMLVarHandle& decal = Var(fire, kSlot_new_instance);
        instance_create(decal, Real(fire, kSlot_x), Real(fire, kSlot_y), obj_floor_decal_425.ToObject());
        decal.Member(kSlot_image_angle) = random_real(kTurns);
        instance_destroy(GMLVarHandle(fire));
    });
    With(obj_debris_7, [](GMLObjectInstance* debris) { instance_destroy(GMLVarHandle(debris)); });
    const double angle = Real(self, kSlot_image_angle) + kSpawnSide;
    GMLVarHandle& person = Var(self, kSlot_new_instance);
    instance_create(person, Real(self, kSlot_x) + lengthdir_x(kSpawnReach, angle),
                    Real(self, kSlot_y) + lengthdir_y(kSpawnReach, angle), obj_set_piece_part_491.ToObject());
    person.Member(kSlot_direction) = kSpawnDirection;
    // The view corner is kept in the set piece's own variables and written back after the swap, so
    // that exchanging the players does not move the picture.
    Var(self, kSlot_player_value_115) = view_xview.Index(0);
    Var(self, kSlot_player_value_116) = view_yview.Index(0);
    SceneSwapPlayers(kScene481HandOff);
    // Set after the swap so that the players present from now on start without the indicator; the
    // talker in the closing scene turns it on.
    SetAllPlayers(kSlot_show_talk_indicator, GMLVarHandle(0));
    view_xview.Index(0) = Var(self, kSlot_player_value_115);
    view_yview.Index(0) = Var(self, kSlot_player_value_116);
    Var(self, kSlot_phase) = kPhaseDone;
    music_play_file(GMLVarHandle(string(working_directory) + u"\\Crevane.mp3"));
}

} // namespace set_piece_481

void obj_set_piece_481_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace set_piece_481;
    RunRestartInput(self, other, kRestartInputSetPiece481);
    RunOver(self, other);
    if (Var(self, kSlot_speed) > 0) {
        Drive(self);
        return;
    }
    // With the player gone, a running delay is not counted down, because this return comes before
    // all code that counts it. After a spawn has set 60 the fight therefore stands still; at 0 the
    // phases below still run.
    if (!instance_exists(obj_player_parent) && Var(self, kSlot_delay_timer) > 0)
        return;
    if (Var(self, kSlot_solid) == 0) {
        // Done on the first step after the stop, so the grid marks the final position. The solid
        // flag doubles as the note that this has happened.
        mp_grid_add_instances(Global(kGlobal_motion_grid).ToMotionGrid(), obj_set_piece_481, 1);
        Var(self, kSlot_solid) = 1;
    }
    // These are separate tests, not an else chain, so when Opening finishes, FirstWave already
    // runs in the same step.
    if (Var(self, kSlot_phase) == kPhaseOpening)
        Opening(self);
    if (Var(self, kSlot_phase) == kPhaseFirstWave)
        FirstWave(self);
    if (Var(self, kSlot_phase) == kPhaseSecondWave)
        SecondWave(self);
    if (Var(self, kSlot_phase) == kPhaseHandOver)
        HandOver(self);
}

void obj_set_piece_481_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y), angle = Real(self, kSlot_image_angle);
    Var(self, kSlot_swing_dx) = lengthdir_x(kSwingReach, angle + kSwingAngle);
    Var(self, kSlot_swing_dy) = lengthdir_y(kSwingReach, angle + kSwingAngle);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    draw_sprite_ext(sprite.ToSprite(), Var(self, kSlot_image_index).ToInt(), x, y, 1, 1, angle,
                    Var(self, kSlot_image_blend).ToColour(), Real(self, kSlot_image_alpha));
    // Opening switches to spr_839 when it ends, which starts the swing: 0 to 90 by 3 takes 30
    // draws, after which the layer stays open.
    if (sprite == spr_839 || sprite == spr_833) {
        GMLVarHandle& swing = Var(self, kSlot_swing_angle);
        draw_sprite_ext(spr_838.ToSprite(), 0, x + Real(self, kSlot_swing_dx), y + Real(self, kSlot_swing_dy), 1, 1,
                        angle + swing.ToReal(), c_white.ToColour(), 1);
        if (swing < kSwingOpen)
            swing += kSwingStep;
    }
    // With quarter-frame steps the layer shows from frame 20.25 to 47.75. The throw at 43.25 falls
    // inside this span, so the offsets it reads come from a recent draw.
    if (sprite == spr_833 && Var(self, kSlot_image_index) > kAimWindowFrom &&
        Var(self, kSlot_image_index) < kAimWindowTo) {
        GMLVarHandle& aim = Var(self, kSlot_aim_angle);
        // Without a player the layer keeps its last angle.
        if (instance_exists(obj_player_parent))
            aim = scr_turn_toward_angle(self, self, aim,
                                        GMLVarHandle(point_direction(x, y, FirstOf(obj_player_parent, kSlot_x).ToReal(),
                                                                     FirstOf(obj_player_parent, kSlot_y).ToReal())),
                                        GMLVarHandle(kAimTurn));
        SetAimOffsets(self);
        draw_sprite_ext(spr_834.ToSprite(), 0, x + Real(self, kSlot_aim_dx), y + Real(self, kSlot_aim_dy), 1, 1,
                        aim.ToReal() + angle, c_white.ToColour(), 1);
    }
}

} // namespace gml
