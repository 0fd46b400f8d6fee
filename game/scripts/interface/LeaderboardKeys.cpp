/*
 * Moves a leaderboard screen between boards, modes and pages. Board and mode live in self's
 * variables, are stepped and wrapped here, and then a new page is requested; paging is left wholly
 * to the leaderboard bridge. Each move ends with a sound.
 */
#include "game/scripts/interface/LeaderboardKeys.h"

#include "game/tables/GameVariableSlots.h"
#include "game/tables/ResourceConstants.h"
#include "gml/builtins/bridges/GMLLeaderboards.h"
#include "gml/builtins/sound/GMLSounds.h"
#include "gml/runtime/objects/GMLSimulation.h"
#include "gml/runtime/objects/GMLStubRegistry.h"
#include "gml/runtime/values/GMLOperators.h"

namespace gml {

namespace {

// Both limits are inclusive, so there are 22 board numbers and 3 modes.
constexpr int32_t kLastBoard = 21;
constexpr int32_t kLastMode = 2;

// Together the two tables pass over boards 12, 15, 18 and 19. Going forward from 17 the step
// reaches 18 and jumps to 20; going back from 20 it reaches 19 and jumps to 17. A board added to
// one table needs its counterpart in the other.
constexpr LeaderboardBoardSkip kForwardSkips[] = {{18, 20}, {12, 13}, {15, 16}};
constexpr LeaderboardBoardSkip kBackwardSkips[] = {{19, 17}, {12, 11}, {15, 14}};

void StepBoard(GMLObjectInstance* self, GMLObjectInstance* other, int32_t direction, const GMLVarHandle& sound)
{
    GMLVarHandle& board = Var(self, kSlot_board_index);
    board += direction;
    if (direction > 0 && board > kLastBoard)
        board = 0;
    if (direction < 0 && board < 0)
        board = kLastBoard;
    // Skips come after the wrap, on the final number. No target is itself a starting point in the
    // same table, so at most one skip applies although the loop does not stop early.
    for (const LeaderboardBoardSkip& skip : LeaderboardBoardSkips(direction)) {
        if (board == skip.from)
            board = skip.to;
    }
    // The request must follow the wrap and the skips, or it could be made while self still holds a
    // board that is passed over.
    leaderboard_request_page(self, other);
    sound_play(sound.ToSound());
}

} // namespace

std::span<const LeaderboardBoardSkip> LeaderboardBoardSkips(int32_t direction)
{
    if (direction > 0)
        return kForwardSkips;
    // Anything not above 0 gets the backward table, 0 included.
    return kBackwardSkips;
}

void scr_leaderboard_next_board(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_leaderboard_next_board", self, other))
        StepBoard(self, other, 1, snd_74);
}

void scr_leaderboard_previous_board(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (!GMLStubRegistry::RunFake("scr_leaderboard_previous_board", self, other))
        StepBoard(self, other, -1, snd_75);
}

void scr_leaderboard_next_mode(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_leaderboard_next_mode", self, other))
        return;
    GMLVarHandle& mode = Var(self, kSlot_board_mode);
    mode = mode + 1;
    // Modes run 0, 1, 2 and back to 0; the board stays as it is.
    if (mode > kLastMode)
        mode = 0;
    leaderboard_request_page(self, other);
    sound_play(snd_76.ToSound());
}

void scr_leaderboard_next_page(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_leaderboard_next_page", self, other))
        return;
    leaderboard_next_page(self, other);
    sound_play(snd_75.ToSound());
}

void scr_leaderboard_previous_page(GMLObjectInstance* self, GMLObjectInstance* other)
{
    if (GMLStubRegistry::RunFake("scr_leaderboard_previous_page", self, other))
        return;
    leaderboard_previous_page(self, other);
    sound_play(snd_74.ToSound());
}

} // namespace gml
