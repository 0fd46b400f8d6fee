// tarvock_fixture_game <working folder> <per-user folder> <effects folder>: writes the small game the end-to-end
// runs play (see FixtureGameWriter.h); the effects folder holds "GL/Shaders/<Name>.cgfx.quelm" as the build makes
// them.

#include <cstdio>
#include <string>

#include "tools/game/FixtureGameWriter.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tarvock_fixture_game <working folder> <per-user folder> <effects folder>\n");
        return 2;
    }
    GameTool::InstallFixtureClasses();
    std::string error;
    if (!GameTool::WriteFixtureGame(argv[1], argv[2], argv[3], error)) {
        std::fprintf(stderr, "tarvock_fixture_game: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
