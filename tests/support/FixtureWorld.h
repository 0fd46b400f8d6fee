#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/shell/data/ObjectRecord.h"
#include "tools/data/ConfigWriter.h"
#include "tools/data/TableWriter.h"
#include "tools/fonts/FontSource.h"

namespace gml {
struct EventTables;
} // namespace gml

namespace kit {

// The data of a small world, described in a few calls and written with the project's own writers: the tables
// (objects, sprites, rooms, sounds, collision masks and events, atlases, the localisation table) and one atlas
// cluster in an asset archive, and tarvock.cfg. Indices are the registry's (gml::res::...), never bare numbers.
class FixtureWorld {
public:
    // The atlas cluster every fixture sprite lives in.
    static constexpr const char* kAtlasName = "Atlas_Kit";
    static constexpr const char* kArchiveName = "fixture.wad";
    static constexpr const char* kLocalizationName = "tarvock_localization.bin";
    // The second language of the localisation table: the settings' language 1.
    static constexpr int32_t kOtherLanguage = 1;

    struct Sprite {
        int32_t index = 0;
        std::string name;
        int32_t width = 0;
        int32_t height = 0;
        int32_t frames = 1;
        int32_t originX = 0;
        int32_t originY = 0;
    };

    // An object type; parent, depth, sprite and mask -1 for none.
    FixtureWorld& Object(int32_t index, int32_t parent = -1, int32_t depth = 0, int32_t sprite = -1,
                         int32_t mask = -1);
    // The last object added, for its flags (solid, visible, persistent, collides, pooled).
    ObjectRecord& LastObject() { return m_objects.back(); }
    // A rectangle sprite: frames of a flat colour each, origin at the top left unless given.
    FixtureWorld& AddSprite(Sprite sprite);
    // The atlas holds every frame as one pixel, the sprite records keeping their sizes: for worlds whose sprites
    // are counted (frames, boxes, masks) and never looked at, more of them than an atlas of their sizes would hold.
    FixtureWorld& FramesOfOnePixel();
    // A full (solid) collision mask of the sprite's size.
    FixtureWorld& SolidMask(int32_t spriteIndex, int32_t width, int32_t height);
    // A room of the size with view 0 visible, showing width x height on a 1200 x 675 port; placements (id,
    // object, x, y). Rooms enter the room order in the order they are added.
    FixtureWorld& Room(int32_t index, int32_t width, int32_t height, std::vector<RoomInstance> placements = {},
                       bool persistent = false);
    RoomSource& LastRoom() { return m_rooms.back(); }
    // The object's instances get collision events with the others' instances.
    FixtureWorld& CollisionEvents(int32_t object, std::vector<int32_t> others);
    // A sound of the sounds table with a short tone as "<name>.wav".
    FixtureWorld& Sound(int32_t index, const std::string& name, int32_t volume = 100);
    // A font of the fonts table (slots in the order added), written by the font writer as "Fonts/<name>.fnt" with
    // its page; with an international source also as "Fonts/<name>_INT.fnt" (its name is set so), which the
    // font manager reads when the configured language is not English.
    FixtureWorld& Font(int32_t index, FontTool::FontSource source,
                       std::optional<FontTool::FontSource> international = std::nullopt);
    // tarvock.cfg: the binary form, or a text form when the trigger swap or the joystick flag is set.
    FixtureWorld& Config(const ConfigValues& values);
    // A text of the localisation table, in English and in the other language (the settings' language picks).
    FixtureWorld& Text(int32_t id, std::u16string english, std::u16string other);
    // Event tables in the program's form that stand in for the program's own (whose objects are built as the
    // game grows): the world dispatches through them as through the program's.
    FixtureWorld& EventTables(const gml::EventTables* tables);
    const gml::EventTables* GetEventTables() const { return m_eventTables; }
    // Any other archive entry (an effect cluster for a drawing test), by its full name in the archive; one named
    // as a table the fixture writes ("GL/tarvock_collision_masks.bin") stands in for that table.
    FixtureWorld& Entry(const std::string& name, std::string bytes);

    // Writes the archive (kArchiveName) and tarvock.cfg into the folder; false with the reason in error.
    bool Write(const std::filesystem::path& folder, std::string& error) const;

    const std::vector<ObjectRecord>& Objects() const { return m_objects; }
    bool HasObject(int32_t index) const;
    bool HasSprite(int32_t index) const;
    const std::vector<RoomSource>& Rooms() const { return m_rooms; }

private:
    std::vector<ObjectRecord> m_objects;
    std::vector<Sprite> m_sprites;
    std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> m_masks;
    std::vector<RoomSource> m_rooms;
    std::vector<std::pair<int32_t, std::vector<int32_t>>> m_collisionEvents;
    std::vector<std::pair<int32_t, std::pair<std::string, int32_t>>> m_sounds;
    std::vector<std::pair<int32_t, FontTool::FontSource>> m_fonts;
    std::vector<FontTool::FontSource> m_fontFiles;
    ConfigValues m_config;
    std::vector<std::pair<std::string, std::string>> m_entries;
    std::vector<std::pair<int32_t, std::pair<std::u16string, std::u16string>>> m_texts;
    const gml::EventTables* m_eventTables = nullptr;
    bool m_framesOfOnePixel = false;
};

} // namespace kit
