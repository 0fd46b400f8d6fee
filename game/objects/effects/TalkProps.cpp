/*
 * Runs props that start a conversation once and draw themselves with a slow bob until then. Create
 * clears the use flag kSlot_prop_flag_158 and starts the bob angle in kSlot_facing, so it has to
 * run before the other events. The mouse handlers pass a member's row to TalkPropUse, which tests
 * where the player stands, starts the dialogue and sets the flag. TalkPropDraw reads the flag to
 * choose between the lifted and the flat look, and advances the angle on each draw.
 */
#include "game/objects/effects/TalkProps.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/scripts/interface/pad_world/PadConversationTriggers.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDeferredPrompts.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLEventCalls.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/world/GMLCollisionTests.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLEvents.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr int32_t kGlobalRightHeld = 51;
constexpr double kInFront = 12;
// The lift reacts to plain distance, while a use needs contact at a 12 px offset, so a lifted prop
// can still refuse the press.
constexpr double kNear = 24;
constexpr double kLift = 1.5;
constexpr double kBobStep = 4;
// lengthdir_x is 0 at 90 degrees, so the bob begins with no lift and the indicator begins in the
// middle of its sway.
constexpr double kBobStart = 90;
constexpr double kShadowAlpha = 0.5;
constexpr double kIndicatorDx = 9, kIndicatorSway = 3, kIndicatorRotation = -90;

const TalkPropRow kTalkPropRows[] = {
    {801, true, 1},
    {803, false, 1},
    {807, false, 2},
};

// An object number without a row gets the first one, 801, so a new member needs its own row before
// its handlers look it up.
const TalkPropRow& TalkPropRowOf(int32_t object)
{
    for (const TalkPropRow& row : kTalkPropRows)
        if (row.object == object)
            return row;
    return kTalkPropRows[0];
}

