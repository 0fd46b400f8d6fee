#pragma once

class LeaderboardQueue;
class LocalizationTable;
class OnlineService;

// Connects the GML leaderboard bridge to the host: the queue (and its signed-in notification), the online
// service, the system message and the localisation table. The pages handed to the queue are kept here while a
// queued download refers to them. Any of them may be null (the bridge then asks nothing of it).
void InstallLeaderboardBridgeHooks(LeaderboardQueue* queue, OnlineService* online, const LocalizationTable* texts);
// Disconnects the bridge and frees the kept pages; before the queue goes.
void RemoveLeaderboardBridgeHooks();
