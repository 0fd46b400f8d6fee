/*
 * Drives two scripted conversations as letterboxed overlays, with shared helpers that a ScreenKind
 * adapts to each. Create sets the starting state and loads the texts, step reads the pad and runs
 * the closing, and draw carries the animation, so panel, cool-down and clock move once per draw.
 * The parts communicate through instance slots: scene_flag_223 asks for a portrait exchange,
 * scene_flag_271 starts the closing, scene_value_110 is the panel's width and screen_counter_104
 * the bars' height. Step and draw both shrink the bars while closing, and Finish, reached from
 * step, destroys the screen.
 */
#include "game/objects/level_scenes/screens/ConversationScreens.h"

#include <string>
#include <vector>

#include "engine/core/base/PNumbers.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/scripts/interface/PadConfirms.h"
#include "game/scripts/interface/PadReading.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLSpriteDrawing.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/instances/GMLRuntimeRequests.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLWith.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {
namespace conversation_screens {

// What the reply screen does beyond the fixed one: its clock is global.temp_angle instead of facing, and while
// its replies are offered it shows portrait 374, hovers by the mouse, draws the header and replies, and in mouse
// mode its own cursor.
struct ScreenKind {
    bool clockIsGlobal;
    bool offersReplies;
};
constexpr ScreenKind kTalk = {false, false};
constexpr ScreenKind kReply = {true, true};

// Sizes the portrait table and the loading loop together. Raising it without adding portraits
// would leave null pointers at the table's end, which obj_talk_screen_create dereferences.
constexpr int32_t kEntries = 40;
constexpr int32_t kFirstEntryText = 1127;
constexpr int32_t kTurns = 5;
constexpr int32_t kFirstReplyText = 1117;
constexpr int32_t kHeaderText = 1639;
constexpr double kBarsShut = 15;
constexpr double kBarsOpen = 45;
// Opening takes (45 - 15) / 2.5 = 12 draws. Every height on the way is exact in binary, so the
// bars land on 45 precisely, and the equality test before DrawText in DrawRunning depends on that.
constexpr double kBarsStep = 2.5;
constexpr double kLowerBarFactor = 1.5;
constexpr double kPanelOpen = 180;
// Divides 180 evenly, so the panel needs 18 draws each way and stops exactly at 0 and 180. The
// limits are checked only before a move, so an uneven step would overshoot them.
constexpr double kPanelStep = 10;
constexpr double kPanelHoldsBars = 40; // while closing, the bars shrink in the draw only while the panel is wider
constexpr double kPanelSlant = 70;
constexpr double kPortraitScale = 1.5;
constexpr int32_t kPadStart = 5;
constexpr int32_t kPadUp = 1;
constexpr int32_t kPadDown = 2;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignTop = 3;
constexpr int32_t kBlendNormal = 0;
constexpr int32_t kBlendAdditive = 1;
constexpr double kMouseWidth = 400;
constexpr double kMouseHeight = 256;
// In a view 256 high the two text lines start at 256 - 57 = 199 and 256 - 39 = 217. The bands are
// 18 high like that spacing, so moving the lines in DrawTwoLayers means moving the bands too.
constexpr double kFirstBandTop = 197.5;
constexpr double kBandsMeet = 215.5; // strict bounds: a pointer exactly here highlights neither reply
constexpr double kSecondBandBottom = 233.5;

// The fixed conversation's speaker of each entry.
const GMLVarHandle* const kTalkPortraits[kEntries] = {
    &spr_374,  &spr_374,  &spr_823,  &spr_741,  &spr_374,  &spr_374,  &spr_374,  &spr_741,  &spr_823,  &spr_374,
    &spr_1398, &spr_374,  &spr_374,  &spr_374,  &spr_374,  &spr_1398, &spr_1397, &spr_1397, &spr_1398, &spr_374,
    &spr_1398, &spr_1397, &spr_1397, &spr_1398, &spr_374,  &spr_1397, &spr_1398, &spr_1398, &spr_1398, &spr_1397,
    &spr_374,  &spr_374,  &spr_1397, &spr_1398, &spr_1398, &spr_1397, &spr_1398, &spr_374,  &spr_374,  &spr_374,
};

const GMLColour& Colour(const GMLVarHandle& value) { return *value.ToColour(); }
double ViewWidth() { return view_wview.Index(0).ToReal(); }
double ViewHeight() { return view_hview.Index(0).ToReal(); }
bool PadMode() { return Global(kGlobal_gamepad_mode) == 1; }

// Returned by reference because Draw both reads the clock and advances it through this call.
GMLVarHandle& Clock(GMLObjectInstance* self, const ScreenKind& kind)
{
    return kind.clockIsGlobal ? Global(kGlobal_temp_angle) : Var(self, kSlot_facing);
}

// For the reply screen, a lines_filled other than 0 means replies are on offer, and 0 means
// entries are shown. The line and portrait arrays must be filled before it turns 0, since
// DrawEntry and Exchange index them from then on.
bool ChoiceMode(GMLObjectInstance* self, const ScreenKind& kind)
{
    return kind.offersReplies && !(Var(self, kSlot_lines_filled) == 0);
}

// ---- pad -----------------------------------------------------------------------------------------------------

bool PadButton(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& number)
{
    return scr_pad_check_button(self, other, GMLVarHandle(0), scr_pad_button_mask(self, other, number)).ToBool();
}

// Start, or only when it is up, the button global.menu_value_600 names.
bool ConfirmHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    return PadButton(self, other, GMLVarHandle(kPadStart)) ||
           PadButton(self, other, Global(kGlobal_menu_value_600));
}

