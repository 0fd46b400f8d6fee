/*
 * Plays the closing scene as a relay of three objects, each made at the place of the one before: a
 * walker, a talker and a staged hand-over. The walker's alarm starts the dialogue, the talker's
 * draw event watches for its end, and touching the talker then starts the hand-over. That last
 * object uses its sprite as its state: the step event moves it from one sprite to the next, while
 * the draw event picks the mask's place from the same value. Stage changes raise the level
 * controller's signal, and the step does nothing until it is back at 0.
 */
#include "game/objects/set_pieces/SetPiece481Closing.h"

#include "game/dialogue/DialogueStart.h"
#include "game/objects/player/PlayerFamily.h"
#include "game/objects/set_pieces/SceneControl.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/runtime/objects/GMLHostGlobals.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace set_piece_481_closing {

constexpr double kWalkAnimation = 0.06, kWalkSpeed = 0.25;
constexpr int32_t kWalkSteps = 80;
constexpr double kTalkerLastFrame = 5, kTalkerStep = 0.2;
constexpr double kShadowAlpha = 0.5;
constexpr double kInterference = 10;

constexpr double kSceneAnimation = 0.25;
constexpr int32_t kFirstWait = 40;
constexpr double kUp = 90;
constexpr double kSecondSoundFrom = 8.5, kSecondSoundTo = 8.8;
constexpr double kSecondEnd = 11, kSecondStep = 0.25;
constexpr double kThirdEnd = 18, kThirdStep = 0.2;
constexpr double kFirstBeep = 6, kSecondBeep = 10;
constexpr double kLastAnimation = 0.15;
constexpr double kHandX = 18, kHandY = 18;
constexpr double kFlameSpread = 32, kFlameSpeed = 1.5;
constexpr double kMaskMoveFrame = 9;
constexpr double kMaskRaisedAngle = 90, kStrapAngle = 325, kMaskHeldAngle = 235;

double Real(GMLObjectInstance* self, int32_t slot) { return Var(self, slot).ToReal(); }

void SetAllPlayers(int32_t slot, double value)
{
    With(obj_player_parent, [slot, value](GMLObjectInstance* player) { Var(player, slot) = value; });
}

// The signal is both a request and a lock: the hand-over's step returns early as long as the
// controller's value is not 0.
void AskInterference()
{
    With(obj_level_controller, [](GMLObjectInstance* c) { Var(c, kSlot_controller_signal) = kInterference; });
}

// A shadow (one pixel right and down, black at half alpha) and the body, at `frame`, turned by the course.
void ShadowAndBody(GMLObjectInstance* self, GMLSpriteRef* sprite, int32_t frame, bool shadowOnly, bool bodyOnly)
{
    // The sprite is turned by direction, not image_angle, so whoever makes one of these objects
    // has to set its course. With both flags false, shadow and body are drawn; with both true,
    // nothing is.
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const double xs = Real(self, kSlot_image_xscale), ys = Real(self, kSlot_image_yscale);
    const double course = Real(self, kSlot_direction);
    if (!bodyOnly)
        draw_sprite_ext(sprite, frame, x + 1, y + 1, xs, ys, course, c_black.ToColour(), kShadowAlpha);
    if (!shadowOnly)
        draw_sprite_ext(sprite, frame, x, y, xs, ys, course, Var(self, kSlot_image_blend).ToColour(),
                        Real(self, kSlot_image_alpha));
}

void OwnShadowAndBody(GMLObjectInstance* self)
{
    GMLSpriteRef* own = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    ShadowAndBody(self, own, frame, true, false);
    ShadowAndBody(self, own, frame, false, true);
}

void DrawMask(double x, double y, double angle)
{
    // The current mask number serves as the frame, so the picture matches the mask the player has.
    draw_sprite_ext(spr_237.ToSprite(), Global(kGlobal_mask_number).ToInt(), x, y, 1, 1, angle, c_white.ToColour(), 1);
}

} // namespace set_piece_481_closing

void obj_set_piece_part_491_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    Var(self, kSlot_image_speed) = kWalkAnimation;
    Var(self, kSlot_speed) = kWalkSpeed;
    // 80 steps at 0.25 pixels make a walk of about 20 pixels. It goes upward, because HandOver
    // sets the direction to 90 after this event has run.
    Var(self, kSlot_alarm).Index(0) = kWalkSteps;
}

void obj_set_piece_part_491_alarm0(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using set_piece_481_closing::Real;
    // Destruction is deferred: the rest runs with the person still as self.
    instance_destroy(GMLVarHandle(self));
    GMLVarHandle& talker = Var(self, kSlot_new_instance);
    instance_create(talker, Real(self, kSlot_x), Real(self, kSlot_y), obj_set_piece_part_492.ToObject());
    scr_start_dialogue(self, other, GMLVarHandle(0));
}

