/*
 * Records a finished chapter and then shows its title. The level number picks an element of
 * global.level_progress, and the save data and achievement progress are written after that element
 * is set. The room argument then selects the title text, which passes through self's title_text to
 * the drawing routine. The drawing runs its whole fade inside one call, using self's loop_index as
 * the counter.
 */
#include "game/scripts/game_flow/LevelProgressTitle.h"

#include "game/scripts/game_flow/AchievementProgress.h"
#include "game/scripts/game_flow/SaveDataFiles.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

constexpr LevelTitleRow kLevelTitles[] = {
    {&rm_12, 1392},  {&rm_24, 1393},  {&rm_25, 1394},  {&rm_26, 1395},  {&rm_37, 1396},  {&rm_38, 1397},
    {&rm_69, 1398},  {&rm_71, 1399},  {&rm_103, 1400}, {&rm_104, 1401}, {&rm_105, 1402}, {&rm_75, 1403},
    {&rm_113, 1404}, {&rm_149, 1405}, {&rm_90, 1406},  {&rm_146, 1407}, {&rm_137, 1408}, {&rm_138, 1409},
    {&rm_134, 1410},
};

constexpr int32_t kAlignCentre = 1;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kPasses = 100;
constexpr int32_t kFadeSteps = 60;

const GMLColour& TitleColour(const GMLVarHandle& value) { return *value.ToColour(); }

// The pause and the screen refresh of each pass do nothing here: the passes run at once, and the last ones draw
// the title in full white over its grey shadow.
void DrawTitle(GMLObjectInstance* self)
{
    draw_set_font(fnt_2.ToFont());
    draw_set_halign(kAlignCentre);
    draw_set_valign(kAlignMiddle);
    const double w = view_wview.Index(0).ToReal();
    const double h = view_hview.Index(0).ToReal();
    d3d_set_projection_ortho(0, 0, w, h, 0);
    GMLVarHandle& fade = Var(self, kSlot_loop_index);
    fade = 0;
    draw_clear(&TitleColour(c_black));
    for (int32_t pass = 0; pass < kPasses; ++pass) {
        const std::u16string title = string(Var(self, kSlot_title_text));
        // The ratio runs from 0 at pass 0 through 0.5 at pass 30 to 1 at pass 60, taking the
        // shadow from black to grey.
        const GMLColour shadow = merge_color(TitleColour(c_black), TitleColour(c_gray), fade.ToReal() / kFadeSteps);
        draw_set_color(&shadow);
        draw_text(w / 2 + 1, h / 2 + 1, title);
        const GMLColour face = merge_color(TitleColour(c_black), TitleColour(c_white), fade.ToReal() / kFadeSteps);
        draw_set_color(&face);
        draw_text(w / 2, h / 2, title);
        // Holding the counter at 60 keeps the ratio at 1 at most, so passes 60 to 99 draw in the
        // full colours.
        if (fade.ToReal() < kFadeSteps)
            fade = fade.ToInt() + 1;
    }
}

} // namespace

std::span<const LevelTitleRow> LevelTitleRows() { return kLevelTitles; }

void scr_save_progress_and_level_title(GMLObjectInstance* self, GMLObjectInstance* other, const GMLVarHandle& room)
{
    if (const GMLStubFake* fake = GMLStubRegistry::FakeFor("scr_save_progress_and_level_title")) {
        (*fake)(self, other, {room});
        return;
    }
    const GMLVarHandle chapter = scr_level_number(self, other);
    // Level numbers count from 1 and the array from 0: chapter 3 sets element 2. The mark comes
    // before both writes so that they run with it in place.
    Global(kGlobal_level_progress).Index(chapter.ToInt() - 1) = 1;
    scr_write_save_data(self, other);
    scr_save_achievement_progress(self, other);
    for (const LevelTitleRow& row : kLevelTitles) {
        if (room == *row.room)
            Var(self, kSlot_title_text) = GameText(row.text);
    }
    // The qualified name reads the game's current room, because the parameter hides it here.
    if (gml::room == rm_146)
        Var(self, kSlot_active) = 1;
    else
        DrawTitle(self);
    Var(self, kSlot_menu_flag_322) = 1;
}

} // namespace gml
