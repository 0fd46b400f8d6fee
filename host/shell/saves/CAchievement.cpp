/*
 * Keeps the achievement table and connects it to the script bridge. Initialize reads the
 * definition text, InitializeFrom parses it into entries, applies the saved unlock flags, binds
 * the hooks and lets the bridge set targets; only then can LoadAchievementProgress restore
 * progress and unlock what is complete. Afterwards the bridge calls in through captureless hooks,
 * which find the table in s_bound and the text file slots in s_boundSlots. The two are bound
 * separately, and writing progress needs both.
 */
#include "host/shell/saves/CAchievement.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/base/PEscapeForMessage.h"
#include "engine/core/base/PTTYCallback.h"
#include "gml/builtins/bridges/GMLAchievementHooks.h"
#include "gml/builtins/bridges/GMLAchievements.h"
#include "host/shell/files/FileReader.h"
#include "host/shell/saves/SaveDevice.h"
#include "host/shell/files/TextFile.h"
#include "host/shell/files/TextFileSlots.h"

namespace {

CAchievement* s_bound = nullptr;      // the table the bridge's hooks reach
TextFileSlots* s_boundSlots = nullptr; // the slots its progress file goes through

// Cuts the source to 31 characters and always terminates it; a parsed value may hold up to 63.
void copyText(char (&target)[CAchievement::kTextLength], const char* source)
{
    std::snprintf(target, sizeof target, "%s", source);
}

} // namespace

CAchievement::~CAchievement()
{
    // Only the bound table clears the hooks, so destroying another instance leaves the binding
    // intact. The two file hooks stay, as they depend on the slots and not on this table.
    if (s_bound == this) {
        s_bound = nullptr;
        gml::GMLAchievementHooks& hooks = gml::AchievementHooks();
        hooks.isUnlocked = nullptr;
        hooks.unlock = nullptr;
        hooks.addProgress = nullptr;
        hooks.setTarget = nullptr;
        hooks.writeProgress = nullptr;
    }
}

void CAchievement::Initialize()
{
    FileReader reader;
    reader.Open(kDefinitionFile, false, false, nullptr, 0, true);
    std::string text;
    // When nothing could be read the text stays empty, which parses to an empty table; the hooks
    // are still bound.
    if (reader.GetData() && reader.GetFileSize() > 0)
        text.assign(reinterpret_cast<const char*>(reader.GetData()), size_t(reader.GetFileSize()));
    reader.Close();
    InitializeFrom(text, FileReader::DescribeSource(kDefinitionFile));
}

void CAchievement::InitializeFrom(std::string_view text, const std::string& source)
{
    std::puts("CAchievement::Initialize");
    if (const int32_t line = ParseDefinitions(text))
        std::printf("The trophy list %s is damaged: line %d is neither a section nor a key and value; the "
                    "achievements after it are not read\n",
                    Quelm::escapeForMessage(source).c_str(), line);
    std::puts("CAchievement::Initialize - Loading locks");
    std::fflush(stdout);
    // At most one byte per possible achievement is read, whatever the file's length.
    uint8_t locks[kMaxEntries] = {};
    // Flags belong to table positions, not ids: byte i goes to the i-th section that made an
    // entry, so reordering the definitions reassigns saved flags. Parsing must come first, because
    // it sets m_count and locks every entry.
    if (SaveDevice::ReadFile(kUnlockFile, locks, sizeof locks)) {
        for (int32_t i = 0; i < m_count; ++i)
            m_entries[i].unlocked = locks[i] != 0;
    }
    // Must precede the call below, since targets reach the entries through the setTarget hook, by
    // the ids parsed above.
    BindAchievementHooks(*this);
    // The statistics bridge fills its map and sets the counted achievements' targets.
    gml::InitAchievementStatMap();
}

