/*
 * Plays a beaten boss's last stage from one countdown, wait_timer, which starts at 30 and keeps
 * falling below zero. Above 0 the body lies still; from 0 down it rolls, talks and crawls; from
 * -100 down it can also be finished. The sprite tells rolling from crawling. Speed and direction
 * are set anew from image_angle in each active step, so turning image_angle is what steers the
 * crawl.
 */
#include "game/objects/bosses/BossPart187.h"

#include <array>

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace boss_part_187 {

constexpr double kLying = 30, kExecutionAllowed = -100;
// From frame 0 the roll passes 8 after 54 steps (54 * 0.15 = 8.1).
constexpr double kRollFrames = 0.15, kRollEnd = 8;
constexpr double kHeadingTurn = 90, kPushSpeed = 0.5, kLookAhead = 16, kBlockedTurn = 10;
constexpr double kExecutionReach = 14, kExecutionTurn = 90;
constexpr int32_t kClosingConversation = 1;

// The shift when the crawl starts, by the body's angle (any other angle: none).
struct CrawlShift {
    double angle, dx, dy;
};
constexpr std::array<CrawlShift, 4> kCrawlShifts{{{0, -10, -10}, {90, -10, 10}, {180, 10, 10}, {270, 10, -10}}};

// The three frame windows of a push.
bool PushFrame(double frame) { return (frame > 0 && frame < 3) || (frame > 5 && frame < 9) || frame > 12; }

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

// Runs once: it replaces sprite 373, which the step handler requires before calling it.
void StartCrawl(GMLObjectInstance* self, GMLObjectInstance* other)
{
    for (const CrawlShift& shift : kCrawlShifts) {
        // The angles differ, so at most one row applies. At 90 the body moves 10 px left and 10 px
        // down.
        if (Var(self, kSlot_image_angle) == shift.angle) {
            Var(self, kSlot_x) += shift.dx;
            Var(self, kSlot_y) += shift.dy;
        }
    }
    Var(self, kSlot_sprite_index) = spr_380;
    Var(self, kSlot_image_index) = 0;
    Var(self, kSlot_can_interact) = 1;
    SceneSwapPlayers(kScene187HandOff);
    scr_start_dialogue(self, other, GMLVarHandle(kClosingConversation));
}

} // namespace boss_part_187

void obj_boss_part_187_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace boss_part_187;
    Var(self, kSlot_wait_timer) = kLying;
    // Stops the built-in animation. The step handler advances image_index itself, which lets it
    // hold the frame during a conversation.
    Var(self, kSlot_image_speed) = 0;
}

void obj_boss_part_187_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace boss_part_187;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    wait -= 1;
    if (wait <= 0) {
        // The animation stands still while a conversation is shown.
        if (!instance_exists(obj_dialogue_box))
            Var(self, kSlot_image_index) += kRollFrames;
        if (Var(self, kSlot_sprite_index) == spr_373 && Var(self, kSlot_image_index) > kRollEnd)
            StartCrawl(self, other);
        // Cleared before the return below, so the body does not drift while the dialogue box is
        // open. That return also skips the finishing test at the end.
        Var(self, kSlot_speed) = 0;
        Var(self, kSlot_direction) = Real(self, kSlot_image_angle) + kHeadingTurn;
        if (instance_exists(obj_dialogue_box))
            return;
        // Every step after the conversation; it acts only while a scene form is left.
        SceneSwapPlayers(kScene187HandBack);
        // The first window, frames 0 to 3, lasts about 20 steps at 0.15 a step, which moves the
        // body about 10 px.
        if (Var(self, kSlot_sprite_index) == spr_380 && PushFrame(Real(self, kSlot_image_index)))
            Var(self, kSlot_speed) = kPushSpeed;
        const double heading = Real(self, kSlot_direction);
        // Looks ahead only during a push. The turn reaches direction in the next step, since
        // direction was already set above; a quarter turn takes 9 blocked steps.
        if (Var(self, kSlot_speed) > 0 &&
            !place_free(GMLVarHandle(self), GMLVarHandle(other), Real(self, kSlot_x) + lengthdir_x(kLookAhead, heading),
                        Real(self, kSlot_y) + lengthdir_y(kLookAhead, heading)))
            Var(self, kSlot_image_angle) += kBlockedTurn;
    }
    if (wait > kExecutionAllowed)
        return;
    if (!(point_distance(Real(self, kSlot_x), Real(self, kSlot_y), FirstOf(obj_player_parent, kSlot_x).ToReal(),
                         FirstOf(obj_player_parent, kSlot_y).ToReal()) < kExecutionReach &&
          FirstOf(obj_player_parent, kSlot_sprite_index) == spr_22))
        return;
    // The boss also stores a music track's name into a variable of an unassigned value, where nothing reads it;
    // that store is left out.
    With(obj_player_parent, [](GMLObjectInstance* player) { instance_destroy(GMLVarHandle(player)); });
    // The handle lives in this instance, and the new object takes its position and angle from it,
    // so the destroy has to come last.
    GMLVarHandle& execution = Var(self, kSlot_new_instance);
    instance_create(execution, Real(self, kSlot_x), Real(self, kSlot_y), obj_execution_232.ToObject());
    execution.Member(kSlot_image_angle) = Real(self, kSlot_image_angle) + kExecutionTurn;
    instance_destroy(GMLVarHandle(self));
}

} // namespace gml
