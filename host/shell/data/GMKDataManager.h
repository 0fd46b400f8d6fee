#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "gml/runtime/objects/GMLObjectRecord.h"
#include "host/shell/data/BackgroundRecord.h"
#include "host/shell/data/FontRecord.h"
#include "host/shell/data/ObjectRecord.h"
#include "host/shell/data/RoomRecord.h"
#include "host/shell/data/SoundRecord.h"
#include "host/shell/data/SpriteRecord.h"

class FileReader;

// The game's resource tables (rooms, backgrounds, objects, sprites, sounds, fonts), read once at start-up and
// looked up by resource index through remaps of fixed capacity (-1 = absent), with the object is-a matrix.
//
// Every table file starts with a remap (int32 n, n int32 record positions or -1) followed by the table's own
// layout; all little-endian. A damaged table (a count or length past the end, an index past a capacity, a remap
// entry naming no record) is reported with a message naming it and left empty; loading goes on.
class GMKDataManager {
public:
    static constexpr int32_t kFontCapacity = 56;
    static constexpr int32_t kSoundCapacity = 80;
    static constexpr int32_t kSpriteCapacity = 1508;
    static constexpr int32_t kObjectCapacity = 876;
    static constexpr int32_t kRoomCapacity = 176;
    static constexpr int32_t kBackgroundCapacity = 8;
    static constexpr double kViewScale = 1.1377777862548828;

    GMKDataManager();
    GMKDataManager(const GMKDataManager&) = delete;
    GMKDataManager& operator=(const GMKDataManager&) = delete;

    // Back to no table read, as made (a fuzz run reads table after table into one manager).
    void Clear();

    // Each reads "GL/<file name>" through FileReader (archive first, then disk). LoadRoomClusters comes after
    // LoadRooms.
    void LoadBackgrounds(const char* fileName);
    void LoadRooms(const char* fileName);
    void LoadRoomClusters(const char* fileName);
    void LoadSprites(const char* fileName);
    void LoadObjects(const char* fileName);
    void LoadFonts(const char* fileName);
    void LoadSounds(const char* fileName);

    // The same over an opened reader; name is the table's path for messages. False when the table was damaged
    // (it is then empty).
    bool ReadBackgrounds(FileReader& file, const char* name);
    bool ReadRooms(FileReader& file, const char* name);
    bool ReadRoomClusters(FileReader& file, const char* name);
    bool ReadSprites(FileReader& file, const char* name);
    bool ReadObjects(FileReader& file, const char* name);
    bool ReadFonts(FileReader& file, const char* name);
    bool ReadSounds(FileReader& file, const char* name);

    // By resource index; null for an index outside the remap or one whose entry is -1.
    const RoomRecord* GetRoom(int32_t roomIndex) const;
    const BackgroundRecord* GetBackground(int32_t backgroundIndex) const;
    const ObjectRecord* GetObject(int32_t objectIndex) const;
    const SpriteRecord* GetSprite(int32_t spriteIndex) const;
    const FontRecord* GetFont(int32_t fontIndex) const;
    // What the runtime reads of an object's record; null like GetObject.
    const gml::ObjectRecord* GetObjectView(int32_t objectIndex) const;

    // The remap entry; -1 for an absent resource or an index outside the remap.
    int32_t GetRoomSlot(int32_t roomIndex) const;
    int32_t GetBackgroundSlot(int32_t backgroundIndex) const;
    int32_t GetSpriteSlot(int32_t spriteIndex) const;
    int32_t GetFontSlot(int32_t fontIndex) const;
    bool ObjectExists(int32_t objectIndex) const;
    bool SpriteExists(int32_t spriteIndex) const;

    // By table position; null outside 0 .. count-1.
    int32_t GetFontCount() const { return int32_t(m_fonts.size()); }
    const FontRecord* GetFontRecord(int32_t position) const;
    int32_t GetSoundCount() const { return int32_t(m_sounds.size()); }
    const SoundRecord* GetSoundRecord(int32_t position) const;

    int32_t GetRoomOrderCount() const { return m_roomOrderCount; }
    // -1 outside 0 .. count-1.
    int32_t GetRoomInOrder(int32_t position) const;
    // The first position holding the room, -1 when none.
    int32_t FindRoomOrderPosition(int32_t roomIndex) const;

    double GetViewScale() const { return m_viewScale; }

    // Entry (o, a) at o x 876 + a: 1 when object o is a or descends from it.
    const uint8_t* GetIsAMatrix() const { return m_isA.get(); }
    // Counts up each time the matrix is written again: what is derived from it is derived again.
    uint32_t GetIsAGeneration() const { return m_isAGeneration; }
    bool IsA(int32_t objectIndex, int32_t ancestorIndex) const;

    // Scales each view's horizontal values (xview, wview, xport, wport), truncating toward zero.
    static void ScaleRoomViews(RoomRecord& room, double scale);

private:
    double m_viewScale = 0.0;
    std::vector<RoomRecord> m_rooms;
    std::vector<BackgroundRecord> m_backgrounds;
    std::vector<ObjectRecord> m_objects;
    std::vector<gml::ObjectRecord> m_objectViews; // parallel to m_objects
    std::vector<SpriteRecord> m_sprites;
    std::vector<SoundRecord> m_sounds;
    std::vector<FontRecord> m_fonts;
    int32_t m_roomOrderCount = 0;
    std::array<int32_t, kFontCapacity> m_fontRemap;
    std::array<int32_t, kSoundCapacity> m_soundRemap;
    std::array<int32_t, kSpriteCapacity> m_spriteRemap;
    std::array<int32_t, kObjectCapacity> m_objectRemap;
    std::array<int32_t, kRoomCapacity> m_roomRemap;
    std::array<int32_t, kRoomCapacity> m_roomOrder;
    std::array<int32_t, kBackgroundCapacity> m_backgroundRemap;
    std::unique_ptr<uint8_t[]> m_isA; // kObjectCapacity x kObjectCapacity
    uint32_t m_isAGeneration = 0;
};