bool UpHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // The comparison is strict, so a stick resting exactly at the threshold does not count. The
    // pad button is asked only when the stick gives no answer.
    if (scr_pad_left_thumb_y(self, other, GMLVarHandle(0)) > Global(kGlobal_stick_threshold))
        return true;
    return PadButton(self, other, GMLVarHandle(kPadUp));
}

bool DownHeld(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (scr_pad_left_thumb_y(self, other, GMLVarHandle(0)) < -Global(kGlobal_stick_threshold).ToReal())
        return true;
    return PadButton(self, other, GMLVarHandle(kPadDown));
}

// One press fires once however long it is held.
template <typename Action>
void Latched(GMLObjectInstance* self, int32_t latchSlot, bool held, Action action)
{
    // The latch stays 1 while the button is held and returns to 0 on the first step that finds it
    // up, which arms the next press. Each input needs a slot of its own, or one held button would
    // block another.
    GMLVarHandle& latch = Var(self, latchSlot);
    if (!held) {
        latch = 0;
        return;
    }
    if (latch == 0) {
        // Set before the action runs, so the press is already used up whatever the action does.
        latch = 1;
        action();
    }
}

// ---- step ----------------------------------------------------------------------------------------------------

// The level handed back: the controllers take the bars, every second character is made anew with sprite 367, the
// level runs again, the caption pops up and the screen goes.
void Finish(GMLObjectInstance* self)
{
    const GMLVarHandle bars = Var(self, kSlot_screen_counter_104);
    With(obj_level_controller,
         [&](GMLObjectInstance* controller) { Var(controller, kSlot_screen_counter_104) = bars; });
    // Over a copy of the list (the runtime's walk would visit the characters made here).
    std::vector<GMLObjectInstance*> seconds;
    With(obj_player_variant_589, [&seconds](GMLObjectInstance* second) { seconds.push_back(second); });
    for (GMLObjectInstance* old : seconds) {
        GMLVarHandle& made = Var(old, kSlot_new_instance);
        // The replacement is made while the old character still exists, because its position is
        // read from there and its new_instance slot receives the result. If no instance comes
        // back, the sprite is skipped but the old character is still destroyed.
        instance_create(made, Var(old, kSlot_x).ToReal(), Var(old, kSlot_y).ToReal(),
                        obj_player_variant_589.ToObject());
        if (GMLObjectInstance* fresh = made.ToInstance())
            Var(fresh, kSlot_sprite_index) = spr_367;
        instance_destroy(GMLVarHandle(old));
    }
    Global(kGlobal_level_active) = 1;
    GMLVarHandle popup;
    instance_create(popup, Var(self, kSlot_x).ToReal(), Var(self, kSlot_y).ToReal(), obj_text_popup_182.ToObject());
    // Comes last because the popup takes its position from this instance.
    instance_destroy(GMLVarHandle(self));
}

