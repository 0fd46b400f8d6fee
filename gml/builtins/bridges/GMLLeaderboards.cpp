/*
 * Passes the script calls on to the one LeaderboardBridge, after turning a handle into the
 * instance or the id that the bridge works with; the second handle of a call is not read.
 */
#include "gml/builtins/bridges/GMLLeaderboards.h"

#include "gml/builtins/bridges/LeaderboardBridge.h"

namespace gml {

int32_t leaderboard_set_receiver(const GMLVarHandle& value)
{
    return LeaderboardBridge::Get().SetReceiver(value.ToInt());
}

int32_t leaderboard_request_page(const GMLVarHandle& self, const GMLVarHandle&)
{
    return LeaderboardBridge::Get().RequestPage(self.ToInstance());
}

void leaderboard_previous_page(const GMLVarHandle& self, const GMLVarHandle&)
{
    LeaderboardBridge::Get().PreviousPage(self.ToInstance());
}

void leaderboard_next_page(const GMLVarHandle& self, const GMLVarHandle&)
{
    LeaderboardBridge::Get().NextPage(self.ToInstance());
}

// Neither handle is read, because the reset concerns the bridge's record.
int32_t leaderboard_reset(const GMLVarHandle&, const GMLVarHandle&) { return LeaderboardBridge::Get().Reset(); }

void leaderboard_upload_score() { LeaderboardBridge::Get().UploadScore(); }

} // namespace gml
