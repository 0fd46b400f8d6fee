#pragma once

// Replaces the content of "debug.log" in the per-user folder with text, which so holds the latest message only.
// Nothing is written while the per-user folder cannot be had (its failure message would come back here). The file
// stays open from one message to the next while the path still names it; any thread may call this.
void ReplaceDebugLog(const char* text);
