#pragma once

#include <cstdint>

#include "gml/runtime/values/GMLVarHandle.h"

namespace gml {

// The leaderboard built-ins over LeaderboardBridge; callers ignore their results.

// The instance (by id) that receives rows and flags; asks the platform to sign in (nothing here). The id.
int32_t leaderboard_set_receiver(const GMLVarHandle& value);
// Asks for the page that self's board_index, board_mode, board_page and leaderboard_page_size name.
int32_t leaderboard_request_page(const GMLVarHandle& self, const GMLVarHandle& other);
// Turn the page; without a page to turn and nothing pending, self's scene_flag_308 := 0.
void leaderboard_previous_page(const GMLVarHandle& self, const GMLVarHandle& other);
void leaderboard_next_page(const GMLVarHandle& self, const GMLVarHandle& other);
// Drops what is pending and the friends result; the friends board signs in again.
int32_t leaderboard_reset(const GMLVarHandle& self, const GMLVarHandle& other);
// Uploads the score of the level that global.screen_flag_620 names (1-based); nothing for a level outside the
// score array.
void leaderboard_upload_score();

} // namespace gml
