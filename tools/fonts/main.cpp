// tarvock_fonts: writes bitmap fonts of the pixel font and the font description reader's seeds.
//   tarvock_fonts font <folder> <name> [scale] [icon]   <folder>/Fonts/<name>.fnt and its page cluster
//                                                       <folder>/GL/Fonts/<name>_0.png.quelm (archive names)
//   tarvock_fonts seeds <folder>                        the font description fuzz target's seed corpus
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/PEngineModules.h"
#include "engine/core/PStaticRegistrations.h"
#include "engine/core/cluster/PUtilitySerialization.h"
#include "engine/core/reflection/PBasicTypes.h"
#include "engine/core/reflection/PClassDescriptor.h"
#include "engine/core/reflection/PNamespace.h"
#include "engine/rendering/PRenderingClasses.h"
#include "tools/fonts/FontDescriptionSeeds.h"
#include "tools/fonts/FontDescriptionWriter.h"
#include "tools/cluster/ToolRenderingClasses.h"

using namespace Quelm;

namespace {

// Turns the command line into one of two jobs: writing a font's archive entries as files under a
// folder, or writing a set of seeds. main matches the first word and the argument count, then
// calls font or the seed writer; font gathers its entries in memory before it writes them out. The
// exit code is 0 for success, 1 for a failed job and 2, returned here, for a command line that
// fits neither form.
int usage()
{
    std::fprintf(stderr, "usage: tarvock_fonts font <folder> <name> [scale] [icon]\n"
                         "       tarvock_fonts seeds <folder>\n");
    return 2;
}

int font(const std::string& folder, const char* name, int32_t scale, bool icon)
{
    // The rendering classes and the texture formats by name, as engine start leaves them.
    ClusterTool::InstallToolRenderingClasses();
    PRendering::PUtilityRendering rendering;
    rendering.initialize();
    PNamespace::GetGlobalNamespace()->initializeClasses();

    FontTool::FontSource source;
    source.name = name;
    source.scale = scale;
    source.zeroColourChannels = icon;
    std::vector<ArchiveSource> entries;
    std::string error;
    // Failures below only set this and carry on, so that the one way out still passes
    // rendering.terminate().
    int status = 0;
    if (!FontTool::FontDescriptionWriter::Write(source, entries, error)) {
        std::fprintf(stderr, "tarvock_fonts: %s\n", error.c_str());
        status = 1;
    }
    for (const ArchiveSource& entry : entries) {
        const std::filesystem::path path = std::filesystem::path(folder) / entry.name;
        // The error is dropped because a folder that could not be made shows up as a failed open,
        // which the stream check below reports for that entry.
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
        std::ofstream out(path, std::ios::binary);
        out.write(entry.bytes.data(), std::streamsize(entry.bytes.size()));
        if (!out) {
            std::fprintf(stderr, "tarvock_fonts: cannot write %s\n", path.string().c_str());
            status = 1;
        }
    }
    rendering.terminate();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc >= 4 && std::strcmp(argv[1], "font") == 0) {
        // Both options go by position, so "icon" counts only after a scale: "font out title 2
        // icon" gives scale 2 and icon true. atoi turns a word that is no number into 0, which
        // goes on to the writer as it is.
        const int32_t scale = argc >= 5 ? std::atoi(argv[4]) : 1;
        const bool icon = argc >= 6 && std::strcmp(argv[5], "icon") == 0;
        return font(argv[2], argv[3], scale, icon);
    }
    if (argc == 3 && std::strcmp(argv[1], "seeds") == 0) {
        if (FontTool::WriteFontDescriptionSeeds(argv[2]))
            return 0;
        std::fprintf(stderr, "tarvock_fonts: cannot write the seeds into %s\n", argv[2]);
        return 1;
    }
    return usage();
}