// Does nothing until scene_flag_271 is 1. From 45 the bars need twelve reductions of 2.5 to reach
// 15, and DrawClosing makes some of them, so fewer than twelve steps can be enough. The step that
// finds them at 15 or below calls Finish, which destroys the screen, so both step events keep this
// call last.
void CloseOrFinish(GMLObjectInstance* self)
{
    if (!(Var(self, kSlot_scene_flag_271) == 1))
        return;
    GMLVarHandle& bars = Var(self, kSlot_screen_counter_104);
    if (bars > kBarsShut)
        bars -= kBarsStep;
    else
        Finish(self);
}

// ---- draw ----------------------------------------------------------------------------------------------------

void PanelColours(GMLObjectInstance* self, double t)
{
    // lengthdir_x(r, a) is r times the cosine of a in degrees and serves as the oscillator
    // throughout these draws. Here the amount goes from 0.75 at t = 0 to 0.25 at t = 90 and
    // repeats every 180 draws.
    const double amount = 0.5 + lengthdir_x(0.25, 2 * t);
    // Both colours live in slots because DrawClosing stops calling this method once the panel is
    // shut, while DrawPanel still reads them.
    Var(self, kSlot_scene_colour_162).SetColour(merge_color(Colour(c_orange), Colour(c_lime), amount));
    Var(self, kSlot_scene_colour_163).SetColour(merge_color(Colour(c_maroon), Colour(c_navy), amount));
}

void DrawPanel(GMLObjectInstance* self, double w, double h)
{
    // The panel's top left corner. At width 0 it equals w, so both triangles lie on or beyond the
    // view's right edge.
    const double p = w - Var(self, kSlot_scene_value_110).ToReal();
    const GMLColour* top = Var(self, kSlot_scene_colour_162).ToColour();
    const GMLColour* bottom = Var(self, kSlot_scene_colour_163).ToColour();
    draw_triangle_color(p, 0, w, 0, w, h, top, top, bottom);
    // Completes the shape: the left edge runs from (p, 0) to (p + 70, h). In a view 256 high that
    // leans about 15.3 degrees from the vertical, close to the 15 degrees the edge sprite below is
    // turned by.
    draw_triangle_color(p, 0, p + kPanelSlant, h, w, h, top, bottom, bottom);
    draw_sprite_ext(spr_183.ToSprite(), 0, p, 0, 1, 2, 15, c_white.ToColour(), 1);
}

void DrawBars(GMLObjectInstance* self, double w, double h)
{
    const double bars = Var(self, kSlot_screen_counter_104).ToReal();
    draw_set_color(c_black.ToColour());
    draw_rectangle(0, 0, w, bars);
    // Measured upwards from the bottom edge and half as high again as the upper bar: 67.5 against
    // 45 when open, which leaves room for both text lines.
    draw_rectangle(0, h, w, h - kLowerBarFactor * bars);
}

