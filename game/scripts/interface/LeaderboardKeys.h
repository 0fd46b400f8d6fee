#pragma once

#include <cstdint>
#include <span>

namespace gml {

class GMLObjectInstance;

// The leaderboard screen's keys (self is the screen): each changes the selection, asks the leaderboard built-ins
// for the data and plays its sound. The screen's key events run them only while its controls are enabled.

// The next board, stepping over the boards never shown (sound 74).
void scr_leaderboard_next_board(GMLObjectInstance* self, GMLObjectInstance* other);
// The previous board likewise (sound 75).
void scr_leaderboard_previous_board(GMLObjectInstance* self, GMLObjectInstance* other);
// The next request mode, 2 wrapping to 0 (sound 76).
void scr_leaderboard_next_mode(GMLObjectInstance* self, GMLObjectInstance* other);
// The next or previous page of the bridge (sounds 75 and 74); without such a page only the loading flag clears.
void scr_leaderboard_next_page(GMLObjectInstance* self, GMLObjectInstance* other);
void scr_leaderboard_previous_page(GMLObjectInstance* self, GMLObjectInstance* other);

// A board never selected and the board a step in one direction lands on instead; the steps run in this order,
// once each, after the wrap.
struct LeaderboardBoardSkip {
    int32_t from;
    int32_t to;
};
std::span<const LeaderboardBoardSkip> LeaderboardBoardSkips(int32_t direction);

} // namespace gml
