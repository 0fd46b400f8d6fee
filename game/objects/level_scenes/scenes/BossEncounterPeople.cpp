/*
 * Runs a scripted encounter in which one person passes through three phases, and a second person
 * steers the camera. Phase 0 plays the opening and knocks the boss away, phase 1 walks to the boss
 * and starts the dialogue, and phase 2 waits for the box to close, then plays the final animation
 * with the boss's reaction and hands control to the player. Phases only move forward. The camera
 * part runs on its own, and shares with the scene just the boss and the test for an open dialogue
 * box.
 */
#include "game/objects/level_scenes/scenes/BossEncounterPeople.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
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

namespace bossencounterpeople {
namespace {

constexpr double kOpeningStep = 0.2, kOpeningLast = 9, kKnockFrame = 5;
constexpr int32_t kBossWaiting = 5, kBossKnocked = 6;
constexpr double kKnockSpeed = 3, kKnockFriction = 0.25;
constexpr int32_t kKnockDepth = 1;
constexpr double kWalkFrameStep = 0.15, kWalkFlagStep = 0.25, kWalkSpeed = 1, kArrived = 2;
constexpr int32_t kConversation = 3;
constexpr double kFinalStep = 0.25, kFinalLast = 9, kReactionFrame = 5;
constexpr double kBossFrameStep = 0.25, kBossLastFrame = 3;
constexpr int32_t kShake = 8;
constexpr double kGoreReach = 21, kGoreJitter = 2, kGoreLeastPasses = 3, kGoreExtraPasses = 3;
constexpr int32_t kChunks = 4;
constexpr double kChunkCourses = 360, kChunkSpeeds = 3;
constexpr double kPersonSpeed = 0.25;
constexpr double kViewShare = 0.1, kTiltPerPixel = 1.0 / 160, kTiltTurns = 2;

bool BoxOpen() { return instance_exists(obj_dialogue_box); }

// Distances and headings use the first boss, while the With loops act on every one.
double BossX() { return FirstOf(obj_boss_655, kSlot_x).ToReal(); }
double BossY() { return FirstOf(obj_boss_655, kSlot_y).ToReal(); }

// A boss waiting in its phase 5 is sent off away from the (first) person 739.
void KnockAway(GMLObjectInstance* boss)
{
    // Phase0 calls this in every step from frame 5 on. Moving the boss to phase 6 at the end makes
    // this test fail next time, so each boss is knocked just once per wait.
    if (!(Var(boss, kSlot_phase) == kBossWaiting))
        return;
    Var(boss, kSlot_sprite_index) = spr_1223;
    sound_play(snd_12.ToSound());
    // Measured from the person to the boss, so the angle points away from the person: a boss
    // directly to the right gets 0. At speed 3 with friction 0.25 it slides for 12 steps.
    const double away = point_direction(FirstOf(obj_npc_739, kSlot_x).ToReal(), FirstOf(obj_npc_739, kSlot_y).ToReal(),
                                        Var(boss, kSlot_x).ToReal(), Var(boss, kSlot_y).ToReal());
    Var(boss, kSlot_image_angle) = away;
    Var(boss, kSlot_direction) = away;
    Var(boss, kSlot_speed) = kKnockSpeed;
    Var(boss, kSlot_depth) = kKnockDepth;
    Var(boss, kSlot_friction) = kKnockFriction;
    // BossReaction takes a frame of 0 as the sign that it has not started, so this reset matters
    // beyond the picture.
    Var(boss, kSlot_image_index) = 0;
    Var(boss, kSlot_phase) = kBossKnocked;
}

// A point 21 px along the boss's angle, within a pixel either way; y's draw comes before x's.
void GorePoint(GMLObjectInstance* boss, double& x, double& y)
{
    const double angle = Var(boss, kSlot_image_angle).ToReal();
    // A draw of 0 to 2 less 1 gives an offset of -1 to 1; a draw of 0.5 puts the point half a
    // pixel higher.
    const double jitterY = random_real(kGoreJitter);
    y = Var(boss, kSlot_y).ToReal() + lengthdir_y(kGoreReach, angle) - 1 + jitterY;
    const double jitterX = random_real(kGoreJitter);
    x = Var(boss, kSlot_x).ToReal() + lengthdir_x(kGoreReach, angle) - 1 + jitterX;
}

void BossGore(GMLObjectInstance* boss)
{
    Global(kGlobal_screen_shake) = kShake;
    double x = 0, y = 0;
    // The bound is drawn anew before every pass: 3 to 6 passes.
    for (int32_t pass = 0; pass < kGoreLeastPasses + random_real(kGoreExtraPasses); ++pass) {
        GorePoint(boss, x, y);
        GMLVarHandle gore;
        instance_create(gore, x, y, obj_gore_32.ToObject());
    }
    for (int32_t chunk = 0; chunk < kChunks; ++chunk) {
        GorePoint(boss, x, y);
        GMLVarHandle& made = Var(boss, kSlot_new_instance);
        instance_create(made, x, y, obj_gore_13.ToObject());
        made.Member(kSlot_direction) = random_real(kChunkCourses);
        made.Member(kSlot_speed) = random_real(kChunkSpeeds);
        // Copied from the stored direction, not drawn again, so the chunk points the way it flies.
        made.Member(kSlot_image_angle) = made.Member(kSlot_direction);
    }
}

// Once (the first boss's frame leaves 0 here), then the boss frames run up to 3.
void BossReaction()
{
    // The frame is its own latch: setting it to 1 first keeps the gore, shake and sounds from
    // repeating. The same step then adds 0.25, so the frame reads 1.25 after the first call and
    // reaches 3 after the eighth.
    if (FirstOf(obj_boss_655, kSlot_image_index) == 0) {
        SetOnAll(obj_boss_655, kSlot_image_index, GMLVarHandle(1));
        sound_play(snd_17.ToSound());
        sound_play(snd_6.ToSound());
        With(obj_boss_655, &BossGore);
    }
    // Only the first boss's frame is tested, yet all are advanced, so several bosses run in step.
    if (FirstOf(obj_boss_655, kSlot_image_index) < kBossLastFrame)
        With(obj_boss_655, [](GMLObjectInstance* boss) { Var(boss, kSlot_image_index) += kBossFrameStep; });
}

void HandOver(GMLObjectInstance* self)
{
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    Global(kGlobal_level_active) = 1;
    GMLVarHandle made;
    instance_create(made, x, y, obj_marker_542.ToObject());
    instance_create(made, x, y, obj_text_popup_182.ToObject());
    SetOnAll(obj_scene_164, kSlot_player_flag_82, GMLVarHandle(1));
    // The doors open after the 589 is made; the person's destruction waits for the end of the step.
    SceneSwapPlayer(self, kScene739ToPlayer);
    SetOnAll(obj_door_31, kSlot_solid, GMLVarHandle(0));
    SetOnAll(obj_door_173, kSlot_solid, GMLVarHandle(0));
}

void Phase0(GMLObjectInstance* self)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    if (frame < kOpeningLast) {
        // From frame 0 the opening takes about 45 steps to reach 9; the step after that switches
        // to the walking sprite.
        frame += kOpeningStep;
    } else {
        Var(self, kSlot_phase) = 1;
        Var(self, kSlot_sprite_index) = spr_367;
    }
    // This is a threshold, not a single moment, so a boss that enters its phase 5 later in the
    // opening is still caught.
    if (frame >= kKnockFrame)
        With(obj_boss_655, &KnockAway);
}

void Phase1(GMLObjectInstance* self, GMLObjectInstance* other)
{
    Var(self, kSlot_image_index) += kWalkFrameStep;
    Var(self, kSlot_player_flag_99) += kWalkFlagStep;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    // The heading is taken anew each step because the boss may still be sliding from the knock.
    Var(self, kSlot_direction) = point_direction(x, y, BossX(), BossY());
    Var(self, kSlot_image_angle) = Var(self, kSlot_direction);
    Var(self, kSlot_speed) = kWalkSpeed;
    // At 1 px a step the walker cannot jump across a resting boss's 2 px circle: from 2.5 px away
    // the next step leaves 1.5 px, and it arrives.
    if (!(point_distance(x, y, BossX(), BossY()) < kArrived))
        return;
    Var(self, kSlot_speed) = 0;
    Var(self, kSlot_direction) = point_direction(x, y, BossX(), BossY());
    Var(self, kSlot_phase) = 2;
    // Phase2 already runs in this same step and goes ahead when no box is open, so the dialogue
    // has to be started before returning.
    scr_start_dialogue(self, other, GMLVarHandle(kConversation));
    Var(self, kSlot_player_flag_99) = 0;
}

void Phase2(GMLObjectInstance* self)
{
    if (BoxOpen())
        return;
    // The walking sprite shows that the final animation has not begun. Replacing it keeps the
    // frame from being reset to 0 in every step.
    if (Var(self, kSlot_sprite_index) == spr_367) {
        Var(self, kSlot_sprite_index) = spr_1221;
        Var(self, kSlot_image_index) = 0;
    }
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Steps of 0.25 reach frame 9 after 36 steps and the next step hands over. The reaction starts
    // at frame 5, the 20th step, which leaves it time for its own eight steps.
    if (frame < kFinalLast)
        frame += kFinalStep;
    else
        HandOver(self);
    // Also in the hand-over step: destruction is deferred, so the person's frame still reads.
    if (frame >= kReactionFrame)
        BossReaction();
}

// One boss: the view moves a tenth of the way from its centre toward the boss and tilts by the boss's offset from
// the room centre.
void FollowBoss(GMLObjectInstance* boss)
{
    if (BoxOpen())
        return;
    Var(boss, kSlot_step_x) = 0;
    const double centreX = view_xview.Index(0).ToReal() + view_wview.Index(0).ToReal() / 2;
    const double centreY = view_yview.Index(0).ToReal() + view_hview.Index(0).ToReal() / 2;
    const double x = Var(boss, kSlot_x).ToReal(), y = Var(boss, kSlot_y).ToReal();
    const double aimX = x + Var(boss, kSlot_step_x).ToReal();
    GMLVarHandle& distance = Var(boss, kSlot_target_distance);
    GMLVarHandle& course = Var(boss, kSlot_target_direction);
    // A boss 100 px from the view centre pulls the view 10 px, then 9 px in the next step if it
    // stands still. With several bosses, each one works from the view as the one before left it.
    distance = kViewShare * point_distance(centreX, centreY, aimX, y);
    course = point_direction(centreX, centreY, aimX, y);
    view_xview.Index(0) += lengthdir_x(distance.ToReal(), course.ToReal());
    view_yview.Index(0) += lengthdir_y(distance.ToReal(), course.ToReal());
    const double roomX = room_width.ToReal() / 2, roomY = room_height.ToReal() / 2;
    GMLVarHandle& offset = Var(boss, kSlot_view_offset_distance);
    GMLVarHandle& offsetCourse = Var(boss, kSlot_view_offset_direction);
    offset = point_distance(x, y, roomX, roomY);
    offsetCourse = point_direction(roomX, roomY, x, y);
    // Doubling the course makes the tilt vanish when the boss is straight left, right, above or
    // below the room centre, and strongest on the diagonals. At 160 px and course 45 it is
    // lengthdir_y(1, 90), or -1 degree.
    view_angle.Index(0) = lengthdir_y(offset.ToReal() * kTiltPerPixel, offsetCourse.ToReal() * kTiltTurns);
}

} // namespace
} // namespace bossencounterpeople

void obj_npc_739_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace bossencounterpeople;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    Var(self, kSlot_direction) = point_direction(x, y, BossX(), BossY());
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_player_flag_99) = 0;
    Var(self, kSlot_image_speed) = 0;
    Global(kGlobal_saved_x) = Var(self, kSlot_x);
    Global(kGlobal_saved_y) = Var(self, kSlot_y);
}

void obj_npc_739_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace bossencounterpeople;
    // A reference to the live variable, so a phase change is seen by the tests below it and the
    // next phase starts in the same step.
    const GMLVarHandle& phase = Var(self, kSlot_phase);
    if (phase == 0)
        Phase0(self);
    if (phase == 1)
        Phase1(self, other);
    if (phase == 2)
        Phase2(self);
}

void obj_npc_698_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_image_speed) = bossencounterpeople::kPersonSpeed;
}

void obj_npc_698_step(GMLObjectInstance* /*self*/, GMLObjectInstance* /*other*/)
{
    // The loop runs over the bosses, so without one the view and its tilt stay as they are.
    With(obj_boss_655, &bossencounterpeople::FollowBoss);
}

} // namespace gml
