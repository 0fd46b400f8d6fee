/*
 * Waits for a trapped door to swing open, sets off one blast and then plays out its light,
 * fireball, shake and music. The step event looks for open doors and calls Blast on the first
 * find; the draw event counts the burning time, moves the layer strength up and down and turns
 * burning into fading. Both work on variables of the same instance, so create has to run first to
 * set the mode, timer, strength and fireball count. Blast writes the music level and start time
 * that the step reads later.
 */
#include "game/objects/set_pieces/SetPiece414.h"

#include <limits>

#include "engine/core/base/PNumbers.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_414 {

constexpr double kPhaseRange = 1000;
constexpr double kViewTilt = 2;
constexpr double kFirstFireballFrame = 2;
// Counted down in the draw event, so this is a number of draws and not of steps.
constexpr double kBurningDraws = 300;
constexpr int32_t kModeArmed = 0, kModeBurning = 1, kModeFading = 2;

// From 0.1 up to 1 in steps of 0.01, the music needs about 90 steps once the delay of 4000 ms has
// passed.
constexpr double kDuckedMusic = 0.1;
constexpr double kRecoveryDelayMs = 4000;
constexpr double kRecoveryStep = 0.01;

constexpr int32_t kDebrisPerDecor = 12;
constexpr double kDebrisLeastSpeed = 2;
constexpr double kDebrisSpeedSpread = 3;
constexpr double kDebrisFriction = 0.1;
constexpr int32_t kGorePieces = 24;
constexpr double kGoreScatter = 6;
constexpr double kGoreShrink = 0.2;
constexpr double kGoreLeastSpeed = 2;
constexpr double kGoreSpeedSpread = 4;

constexpr double kPart417Angle = 45, kPart417Speed = 2.5;
// The angle -90 and the direction 270 are the same heading: the first turns the sprite, the second
// steers the movement.
constexpr double kPart418Angle = -90, kPart418Speed = 3, kPart418Direction = 270;
constexpr double kMarkerSpeed = 0.12;
constexpr double kReplacedObstacleX = 64, kReplacedObstacleY = 224;
constexpr double kDoorLeastSpeed = 3, kDoorSpeedSpread = 1;
constexpr double kSidewaysDoorAngle = -90;
// Both are sub-images of the charge's own sprite. The second is set only while the victims are
// tested.
constexpr double kBlastFrame = 2, kVictimFrame = 9;
// The bodies fly away from a point 85 px right of and below the charge's origin.
constexpr double kBlastCentreOffset = 85;
constexpr double kBodySpeed = 5;

// From 0 to full strength takes 50 draws, from full strength back to 0 about 1000.
constexpr double kStrengthRise = 0.02, kStrengthFall = 0.001;
constexpr double kPulseStep = 2;
// Starting at 2, the count passes 20 after 55 draws: 2 + 55 x 0.33 = 20.15.
constexpr double kFireballEnd = 20, kFireballStep = 0.33;
constexpr double kShakePerFrameLeft = 2;

constexpr double kNoLeast = -std::numeric_limits<double>::infinity();

// The phases lie a quarter turn apart and the rates differ, so the layers drift against each
// other. With facing growing by 2 a draw, rate 1.0 repeats after 180 draws and rate 0.6 after 300.
const SetPiece414Layer kLayers[] = {
    {0, 1.0, 0},
    {1, 0.6, 90},
    {2, 1.2, 180},
    {3, 0.8, 270},
};

// Rows are drawn in this order, the most delayed at the bottom. Each upper limit is the lag plus
// 18, so no row goes past sub-image 18; the lower limits keep the delayed rows from asking for a
// negative one.
const SetPiece414FireballRow kFireball[] = {
    {2, 2, 20, &c_orange, &c_maroon},
    {1, 1, 19, &c_yellow, &c_orange},
    {0, kNoLeast, 18, &c_white, &c_yellow},
};

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }
// Zero is the shut position; a door may swing to either side.
bool Swung(GMLObjectInstance* door) { return Var(door, kSlot_image_angle) > 0 || Var(door, kSlot_image_angle) < 0; }

// The answer passes through a global that is cleared and rewritten on each call, so other code
// reading that global sees the result of the latest test. The sprite picks the trapped doors out
// of the others of their kind.
bool TrappedDoorOpen()
{
    GMLVarHandle& open = Global(kGlobal_execution_mode);
    open = 0;
    With(obj_door_parent, [&open](GMLObjectInstance* door) {
        if (Var(door, kSlot_sprite_index) == spr_758 && Swung(door))
            open = 1;
    });
    With(obj_door_173, [&open](GMLObjectInstance* door) {
        if (Var(door, kSlot_sprite_index) == spr_747 && Swung(door))
            open = 1;
    });
    return open == 1;
}

