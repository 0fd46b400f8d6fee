/*
 * Draws the level display and, in the same call, runs the combo: it ages the timer, closes a
 * finished combo and rolls the shown score towards the real one. Both full displays share one
 * path, DrawLevelHud, and differ only in the rules record passed to it. The early steps write
 * texts, colours, slide position and angle into slots of self, and DrawHud reads them at the end,
 * so the order of calls matters. The weapon display is a shorter path that reuses the capacity
 * lookup, colours and text helpers but leaves combo and score alone. Timers and slides count
 * calls, so their speed follows the frame rate.
 */
#include "game/scripts/game_flow/LevelHud.h"

#include <string>

#include "game/scripts/game_flow/ObjectReads.h"
#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLMath.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Texts of the display by string-table id.
enum HudText : int32_t {
    kHudGunCount = 1470,
    kHudNoGun = 1471,
    kHudVariantAmmo = 1472,
    kHudVariantNoAmmo = 1473,
    kHudScoreSuffix = 1474,
    kHudClearedScorePrefix = 1475,
    kHudClearedScore = 1476,
    kHudClearedLine = 1477,
    kHudClearedLineVariant = 1478,
    kHudDeath = 1479,
    kHudRestartKey = 1480,
    kHudRestartPad = 1481,
    kHudCleared98Score = 1495,
    kHudCleared98Line = 1496,
    kHudComboCaption = 1526,
};

// The rows hold addresses of the sprite handles, not values, so a sprite is read when a frame
// compares it and the tables do not depend on the order in which the statics are set up.
const GMLVarHandle* const kCapRifle[] = {&spr_57, &spr_40};
const GMLVarHandle* const kCapAuto[] = {&spr_177, &spr_178, &spr_327, &spr_333};
const GMLVarHandle* const kCapSmg[] = {&spr_173, &spr_174, &spr_329, &spr_335};
const GMLVarHandle* const kCapShotgun[] = {&spr_175, &spr_176, &spr_328, &spr_334};
const GMLVarHandle* const kCap1422[] = {&spr_1422, &spr_1423};
const GMLVarHandle* const kCapDouble[] = {&spr_64, &spr_41};
const GMLVarHandle* const kCapTwoShot[] = {&spr_100, &spr_95, &spr_96, &spr_330, &spr_336, &spr_337};
const GMLVarHandle* const kCapThirteen[] = {&spr_137, &spr_139, &spr_325, &spr_332};
const GMLVarHandle* const kCapThirtyTwo[] = {&spr_323, &spr_324, &spr_331, &spr_338};

const HudCapacityRow kHintsCapacities[] = {
    {kCapRifle, 24}, {kCapAuto, 30},    {kCapSmg, 20},       {kCapShotgun, 6},     {kCap1422, 30},
    {kCapDouble, 6}, {kCapTwoShot, 2}, {kCapThirteen, 13}, {kCapThirtyTwo, 32},
};

// Controller 98 knows only the first two sprites of most rows.
const HudCapacityRow kHud98Capacities[] = {
    {kCapRifle, 24},
    {std::span(kCapAuto).first(2), 30},
    {std::span(kCapSmg).first(2), 20},
    {std::span(kCapShotgun).first(2), 6},
    {kCapDouble, 6},
    {std::span(kCapTwoShot).first(3), 2},
    {std::span(kCapThirteen).first(2), 13},
    {std::span(kCapThirtyTwo).first(2), 32},
};

// The first row whose limit the gap exceeds gives the step, so rows must run from large to small.
// A gap of 1500 takes one step of 500, eight of 100, nine of 20 and twenty of 1, 38 frames in all.
// No gain is larger than its limit, so whole scores never overshoot.
constexpr HudRollRow kHintsRoll[] = {{1000, 500}, {200, 100}, {20, 20}, {0, 1}};
constexpr HudRollRow kHud98Roll[] = {{1000, 200}, {200, 50}, {25, 5}, {0, 1}};