int32_t CAchievement::ParseDefinitions(std::string_view source)
{
    m_count = 0;
    // sscanf needs a terminated text; a zero byte inside the file ends it there.
    const std::string text(source);
    const char* at = text.c_str();
    const char* end = at + std::strlen(at);
    Entry* current = nullptr;
    bool overflowReported = false;
    int32_t stoppedAt = 0;
    while (at < end) {
        char section[32] = {};
        char key[32] = {};
        char value[64] = {};
        int consumed = 0;
        int closed = 0; // set only when the bracket closes within 31 chars: a longer id is no section
        bool matched = true;
        // Takes a section header and the line ends after it, including blank lines. The second %n
        // is reached only if at least one line end or tab follows the bracket, so consumed stays 0
        // for a header at the very end of the text.
        if (std::sscanf(at, "[%31[^]\r\t\n]]%n%*[\n\r\t]%n", section, &closed, &consumed) >= 1 && closed > 0) {
            // Cleared for each section, so keys under General or under a section beyond the
            // table's room are read but dropped.
            current = nullptr;
            if (std::strcmp(section, "General") != 0) {
                if (m_count < kMaxEntries) {
                    current = &m_entries[m_count++];
                    copyText(current->id, section);
                    current->name[0] = '\0';
                    current->unlocked = false;
                } else if (!overflowReported) {
                    // Mended: the table has room for 40; further sections are ignored instead of written past it.
                    std::printf("CAchievement::Initialize - more than %d achievements, ignoring %s and after\n",
                                kMaxEntries, section);
                    overflowReported = true;
                }
            }
        } else if (std::sscanf(at, "%31[^=\r\t\n]=%63[^\r\t\n]%*[\n\r\t]%n", key, value, &consumed) == 2) {
            if (current && std::strcmp(key, "Name") == 0)
                copyText(current->name, value);
        } else {
            matched = false;
        }
        if (consumed <= 0) {
            // The last line without a line end was taken; any other line stops the parse with text after it.
            if (!matched && std::any_of(at, end, [](char c) { return !std::isspace(static_cast<unsigned char>(c)); }))
                stoppedAt = 1 + int32_t(std::count(text.c_str(), at, '\n'));
            break;
        }
        at += consumed;
    }
    // The index is the entry's position, and it is what the progress file stores.
    for (int32_t i = 0; i < m_count; ++i) {
        m_entries[i].index = i;
        m_entries[i].unlocked = false;
    }
    return stoppedAt;
}

// Compares ids exactly, including case.
CAchievement::Entry* CAchievement::Find(const char* id)
{
    for (int32_t i = 0; i < m_count; ++i)
        if (std::strcmp(m_entries[i].id, id) == 0)
            return &m_entries[i];
    return nullptr;
}

const CAchievement::Entry* CAchievement::Find(const char* id) const
{
    // Dropping const is harmless to the table, as the other overload only reads it.
    return const_cast<CAchievement*>(this)->Find(id);
}

void CAchievement::ReadProgress(TextFile& file)
{
    while (!file.IsEof()) {
        const int32_t index = file.ReadInt();
        // ReadInt takes just the number; this moves past the rest of its line.
        file.ReadLine();
        const int32_t progress = file.ReadInt();
        file.ReadLine();
        // Mended: an index outside the table is ignored, not written past it.
        if (index >= 0 && index < m_count)
            m_entries[index].progress = progress;
        else
            std::printf("CAchievement::ReadProgress - ignoring index %d\n", index);
    }
    std::fflush(stdout);
}

void CAchievement::WriteProgress(TextFile& file) const
{
    for (int32_t i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        // Entries that never got a target are left out. Entry 3 with progress 7 is written as 3 on
        // one line and 7 on the next.
        if (entry.target == -1)
            continue;
        file.WriteInt(entry.index);
        file.WriteNewline();
        file.WriteInt(entry.progress);
        file.WriteNewline();
    }
}

void CAchievement::UnlockReachedTargets()
{
    for (int32_t i = 0; i < m_count; ++i) {
        const Entry& entry = m_entries[i];
        // The test for a positive target matters: an uncounted entry has target -1 and progress 0,
        // and would otherwise unlock at once.
        if (entry.target > 0 && !entry.unlocked && entry.progress >= entry.target)
            Unlock(entry.id);
    }
}

