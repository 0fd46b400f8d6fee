#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_results_screen (object 545), the graded summary after a finished level.
// Its create grades the score against the level's par, keeps the level's best
// grade and best score, hands the score to the leaderboard, picks the player's
// title from the level's statistics lines and lays out the particle field;
// its step paints the summary panel into global.view_surface, reveals the
// statistics lines and slides the grade in; its draw paints the backdrop,
// fades in and, once confirmed, fades out and leaves.

void obj_results_screen_create(GMLObjectInstance *self,
                               GMLObjectInstance *other);
void obj_results_screen_step(GMLObjectInstance *self, GMLObjectInstance *other);
// Held left button, keyboard-and-mouse mode: confirms once the grade shows.
void obj_results_screen_mouse_global_left_button(GMLObjectInstance *self,
                                                 GMLObjectInstance *other);
// The R key does nothing here.
void obj_results_screen_keypress_r(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
void obj_results_screen_draw(GMLObjectInstance *self, GMLObjectInstance *other);

// The grade ladder, tested in order from "F": each rule that holds replaces the
// grade. A rule compares the score with par x (k / 15).
enum class GradeTest : uint8_t { Below, Above };
struct GradeRuleRow {
  GradeTest test;
  int32_t fifteenths;
  const char16_t *grade;
};
std::span<const GradeRuleRow> GradeRules();

// The title rules, tested in order from text 1563: each rule that holds
// replaces the title. A rule counts the occurrences of its texts (any of up to
// four; 0 ends the list) in the statistics text, both lower-cased.
enum class CountTest : uint8_t { Above, Equal };
struct TitleRuleRow {
  std::array<int32_t, 4> texts;
  CountTest test;
  int32_t count;
  int32_t title;
};
std::span<const TitleRuleRow> TitleRules();

} // namespace gml