void obj_set_piece_part_491_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    // The legs run at twice the body's frame rate.
    const int32_t legsFrame = int32_t(Real(self, kSlot_image_index) * 2);
    GMLSpriteRef* own = Var(self, kSlot_sprite_index).ToSprite();
    const int32_t frame = Var(self, kSlot_image_index).ToInt();
    // Both shadows come before both bodies; otherwise the upper body's shadow would fall on the
    // legs.
    ShadowAndBody(self, spr_854.ToSprite(), legsFrame, true, false);
    ShadowAndBody(self, own, frame, true, false);
    ShadowAndBody(self, spr_854.ToSprite(), legsFrame, false, true);
    ShadowAndBody(self, own, frame, false, true);
}

void obj_set_piece_part_492_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // The end of the dialogue is looked for only once the animation has reached frame 5. From then
    // on the indicator is set again on each draw without a box, and that is what opens the
    // collision event below.
    if (frame < kTalkerLastFrame)
        frame += kTalkerStep;
    else if (!instance_exists(obj_dialogue_box))
        SetAllPlayers(kSlot_show_talk_indicator, 1);
    OwnShadowAndBody(self);
}

void obj_set_piece_part_492_collision_obj_player_variant_67(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using set_piece_481_closing::Real;
    // The players' indicator is the gate: until the talk is over, touching the talker does
    // nothing.
    if (Var(other, kSlot_show_talk_indicator) != 1)
        return;
    GMLVarHandle& scene = Var(self, kSlot_new_instance);
    instance_create(scene, Real(self, kSlot_x), Real(self, kSlot_y), obj_set_piece_part_493.ToObject());
    // Removing the talker and clearing the indicator keep a lasting touch from starting a second
    // scene.
    instance_destroy(GMLVarHandle(self));
    set_piece_481_closing::AskInterference();
    Var(other, kSlot_show_talk_indicator) = 0;
}

void obj_set_piece_part_493_create(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    Var(self, kSlot_image_speed) = kSceneAnimation;
    Var(self, kSlot_wait_timer) = kFirstWait;
    Var(self, kSlot_direction) = kUp;
    // The players are hidden, not removed, so ThirdStage can still move them; LastStage shows them
    // again.
    SetAllPlayers(kSlot_visible, 0);
    // ThirdStage uses this as its frame counter, and the draw event shows the strap's frame from
    // it.
    Var(self, kSlot_line_count) = 0;
}

namespace set_piece_481_closing {

void SecondStage(GMLObjectInstance* self)
{
    GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Quarter steps meet this window only at 8.75, since 8.5 and 9 lie outside it, so the sound
    // plays once.
    if (frame > kSecondSoundFrom && frame < kSecondSoundTo)
        sound_play(snd_35.ToSound());
    // The first stage left image_speed at 0, so the frame moves only here: 0 to 11 by 0.25 takes
    // 44 steps.
    if (frame < kSecondEnd) {
        frame += kSecondStep;
        return;
    }
    AskInterference();
    Var(self, kSlot_sprite_index) = spr_851;
}

void ThirdStage(GMLObjectInstance* self)
{
    GMLVarHandle& count = Var(self, kSlot_line_count);
    // From 0 to 18 by 0.2 takes about 90 steps.
    if (count < kThirdEnd) {
        count += kThirdStep;
    } else {
        // The hidden players are put where the mask is being held, which is where they will
        // appear.
        const double x = Real(self, kSlot_x) + kHandX, y = Real(self, kSlot_y) - kHandY;
        SetAllPlayers(kSlot_x, x);
        SetAllPlayers(kSlot_y, y);
        AskInterference();
        Var(self, kSlot_sprite_index) = spr_940;
        Var(self, kSlot_image_speed) = kLastAnimation;
    }
    // A beep sounds on the step in which the count reaches or passes its mark. Equality would not
    // do, as repeated additions of 0.2 need not land exactly on 6 or 10.
    for (double beep : {kFirstBeep, kSecondBeep})
        if (count >= beep && count - kThirdStep < beep)
            sound_play(snd_66.ToSound());
}

void LastStage(GMLObjectInstance* self)
{
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    // True on about half of the steps. This stage has no successor, so flames keep coming for as
    // long as the object lives.
    if (round(random_real(1)) == 1) {
        // y is drawn before x.
        const double fy = y - kFlameSpread / 2 + random_real(kFlameSpread);
        // Separate statements fix which random number goes to which axis; C++ leaves the
        // evaluation order of call arguments open.
        const double fx = x - kFlameSpread / 2 + random_real(kFlameSpread);
        GMLVarHandle& flame = Var(self, kSlot_new_instance);
        instance_create(flame, fx, fy, obj_effect_487.ToObject());
        // The flame starts within 16 pixels of the centre on each axis and flies outward from it.
        flame.Member(kSlot_direction) = point_direction(x, y, flame.Member(kSlot_x).ToReal(),
                                                        flame.Member(kSlot_y).ToReal());
        flame.Member(kSlot_speed) = random_real(kFlameSpeed);
    }
    // The flag is tested before it is set to 1 below, so the marker is made on the first pass and
    // not again while the flag stays set.
    if (Global(kGlobal_level_active) == 0) {
        GMLVarHandle& marker = Var(self, kSlot_new_instance);
        instance_create(marker, x, y, obj_marker_542.ToObject());
    }
    SetAllPlayers(kSlot_show_talk_indicator, 1);
    SetAllPlayers(kSlot_visible, 1);
    Global(kGlobal_level_active) = 1;
    // The view stays where it is while the player is made anew.
    Var(self, kSlot_player_value_115) = view_xview.Index(0);
    Var(self, kSlot_player_value_116) = view_yview.Index(0);
    SceneSwapPlayers(kScene493HandBack);
    view_xview.Index(0) = Var(self, kSlot_player_value_115);
    view_yview.Index(0) = Var(self, kSlot_player_value_116);
}

} // namespace set_piece_481_closing