// 24 gore pieces 15 scattered 3 px about the thrower (self), each turned away from it; the heading of each comes
// from `heading` (drawn after the scale).
template <class Heading>
void ScatterGore(GMLObjectInstance* thrower, Heading heading)
{
    const double x = Real(thrower, kSlot_x), y = Real(thrower, kSlot_y);
    for (int32_t i = 0; i < kGorePieces; ++i) {
        // y is drawn before x.
        const double gy = y - kGoreScatter / 2 + random_real(kGoreScatter);
        const double gx = x - kGoreScatter / 2 + random_real(kGoreScatter);
        // One slot of the thrower is reused for each piece, so the handle refers to the newest one
        // and ends up on the last.
        GMLVarHandle& gore = Var(thrower, kSlot_new_instance);
        instance_create(gore, gx, gy, obj_gore_15.ToObject());
        gore.Member(kSlot_image_xscale) = 1 - random_real(kGoreShrink);
        // Copied rather than drawn again, so a piece shrinks evenly to between 0.8 and 1 of its
        // size.
        gore.Member(kSlot_image_yscale) = gore.Member(kSlot_image_xscale);
        gore.Member(kSlot_image_angle) =
            point_direction(x, y, gore.Member(kSlot_x).ToReal(), gore.Member(kSlot_y).ToReal());
        gore.Member(kSlot_sprite_index) = spr_90;
        // Called after image_angle is set, because the heading used by BurstDecor reads that angle
        // back from the piece.
        gore.Member(kSlot_direction) = heading(gore);
        gore.Member(kSlot_speed) = kGoreLeastSpeed + random_real(kGoreSpeedSpread);
    }
}

// Replaces one decor with debris, gore and two remains. The decor is destroyed last, since its
// position and its new_instance slot serve all the creations before that.
void BurstDecor(GMLObjectInstance* decor)
{
    const double x = Real(decor, kSlot_x), y = Real(decor, kSlot_y);
    for (int32_t i = 0; i < kDebrisPerDecor; ++i) {
        GMLVarHandle& debris = Var(decor, kSlot_new_instance);
        instance_create(debris, x, y, obj_floor_decal_422.ToObject());
        debris.Member(kSlot_direction) = random_real(360);
        // Speeds run from 2 to just under 5; with friction 0.1 a piece slides for about 20 to 50
        // steps.
        debris.Member(kSlot_speed) = kDebrisLeastSpeed + random_real(kDebrisSpeedSpread);
        debris.Member(kSlot_friction) = kDebrisFriction;
    }
    ScatterGore(decor, [](const GMLVarHandle& gore) { return gore.Member(kSlot_image_angle); });
    GMLVarHandle& made = Var(decor, kSlot_new_instance);
    instance_create(made, x, y, obj_floor_decal_425.ToObject());
    instance_create(made, x, y, obj_set_piece_part_419.ToObject());
    instance_destroy(GMLVarHandle(decor));
}

void Fling(GMLObjectInstance* part, const GMLVarHandle& sprite, double angle, double speed, double direction)
{
    Var(part, kSlot_sprite_index) = sprite;
    Var(part, kSlot_image_angle) = angle;
    Var(part, kSlot_speed) = speed;
    Var(part, kSlot_direction) = direction;
}

// The door (self) is replaced by a flying door 421 heading along `direction`; `angle` is set for a sideways door.
void TearOff(GMLObjectInstance* door, double direction, const double* angle)
{
    GMLVarHandle& flying = Var(door, kSlot_new_instance);
    instance_create(flying, Real(door, kSlot_x), Real(door, kSlot_y), obj_set_piece_part_421.ToObject());
    flying.Member(kSlot_direction) = direction;
    flying.Member(kSlot_speed) = kDoorLeastSpeed + random_real(kDoorSpeedSpread);
    // Without an angle the new door keeps the one it was created with.
    if (angle)
        flying.Member(kSlot_image_angle) = *angle;
    instance_destroy(GMLVarHandle(door));
}