// The hold caps the combo timer at 120, so a combo lasts 120 frames at a drain of 1 and 160 frames
// at 0.75.
const LevelHudRules kHintsRules = {
    .capacities = kHintsCapacities,
    .roll = kHintsRoll,
    .comboTimerHold = 120,
    .mask13Drain = 0.75,
    .comboDrainKept = false,
    .payout = ComboPayout::PopupAndAchievements,
    .cleared = LevelClearedWhen::LevelActive,
    .clearedScoreText = kHudClearedScore,
    .clearedLineText = kHudClearedLine,
    .variantLine = true,
    .hints = true,
};

// A hold of 0 switches the cap on the timer off. comboDrainKept also turns on the set piece test
// in AgeCombo, not just the storing of the drain.
const LevelHudRules kHud98Rules = {
    .capacities = kHud98Capacities,
    .roll = kHud98Roll,
    .comboTimerHold = 0,
    .mask13Drain = 0.6,
    .comboDrainKept = true,
    .payout = ComboPayout::OnlyWithMenuFlag130,
    .cleared = LevelClearedWhen::NoEnemyLeft,
    .clearedScoreText = kHudCleared98Score,
    .clearedLineText = kHudCleared98Line,
    .variantLine = false,
    .hints = false,
};

// The combo achievements by the kills they need, requested in this order.
struct ComboAchievement {
    int32_t kills;
    const char16_t* name;
};
// A combo requests each entry it reaches, not just the highest: 8 kills ask for the first three.
constexpr ComboAchievement kComboAchievements[] = {
    {4, u"ACH_COMBO_BEGINNER"}, {6, u"ACH_COMBO_INTERMEDIATE"}, {8, u"ACH_COMBO_PRO"},
    {10, u"ACH_COMBO_MASTER"},  {12, u"ACH_COMBO_KING"},
};

constexpr int32_t kMaskSlowCombo = 13;
constexpr int32_t kMaskMoreRounds = 10;
constexpr double kMoreRoundsFactor = 1.33;
// The slide position is the distance of the line's centre above the bottom edge of the view. Its
// box reaches 11 px up, so at -32 the top lies 21 px below the edge and nothing shows.
constexpr double kLineIn = 20;
constexpr double kLineHidden = -32;
// The timer runs from 240 down to 0 and then restarts. Values 240 to 121 show the cleared text for
// 120 frames, and 120 to 0 show the score for 121.
constexpr int32_t kClearedCycle = 240;
constexpr int32_t kClearedScoreFrom = 121;
constexpr double kPopupLift = 32;

// The rooms of the tutorial hints and the hints: pad and keyboard text per step.
constexpr int32_t kHintMoveKeyboard = 1483, kHintMovePad = 1482;
constexpr int32_t kHintPickUpKeyboard = 1485, kHintPickUpPad = 1484;
constexpr int32_t kHintThrowKeyboard = 1487, kHintThrowPad = 1486;
constexpr int32_t kHintExecuteKeyboard = 1489, kHintExecutePad = 1488;

GMLVarHandle HudText(int32_t id) { return GMLVarHandle(GameText(id)); }
const GMLColour& HudColour(const GMLVarHandle& value) { return *value.ToColour(); }
double ViewSize(const GMLVarHandle& array) { return array.ReadIndex(0).ToReal(); }
bool HudExists(const GMLVarHandle& object) { return instance_exists(object); }
int32_t HudCount(const GMLVarHandle& object) { return instance_number(object.ToObject()); }
bool PlayerExists() { return HudExists(obj_player_parent); }
bool VariantExists() { return HudExists(obj_player_variant_589) || HudExists(obj_player_variant_656); }

// The projection starts at 0, 0 whatever part of the room the view shows, so the display is placed
// in view coordinates and stays put when the view moves.
void ViewProjection() { d3d_set_projection_ortho(0, 0, ViewSize(view_wview), ViewSize(view_hview), 0); }

