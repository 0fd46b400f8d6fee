/*
 * Draws a line of extruded letters that swells and sinks once and then removes its own instance.
 * The creates set the caption and zero two angles: screen_amount_157, the life of the pop-up from
 * 0 to 360, and facing, the wave running through the letters. Each draw entry finds its row in
 * kRows and hands it to the shared Draw, which steps both angles, so the animation runs at the
 * rate of the draw event. The level-clear create also handles the achievement, the music and the
 * marker file.
 */
#include "game/objects/front_end/cutscenes/TextPopups.h"

#include <stdexcept>
#include <string>

#include "game/scripts/game_flow/Statistics.h"
#include "game/tables/GameGlobals.h"
#include "game/tables/GameTexts.h"
#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/drawing/GMLDrawPrimitives.h"
#include "gml/builtins/drawing/GMLTextDrawing.h"
#include "gml/builtins/drawing/GMLViews.h"
#include "gml/builtins/files/GMLFiles.h"
#include "gml/builtins/instances/GMLInstances.h"
#include "gml/builtins/sound/GMLMusic.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/builtins/values/GMLColours.h"
#include "gml/builtins/values/GMLMathematics.h"
#include "gml/builtins/values/GMLStrings.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace text_popups {

constexpr double kFullTurn = 360;
constexpr double kHalfTurn = 180;
constexpr double kWaveStep = 8;
constexpr double kLetterPhase = 60;
constexpr double kLayerRise = 0.35;
constexpr double kLayerTint = 0.1;
constexpr int32_t kAlignLeft = 0;
constexpr int32_t kAlignMiddle = 1;
constexpr int32_t kCaptionText = 1513;
constexpr int32_t kLevelClearText = 1624;

// A row keeps the address of the font's handle, and ToFont is called at draw time. The life is 360
// / angleStep: 72 draws at 5 and 90 at 4, plus a last one that destroys the instance.
const TextPopupRow kRows[] = {
    {.object = 174, .angleStep = 5, .font = &fnt_8, .yieldsToLevelClear = true},
    {.object = 802, .angleStep = 5, .font = &fnt_8, .yieldsToLevelClear = false},
    {.object = 182, .angleStep = 4, .font = &fnt_0, .yieldsToLevelClear = false},
};

// Throws for an object without a row, so a new pop-up object needs its row before it can draw.
const TextPopupRow &RowOf(int32_t object) {
  for (const TextPopupRow &row : kRows) {
    if (row.object == object)
      return row;
  }
  throw std::logic_error("a text pop-up without a row");
}

// Joins without a separator, so the name must bring its own leading backslash.
std::u16string StoreName(const char16_t *name) { return string(working_directory) + name; }

// The letter outlined in black a pixel off on each side.
void Outline(const std::u16string &letter, double x, double y) {
  draw_text_transformed(x, y - 1, letter, 1, 1, 0);
  draw_text_transformed(x, y + 1, letter, 1, 1, 0);
  draw_text_transformed(x + 1, y, letter, 1, 1, 0);
  draw_text_transformed(x - 1, y, letter, 1, 1, 0);
}

