#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;
class GMLVarHandle;

// The caption screens, the title cards between two stretches of play:
// obj_caption_screen_96, obj_caption_screen_730 and obj_caption_screen_411.
// Their create remembers the music, (96, 730) marks the level reached and
// saves, makes the drifting parts and picks a caption; their step renders the
// subtitle and the title, revealed letter by letter by a sweep, into
// global.view_surface; their draw composes the frame, fades in, and 300 steps
// after the create fades out and goes to global.chapter_room. The screen cannot
// be skipped. One routine per event; what the three do differently is a row.

// The background's bottom colour: black, or a yellow-white wave of facing.
enum class CaptionBottom : uint8_t { Black, YellowWave };

struct CaptionScreenRow {
  int32_t object;
  // The caption candidates: localised texts firstCaption .. firstCaption +
  // captionCount - 1; caption_choice is floor(random(captionCount)).
  int32_t firstCaption;
  int32_t captionCount;
  bool marksProgress;     // level_progress[level - 1] := 1 and the save
  bool setsChapterRoom;   // global.chapter_room := room 92
  bool remakesSurface;    // a lost view surface is made anew in the step
  // The step's colours: a letter settles to a flicker between the A and B
  // pairs mixed by a wave of amount k; its trail shades T1 to T2; far from the
  // sweep a single copy flickers from the S pair towards the settle colour.
  const GMLVarHandle *a1, *a2, *b1, *b2;
  double k;
  const GMLVarHandle *t1, *t2, *s1, *s2;
  const GMLVarHandle *subtitleFont;
  // The draw: facing's increment, the background's bottom colour, the top
  // colour merge(P0, merge(merge(P1, P2, wave), P3, wave), A) with A =
  // lengthdir_y(amount, facing x amountRate) + amount.
  double phaseStep;
  CaptionBottom bottom;
  const GMLVarHandle *p0, *p1, *p2, *p3;
  double amount;
  double amountRate;
  double tickerSpeed; // px a frame to the left
  bool testsSurface;  // the title layer drawn only when the surface exists
  bool setsCaptionValign; // the caption's vertical alignment set in the draw
};
std::span<const CaptionScreenRow> CaptionScreenRows();

void obj_caption_screen_96_create(GMLObjectInstance *self,
                                  GMLObjectInstance *other);
void obj_caption_screen_730_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
void obj_caption_screen_411_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
void obj_caption_screen_96_step(GMLObjectInstance *self,
                                GMLObjectInstance *other);
void obj_caption_screen_730_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
void obj_caption_screen_411_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
void obj_caption_screen_96_draw(GMLObjectInstance *self,
                                GMLObjectInstance *other);
void obj_caption_screen_730_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
void obj_caption_screen_411_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// Enter, for all three: nothing; the screen cannot be skipped.
void obj_caption_screen_96_key_press_enter(GMLObjectInstance *self,
                                           GMLObjectInstance *other);

} // namespace gml