void CloseCombo(GMLObjectInstance* self, GMLObjectInstance* other, const LevelHudRules& rules)
{
    const GMLVarHandle c = Global(kGlobal_combo_count) + 0;
    if (rules.payout == ComboPayout::OnlyWithMenuFlag130) {
        // Kept: controller 98 sets menu_flag_130 to 0 and nothing raises it, so this display never pays.
        if (Var(self, kSlot_menu_flag_130) > 1) {
            const GMLVarHandle bonus = (100 + 125 * c) * c;
            Global(kGlobal_score) += bonus;
            Global(kGlobal_game_flag_643) += bonus;
        }
        Global(kGlobal_combo_count) = 0;
        return;
    }
    // A single kill pays nothing and only resets the count.
    if (c > 1) {
        // Four kills add 4 * (300 + 500) = 3200 to the score.
        const GMLVarHandle bonus = c * (300 + 125 * c);
        Global(kGlobal_score) += bonus;
        Global(kGlobal_game_flag_643) += bonus;
        // With the player gone the bonus is still paid, but the popup, the achievements, the
        // statistics entry and the flash are left out.
        if (PlayerExists()) {
            GMLVarHandle& popup = Var(self, kSlot_new_instance);
            instance_create(popup, FirstInstanceValue(obj_player_parent, kSlot_x).ToReal(),
                            FirstInstanceValue(obj_player_parent, kSlot_y).ToReal() - kPopupLift,
                            obj_score_popup.ToObject());
            // Kept: the popup shows c (100 + 125 c) while the score gains c (300 + 125 c).
            if (GMLObjectInstance* shown = popup.ToInstance())
                Var(shown, kSlot_title_text) =
                    string(c) + GameText(kHudComboCaption) + u"#+" + string(c * (100 + 125 * c));
            for (const ComboAchievement& achievement : kComboAchievements) {
                if (c >= achievement.kills)
                    scr_unlock_achievement(self, other, GMLVarHandle(achievement.name));
            }
            Global(kGlobal_screen_flag_663) = 1;
            ds_list_add(Global(kGlobal_stats_list).ToList(),
                        GMLVarHandle(string(c) + GameText(kHudComboCaption)));
            // The value is only ever raised here: a combo of 3 asks for 25, and a larger value
            // already present stays.
            GMLVarHandle& flash = Global(kGlobal_enemy_amount_583);
            if (flash < 10 + 5 * c)
                flash = 10 + 5 * c;
        }
    }
    Global(kGlobal_combo_count) = 0;
}

// Drains the timer while a combo runs and closes the combo on the first frame that finds the timer
// at 0 or less. With a drain of 1, a timer of 120 reaches 0 after 120 frames and the combo closes
// on the next.
void AgeCombo(GMLObjectInstance* self, GMLObjectInstance* other, const LevelHudRules& rules)
{
    GMLVarHandle& timer = Global(kGlobal_combo_timer);
    if (Global(kGlobal_combo_count) > 0) {
        if (rules.comboTimerHold > 0 && timer > rules.comboTimerHold)
            timer = rules.comboTimerHold;
        const GMLVarHandle drain =
            Global(kGlobal_mask_number) == kMaskSlowCombo ? GMLVarHandle(rules.mask13Drain) : GMLVarHandle(1);
        if (rules.comboDrainKept)
            Var(self, kSlot_combo_drain) = drain;
        // From a counter of 2 upward this takes the closing branch below, even with time left on
        // the timer.
        const bool heldBySetPiece = rules.comboDrainKept && !(Global(kGlobal_setpiece_counter_608) < 2);
        if (timer > 0 && !heldBySetPiece)
            timer -= drain;
        else
            CloseCombo(self, other, rules);
    }
    // This also runs right after CloseCombo, so no leftover time passes to the next combo.
    if (Global(kGlobal_combo_count) <= 0)
        timer = 0;
}

