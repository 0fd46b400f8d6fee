// tarvock_data: writes fixture and demo data files.
//   tarvock_data archive <out.wad> <name>=<file> ...   packs files into an asset archive under the names given
//   tarvock_data config <out.cfg> <form> [width height windowed language alienware rumble vsync triggerswap]
//                                                       form 0 (binary) or 1 to 4 (text)
//   tarvock_data seeds <folder>                         the data-file fuzz target's seed corpus
//   tarvock_data wave-seeds <folder>                    the WAVE reader's fuzz seed corpus
//   tarvock_data collision-seeds <folder>               the collision tables' fuzz seed corpus
//   tarvock_data wav <out.wav> <bits> <channels> <rate> <hertz> <frames>   a sound effect: a sine tone
//   tarvock_data ogg <out.ogg> <channels> <rate> <hertz> <frames>          a music track: a sine tone
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/data/ArchiveWriter.h"
#include "tools/data/CollisionTableSeeds.h"
#include "tools/data/ConfigWriter.h"
#include "tools/data/DataFileSeeds.h"
#include "tools/data/VorbisWriter.h"
#include "tools/data/WaveFileSeeds.h"
#include "tools/data/WaveWriter.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: tarvock_data archive <out.wad> <name>=<file> ...\n"
                         "       tarvock_data config <out.cfg> <0|1|2|3|4> [width height windowed language "
                         "alienware rumble vsync triggerswap]\n"
                         "       tarvock_data seeds <folder>\n"
                         "       tarvock_data wave-seeds <folder>\n"
                         "       tarvock_data collision-seeds <folder>\n"
                         "       tarvock_data wav <out.wav> <bits> <channels> <rate> <hertz> <frames>\n"
                         "       tarvock_data ogg <out.ogg> <channels> <rate> <hertz> <frames>\n");
    // Wrong arguments exit with 2, failed work with 1, so a calling script can tell them apart.
    return 2;
}

// The result is the process's exit code, 0 for success, which lets the seed loops below stop at
// the first nonzero one.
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
    // Every command takes at least a name and an output path, so argv[1] and argv[2] can be read
    // from here on.
    if (argc < 3)
        return usage();
    const std::string command = argv[1];
    if (command == "archive") {
        std::vector<ArchiveSource> entries;
        for (int i = 3; i < argc; ++i) {
            std::string argument = argv[i];
            // The first '=' splits the argument: "a=b=c" stores the file "b=c" under the name "a".
            // An entry's name therefore cannot hold an '=', while a path can.
            size_t equals = argument.find('=');
            if (equals == std::string::npos)
                return usage();
            std::ifstream file(argument.substr(equals + 1), std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "tarvock_data: cannot read %s\n", argument.substr(equals + 1).c_str());
                return 1;
            }
            // The stream buffer iterators copy every byte, where formatted reading would skip
            // white space.
            entries.push_back({argument.substr(0, equals),
                               std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>())});
        }
        // Writing waits until all inputs have been read, so one that cannot be opened ends the
        // command before the output is touched.
        return write(argv[2], WriteArchive(entries));
    }
    if (command == "config" && argc >= 4) {
        ConfigValues values;
        // The order must match the usage text, since arguments are assigned by position: argv[4]
        // goes to width, argv[11] to triggerswap.
        int32_t* fields[] = {&values.width,     &values.height, &values.windowed, &values.language,
                             &values.alienware, &values.rumble, &values.vsync,    &values.triggerswap};
        // Fields without an argument keep the values ConfigValues starts with, and arguments past
        // the eighth are ignored. Base 0 accepts 0x10 as 16 but also reads 010 as octal 8; text
        // that is no number gives 0.
        for (int i = 4; i < argc && i - 4 < 8; ++i)
            *fields[i - 4] = int32_t(std::strtol(argv[i], nullptr, 0));
        // Only the first character counts, so "12" selects form 1. The text writer receives the
        // digit's character, not its number.
        char form = argv[3][0];
        if (form == '0')
            return write(argv[2], WriteConfigBinary(values));
        if (form >= '1' && form <= '4')
            return write(argv[2], WriteConfigText(form, values));
        return usage();
    }
    if (command == "seeds") {
        for (const DataFileSeed& seed : DataFileSeeds()) {
            // The seed's name becomes the file name, so names within one corpus must differ or a
            // later seed would replace an earlier one.
            if (int result = write(std::string(argv[2]) + "/" + seed.name, seed.bytes))
                return result;
        }
        return 0;
    }
    if (command == "wave-seeds") {
        for (const WaveFileSeed& seed : WaveFileSeeds()) {
            if (int result = write(std::string(argv[2]) + "/" + seed.name, seed.bytes))
                return result;
        }
        return 0;
    }
    if (command == "collision-seeds") {
        for (const CollisionTableSeed& seed : CollisionTableSeeds()) {
            if (int result = write(std::string(argv[2]) + "/" + seed.name, seed.bytes))
                return result;
        }
        return 0;
    }
    // Reads argv unchecked, so it is called only after a command's exact argument count has been
    // tested.
    auto number = [&](int i) { return int32_t(std::strtol(argv[i], nullptr, 0)); };
    if (command == "wav" && argc == 8) {
        WaveSource source;
        source.bitsPerSample = int16_t(number(3));
        source.channels = int16_t(number(4));
        source.sampleRate = number(5);
        // The frame count comes last on the command line, after the tone's frequency, hence
        // argv[7] before argv[6]. The rate must already be set in the source: the tone is computed
        // from it and the header states it, and the pitch is right only when both agree.
        source.samples = WaveTone(source.bitsPerSample, source.channels, number(7), source.sampleRate,
                                  std::strtod(argv[6], nullptr), 0.5);
        return write(argv[2], WriteWave(source));
    }
    if (command == "ogg" && argc == 7) {
        std::vector<uint8_t> track = WriteVorbisTone(number(3), number(4), number(6), std::strtod(argv[5], nullptr), 0.5);
        // An empty track is the encoder's refusal, caught here so that no empty file is written
        // and the message names the real cause.
        if (track.empty()) {
            std::fprintf(stderr, "tarvock_data: the encoder refuses that form\n");
            return 1;
        }
        return write(argv[2], track);
    }
    // Reached by unknown commands and by known ones whose argument count did not fit, such as
    // "config" without a form.
    return usage();
}