// Returns true only when this call changes the entry from locked to unlocked; an unknown id or a
// repeated unlock gives false.
bool CAchievement::Unlock(const char* id)
{
    std::printf("CAchievement::Unlock - Unlocking %s\n", id);
    Entry* entry = Find(id);
    bool unlocked = false;
    if (!entry)
        std::puts("CAchievement::Unlock - Not found");
    else if (entry->unlocked)
        std::puts("CAchievement::Unlock - Already unlocked");
    else
        unlocked = entry->unlocked = true;
    std::fflush(stdout);
    return unlocked;
}

bool CAchievement::IsUnlocked(const char* id) const
{
    const Entry* entry = Find(id);
    return entry && entry->unlocked;
}

// Only stores the target. Progress that already meets it is not examined here but in
// UnlockReachedTargets.
void CAchievement::SetTarget(const char* id, int32_t count)
{
    if (Entry* entry = Find(id))
        entry->target = count;
}

void CAchievement::AddProgress(const char* id, int32_t amount)
{
    Entry* entry = Find(id);
    if (!entry || entry->target <= 0 || entry->unlocked || entry->progress >= entry->target)
        return;
    // Adding as unsigned makes an overflow wrap, where signed addition would be undefined. The sum
    // is not capped: with target 10, progress 9 plus 3 is stored as 12, and the entry unlocks.
    entry->progress = int32_t(uint32_t(entry->progress) + uint32_t(amount));
    Quelm::ttyPrintf(Quelm::PTTY_INFO, "ACHIEVEMENT: %s -- Count: %i\n", entry->id, entry->progress);
    if (entry->progress >= entry->target)
        Unlock(entry->id);
}

void CAchievement::Release()
{
    std::puts("CAchievement::Release");
    std::fflush(stdout);
}

CAchievement& GetAchievements()
{
    // Built on the first call and destroyed at program exit, where the destructor unbinds the
    // hooks if they point here.
    static CAchievement s_achievements;
    return s_achievements;
}

void BindAchievementHooks(CAchievement& achievements)
{
    s_bound = &achievements;
    gml::GMLAchievementHooks& hooks = gml::AchievementHooks();
    // These hooks read s_bound at call time without a null test, because the destructor clears
    // them together with it. Binding another table redirects them all.
    hooks.isUnlocked = [](const char* id) { return s_bound->IsUnlocked(id); };
    hooks.unlock = [](const char* id) { return s_bound->Unlock(id); };
    hooks.addProgress = [](const char* id, int32_t amount) { s_bound->AddProgress(id, amount); };
    hooks.setTarget = [](const char* id, int32_t count) { s_bound->SetTarget(id, count); };
    hooks.writeProgress = [](int32_t slot) {
        // Slots may be unbound while this hook remains, so it checks for itself.
        if (!s_boundSlots)
            return;
        if (TextFile* file = s_boundSlots->GetOpenFile(slot); file && s_bound)
            s_bound->WriteProgress(*file);
    };
}

void BindAchievementFileHooks(TextFileSlots* slots)
{
    // The slots are borrowed and must live until another call replaces them or passes null.
    s_boundSlots = slots;
    gml::GMLAchievementHooks& hooks = gml::AchievementHooks();
    if (!slots) {
        hooks.openTextFile = nullptr;
        hooks.closeTextFile = nullptr;
        return;
    }
    hooks.openTextFile = [](const char* name, int32_t mode) {
        TextFile* file = s_boundSlots ? s_boundSlots->OpenFile(name, mode) : nullptr;
        // Scripts know a file by its slot number; -1 reports that it could not be opened.
        return file ? file->GetSlotIndex() : -1;
    };
    hooks.closeTextFile = [](int32_t slot) {
        if (TextFile* file = s_boundSlots ? s_boundSlots->GetOpenFile(slot) : nullptr)
            s_boundSlots->CloseFile(file);
    };
}

void LoadAchievementProgress(TextFileSlots& slots, CAchievement& achievements)
{
    // Without a progress file, as on a first run, the table keeps its current progress.
    if (!slots.FileExists(CAchievement::kProgressFile))
        return;
    TextFile* file = slots.OpenFile(CAchievement::kProgressFile, TextFile::kModeRead);
    if (!file)
        return;
    achievements.ReadProgress(*file);
    slots.CloseFile(file);
    // Needs the targets already set: entries with target -1 are passed over.
    achievements.UnlockReachedTargets();
}