void RollShownScore(GMLObjectInstance* self, const LevelHudRules& rules)
{
    GMLVarHandle& shown = Global(kGlobal_game_counter_591);
    const GMLVarHandle& score = Global(kGlobal_score);
    // Taken before the roll, so the score is still emphasised on the frame in which the shown
    // value catches up.
    Var(self, kSlot_enemy_flag_148) = shown < score ? 1 : 0;
    // Only one step is taken per frame. A shown score above the real one matches no row and is
    // left as it is.
    for (const HudRollRow& row : rules.roll) {
        if (shown < score - row.below) {
            shown += row.gain;
            break;
        }
    }
}

void HudColours(GMLObjectInstance* self)
{
    // The facing slot serves as a running angle in degrees. lengthdir_x(0.5, a) is half the cosine
    // of a, so 0.5 plus it swings between 0 and 1 and can be used as a blend weight.
    const double f = Var(self, kSlot_facing).ToReal();
    const GMLColour& aqua = HudColour(c_aqua);
    const GMLColour& fuchsia = HudColour(c_fuchsia);
    // The text and back colours swing in opposition through the plus and minus signs. At f = 0 the
    // text is fully white while the back colour is pure aqua.
    Var(self, kSlot_text_colour)
        .SetColour(merge_color(merge_color(aqua, fuchsia, 0.5 + lengthdir_x(0.5, 2.32 * f)), HudColour(c_white),
                               0.5 + lengthdir_x(0.5, 3 * f)));
    // This outer weight stays between 0.5 and 1, so maroon never makes up more than half of the
    // back colour.
    Var(self, kSlot_back_colour)
        .SetColour(merge_color(HudColour(c_maroon), merge_color(aqua, fuchsia, 0.5 - lengthdir_x(0.5, 2.32 * f)),
                               0.75 + lengthdir_x(0.25, 3 * f)));
}

// The table's capacity for the player's sprite; with mask 10 chosen, a third more rounded up. Mended: the game
// multiplies the kept capacity every frame, also when no row matched, until it leaves the int range; here
// only a frame with a matching row raises it.
void WeaponCapacity(GMLObjectInstance* self, const LevelHudRules& rules)
{
    const GMLVarHandle sprite = FirstInstanceValue(obj_player_parent, kSlot_sprite_index);
    bool matched = false;
    for (const HudCapacityRow& row : rules.capacities) {
        for (const GMLVarHandle* listed : row.sprites) {
            if (sprite == *listed) {
                // Only ever set to 1 here. The caller clears it first, so a 0 afterwards means
                // that the player's sprite is in no row.
                Var(self, kSlot_hud_weapon_shown) = 1;
                // Writing the table value again on each matching frame gives the factor below a
                // fresh base, so it does not compound.
                Var(self, kSlot_hud_weapon_capacity) = row.capacity;
                matched = true;
            }
        }
    }
    GMLVarHandle& capacity = Var(self, kSlot_hud_weapon_capacity);
    // A capacity of 13 becomes 17.29 and so 18; 24 becomes 31.92 and so 32.
    if (matched && Global(kGlobal_mask_chosen) == 1 && Global(kGlobal_mask_number) == kMaskMoreRounds)
        capacity = ceil(capacity.ToReal() * kMoreRoundsFactor);
}

// WeaponCapacity must have run before, since the number after the slash is the capacity it stores.
GMLVarHandle GunLine(GMLObjectInstance* self)
{
    return string(FirstInstanceValue(obj_player_parent, kSlot_ammo)) + u"/" +
           string(Var(self, kSlot_hud_weapon_capacity)) + GameText(kHudGunCount);
}

GMLVarHandle RestartText()
{
    // The keyboard text is put after the name of the bound key; the pad text stands alone.
    if (Global(kGlobal_gamepad_mode) == 0)
        return Global(kGlobal_key_restart) + u" " + GameText(kHudRestartKey);
    return HudText(kHudRestartPad);
}

// From -32 the line takes twelve steps of 4 to reach 16, then jumps to 20, so it is in place after
// 13 frames and never passes its rest position.
void SlideLineIn(GMLObjectInstance* self)
{
    GMLVarHandle& g = Var(self, kSlot_game_counter_142);
    if (g < 16)
        g += 4;
    else
        g = kLineIn;
}

