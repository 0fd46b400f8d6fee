/*
 * Plays a two-person scene as two small state machines that meet in the companion's can_interact.
 * The person's phase climbs from 0 to 3 as its conversation opens and closes and its release
 * animation runs, and partway through that animation it creates the companion. The companion
 * slides to rest, starts its own conversation and sets the flag the person waits for. The room
 * start event stands apart and sets up the view.
 */
#include "game/objects/level_scenes/scenes/ReleasedCompanion.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace releasedcompanion {
namespace {

constexpr double kPersonSpeed = 0.2;
constexpr int32_t kTalkDelay = 60;
constexpr double kReleaseStep = 0.2, kReleaseLast = 9, kCompanionFrame = 5;
constexpr double kCompanionDx = 16, kCompanionSpeed = 3;
constexpr double kCompanionFriction = 0.1;
constexpr double kDropBelow = 2, kDropDx = 32, kDropFrame = 3, kDropSpeed = 2.5;
constexpr double kRest = 0.1, kRestStep = 0.2, kRestLast = 3;
constexpr double kViewPull = 0.2, kViewHalf = 0.5, kTiltPerPixel = 1.0 / 160, kTiltTurns = 2;

bool BoxOpen() { return instance_exists(obj_dialogue_box); }

} // namespace
} // namespace releasedcompanion

void obj_npc_728_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace releasedcompanion;
    Var(self, kSlot_image_speed) = kPersonSpeed;
    Var(self, kSlot_alarm).Index(0) = kTalkDelay;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_scene_text_397) = 0;
}

void obj_npc_728_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace releasedcompanion;
    GMLVarHandle& phase = Var(self, kSlot_phase);
    // Phase 1 records that the box has been seen open. Without it, the steps before the
    // conversation, when no box exists either, would pass for its end.
    if (phase == 0 && BoxOpen())
        phase = 1;
    if (phase == 1 && !BoxOpen())
        phase = 2;
    if (phase == 2) {
        GMLVarHandle& frame = Var(self, kSlot_image_index);
        // The change to sprite 1207 makes this test fail from the next step on, so the frame is
        // reset once; image_speed 0 leaves it to the additions below.
        if (Var(self, kSlot_sprite_index) == spr_1206) {
            frame = 0;
            Var(self, kSlot_image_speed) = 0;
            Var(self, kSlot_sprite_index) = spr_1207;
        }
        if (frame < kReleaseLast)
            frame += kReleaseStep;
        else
            phase = 3;
        // Frame 5 comes about 25 steps into the release, which runs on to 9, so the existence test
        // keeps the following steps from creating a second companion.
        if (frame >= kCompanionFrame && !instance_exists(obj_npc_729)) {
            GMLVarHandle& companion = Var(self, kSlot_new_instance);
            instance_create(companion, Var(self, kSlot_x).ToReal() + kCompanionDx, Var(self, kSlot_y).ToReal(),
                            obj_npc_729.ToObject());
            // Friction 0.1 brings this speed below 2 after about 11 steps, where the gore drops,
            // and down to 0.1 after about 29, where the companion rests.
            companion.Member(kSlot_hspeed) = kCompanionSpeed;
        }
    }
    // With the companion gone the read gives 0 and the person stays (kept).
    if (phase == 3 && FirstOf(obj_npc_729, kSlot_can_interact) == 1 && !BoxOpen())
        SceneSwapPlayer(self, kScene728ToVariant);
}

void obj_npc_728_room_start(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace releasedcompanion;
    const double x = Var(self, kSlot_x).ToReal(), y = Var(self, kSlot_y).ToReal();
    const double centreX = room_width.ToReal() / 2, centreY = room_height.ToReal() / 2;
    GMLVarHandle& distance = Var(self, kSlot_view_offset_distance);
    GMLVarHandle& course = Var(self, kSlot_view_offset_direction);
    distance = point_distance(x, y, centreX, centreY);
    course = point_direction(centreX, centreY, x, y);
    // The course runs from the room centre to the person, so turning it by 180 points back at the
    // centre. A person 100 pixels left of the centre gives a pull of 20, and the view is centred
    // 80 pixels left of it.
    const double pull = distance.ToReal() * kViewPull, away = course.ToReal() - 180;
    view_xview.Index(0) = x + lengthdir_x(pull, away) - view_wview.Index(0).ToReal() * kViewHalf;
    view_yview.Index(0) = y + lengthdir_y(pull, away) - view_hview.Index(0).ToReal() * kViewHalf;
    // The doubled course makes the tilt 0 straight beside, above or below the centre and greatest
    // on the diagonals: distance 160 at course 45 gives lengthdir_y(1, 90), which is -1 degree.
    view_angle.Index(0) = lengthdir_y(distance.ToReal() * kTiltPerPixel, course.ToReal() * kTiltTurns);
    SetOnAll(obj_level_controller, kSlot_player_value_286, view_xview.Index(0));
    SetOnAll(obj_level_controller, kSlot_player_value_287, view_yview.Index(0));
}

void obj_npc_729_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace releasedcompanion;
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_friction) = kCompanionFriction;
    Var(self, kSlot_phase) = 0;
    Var(self, kSlot_can_interact) = 0;
}

void obj_npc_729_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace releasedcompanion;
    if (!(Var(self, kSlot_phase) == 0))
        return;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The frame leaves 0 with the drop, so the gore falls once.
    if (Var(self, kSlot_speed) < kDropBelow && frame == 0) {
        GMLVarHandle& gore = Var(self, kSlot_new_instance);
        instance_create(gore, Var(self, kSlot_x).ToReal() + kDropDx, Var(self, kSlot_y).ToReal(),
                        obj_gore_211.ToObject());
        gore.Member(kSlot_sprite_index) = spr_440;
        gore.Member(kSlot_image_index) = kDropFrame;
        gore.Member(kSlot_hspeed) = kDropSpeed;
        frame = 1;
    }
    if (Var(self, kSlot_speed) <= kRest) {
        // The drop left the frame at 1, so about 10 resting steps pass before the conversation
        // starts.
        if (frame < kRestLast) {
            frame += kRestStep;
        } else {
            scr_start_dialogue(self, other, GMLVarHandle(1));
            // Set as the conversation starts, not as it ends, which is why the person also tests
            // for a closed box before it swaps.
            Var(self, kSlot_can_interact) = 1;
            Var(self, kSlot_phase) = 1;
        }
        // Written in every resting step of phase 0 (kept).
        Global(kGlobal_level_active) = 1;
    }
}

} // namespace gml
