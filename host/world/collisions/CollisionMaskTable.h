#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "host/world/collisions/CollisionMask.h"
#include "host/world/collisions/CollisionMaskEntry.h"

class FileReader;

// The sprites' precise collision masks (tarvock_collision_masks.bin), found by sprite index.
//
// File: int32 n, then n masks: int32 sprite index, bytes per row, width, height, frame count, then
// frame count x height x bytes per row bytes of bits. A mask that names no sprite 0..1507, has no frames, a
// negative size or rows too short for its width is reported and skipped (the rest still loads); a count or size
// past the end of the file is reported and ends the reading (what came before stays).
class CollisionMaskTable {
public:
    static constexpr int32_t kSpriteCount = 1508;

    CollisionMaskTable() { m_index.fill(-1); }
    CollisionMaskTable(const CollisionMaskTable&) = delete;
    CollisionMaskTable& operator=(const CollisionMaskTable&) = delete;

    // Reads "GL/<fileName>" through FileReader (archive first, then disk).
    void Load(const char* fileName);
    // The same over an opened reader; name is the file's path for messages. False when anything was damaged.
    bool Read(FileReader& file, const char* name);
    // Forgets every mask.
    void Clear();

    // Null for an index outside 0..1507 or a sprite without a mask. When two masks name a sprite, the later.
    const CollisionMaskEntry* Find(int32_t spriteIndex) const;
    int32_t GetCount() const { return int32_t(m_masks.size()); }
    const CollisionMask& GetMask(int32_t position) const { return m_masks[size_t(position)]; }

private:
    std::array<int32_t, kSpriteCount> m_index;
    std::vector<CollisionMaskEntry> m_entries;
    std::vector<CollisionMask> m_masks;
};
