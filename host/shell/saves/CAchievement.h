#pragma once

#include <cstdint>
#include <string_view>

class TextFile;
class TextFileSlots;

// The game's achievements: ids and names from "Assets/Trophies/Trophies.ini", the unlock flags read from the
// per-user Achvmnts.sav (never written), and for counted achievements a target and the progress towards it, which
// the virtual file "achProgress.dat" keeps between runs.
class CAchievement {
public:
    static constexpr int32_t kMaxEntries = 40;
    static constexpr int32_t kTextLength = 32; // 31 chars and the terminator
    static constexpr const char* kDefinitionFile = "Assets/Trophies/Trophies.ini";
    static constexpr const char* kUnlockFile = "Achvmnts.sav";
    static constexpr const char* kProgressFile = "achProgress.dat";

    struct Entry {
        int32_t index = 0;
        char id[kTextLength] = {};
        char name[kTextLength] = {};
        bool unlocked = false;
        int32_t target = -1; // -1: not counted
        int32_t progress = 0;
    };

    CAchievement() = default;
    ~CAchievement();

    // Reads the definition file (archive first, then disk) and builds the table from it.
    void Initialize();
    // The same from a definition text: parses it, reads the unlock flags and binds the statistics' targets. A
    // text whose parse stops before its end is named as damaged, as source.
    void InitializeFrom(std::string_view text, const std::string& source = kDefinitionFile);

    // Builds the table from a definition text alone: ids and names, every entry locked. The line (from 1) that
    // stopped the parse while text followed it (neither a section nor a key and value), 0 when it was read whole.
    int32_t ParseDefinitions(std::string_view text);
    // Pairs of lines (index, progress) until the end of the file; indices outside the table are ignored.
    void ReadProgress(TextFile& file);
    // One pair of lines per counted achievement, in table order.
    void WriteProgress(TextFile& file) const;
    // Mended: a counted achievement whose loaded progress already reached its target unlocks now; it would never
    // unlock otherwise, since progress is only added below the target.
    void UnlockReachedTargets();

    bool Unlock(const char* id);
    bool IsUnlocked(const char* id) const;
    void SetTarget(const char* id, int32_t count);
    void AddProgress(const char* id, int32_t amount);
    bool IsEnabled() const { return m_enabled; }
    void Release();

    int32_t GetCount() const { return m_count; }
    const Entry& GetEntry(int32_t index) const { return m_entries[index]; }
    // The entry of an id, null for none; the first of equal ids wins.
    Entry* Find(const char* id);
    const Entry* Find(const char* id) const;

private:

    Entry m_entries[kMaxEntries];
    int32_t m_count = 0;
    bool m_enabled = true;
};

// The program's achievement table.
CAchievement& GetAchievements();

// The achievement bridge's hooks go to this table (InitializeFrom binds them); unbound when it goes.
void BindAchievementHooks(CAchievement& achievements);
// The bridge's progress file goes through these slots; null unbinds them.
void BindAchievementFileHooks(TextFileSlots* slots);

// Reads "achProgress.dat" into the table when the store holds it, then unlocks what reached its target.
void LoadAchievementProgress(TextFileSlots& slots, CAchievement& achievements);