// Only while enemies remain does the line of a player without a gun slide away.
void SlideLineOut(GMLObjectInstance* self)
{
    GMLVarHandle& g = Var(self, kSlot_game_counter_142);
    if (HudCount(obj_enemy_parent) + HudCount(obj_enemy_knocked_down) > 0 && g > kLineHidden)
        g -= 1;
}

// Rises by 1 a frame, so a fully hidden line needs 52 frames to reach its place.
void RaiseLine(GMLObjectInstance* self)
{
    GMLVarHandle& g = Var(self, kSlot_game_counter_142);
    if (g < kLineIn)
        g += 1;
    else
        g = kLineIn;
}

bool LevelCleared(const LevelHudRules& rules)
{
    // scr_check_level_cleared sets level_active to 1 when it announces a clear, so a true value
    // here means cleared, not in progress.
    if (rules.cleared == LevelClearedWhen::LevelActive)
        return Global(kGlobal_level_active).ToBool();
    return HudCount(obj_enemy_parent) + HudCount(obj_enemy_knocked_down) + HudCount(obj_execution_53) == 0;
}

// Works in layers, each replacing the line of the one before: gun, then variant, then cleared
// level. With neither a player nor a dead player, the texts in the slots are left untouched.
void WeaponLine(GMLObjectInstance* self, const LevelHudRules& rules)
{
    GMLVarHandle& line = Var(self, kSlot_game_text_160);
    GMLVarHandle& scoreText = Var(self, kSlot_hud_score_text);
    if (PlayerExists()) {
        WeaponCapacity(self, rules);
        if (Var(self, kSlot_hud_weapon_shown) == 1) {
            line = GunLine(self);
            SlideLineIn(self);
        } else {
            line = HudText(kHudNoGun);
            SlideLineOut(self);
        }
        // The gun step above has already moved the line, and this one moves it again. A variant
        // with neither a listed gun nor ammo therefore slides out by 2 a frame while enemies
        // remain.
        if (rules.variantLine && VariantExists()) {
            const GMLVarHandle ammo = FirstInstanceValue(obj_player_parent, kSlot_ammo);
            if (ammo > 0) {
                Var(self, kSlot_hud_weapon_shown) = 1;
                line = string(ammo) + u" " + GameText(kHudVariantAmmo);
                SlideLineIn(self);
            } else {
                line = HudText(kHudVariantNoAmmo);
                SlideLineOut(self);
            }
        }
        if (LevelCleared(rules)) {
            // The timer lives on self and starts its cycle at 240 when it is found at 0, so the
            // cleared text comes before the score.
            GMLVarHandle& timer = Var(self, kSlot_game_timer_284);
            if (timer > 0)
                timer -= 1;
            else
                timer = kClearedCycle;
            if (timer < kClearedScoreFrom)
                scoreText = GameText(kHudClearedScorePrefix) + u" " + string(Global(kGlobal_game_counter_591)) +
                            GameText(kHudScoreSuffix);
            else
                scoreText = HudText(rules.clearedScoreText);
            line = HudText(rules.variantLine && VariantExists() ? kHudClearedLineVariant : rules.clearedLineText);
            RaiseLine(self);
        }
    } else if (HudExists(obj_player_dead)) {
        scoreText = HudText(kHudDeath);
        line = RestartText();
        RaiseLine(self);
    }
}