void obj_set_piece_part_493_step(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    // While the signal is up, the wait timer stands still too, so its 40 steps count only time
    // without interference.
    if (FirstOf(obj_level_controller, kSlot_controller_signal) != 0)
        return;
    GMLVarHandle& wait = Var(self, kSlot_wait_timer);
    // This refers to the live variable, so a stage that changes the sprite changes it here as
    // well. The else chain keeps two stages from running in one step.
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    if (wait > 0) {
        wait -= 1;
    } else if (sprite == spr_934) {
        // The frame is reset and frozen because SecondStage counts it by hand from 0.
        Var(self, kSlot_image_index) = 0;
        Var(self, kSlot_image_speed) = 0;
        Var(self, kSlot_sprite_index) = spr_935;
        AskInterference();
    } else if (sprite == spr_935) {
        SecondStage(self);
    } else if (sprite == spr_851) {
        ThirdStage(self);
    } else if (sprite == spr_940) {
        LastStage(self);
    }
}

void obj_set_piece_part_493_animation_end(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    // The first stage's animation loops during the wait, so the sound repeats with each loop, but
    // stays silent during interference.
    if (Var(self, kSlot_sprite_index) == spr_934 && FirstOf(obj_level_controller, kSlot_controller_signal) == 0)
        sound_play(snd_15.ToSound());
}

void obj_set_piece_part_493_draw(GMLObjectInstance* self, GMLObjectInstance* /*other*/)
{
    using namespace set_piece_481_closing;
    const double x = Real(self, kSlot_x), y = Real(self, kSlot_y);
    const GMLVarHandle& sprite = Var(self, kSlot_sprite_index);
    const GMLVarHandle& frame = Var(self, kSlot_image_index);
    // Drawn before the shadow and body, so it lies beneath them.
    if (sprite == spr_940)
        draw_sprite_ext(spr_939.ToSprite(), frame.ToInt(), x, y, Real(self, kSlot_image_xscale),
                        Real(self, kSlot_image_yscale), Real(self, kSlot_direction), c_white.ToColour(), 1);
    OwnShadowAndBody(self);
    if (sprite == spr_934) {
        static constexpr double kRaise[] = {8, 7, 6};
        // The frame is rounded and held to 0..2 so that it stays inside the table: 1.75 becomes 2
        // and gives a raise of 6, and later frames keep 6.
        const int32_t at = round(frame.ToReal());
        GMLVarHandle& raise = Var(self, kSlot_step_x);
        raise = kRaise[at < 0 ? 0 : at > 2 ? 2 : at];
        DrawMask(x, y - raise.ToReal(), kMaskRaisedAngle);
    }
    // The mask moves one pixel right at frame 9, one step after the sound at 8.75.
    if (sprite == spr_935)
        DrawMask(x + (frame < kMaskMoveFrame ? 16 : 17), y - 9, kMaskRaisedAngle);
    if (sprite == spr_851) {
        // The strap is drawn first, so the mask covers it.
        draw_sprite_ext(spr_937.ToSprite(), Var(self, kSlot_line_count).ToInt(), x + kHandX, y - kHandY, 1, 1,
                        kStrapAngle, c_white.ToColour(), Real(self, kSlot_image_alpha));
        DrawMask(x + kHandX, y - kHandY, kMaskHeldAngle);
    }
}

} // namespace gml