double PropReal(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

bool PropPlayerOnIt(GMLObjectInstance* self)
{
    return place_meeting(self, self, PropReal(self, kSlot_x), PropReal(self, kSlot_y), obj_player_parent);
}

void TalkPropCreate(GMLObjectInstance* self)
{
    Var(self, kSlot_image_speed) = 0;
    Var(self, kSlot_prop_flag_158) = 0;
    Var(self, kSlot_facing) = int32_t(kBobStart);
}

void TalkPropUse(GMLObjectInstance* self, GMLObjectInstance* other, const TalkPropRow& row)
{
    // The flag stays 1 after the first use, so holding the button on later steps does not start
    // the dialogue again.
    if (Var(self, kSlot_prop_flag_158) == 1)
        return;
    bool placed;
    if (row.onTheProp) {
        placed = PropPlayerOnIt(self);
    } else {
        // The prop is tested as if moved 12 px against the player's facing. With the player facing
        // 0 degrees, a prop at x 100 is tested at x 88, so the player has to be on its left,
        // looking at it.
        const double away = FirstOf(obj_player_parent, kSlot_facing).ToReal() - 180;
        placed = place_meeting(self, self, PropReal(self, kSlot_x) + lengthdir_x(kInFront, away),
                               PropReal(self, kSlot_y) + lengthdir_y(kInFront, away), obj_player_parent);
    }
    if (!placed)
        return;
    scr_start_dialogue(self, other, GMLVarHandle(row.conversation));
    Var(self, kSlot_prop_flag_158) = 1;
}

void PropSprite(GMLObjectInstance* self, double y, const GMLVarHandle& colour, double alpha)
{
    draw_sprite_ext(Var(self, kSlot_sprite_index).ToSprite(), Var(self, kSlot_image_index).ToInt(),
                    PropReal(self, kSlot_x), y, PropReal(self, kSlot_image_xscale),
                    PropReal(self, kSlot_image_yscale), PropReal(self, kSlot_image_angle), colour.ToColour(), alpha);
}

// An unused prop with the player near is drawn twice, first as a black half-transparent copy on
// the ground and then raised above it. Otherwise it is drawn once, flat.
void TalkPropDraw(GMLObjectInstance* self, GMLObjectInstance* other, const TalkPropRow& row)
{
    const double x = PropReal(self, kSlot_x), y = PropReal(self, kSlot_y);
    const bool fresh = Var(self, kSlot_prop_flag_158) == 0;
    bool near;
    if (row.onTheProp) {
        near = PropPlayerOnIt(self) && fresh;
    } else {
        near = point_distance(x, y, FirstOf(obj_player_parent, kSlot_x).ToReal(),
                              FirstOf(obj_player_parent, kSlot_y).ToReal()) < kNear &&
               fresh;
    }
    GMLVarHandle& facing = Var(self, kSlot_facing);
    if (near) {
        PropSprite(self, y, c_black, kShadowAlpha);
        // The absolute value keeps the sprite from sinking below its shadow. The lift is 0 at 90
        // degrees, close to 1.5 px at 178, and repeats each 180 degrees, which is 45 draws at 4
        // degrees a draw.
        PropSprite(self, y - std::abs(lengthdir_x(kLift, facing.ToReal())), Var(self, kSlot_image_blend),
                   PropReal(self, kSlot_image_alpha));
    } else {
        PropSprite(self, y, Var(self, kSlot_image_blend), PropReal(self, kSlot_image_alpha));
        // The indicator sways between 6 and 12 px right of the prop. It shows only while the
        // player is off the prop, so it never appears together with the lift.
        if (row.onTheProp && Var(self, kSlot_prop_flag_158) == 0)
            draw_sprite_ext_deferred(self, other, GMLVarHandle(0),
                                     GMLVarHandle(x + kIndicatorDx + lengthdir_x(kIndicatorSway, facing.ToReal())),
                                     GMLVarHandle(y), Var(self, kSlot_image_xscale), Var(self, kSlot_image_yscale),
                                     GMLVarHandle(int32_t(kIndicatorRotation)), Var(self, kSlot_image_blend),
                                     Var(self, kSlot_image_alpha), GMLVarHandle());
    }
    // The angle advances in both branches, so the lift starts at whatever phase the bob has
    // reached when the player comes near.
    facing += int32_t(kBobStep);
}

} // namespace

std::span<const TalkPropRow> TalkPropRows() { return kTalkPropRows; }

void obj_interactive_801_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/) { TalkPropCreate(self); }

void obj_interactive_803_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    TalkPropCreate(self);
    // PropSprite gives the shadow and the prop this same angle, so the two stay aligned.
    Var(self, kSlot_image_angle) = random_real(360);
}

void obj_interactive_801_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_talk_801(self, other);
}

void obj_interactive_807_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (Global(kGlobal_gamepad_mode) == 1)
        scr_pad_talk_807(self, other);
}

void shared_left_held_to_right_held(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // event_perform runs the handler that self's object has for this event, so one function can
    // serve different props.
    event_perform(self, other, eGMLEvent_Mouse, kGlobalRightHeld);
}

void obj_interactive_801_mouse51(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkPropUse(self, other, TalkPropRowOf(801));
}

void obj_interactive_803_mouse51(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkPropUse(self, other, TalkPropRowOf(803));
}

void obj_interactive_807_mouse51(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkPropUse(self, other, TalkPropRowOf(807));
}

void obj_interactive_801_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    TalkPropDraw(self, other, TalkPropRowOf(801));
}

void obj_interactive_803_draw(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // Drawing uses only the row's onTheProp, so the rows 803 and 807 would give the same picture.
    TalkPropDraw(self, other, TalkPropRowOf(803));
}

void obj_decor_103_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // A roll of 6.4 becomes frame 6; the speed of 0 below keeps the image on that frame.
    Var(self, kSlot_image_index) = floor(random_real(7));
    Var(self, kSlot_image_angle) = random_real(360);
    Var(self, kSlot_image_speed) = 0;
}

} // namespace gml