void DrawPortrait(GMLObjectInstance* self, double w, double h, double t)
{
    const double p = w - Var(self, kSlot_scene_value_110).ToReal();
    GMLSpriteRef* portrait = Var(self, kSlot_line_count).ToSprite();
    // The truncation holds each frame for ten draws, so t = 0 to 9 gives frame 0 and t = 10 gives
    // frame 1.
    const int32_t frame = Quelm::truncateToInt32(0.1 * t);
    const double xscale = Var(self, kSlot_image_xscale).ToReal();
    const double yscale = Var(self, kSlot_image_yscale).ToReal();
    const double tilt = lengthdir_x(4, 1.67 * t);
    // The shadow goes first, two pixels right and three down, so the portrait covers all but its
    // rim. With the panel fully open p is w - 180, which puts the portrait's origin at w - 52.
    draw_sprite_ext(portrait, frame, p + 130, h / 2 + 3, xscale, yscale, tilt, c_black.ToColour(), 0.5);
    draw_sprite_ext(portrait, frame, p + 128, h / 2, xscale, yscale, tilt, c_white.ToColour(), 1);
}

// The two lines twice: the lower layer at (17, ...), then the upper one shifted by a wobble (draw_text's 0.5 rule
// applies to its half-pixel places), each line in its own colour.
void DrawTwoLayers(double h, double t, const std::u16string& first, const std::u16string& second,
                   const GMLColour* firstUpper, const GMLColour* secondUpper)
{
    // Swings between 0.5 and -0.5 every 90 draws, so the upper layer's x moves between 15 and 16
    // while the lower layer stays at 17.
    const double wobble = lengthdir_x(0.5, 4 * t);
    // The lower layer uses whatever draw colour the caller has set, so callers must set
    // scene_colour_296 just before this.
    draw_text(17, h - 57, first);
    draw_text(17, h - 39, second);
    draw_set_color(firstUpper);
    draw_text(15.5 - wobble, h - 58.5 - wobble, first);
    draw_set_color(secondUpper);
    draw_text(15.5 - wobble, h - 40.5 - wobble, second);
}

std::u16string Upper(const GMLVarHandle& array, const GMLVarHandle& index)
{
    return string_upper(string(array.Index(index.ToInt())));
}

void DrawEntry(GMLObjectInstance* self, double h, double t)
{
    const GMLVarHandle& line = Var(self, kSlot_line_index);
    const GMLColour* upper = Var(self, kSlot_scene_colour_282).ToColour();
    DrawTwoLayers(h, t, Upper(Var(self, kSlot_dialogue_lines), line),
                  Upper(Var(self, kSlot_dialogue_lines_second), line), upper, upper);
}

// The header inside the top bar, then the turn's replies; the highlighted one's upper layer is white.
void DrawReplies(GMLObjectInstance* self, double h, double t)
{
    draw_set_halign(kAlignCentre);
    draw_set_color(c_dkgray.ToColour());
    draw_set_font(fnt_2.ToFont());
    draw_text(200, Var(self, kSlot_screen_counter_104).ToReal() - 11, GameText(kHeaderText));
    draw_set_font(fnt_4.ToFont());
    draw_set_halign(kAlignLeft);
    // The header left dark grey as the draw colour, so the lower layer's colour has to be set
    // again here.
    draw_set_color(Var(self, kSlot_scene_colour_296).ToColour());
    // Replaces the upper colour DrawText has just stored. It swings from fuchsia at t = 0 to
    // orange at t = 180, and each remaining cool-down draw darkens it by a tenth.
    GMLVarHandle& other = Var(self, kSlot_scene_colour_282);
    other.SetColour(merge_color(merge_color(Colour(c_fuchsia), Colour(c_orange), 0.5 - lengthdir_x(0.5, t)),
                                Colour(c_black), 0.1 * Var(self, kSlot_delay_timer).ToReal()));
    const GMLVarHandle& turn = Var(self, kSlot_scene_counter_277);
    const GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    // With selection at -1 neither test holds, and both replies take the cycling colour.
    DrawTwoLayers(h, t, Upper(Var(self, kSlot_scene_array_323), turn), Upper(Var(self, kSlot_scene_array_324), turn),
                  selection == 0 ? c_white.ToColour() : other.ToColour(),
                  selection == 1 ? c_white.ToColour() : other.ToColour());
}

