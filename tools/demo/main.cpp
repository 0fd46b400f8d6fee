// tarvock_demo <working folder> <effects folder>: writes the demo data pack (see DemoPackWriter.h) into the
// working folder; the effects folder holds "GL/Shaders/<Name>.cgfx.quelm" as the build makes them.

#include <cstdio>
#include <string>

#include "tools/demo/DemoPackWriter.h"
#include "tools/game/FixtureGameWriter.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarvock_demo <working folder> <effects folder>\n");
        return 2;
    }
    GameTool::InstallFixtureClasses();
    std::string error;
    if (!GameTool::DemoPackWriter::Write(argv[1], argv[2], error)) {
        std::fprintf(stderr, "tarvock_demo: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