// Depends on Blast having switched the charge to the victim frame, as the overlap test is made
// against the charge as it is at that moment. A victim that does not touch it is left alone.
void Kill(GMLObjectInstance* victim, GMLObjectInstance* charge)
{
    const double x = Real(victim, kSlot_x), y = Real(victim, kSlot_y);
    if (!place_meeting(GMLVarHandle(victim), GMLVarHandle(charge), x, y, obj_set_piece_414))
        return;
    GMLVarHandle& body = Var(victim, kSlot_new_instance);
    instance_create(body, x, y, obj_player_dead_424.ToObject());
    const double cx = FirstOf(obj_set_piece_414, kSlot_x).ToReal() + kBlastCentreOffset;
    const double cy = FirstOf(obj_set_piece_414, kSlot_y).ToReal() + kBlastCentreOffset;
    // Measured from the blast centre to the victim. With the charge at (100, 100) the centre is
    // (185, 185), so a victim at (285, 185) gets direction 0 and flies right.
    body.Member(kSlot_direction) = point_direction(cx, cy, x, y);
    body.Member(kSlot_image_angle) = body.Member(kSlot_direction);
    body.Member(kSlot_speed) = kBodySpeed;
    // The body is the thrower here, so its own new_instance slot takes the gore and the victim's
    // slot still refers to the body. Without a live body there is no gore.
    if (GMLObjectInstance* dead = body.ToInstance()) {
        const double flight = Real(dead, kSlot_direction);
        // A half circle opening along the body's flight.
        ScatterGore(dead, [flight](const GMLVarHandle&) { return flight - 90 + random_real(180); });
    }
    instance_destroy(GMLVarHandle(victim));
}

// Called by the step only while armed. It leaves the mode alone; the step changes it afterwards.
void Blast(GMLObjectInstance* self)
{
    Var(self, kSlot_image_index) = kBlastFrame;
    sound_play(snd_52.ToSound());
    music_set_volume(kDuckedMusic);
    // Keeps a copy of the volume, which the step raises and hands back to the music.
    Var(self, kSlot_setpiece_value_177) = kDuckedMusic;
    // Start of the recovery delay, in milliseconds.
    Var(self, kSlot_scene_value_369) = current_time;

    With(obj_decor_416, &BurstDecor);
    With(obj_set_piece_part_417, [](GMLObjectInstance* part) {
        Fling(part, spr_752, kPart417Angle, kPart417Speed, kPart417Angle);
    });
    With(obj_marker_415, [](GMLObjectInstance* marker) {
        Var(marker, kSlot_sprite_index) = spr_762;
        Var(marker, kSlot_image_speed) = kMarkerSpeed;
    });
    With(obj_obstacle_11, [](GMLObjectInstance* obstacle) {
        // Only the obstacle at exactly (64, 224) is exchanged; the others stay.
        if (!(Var(obstacle, kSlot_x) == kReplacedObstacleX && Var(obstacle, kSlot_y) == kReplacedObstacleY))
            return;
        GMLVarHandle& made = Var(obstacle, kSlot_new_instance);
        instance_create(made, Real(obstacle, kSlot_x), Real(obstacle, kSlot_y), obj_set_piece_part_423.ToObject());
        instance_destroy(GMLVarHandle(obstacle));
    });
    With(obj_set_piece_part_418, [](GMLObjectInstance* part) {
        Fling(part, spr_751, kPart418Angle, kPart418Speed, kPart418Direction);
    });
    With(obj_door_173, [](GMLObjectInstance* door) {
        // The sprite alone decides, so a trapped door that is still shut is torn off as well.
        if (Var(door, kSlot_sprite_index) == spr_747)
            TearOff(door, 90, nullptr);
    });
    With(obj_door_420, [](GMLObjectInstance* door) {
        if (Var(door, kSlot_sprite_index) == spr_758)
            TearOff(door, 0, &kSidewaysDoorAngle);
    });
    // The frame is switched just for the overlap tests in Kill and put back after them. With
    // image_speed at 0 it then stays where it is set.
    Var(self, kSlot_image_index) = kVictimFrame;
    With(obj_player_parent, [self](GMLObjectInstance* victim) { Kill(victim, self); });
    Var(self, kSlot_image_index) = kBlastFrame;
}

// Both handles must hold a colour, because the result of ToColour is dereferenced directly.
GMLColour Merged(const GMLVarHandle& from, const GMLVarHandle& to, double amount)
{
    return merge_color(*from.ToColour(), *to.ToColour(), amount);
}

// Strength works through the colours and not through alpha: at 0 both ends of the pulse are black,
// at 1 they are gray and white.
void DrawLayers(GMLObjectInstance* self)
{
    const double strength = Real(self, kSlot_slide_progress);
    const GMLColour dark = Merged(c_black, c_gray, strength);
    const GMLColour light = Merged(c_black, c_white, strength);
    const double facing = Real(self, kSlot_facing);
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double xscale = Real(self, kSlot_image_xscale), yscale = Real(self, kSlot_image_yscale);
    const double angle = Real(self, kSlot_image_angle);
    draw_set_blend_mode(2);
    for (const SetPiece414Layer& layer : kLayers) {
        // The amount is 0.5 plus half a cosine, so it stays within 0 to 1. With facing at 0 the
        // four layers get 1, 0.5, 0 and 0.5.
        const GMLColour colour =
            merge_color(dark, light, 0.5 + lengthdir_x(0.5, facing * layer.pulseRate + layer.pulsePhase));
        draw_sprite_ext(spr_745.ToSprite(), layer.frame, x, y, xscale, yscale, angle, &colour, 1);
    }
    // Restores the mode that the fireball and later drawing use.
    draw_set_blend_mode(0);
}