void DrawText(GMLObjectInstance* self, const ScreenKind& kind, double h, double t)
{
    // A delay_timer of 1 mixes in 0.1 black, so the text dims briefly during the cool-down and has
    // its full colour at 0.
    const double dim = 0.1 * Var(self, kSlot_delay_timer).ToReal();
    const GMLColour lower = merge_color(Colour(c_maroon), Colour(c_teal), 0.5 + lengthdir_x(0.5, t));
    const GMLColour upper = merge_color(Colour(c_white), Colour(c_yellow), 0.25 - lengthdir_x(0.25, t));
    Var(self, kSlot_scene_colour_296).SetColour(merge_color(lower, Colour(c_black), dim));
    Var(self, kSlot_scene_colour_282).SetColour(merge_color(upper, Colour(c_black), dim));
    draw_set_color(Var(self, kSlot_scene_colour_296).ToColour());
    draw_set_halign(kAlignLeft);
    draw_set_valign(kAlignTop);
    draw_set_font(fnt_4.ToFont());
    // No text while a portrait exchange is under way. Exchange clears the flag, and the text
    // returns in that same draw.
    if (!(Var(self, kSlot_scene_flag_223) == 0))
        return;
    if (ChoiceMode(self, kind))
        DrawReplies(self, h, t);
    else
        DrawEntry(self, h, t);
}

// The panel slides out, the portrait changes to the current entry's (374 while replies are offered), the panel
// slides back in.
void Exchange(GMLObjectInstance* self, const ScreenKind& kind)
{
    if (!(Var(self, kSlot_scene_flag_223) == 1))
        return;
    // From 180 the panel takes 18 draws to reach 0. The portrait is swapped on the 19th, so it
    // never changes while the panel is out, and DrawRunning starts opening the panel again in that
    // same draw.
    GMLVarHandle& panel = Var(self, kSlot_scene_value_110);
    if (panel > 0) {
        panel -= kPanelStep;
        return;
    }
    // line_count holds the portrait sprite that DrawPortrait shows.
    if (ChoiceMode(self, kind))
        Var(self, kSlot_line_count) = spr_374;
    else
        Var(self, kSlot_line_count) = Var(self, kSlot_portrait_sprites).Index(Var(self, kSlot_line_index).ToInt());
    Var(self, kSlot_scene_flag_223) = 0;
}

// The reply under the pointer: the bands are told apart by height only.
void Hover(GMLObjectInstance* self)
{
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    const GMLVarHandle& y = Var(self, kSlot_scene_value_113);
    // Cleared on every call, so a pointer that leaves both bands drops the highlight. For example,
    // y = 205 selects reply 0, y = 220 selects reply 1 and y = 240 selects none.
    selection = -1;
    if (y > kFirstBandTop && y < kBandsMeet)
        selection = 0;
    if (y > kBandsMeet && y < kSecondBandBottom)
        selection = 1;
}

void DrawRunning(GMLObjectInstance* self, const ScreenKind& kind, double w, double h, double t)
{
    GMLVarHandle& bars = Var(self, kSlot_screen_counter_104);
    GMLVarHandle& panel = Var(self, kSlot_scene_value_110);
    if (bars < kBarsOpen)
        bars += kBarsStep;
    // The bars have already moved in this draw, so from 15 they stand at 17.5 here and the panel
    // starts in the same draw. It also waits for any exchange to end, otherwise it would open
    // against Exchange's closing.
    if (bars > kBarsShut && Var(self, kSlot_scene_flag_223) == 0 && panel < kPanelOpen)
        panel += kPanelStep;
    // Runs before the text so that the highlight matches the pointer in the same draw. Pad mode
    // skips it, which keeps the selection the pad has made.
    if (kind.offersReplies && !PadMode() && Var(self, kSlot_lines_filled) == 1)
        Hover(self);
    PanelColours(self, t);
    // Painted from back to front: the bars cover the panel's top and bottom, and the portrait
    // overlaps the bars.
    DrawPanel(self, w, h);
    DrawBars(self, w, h);
    DrawPortrait(self, w, h, t);
    if (bars == kBarsOpen)
        DrawText(self, kind, h, t);
}

