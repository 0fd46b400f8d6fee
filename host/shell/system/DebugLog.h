#pragma once

// Replaces the content of "debug.log" in the per-user folder with text, which so holds the latest message only.
// Nothing is written while the per-user folder cannot be had (its failure message would come back here).
void ReplaceDebugLog(const char* text);
