/*
 * Turns a finished level's score, par and statistics lines into a grade, a stored record, a title
 * and a field of particles. The create event fills the instance slots in a strict order, because
 * the helpers read slots written before them: the joined statistics text feeds the title search,
 * score and par feed the grade ladder, and the grade feeds the records. Two tables hold the rules
 * for grade and title, and in both the last rule that holds wins. The remaining slots start the
 * counters and flags that the step and draw events move on from there.
 */
#include "game/objects/front_end/results/GradeResultsScreen.h"

#include <string>

#include "engine/core/base/PTTYCallback.h"
#include "game/scripts/game_flow/ScoringTables.h"
#include "game/scripts/interface/InputLatches.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/bridges/GMLLeaderboards.h"
#include "gml/builtins/drawing/GMLSurfaces.h"
#include "gml/builtins/extensions/GMLExternalStubs.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/values/GMLLists.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

// The file's own helpers, named apart from those of the files it is built with.
namespace graded_results {

constexpr int32_t kDefaultTitleText = 1563;
constexpr int32_t kUnlockScoreText = 1564;
constexpr int32_t kNewBestText = 1866;
constexpr double kFifteenths = 15;
constexpr int32_t kFieldRows = 64;
constexpr double kFieldLeft = 136;
constexpr int32_t kFieldWidth = 128;
constexpr double kHorizon = 0.6;
constexpr double kPerRow = 0.1;
constexpr double kFacingRange = 360;
constexpr double kCaptionStart = -10;

// With a par of 1500 one fifteenth is 100: a score of 1450 passes the rules from 2 to 14 and ends
// as A, and 1500 itself is not above the last threshold, so it is A as well. The Above rules must
// stay in rising order, because a lower one placed later would overwrite the better grade.
const GradeRuleRow kGradeRules[] = {
    {GradeTest::Below, 1, u"F-"},  {GradeTest::Above, 2, u"F"},
    {GradeTest::Above, 3, u"F+"},  {GradeTest::Above, 4, u"D-"},
    {GradeTest::Above, 5, u"D"},   {GradeTest::Above, 6, u"D+"},
    {GradeTest::Above, 7, u"C-"},  {GradeTest::Above, 8, u"C"},
    {GradeTest::Above, 9, u"C+"},  {GradeTest::Above, 10, u"B-"},
    {GradeTest::Above, 11, u"B"},  {GradeTest::Above, 12, u"B+"},
    {GradeTest::Above, 13, u"A-"}, {GradeTest::Above, 14, u"A"},
    {GradeTest::Above, 15, u"A+"},
};

// Order is priority here: seven hits of text 1518 satisfy both the rule above 2 and the rule above
// 6, and title 1561 is set after 1553. The closing rule holds when text 1519 does not occur at
// all, and then it overrides whatever was picked before.
const TitleRuleRow kTitleRules[] = {
    {{1517}, CountTest::Above, 6, 1551},
    {{1539}, CountTest::Above, 3, 1552},
    {{1518}, CountTest::Above, 2, 1553},
    {{1546}, CountTest::Above, 5, 1554},
    {{1545}, CountTest::Above, 1, 1555},
    {{1523}, CountTest::Above, 1, 1556},
    {{1543}, CountTest::Above, 4, 1557},
    {{1544}, CountTest::Above, 2, 1558},
    {{1531, 1530, 1529, 1528}, CountTest::Above, 0, 1548},
    {{1534, 1532, 1533, 1535}, CountTest::Above, 0, 1549},
    {{1536, 1537, 1538, 1547}, CountTest::Above, 0, 1550},
    {{1517}, CountTest::Above, 4, 1559},
    {{1517}, CountTest::Above, 10, 1560},
    {{1518}, CountTest::Above, 6, 1561},
    {{1519}, CountTest::Equal, 0, 1562},
};

double View(const GMLVarHandle &array) { return array.Index(0).ToReal(); }

// Frees a surface still held by the global first, because surface_create overwrites the handle and
// the old surface could then no longer be reached.
void MakePanelSurface() {
  GMLVarHandle &surface = Global(kGlobal_view_surface);
  if (surface_exists(surface.ToSurface()))
    surface_free(surface.ToSurface());
  surface_create(surface, View(view_wview), View(view_hview));
}

// Puts a # after each line, which keeps the end of one line and the start of the next apart when
// PickTitle searches the text. An empty list leaves the text empty. The index k lives in the loop
// slot that other helpers use as scratch too, so it is reset here.
void CollectStats(GMLObjectInstance *self) {
  GMLVarHandle &text = Var(self, kSlot_stats_text);
  text = u"";
  GMLVarHandle &k = Var(self, kSlot_loop_index);
  k = 0;
  const GMLList *list = Global(kGlobal_stats_list).ToList();
  for (int32_t counter = 0; counter < ds_list_size(list); ++counter) {
    text = text + ds_list_find_value(list, k) + GMLVarHandle(u"#");
    k += 1;
  }
}

// Starts from F and overwrites it with each match. With a positive par, a score between 1 and 2
// fifteenths of it, both ends included, matches no rule and keeps that F.
void Grade(GMLObjectInstance *self) {
  GMLVarHandle &grade = Var(self, kSlot_grade_text);
  grade = u"F";
  const double score = Var(self, kSlot_graded_score).ToReal();
  const double par = Var(self, kSlot_par_score).ToReal();
  for (const GradeRuleRow &rule : kGradeRules) {
    // The share is a real first, as the ladder computes it.
    const double threshold = par * (double(rule.fifteenths) / kFifteenths);
    const bool holds =
        rule.test == GradeTest::Below ? score < threshold : score > threshold;
    if (holds)
      grade = rule.grade;
  }
}

bool IsLevelRoom(const GMLVarHandle &room) {
  for (const LevelRoomRow &row : LevelRoomRows()) {
    if (room == *row.room)
      return true;
  }
  return false;
}

// Levels count from 1 and the arrays from 0, hence n - 1. Grades are compared as numbers, since
// the letters do not sort by merit. Both branches below upload, so a weaker result also reaches
// the leaderboard call.
void KeepRecords(GMLObjectInstance *self, GMLObjectInstance *other,
                 int32_t n) {
  GMLVarHandle grades = Global(kGlobal_level_best_grades).Index(n - 1);
  const GMLVarHandle number =
      scr_grade_to_number(self, other, Var(self, kSlot_grade_text));
  if (grades < number)
    grades = number;

  GMLVarHandle best = Global(kGlobal_screen_array_272).Index(n - 1);
  const GMLVarHandle &score = Global(kGlobal_score);
  // The test is strict: a score equal to the best takes the other branch and shows no message.
  if (score > best) {
    best = score;
    std::u16string message = string_replace_all(
        GameText(kNewBestText), u"%LEVEL_NAME%", string(Global(kGlobal_level_name)));
    message = string_replace_all(message, u"%POINTS%", string(score));
    show_message(message);
    leaderboard_upload_score();
  } else {
    // The upload sends the stored element, so this result's score stands in
    // for it during the call.
    GMLVarHandle kept;
    kept = best;
    best = score;
    leaderboard_upload_score();
    best = kept;
  }
}

// Runs after Grade, whose letter it copies and converts. The best score for the panel is read
// after KeepRecords, so a new record already shows its own value; for a room outside the levels
// this run's score stands in.
void Record(GMLObjectInstance *self, GMLObjectInstance *other) {
  const int32_t n = scr_level_number(self, other).ToInt();
  Global(kGlobal_screen_flag_620) = n;
  Var(self, kSlot_final_grade) = Var(self, kSlot_grade_text);
  // Mended: a room outside the level list counted as level 1 and overwrote
  // level 1's best grade, best score and board; such a result is only shown.
  if (IsLevelRoom(Global(kGlobal_level_room))) {
    KeepRecords(self, other, n);
    Var(self, kSlot_best_score) = Global(kGlobal_screen_array_272).Index(n - 1);
  } else {
    Quelm::ttyPrintf(Quelm::PTTY_WARNING,
                     "results: the level room is none of the levels; the "
                     "result is graded but not recorded\n");
    Var(self, kSlot_best_score) = Global(kGlobal_score);
  }
  Global(kGlobal_scene_value_367) =
      scr_grade_to_number(self, other, Var(self, kSlot_grade_text));
}

// Lowers only the searched text, so the caller must pass stats already lower-cased or capitals in
// them would be missed.
int32_t CountIn(const std::u16string &stats, int32_t text) {
  return string_count(string_lower(GameText(text)), stats);
}

// Needs the statistics text and the default title in place: when no rule holds, the title slot
// stays as it was.
void PickTitle(GMLObjectInstance *self) {
  const std::u16string stats = string_lower(string(Var(self, kSlot_stats_text)));
  GMLVarHandle &title = Var(self, kSlot_enemy_type);
  for (const TitleRuleRow &rule : kTitleRules) {
    bool holds = false;
    for (int32_t text : rule.texts) {
      if (text == 0)
        break;
      const int32_t count = CountIn(stats, text);
      // The texts of a rule are alternatives and their counts are not added up: one hit each of
      // two texts would not pass a limit of 1, while with the limit 0 a single hit of one text is
      // enough.
      holds = holds || (rule.test == CountTest::Above ? count > rule.count
                                                       : count == rule.count);
    }
    if (holds)
      title = GameText(rule.title);
  }
}

// A triangle of 238 particles under the horizon: row i holds
// ceil((64 - i) / 10) of them between x 136 + i and 264 - i.
void LayField(GMLObjectInstance *self) {
  const double h = View(view_hview);
  GMLVarHandle &i = Var(self, kSlot_loop_index);
  for (i = 0; i < kFieldRows; i += 1) {
    const int32_t row = i.ToInt();
    // The limit is a fraction and rounds up in effect: row 0 gives 6.4 and so 7 particles, row 63
    // gives 0.1 and still 1.
    for (int32_t j = 0; j < (kFieldRows - row) * kPerRow; ++j) {
      const GMLVarHandle spread =
          random_value(GMLVarHandle(kFieldWidth - 2 * row));
      // The width shrinks by 2 as the left edge moves in by 1, which keeps the rows centred on x
      // 200: row 0 spans 136 to 264, row 63 spans 199 to 201.
      GMLVarHandle part;
      instance_create(part, kFieldLeft + row + spread.ToReal(),
                      h * kHorizon + row, obj_results_part_546.ToObject());
    }
  }
}

} // namespace graded_results