void DrawClosing(GMLObjectInstance* self, double w, double h, double t)
{
    GMLVarHandle& bars = Var(self, kSlot_screen_counter_104);
    GMLVarHandle& panel = Var(self, kSlot_scene_value_110);
    if (bars > 0) {
        if (panel > 0)
            panel -= kPanelStep;
        // Tested after the panel has moved, so the draw that brings it from 50 to 40 already
        // leaves the bars alone. From there only CloseOrFinish lowers them.
        if (panel > kPanelHoldsBars && bars > kBarsShut)
            bars -= kBarsStep;
        if (panel > 0)
            PanelColours(self, t);
        DrawPanel(self, w, h);
    }
    DrawBars(self, w, h);
    if (panel > 0)
        DrawPortrait(self, w, h, t);
}

// The pointer: a shadow, then the sprite in additive blending.
void DrawCursor(GMLObjectInstance* self, double t)
{
    const double x = Var(self, kSlot_scene_value_118).ToReal();
    const double y = Var(self, kSlot_scene_value_113).ToReal();
    const int32_t frame = Quelm::truncateToInt32(0.2 * t);
    draw_sprite_ext(spr_165.ToSprite(), frame, x + 1, y + 1, 1, 1, 0, c_black.ToColour(), 0.5);
    draw_set_blend_mode(kBlendAdditive);
    draw_sprite_ext(spr_165.ToSprite(), frame, x, y, 1, 1, 0, c_white.ToColour(), 1);
    // Blend mode is shared drawing state, so leaving it additive would brighten whatever is drawn
    // next.
    draw_set_blend_mode(kBlendNormal);
}

void Draw(GMLObjectInstance* self, const ScreenKind& kind)
{
    GMLVarHandle& delay = Var(self, kSlot_delay_timer);
    if (delay > 0)
        delay -= 1;
    const double w = ViewWidth();
    const double h = ViewHeight();
    // Maps drawing to a fixed area from (0, 0) to the view's size, so the places below hold
    // wherever the view stands in the room.
    d3d_set_projection_ortho(0, 0, w, h, 0);
    if (kind.offersReplies) {
        // Scales window pixels to a 400 by 256 area: in a window 800 wide, a pointer at 600
        // becomes 300.
        Var(self, kSlot_scene_value_118) = kMouseWidth / window_get_width() * window_mouse_get_x();
        Var(self, kSlot_scene_value_113) = kMouseHeight / window_get_height() * window_mouse_get_y();
    }
    // Goes before the running or closing draw, which both read the panel width and exchange flag
    // it may change.
    Exchange(self, kind);
    const double t = Clock(self, kind).ToReal();
    if (Var(self, kSlot_scene_flag_271) == 0)
        DrawRunning(self, kind, w, h, t);
    else
        DrawClosing(self, w, h, t);
    Clock(self, kind) += 1;
    if (kind.offersReplies && !PadMode())
        DrawCursor(self, Clock(self, kind).ToReal());
}

// What both creates set: the entry, the portrait 374, no exchange or closing, the panel shut, the bars at 15, no
// cool-down, the portrait's scale.
void StartScreen(GMLObjectInstance* self)
{
    Var(self, kSlot_line_index) = 0;
    Var(self, kSlot_line_count) = spr_374;
    Var(self, kSlot_scene_flag_223) = 0;
    Var(self, kSlot_scene_flag_271) = 0;
    Var(self, kSlot_scene_value_110) = 0;
    Var(self, kSlot_screen_counter_104) = kBarsShut;
    Var(self, kSlot_delay_timer) = 0;
    Var(self, kSlot_image_xscale) = kPortraitScale;
    Var(self, kSlot_image_yscale) = kPortraitScale;
}

} // namespace conversation_screens
} // namespace