void Draw(GMLObjectInstance *self, const TextPopupRow &row) {
  if (row.yieldsToLevelClear && instance_exists(obj_text_popup_182)) {
    instance_destroy(self);
    return;
  }
  const double w = view_wview.Index(0).ToReal();
  const double h = view_hview.Index(0).ToReal();
  d3d_set_projection_ortho(0, 0, w, h, 0);
  GMLVarHandle &index = Var(self, kSlot_loop_index);
  index = 0;
  GMLVarHandle &angle = Var(self, kSlot_screen_amount_157);
  GMLVarHandle &swell = Var(self, kSlot_speed_factor);
  // A cosine hump: 0 at angle 0, 0.5 at 90, 1 at 180 and 0 again at 360. It is taken before the
  // angle steps, so the first draw has swell 0 and shows just the outline.
  swell = 0.5 - lengthdir_x(0.5, angle.ToReal());
  if (angle < kFullTurn)
    angle += row.angleStep;
  else
    instance_destroy(self); // the draw still completes
  draw_set_font(row.font->ToFont());
  draw_set_halign(kAlignLeft);
  draw_set_valign(kAlignMiddle);
  const std::u16string text = string(Var(self, kSlot_title_text));
  GMLVarHandle &left = Var(self, kSlot_target_x);
  // Half the full width back from the middle centres the line. Letters are then placed one by one,
  // each moving this x by its own width.
  left = w / 2 - string_width(text) * 0.5;
  GMLVarHandle &letter = Var(self, kSlot_screen_text_123);
  GMLVarHandle &layer = Var(self, kSlot_screen_counter_132);
  GMLVarHandle &wave = Var(self, kSlot_facing);
  const double middle = h / 2;
  while (index < string_length(text)) {
    // index counts from 0 while string_copy counts from 1, hence the + 1.
    const std::u16string glyph = string_copy(text, index.ToInt() + 1, 1);
    letter = glyph;
    layer = 0;
    draw_set_color(c_black.ToColour());
    // In the second half the outline fades with the angle already stepped: 0.5 at 270, 0 at 360.
    // Alpha returns to 1 before the layers, which vanish by number and not by fading.
    if (angle > kHalfTurn)
      draw_set_alpha(0.5 - lengthdir_x(0.5, angle.ToReal()));
    Outline(glyph, left.ToReal(), middle);
    draw_set_alpha(1);
    // At full swell the wave gives 1 to 9 layers, and the pattern repeats after six letters of 60
    // degrees. A letter at wave angle 0 gets (4 + 5) * 1 = 9, the top one 8 * 0.35 = 2.8 pixels up
    // and 0.8 of the way to yellow. At swell 0.5 the limit 4.5 gives layers 0 to 4.
    const double layers =
        (lengthdir_x(4, wave.ToReal() + kLetterPhase * index.ToReal()) + 5) * swell.ToReal();
    while (layer < layers) {
      const GMLColour tint =
          merge_color(*c_maroon.ToColour(), *c_yellow.ToColour(), layer.ToReal() * kLayerTint);
      draw_set_color(&tint);
      draw_text_transformed(left.ToReal(), middle - layer.ToReal() * kLayerRise, glyph, 1, 1, 0);
      layer += 1;
    }
    left += string_width(glyph);
    index += 1;
  }
  // Stepped after the loop, so the letters of one draw share the same wave angle. A full turn
  // takes 45 draws.
  wave += kWaveStep;
}

} // namespace text_popups

std::span<const TextPopupRow> TextPopupRows() { return text_popups::kRows; }

// The life angle must start at 0: a larger value would begin part-way through the swell, and 360
// would end the pop-up on its first draw.
void obj_text_popup_174_create(GMLObjectInstance *self, GMLObjectInstance *) {
  Var(self, kSlot_title_text) = GameText(text_popups::kCaptionText);
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_screen_amount_157) = 0;
}

void obj_text_popup_182_create(GMLObjectInstance *self, GMLObjectInstance *other) {
  using namespace text_popups;
  Var(self, kSlot_title_text) = GameText(kLevelClearText);
  Var(self, kSlot_facing) = 0;
  Var(self, kSlot_screen_amount_157) = 0;
  if (Global(kGlobal_screen_flag_648) == 1 && room == rm_32)
    scr_unlock_achievement(self, other, GMLVarHandle(u"ACH_THESE_ARE_MY_GUNS"));
  // Room 142 returns early with its own track and the marker file, so it gets neither the sound
  // nor the track below.
  if (room == rm_142) {
    music_set_volume(1.0);
    music_play_file(GMLVarHandle(StoreName(u"\\Caddomer.mp3")));
    // The marker tells the level controller's checkpoint reload to bring this music back.
    GMLVarHandle &marker = Var(self, kSlot_text_file);
    const std::u16string name = StoreName(u"\\restartmusic");
    // Opening for writing creates or empties the file and puts its handle in marker, which the two
    // calls below read.
    file_text_open_write(marker, &name);
    file_text_writeln(marker.ToTextFile());
    file_text_close(marker.ToTextFile());
    return;
  }
  sound_play(snd_39.ToSound());
  music_set_volume(1.0);
  music_play_file(GMLVarHandle(StoreName(u"\\Crevane.mp3")));
}

// The object number is fixed here and not read from the instance, so it must match a row of kRows.
void obj_text_popup_174_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  text_popups::Draw(self, text_popups::RowOf(174));
}
void obj_text_popup_802_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  text_popups::Draw(self, text_popups::RowOf(802));
}
void obj_text_popup_182_draw(GMLObjectInstance *self, GMLObjectInstance *) {
  text_popups::Draw(self, text_popups::RowOf(182));
}

} // namespace gml
