#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"

namespace GameTool {

// The demo data pack the default run plays: placeholder art drawn in code, written by our writers into the
// working folder as one archive "TarvockZelbo_GL.wad". It holds the seven resource tables, the localisation table
// (English and French), the atlas and the two collision tables, the host's effects, two sprite atlases, the
// splash image and the saving animation, a scrolling background and the tile atlas, a font with its "_INT"
// variant, two sound effects and "Assets/Trophies/Trophies.ini".
//
// The object table holds a placeholder record for every object a bound object constant names, so that the
// constants bind quietly. The room order opens with the start-up screen (room 0), the second logo screen and the
// title card, placeholder art for their sprites and sounds, then the title room (room 1), which shows objects that
// have no events of their own, drawn by the default draw, then the level (DemoLevel.h), which the title room's gate
// opens. The title music "Music/Kelvadu.ogg" is written beside the archive.
class DemoPackWriter {
public:
    static constexpr const char* kArchiveName = "TarvockZelbo_GL.wad";
    static constexpr int32_t kTitleRoom = 1;
    static constexpr const char* kTitleMusic = "Music/Kelvadu.ogg";
    // The objects placed in the title room, none of which has a handler: their sprites animate by the default
    // step and draw by the default draw.
    static constexpr int32_t kTitleObjects[] = {103, 109, 128};
    // The object in the title room whose key (Enter, or the pad's A) goes on to the level, next in the room order.
    static constexpr int32_t kLevelGate = 33;
    // The background strip's scroll, in texels per frame.
    static constexpr int32_t kStripScroll = 2;

    // The archive's entries; the effects come from effectsFolder ("GL/Shaders/<Name>.cgfx.quelm" as the build
    // makes them). The engine's rendering classes must be installed (InstallFixtureClasses). False with a message.
    static bool Entries(const std::string& effectsFolder, std::vector<ArchiveSource>& entries, std::string& error);

    // Reads an archive back through the game's own readers of the archive, the resource tables, the localisation
    // table and the achievements; false with the first message a reader gave, or with what is missing.
    static bool Check(const std::string& archivePath, std::string& error);

    // Writes the archive into workFolder (made when missing) through a temporary file that must pass Check before
    // it is renamed over the old one, so a build never leaves a pack the game would reject. False with a message.
    static bool Write(const std::string& workFolder, const std::string& effectsFolder, std::string& error);
};

} // namespace GameTool
