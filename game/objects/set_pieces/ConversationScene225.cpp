/*
 * Plays a numbered series of conversations and moves the camera between two markers while they are
 * shown. Each step takes one of two paths: without a dialogue box it counts down a pause and then
 * starts the next conversation or asks for the next room; with one it runs the camera follow on a
 * marker. The counter serves both, as the next conversation's number and, by its parity, as the
 * choice of marker.
 */
#include "game/objects/set_pieces/ConversationScene225.h"

#include <cmath>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/player_variants/CameraFollow.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr double kConversations = 6;
constexpr double kFirstPause = 40;
constexpr double kPause = 10;
constexpr double kZoom = 1.5;

double ViewAt(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }

} // namespace

void obj_npc_225_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    Var(self, kSlot_screen_counter_298) = 0;
    Var(self, kSlot_setpiece_amount_394) = kConversations;
    Var(self, kSlot_delay_timer) = kFirstPause;
    // Centres the view on this instance: at x = 400 with a view 320 wide, the left edge goes to
    // 240.
    view_xview.Index(0) = Var(self, kSlot_x).ToReal() - ViewAt(view_wview) / 2;
    view_yview.Index(0) = Var(self, kSlot_y).ToReal() - ViewAt(view_hview) / 2;
}

void obj_npc_225_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    GMLVarHandle& count = Var(self, kSlot_screen_counter_298);
    if (!instance_exists(obj_dialogue_box)) {
        GMLVarHandle& delay = Var(self, kSlot_delay_timer);
        if (delay > 0) {
            delay -= 1;
            return;
        }
        // Reloaded before the choice below, so both the next conversation and a repeated room
        // request wait for it.
        delay = kPause;
        if (count < Var(self, kSlot_setpiece_amount_394)) {
            scr_start_dialogue(self, other, GMLVarHandle(count));
            SetOnAll(obj_level_controller, kSlot_image_xscale, GMLVarHandle(kZoom));
            SetOnAll(obj_level_controller, kSlot_image_yscale, GMLVarHandle(kZoom));
            // Raised after the start, so while conversation 0 is on screen the counter is already
            // 1.
            count += 1;
        } else {
            SceneRequestRoom(kScene225ToNextRoom);
        }
        return;
    }
    GMLVarHandle& target = Var(self, kSlot_camera_target);
    const double half = count.ToReal() * 0.5;
    // Odd test by halves: a counter of 1 gives 0.5 and marker 344, a counter of 2 gives 1.0, no
    // remainder, and marker 343.
    target = half - std::floor(half) > 0 ? obj_marker_344 : obj_marker_343;
    // The follow runs with the marker as its instance, so its state belongs to the marker and not
    // to this object.
    With(target, [](GMLObjectInstance* marker) {
        Var(marker, kSlot_image_index) += 0.1;
        Var(marker, kSlot_player_flag_82) = 0;
        CameraFollowStep(marker, kScene225Follow);
    });
}

} // namespace gml