std::span<const GradeRuleRow> GradeRules() { return graded_results::kGradeRules; }
std::span<const TitleRuleRow> TitleRules() { return graded_results::kTitleRules; }

void obj_results_screen_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  if (Global(kGlobal_gamepad_mode) == 1)
    scr_init_input_latches(self, other);
  graded_results::MakePanelSurface();
  Var(self, kSlot_music_file) = string(working_directory) + u"\\Olvane.mp3";
  graded_results::CollectStats(self);
  // The draw code later reads the unlock score back out of this text by its digits, so the slash
  // does no harm there.
  Var(self, kSlot_par_text) =
      u"/" + GameText(graded_results::kUnlockScoreText);
  Var(self, kSlot_line_index) = 0;
  Var(self, kSlot_screen_amount_157) = 0;
  Var(self, kSlot_screen_flag_278) = 0;
  Var(self, kSlot_grade_caption_x) = graded_results::kCaptionStart;
  // Stays 0 until the grade shows; the title and the left button wait for it.
  Var(self, kSlot_screen_flag_358) = 0;
  Var(self, kSlot_setpiece_flag_161) = 0;
  Var(self, kSlot_item_sprites) = Global(kGlobal_level_name);
  // Counted in steps; the panel divides by 60 to show seconds.
  Var(self, kSlot_level_steps) = Global(kGlobal_screen_counter_304);
  Var(self, kSlot_shown_score) = Global(kGlobal_score);
  Var(self, kSlot_enemy_type) = GameText(graded_results::kDefaultTitleText);
  Var(self, kSlot_par_score) = scr_level_par_score(self, other);
  Var(self, kSlot_graded_score) = Global(kGlobal_score);
  graded_results::Grade(self);
  graded_results::Record(self, other);
  graded_results::PickTitle(self);
  graded_results::LayField(self);
  Var(self, kSlot_scene_value_270) = 0;
  platform_set_status_text(u"");
  // A start of 180 or more makes the first step reveal a line at once; a lower one counts up to
  // 180 first.
  Var(self, kSlot_facing) = random_real(graded_results::kFacingRange);
  Var(self, kSlot_menu_locked) = 0;
  // The draw code counts this up to 180 for the fade in and back down to 0 for the fade out.
  Var(self, kSlot_pulse_angle) = 0;
}

} // namespace gml