// Runs through the tutorial steps and lets later checks overwrite the text of earlier ones, so one
// hint shows at a time. An entry of 1 in the array marks a step as done.
void TutorialHints(GMLObjectInstance* self)
{
    GMLVarHandle& shown = Var(self, kSlot_hud_hint_shown);
    GMLVarHandle& text = Var(self, kSlot_hud_hint_text);
    shown = 0;
    if (!(room == rm_14 || room == rm_15 || room == rm_23))
        return;
    if (PlayerExists()) {
        const bool pad = Global(kGlobal_gamepad_mode) == 1;
        const GMLVarHandle& done = Global(kGlobal_game_array_625);
        auto hint = [&](int32_t padText, int32_t keyboardText) { text = HudText(pad ? padText : keyboardText); };
        if (done.ReadIndex(0) != 1) {
            shown = 1;
            hint(kHintMovePad, kHintMoveKeyboard);
        }
        if (done.ReadIndex(2) != 1 && HudExists(obj_debris_7)) {
            shown = 1;
            hint(kHintPickUpPad, kHintPickUpKeyboard);
        }
        const GMLVarHandle sprite = FirstInstanceValue(obj_player_parent, kSlot_sprite_index);
        // With either of these sprites the throw hint is passed over, and a pick-up hint chosen
        // above stays.
        if (sprite == spr_1 || sprite == spr_133) {
            Var(self, kSlot_active) = 1;
        } else if (done.ReadIndex(3) != 1 && room == rm_15) {
            shown = 1;
            hint(kHintThrowPad, kHintThrowKeyboard);
        } else if (done.ReadIndex(0) != 1) {
            // Puts the move text back over a pick-up text while the move step is undone. The shown
            // flag is already 1 from the first check.
            hint(kHintMovePad, kHintMoveKeyboard);
        }
        if (done.ReadIndex(1) != 1 && (HudExists(obj_enemy_knocked_down) || HudExists(obj_boss_298_partner))) {
            shown = 1;
            hint(kHintExecutePad, kHintExecuteKeyboard);
        }
    }
    // Comes last so that it overrules all the checks above: a missing player or a cleared level
    // hides the hint.
    if (!PlayerExists() || Global(kGlobal_level_active) == 1)
        shown = 0;
}

// A copy of a text at a centre plus a wobble offset.
void DrawWobbled(const GMLVarHandle& text, double x, double y, double scale, double angle)
{
    // Both text alignments must be 1 (centre, middle) when this is called, or x and y would not be
    // the middle of the text.
    draw_text_transformed(x, y, string(text), scale, scale, angle);
}