// Draws the rows whose range holds the count, then moves the count on. At 10.25 all three are
// drawn, with sub-images 8, 9 and 10; at 18.5 only the two delayed ones, with 16 and 17. From 20
// on it draws nothing and the count stands still.
void DrawFireball(GMLObjectInstance* self)
{
    GMLVarHandle& count = Var(self, kSlot_line_count);
    if (!(count < kFireballEnd))
        return;
    const double strength = Real(self, kSlot_slide_progress);
    const double at = count.ToReal();
    for (const SetPiece414FireballRow& row : kFireball) {
        if (!(at >= row.least && at <= row.most))
            continue;
        const GMLColour colour = Merged(*row.from, *row.to, strength);
        draw_sprite_ext(spr_744.ToSprite(), Quelm::truncateToInt32(at - row.lag), Real(self, kSlot_x),
                        Real(self, kSlot_y), Real(self, kSlot_image_xscale), Real(self, kSlot_image_yscale),
                        Real(self, kSlot_image_angle), &colour, 1);
    }
    count += kFireballStep;
}

} // namespace set_piece_414

std::span<const SetPiece414Layer> SetPiece414Layers() { return set_piece_414::kLayers; }
std::span<const SetPiece414FireballRow> SetPiece414FireballRows() { return set_piece_414::kFireball; }

void obj_set_piece_414_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_line_count) = kFirstFireballFrame;
    // A random start, so the pulse does not begin at the same point each time.
    Var(self, kSlot_facing) = random_real(kPhaseRange);
    Var(self, kSlot_slide_progress) = 0;
    view_angle.Index(0) = kViewTilt;
    Var(self, kSlot_mode) = kModeArmed;
    Var(self, kSlot_wait_timer) = kBurningDraws;
}

void obj_set_piece_414_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414;
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (TrappedDoorOpen()) {
        // Nothing in these events sets the mode back to armed, so the blast happens once for each
        // create.
        if (mode == kModeArmed)
            Blast(self);
        // Held burning while a trapped door stays swung open.
        mode = kModeBurning;
    }
    GMLVarHandle& music = Var(self, kSlot_setpiece_value_177);
    // The mode is tested first because the start time and music level are written only by Blast.
    if (mode == kModeBurning && current_time - Var(self, kSlot_scene_value_369) > kRecoveryDelayMs && music < 1) {
        music += kRecoveryStep;
        music_set_volume(music.ToReal());
    }
}

void obj_set_piece_414_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_414;
    GMLVarHandle& mode = Var(self, kSlot_mode);
    if (mode == kModeArmed)
        return;
    GMLVarHandle& strength = Var(self, kSlot_slide_progress);
    if (mode == kModeBurning) {
        if (strength < 1)
            strength = min(strength + kStrengthRise, GMLVarHandle(1));
        // 300 draws use up the timer and the next one switches to fading, which already takes its
        // first 0.001 below. If the step sets burning again, the timer is still 0, so strength is
        // lifted to 1 and lowered to 0.999 in each draw.
        GMLVarHandle& left = Var(self, kSlot_wait_timer);
        if (left > 0)
            left -= 1;
        else
            mode = kModeFading;
    }
    if (mode == kModeFading && strength > 0)
        strength = max(strength - kStrengthFall, GMLVarHandle(0));
    DrawLayers(self);
    Var(self, kSlot_facing) += kPulseStep;
    DrawFireball(self);
    // Uses the count already moved on by DrawFireball: the first draw gives (20 - 2.33) x 2 =
    // 35.34, and after the fireball it is about -0.3. The shake is only ever raised here, so a
    // stronger one from elsewhere is kept.
    const double shake = (kFireballEnd - Real(self, kSlot_line_count)) * kShakePerFrameLeft;
    GMLVarHandle& screenShake = Global(kGlobal_screen_shake);
    if (screenShake < shake)
        screenShake = shake;
}

void obj_set_piece_414_keypress_r(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // Sets the volume at once, without the delay or the gradual climb of the step.
    if (!instance_exists(obj_player_parent))
        music_set_volume(1);
}

} // namespace gml
