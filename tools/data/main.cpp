// tarvock_data: writes fixture and demo data files.
//   tarvock_data archive <out.wad> <name>=<file> ...   packs files into an asset archive under the names given
//   tarvock_data config <out.cfg> <form> [width height windowed language alienware rumble vsync triggerswap]
//                                                       form 0 (binary) or 1 to 4 (text)
//   tarvock_data seeds <folder>                         the data-file fuzz target's seed corpus
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"
#include "tools/data/ConfigWriter.h"
#include "tools/data/DataFileSeeds.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: tarvock_data archive <out.wad> <name>=<file> ...\n"
                         "       tarvock_data config <out.cfg> <0|1|2|3|4> [width height windowed language "
                         "alienware rumble vsync triggerswap]\n"
                         "       tarvock_data seeds <folder>\n");
    return 2;
}

int write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (WriteFileBytes(path, bytes))
        return 0;
    std::fprintf(stderr, "tarvock_data: cannot write %s\n", path.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "archive") {
        std::vector<ArchiveSource> entries;
        for (int i = 3; i < argc; ++i) {
            std::string argument = argv[i];
            size_t equals = argument.find('=');
            if (equals == std::string::npos)
                return usage();
            std::ifstream file(argument.substr(equals + 1), std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "tarvock_data: cannot read %s\n", argument.substr(equals + 1).c_str());
                return 1;
            }
            entries.push_back({argument.substr(0, equals),
                               std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
        }
        return write(argv[2], WriteArchive(entries));
    }
    if (command == "config" && argc >= 4) {
        ConfigValues values;
        int32_t* fields[] = {&values.width,     &values.height, &values.windowed, &values.language,
                             &values.alienware, &values.rumble, &values.vsync,    &values.triggerswap};
        for (int i = 4; i < argc && i - 4 < 8; ++i)
            *fields[i - 4] = int32_t(std::strtol(argv[i], nullptr, 0));
        char form = argv[3][0];
        if (form == '0')
            return write(argv[2], WriteConfigBinary(values));
        if (form >= '1' && form <= '4')
            return write(argv[2], WriteConfigText(form, values));
        return usage();
    }
    if (command == "seeds") {
        for (const DataFileSeed& seed : DataFileSeeds()) {
            if (int result = write(std::string(argv[2]) + "/" + seed.name, seed.bytes))
                return result;
        }
        return 0;
    }
    return usage();
}