void obj_talk_screen_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace conversation_screens;
    if (PadMode())
        scr_init_input_latches(self, other);
    StartScreen(self);
    Var(self, kSlot_facing) = 0;
    // The index of the last entry, 39, not the number of entries.
    Var(self, kSlot_dialogue_amount_73) = kEntries - 1;
    GMLVarHandle& first = Var(self, kSlot_dialogue_lines);
    GMLVarHandle& second = Var(self, kSlot_dialogue_lines_second);
    GMLVarHandle& portraits = Var(self, kSlot_portrait_sprites);
    for (int32_t k = 0; k < kEntries; ++k) {
        // Texts are stored in pairs: entry 0 uses 1127 and 1128, and entry 39 uses 1205 and 1206.
        first.Index(k) = GameText(kFirstEntryText + 2 * k);
        second.Index(k) = GameText(kFirstEntryText + 1 + 2 * k);
        portraits.Index(k) = *kTalkPortraits[k];
    }
}

void obj_talk_screen_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace conversation_screens;
    // The pad is read only in pad mode and the left press is ignored there, so just one input path
    // can confirm at a time.
    if (PadMode())
        Latched(self, kSlot_input_latch_a, ConfirmHeld(self, other), [&] { scr_pad_list_confirm_814(self, other); });
    CloseOrFinish(self);
}

void obj_talk_screen_draw(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_screens::Draw(self, conversation_screens::kTalk);
}

void obj_talk_screen_global_left_press(GMLObjectInstance* self, GMLObjectInstance*)
{
    using namespace conversation_screens;
    if (PadMode())
        return;
    TalkScreenConfirm(self);
}

void obj_reply_choice_screen_create(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace conversation_screens;
    // The clock is global and keeps its value between screens, so it is reset for the colours and
    // tilt to start from the same point.
    Global(kGlobal_temp_angle) = 0;
    Var(self, kSlot_scene_value_110) = 0;
    Var(self, kSlot_screen_counter_104) = kBarsShut;
    Var(self, kSlot_line_count) = spr_374;
    Var(self, kSlot_scene_flag_271) = 0;
    if (PadMode())
        scr_init_input_latches(self, other);
    // Opens on the first turn's replies rather than on an entry.
    Var(self, kSlot_lines_filled) = 1;
    GMLVarHandle& firstReplies = Var(self, kSlot_scene_array_323);
    GMLVarHandle& secondReplies = Var(self, kSlot_scene_array_324);
    for (int32_t k = 0; k < kTurns; ++k) {
        firstReplies.Index(k) = GameText(kFirstReplyText + 2 * k);
        secondReplies.Index(k) = GameText(kFirstReplyText + 1 + 2 * k);
    }
    Var(self, kSlot_scene_counter_277) = 0;
    StartScreen(self);
    GMLVarHandle& selection = Var(self, kSlot_menu_selection);
    selection = -1;
    // Hover does not run in pad mode, so the first reply must be selected from the start.
    if (PadMode())
        selection = 0;
}

void obj_reply_choice_screen_step(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace conversation_screens;
    if (PadMode()) {
        Latched(self, kSlot_input_latch_a, ConfirmHeld(self, other), [&] { scr_pad_list_confirm_750(self, other); });
        // With only two replies, up and down both call the same toggle. Their separate latches let
        // one direction register while the other is still held.
        Latched(self, kSlot_input_latch_d, UpHeld(self, other), [&] { scr_pad_list_toggle_750(self, other); });
        Latched(self, kSlot_input_latch_e, DownHeld(self, other), [&] { scr_pad_list_toggle_750(self, other); });
    }
    CloseOrFinish(self);
}

void obj_reply_choice_screen_draw(GMLObjectInstance* self, GMLObjectInstance*)
{
    conversation_screens::Draw(self, conversation_screens::kReply);
}

void obj_reply_choice_screen_global_left_press(GMLObjectInstance* self, GMLObjectInstance* other)
{
    using namespace conversation_screens;
    if (PadMode())
        return;
    ReplyScreenConfirm(self, other);
}

} // namespace gml
