#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"

namespace GameTool {

// The demo data pack the default run plays: placeholder art drawn in code, written by our writers into the
// working folder as one archive "TarvockZelbo_GL.wad". It holds the seven resource tables, the localisation table
// (English and French), the atlas and the two collision tables, the host's effects, two sprite atlases, the
// splash image and the saving animation, a scrolling background and the tile atlas, the fonts of the font slots
// (DemoFonts.h) each with its "_INT" form, two sound effects and "Assets/Trophies/Trophies.ini".
//
// The object table holds a placeholder record for every object a bound object constant names, so that the
// constants bind quietly. The room order is the game's own front end: the start-up screen (room 0), the second logo
// screen and the title card, the title room (room 1) with the start-up controller, whose menu leads to the chapter
// select (room 76) and the options menu (room 79); the chapter select's first chapter goes
// through its caption screen (room 18) into the level (DemoLevel.h), whose pause menu is room 68 and whose car
// drives to the room the game's flow gives (room 23), whose car drives on to the results screen (room 30); the
// results screen leaves for room 81, the room the game enters after
// the first level, which in the demo (one level only) is the title again. The title menu's new game enters room
// 131, whose way leads through room 42 to the first chapter's level room (room 12) and its caption into the level
// (DemoLevel.h). Every other sprite is placeholder art (the level's); every text the demo's screens draw has words
// of our own (DemoTexts.h), every other localisation id a placeholder naming it. A placeholder track for every
// track the placed
// objects' code plays is written beside the archive, where the sound manager opens tracks ("<name>.ogg").
class DemoPackWriter {
public:
    static constexpr const char* kArchiveName = "TarvockZelbo_GL.wad";
    static constexpr int32_t kTitleRoom = 1;
    // The tracks the front end, the level and the results screen play: the title's, the first chapter's, the
    // title menu's new game, the executions' and the car's out of the level room, the one the results screen starts
    // when it is left, the first chapter's second entry's (its panel's other choice, A or D), the car's out of the
    // room after the level, and the second chapter's (open once the first is finished).
    static constexpr const char* kTracks[] = {"Kelvadu", "Harbek2", "Crevane", "Olvane", "Vandrow", "Zelbo2",
                                              "Brasko"};
    // The front end's rooms and the object each places, in room order: the start-up screens and the title room;
    // the chapter select and the first chapter's caption screens: room 18, which its first entry passes, and its
    // level room (room 12), where its second entry (its panel's other choice) and new game's way (DemoLevel.h)
    // arrive, whose creation code names the chapter and its room for the caption to go to; then, after the level,
    // the pause and the options menus, the rooms the title menu's other items enter (rooms 169 and 125), which the
    // demo has nothing for: each is the chapter select, where the demo's one chapter is (the title would trap its
    // own menu there: an item that enters the current room changes nothing and keeps the menu locked), and the
    // second chapter's rooms (16 through its caption, 24 by its second entry), which the game opens once the first
    // is finished and the demo has no level for: the title again; the results screen and the room after it.
    // `freshStart`: the room's first instance is kFreshStart.
    struct ScreenRoom {
        int32_t room;
        int32_t object;
        bool freshStart;
    };
    static constexpr ScreenRoom kStartupRooms[] = {{0, 375, false}, {2, 871, false}, {3, 374, false},
                                                   {kTitleRoom, 20, false}};
    static constexpr ScreenRoom kChapterRooms[] = {{76, 176, true}, {18, 96, false}, {12, 96, false}};
    static constexpr ScreenRoom kMenuRooms[] = {{68, 171, false}, {79, 198, false}, {169, 176, true},
                                                {125, 176, true}, {16, 20, false},  {24, 20, false}};
    static constexpr ScreenRoom kResultsRooms[] = {{30, 545, false}, {81, 20, false}};
    // Placed first in the chapter select and in the level: its create starts the random generator afresh, so that
    // what follows plays the same whatever the screens before drew (how many frames they ran depends on when
    // loading ended).
    static constexpr int32_t kFreshStart = 33;

    // The archive's entries; the effects come from effectsFolder ("GL/Shaders/<Name>.cgfx.quelm" as the build
    // makes them). The engine's rendering classes must be installed (InstallFixtureClasses). False with a message.
    static bool Entries(const std::string& effectsFolder, std::vector<ArchiveSource>& entries, std::string& error);

    // Reads an archive back through the game's own readers of the archive, the resource tables, the localisation
    // table and the achievements, and the tracks beside it through the music decoder; false with the first message
    // a reader gave, or with what is missing.
    static bool Check(const std::string& archivePath, std::string& error);

    // Writes the tracks and the archive into workFolder (made when missing), the archive through a temporary file
    // that must pass Check before it is renamed over the old one, so a build never leaves a pack the game would
    // reject. False with a message.
    static bool Write(const std::string& workFolder, const std::string& effectsFolder, std::string& error);
};

} // namespace GameTool