// Paints in three layers: black boxes, then the texts in the back colour, then the texts again in
// the front colour. The two copies use angles 180 degrees apart, so they circle opposite each
// other, up to 2 px apart.
void DrawHud(GMLObjectInstance* self, bool hints)
{
    const double W = ViewSize(view_wview);
    const double H = ViewSize(view_hview);
    const double f = Var(self, kSlot_facing).ToReal();
    const double g = Var(self, kSlot_game_counter_142).ToReal();
    const bool emphasis = Var(self, kSlot_enemy_flag_148) != 0;
    const GMLVarHandle& scoreText = Var(self, kSlot_hud_score_text);
    const GMLVarHandle& line = Var(self, kSlot_game_text_160);
    const GMLVarHandle& hint = Var(self, kSlot_hud_hint_text);
    const bool hintShown = hints && Var(self, kSlot_hud_hint_shown) == 1;
    const GMLVarHandle& scoreFont = emphasis ? fnt_5 : fnt_4;

    // The font must be set before string_width, which measures with the current font. The
    // emphasised score uses another font than the line, so each is measured under its own.
    draw_set_font(scoreFont.ToFont());
    draw_set_color(c_black.ToColour());
    const double w = string_width(string(scoreText));
    // A score 100 px wide is centred at W - 68 and spans W - 118 to W - 18; the box starts at W -
    // 124, which leaves 6 px at its left.
    draw_rectangle(W - 18 - w - 6, 8, W, 32);
    draw_set_font(fnt_4.ToFont());
    const double m = string_width(string(line));
    draw_rectangle(0, H - g - 11, m + 24, H - g + 11);
    const double hw = hintShown ? string_width(string(hint)) : 0;
    // The hint is drawn at scale 0.75, so half its width is 0.375 * hw, and 3 px are added on
    // either side.
    if (hintShown)
        draw_rectangle(W / 2 - 0.375 * hw - 3, H - 22, W / 2 + 0.375 * hw + 3, H + 3);

    draw_set_font(scoreFont.ToFont());
    draw_set_color(Var(self, kSlot_back_colour).ToColour());
    DrawWobbled(scoreText, W - 18 - w / 2 + lengthdir_x(1, f), 20 + lengthdir_y(1, f), 1, lengthdir_x(2, 1.34 * f));
    draw_set_font(fnt_4.ToFont());
    // Both offsets use lengthdir_x, so the hint sways along a diagonal instead of circling like
    // the other texts.
    if (hintShown)
        DrawWobbled(hint, W / 2 + lengthdir_x(0.5, f), H - 11 + lengthdir_x(0.5, f), 0.75,
                    lengthdir_x(2, 1.34 * f + 90));
    if (g > kLineHidden)
        DrawWobbled(line, m / 2 + 18 + lengthdir_x(1, f), H - g + lengthdir_y(1, f), 1, lengthdir_x(2, 1.34 * f));
    draw_set_color(Var(self, kSlot_text_colour).ToColour());
    if (g > kLineHidden)
        DrawWobbled(line, m / 2 + 18 + lengthdir_x(1, f - 180), H - g + lengthdir_y(1, f - 180), 1,
                    lengthdir_x(2, 1.34 * f - 10));
    if (hintShown)
        DrawWobbled(hint, W / 2 + lengthdir_x(0.5, f - 180), H - 11 + lengthdir_x(0.5, f - 180), 0.75,
                    lengthdir_x(2, 1.34 * f + 100));
    // While emphasised, the front copy is white instead of the cycling colour; the back copy keeps
    // its colour.
    if (emphasis) {
        draw_set_color(c_white.ToColour());
        draw_set_font(fnt_5.ToFont());
    } else {
        draw_set_font(fnt_4.ToFont());
    }
    DrawWobbled(scoreText, W - 18 - w / 2 + lengthdir_x(1, f - 180), 20 + lengthdir_y(1, f - 180), 1,
                lengthdir_x(2, 1.34 * f - 10));
}

} // namespace

const LevelHudRules& LevelHudWithHintsRules() { return kHintsRules; }
const LevelHudRules& LevelHud98Rules() { return kHud98Rules; }

// The combo is aged before the score rolls, so a bonus paid in this frame already moves the shown
// score. The drawing comes last because it reads what all the other steps stored.
void DrawLevelHud(GMLObjectInstance* self, GMLObjectInstance* other, const LevelHudRules& rules)
{
    ViewProjection();
    AgeCombo(self, other, rules);
    RollShownScore(self, rules);
    GMLVarHandle& emphasis = Var(self, kSlot_enemy_flag_148);
    // Must follow RollShownScore, which rewrites the flag on each call. It keeps the emphasis on
    // once no enemies or executions remain, or when the player is gone.
    if (HudCount(obj_enemy_parent) + HudCount(obj_execution_53) == 0 || !PlayerExists())
        emphasis = 1;
    // Sets the running score as the default text; WeaponLine may then replace it with the cleared
    // or death text.
    Var(self, kSlot_hud_score_text) = string(Global(kGlobal_game_counter_591)) + GameText(kHudScoreSuffix);
    HudColours(self);
    // The angle advances by 1 a frame, or by 8 when emphasised, which speeds up the colours and
    // the wobble together.
    Var(self, kSlot_facing) += 1 + 7 * emphasis;
    Global(kGlobal_temp_angle) += 1;
    draw_set_halign(1);
    draw_set_valign(1);
    // Cleared here because WeaponLine only ever raises it; otherwise a dropped gun would stay on
    // display.
    Var(self, kSlot_hud_weapon_shown) = 0;
    WeaponLine(self, rules);
    if (rules.hints)
        TutorialHints(self);
    DrawHud(self, rules.hints);
}

