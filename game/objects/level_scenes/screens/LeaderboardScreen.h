#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// obj_leaderboard_screen (object 870), the front end's leaderboard screen. It
// signs itself up as the receiver of the leaderboard service, steps through 22
// boards, three request modes and the pages of a board, reveals the received
// rows one every 6 steps, and goes back to room 1 on Escape or when the service
// gives up. Keys arrive as key releases; the step maps the pad onto them. The
// step paints the board table into global.view_surface; the draw composes it
// over the animated backdrop.

// Start values, the board and mode names, a new view surface, the sign-up.
void obj_leaderboard_screen_create(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// The pad mapping, the way out on the service's failure, the table painted.
void obj_leaderboard_screen_step(GMLObjectInstance *self,
                                 GMLObjectInstance *other);
// line_index, facing and the busy flag back to 0.
void obj_leaderboard_screen_alarm0(GMLObjectInstance *self,
                                   GMLObjectInstance *other);
// The leaderboard work dropped.
void obj_leaderboard_screen_room_end(GMLObjectInstance *self,
                                     GMLObjectInstance *other);
// Backdrop, menu parts, strip, the table with its outline, flash, fade-in,
// noise and vignette; view 0 tilted for the next frame.
void obj_leaderboard_screen_draw(GMLObjectInstance *self,
                                 GMLObjectInstance *other);

// Key releases. W, S, D, A and Space: while signed in, busy and the page,
// board or mode script; the arrows stand for W, S, D and A.
void obj_leaderboard_screen_key_release_w(GMLObjectInstance *self,
                                          GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_s(GMLObjectInstance *self,
                                          GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_d(GMLObjectInstance *self,
                                          GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_a(GMLObjectInstance *self,
                                          GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_space(GMLObjectInstance *self,
                                              GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_up(GMLObjectInstance *self,
                                           GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_down(GMLObjectInstance *self,
                                             GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_right(GMLObjectInstance *self,
                                              GMLObjectInstance *other);
void obj_leaderboard_screen_key_release_left(GMLObjectInstance *self,
                                             GMLObjectInstance *other);
// Enter: not signed in, signs up again.
void obj_leaderboard_screen_key_release_enter(GMLObjectInstance *self,
                                              GMLObjectInstance *other);
// Escape: the "\skip" marker, sound 77, the leaderboard work dropped, room 1.
void obj_leaderboard_screen_key_release_escape(GMLObjectInstance *self,
                                               GMLObjectInstance *other);

// The pad mapping: which input of pad 0, under which state of
// global.pad_shoulder_layout, with which latch, performs which key release.
enum class LeaderboardPadInput : uint8_t {
  LeftTrigger,   // above 100 of 0..255
  RightTrigger,  // likewise
  Button,        // the row's button number
  ConfirmButton, // the number in global.menu_value_600
  BackButton,    // the number in global.screen_value_621
};
enum class ShoulderLayout : uint8_t { Any, Set, Clear };
struct LeaderboardPadRow {
  LeaderboardPadInput input;
  int32_t button; // for Button
  ShoulderLayout layout;
  int32_t latchSlot;
  int32_t key;
};
std::span<const LeaderboardPadRow> LeaderboardPadRows();

} // namespace gml
