#pragma once

#include <cstdint>

namespace gml {

// What the achievement and statistics bridge reaches of the host: its achievement table (CAchievement, which binds
// these when it initialises) and the text-file slots that the progress file is written through. Unset hooks make
// the bridge do nothing.
struct GMLAchievementHooks {
    // CAchievement::IsUnlocked: false for an id the table lacks.
    bool (*isUnlocked)(const char* id) = nullptr;
    // CAchievement::Unlock: prints what it does; true when it was locked.
    bool (*unlock)(const char* id) = nullptr;
    // CAchievement::AddProgress: counts towards the target while locked and below it; unlocks on reaching it.
    void (*addProgress)(const char* id, int32_t amount) = nullptr;
    // CAchievement::SetTarget: an unknown id is ignored.
    void (*setTarget)(const char* id, int32_t count) = nullptr;
    // TextFileSlots::OpenFile: the slot index of the opened file, -1 when no slot could be had.
    int32_t (*openTextFile)(const char* name, int32_t mode) = nullptr;
    // CAchievement::WriteProgress into the open file of a slot.
    void (*writeProgress)(int32_t slot) = nullptr;
    // TextFileSlots::CloseFile.
    void (*closeTextFile)(int32_t slot) = nullptr;
};

// The installed hooks; assign members directly.
GMLAchievementHooks& AchievementHooks();

} // namespace gml