void scr_draw_level_hud(GMLObjectInstance* self, GMLObjectInstance* other)
{
    // A fake stands in for the combo and score steps as well as the drawing, so neither advances
    // under it.
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_level_hud")) {
        (*fake)(self, other, {});
        return;
    }
    DrawLevelHud(self, other, kHud98Rules);
}

void scr_draw_level_hud_with_hints(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_level_hud_with_hints")) {
        (*fake)(self, other, {});
        return;
    }
    DrawLevelHud(self, other, kHintsRules);
}

// Works out the line and whether to show it, then draws it only if the shown flag ended as 1.
// There is no sliding here: the line stands at its place at once or is absent.
void scr_draw_weapon_hud(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_draw_weapon_hud")) {
        (*fake)(self, other, {});
        return;
    }
    ViewProjection();
    GMLVarHandle& shown = Var(self, kSlot_hud_weapon_shown);
    GMLVarHandle& line = Var(self, kSlot_game_text_160);
    shown = 0;
    // An open dialogue box hides the gun line, but not the restart line set further down.
    if (PlayerExists() && !HudExists(obj_dialogue_box)) {
        WeaponCapacity(self, kHintsRules);
        line = shown == 1 ? GunLine(self) : HudText(kHudNoGun);
        if (VariantExists()) {
            const GMLVarHandle ammo = FirstInstanceValue(obj_player_parent, kSlot_ammo);
            // In these two rooms the variant keeps the line and the flag that the gun lookup gave.
            if (room == rm_153 || room == rm_145) {
                // The same flag on self is set in rooms 110 and 112 below, where the restart line
                // is left out.
                Var(self, kSlot_active) = 1;
            } else if (ammo > 0 && (HudExists(obj_enemy_parent) || HudExists(obj_marker_217) ||
                                    HudExists(obj_enemy_knocked_down))) {
                shown = 1;
                line = string(ammo) + u" " + GameText(kHudVariantAmmo);
            } else {
                line = HudText(kHudVariantNoAmmo);
                shown = 0;
            }
        }
    }
    // Kept, not drawn.
    Var(self, kSlot_hud_score_text) = Global(kGlobal_game_counter_591);
    if (HudExists(obj_player_dead)) {
        if (room == rm_110 || room == rm_112) {
            Var(self, kSlot_active) = 1;
        } else {
            // The restart line overrides whatever was decided above, so it shows even when the
            // flag was 0.
            line = RestartText();
            Var(self, kSlot_hud_score_text) = HudText(kHudDeath);
            shown = 1;
        }
    }
    if (shown != 1)
        return;
    draw_set_halign(1);
    draw_set_valign(1);
    HudColours(self);
    GMLVarHandle& g = Var(self, kSlot_game_counter_142);
    g = kLineIn;
    draw_set_color(c_black.ToColour());
    draw_set_font(fnt_4.ToFont());
    const double H = ViewSize(view_hview);
    const double f = Var(self, kSlot_facing).ToReal();
    const double m = string_width(string(line));
    draw_rectangle(0, H - kLineIn - 11, m + 24, H - kLineIn + 11);
    draw_set_color(Var(self, kSlot_back_colour).ToColour());
    DrawWobbled(line, m / 2 + 18 + lengthdir_x(1, f), H - kLineIn + lengthdir_y(1, f), 1, lengthdir_x(2, 1.34 * f));
    draw_set_color(Var(self, kSlot_text_colour).ToColour());
    DrawWobbled(line, m / 2 + 18 + lengthdir_x(1, f - 180), H - kLineIn + lengthdir_y(1, f - 180), 1,
                lengthdir_x(2, 1.34 * f - 10));
    // Reached only when the line was drawn, so the angle rests while it is hidden. The step of 8
    // equals the emphasised speed of the full display.
    Var(self, kSlot_facing) += 8;
}

void scr_level_map_export(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_level_map_export")) {
        (*fake)(self, other, {});
        return;
    }
    Var(self, kSlot_active) = 1;
}

} // namespace gml
